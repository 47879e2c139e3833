/*
 * Drives the ad test panel by polling: each active frame asks the call table in `ads_` for its
 * state and copies the answers into the text and the two buttons, so no readiness is stored
 * between frames. Presses arrive through the handlers that Start subscribes and go on to the show
 * calls with the same unit ids that the readiness checks use. CreateTemplate builds the object
 * tree and fills the references that the other methods read.
 */
#include "ui/DebugWindow.h"

#include <memory>
#include <utility>

#include "base/Log.h"
#include "core/boot/AppConfig.h"
#include "core/AudioManager.h"
#include "data/DataManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/WindowTemplate.h"

namespace Ornavel::UI::Window {

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// "test" and the player's test group; before the account is known, "test" alone.
std::string PlacementName() {
    const std::shared_ptr<Ornavel::UserInfo>& userInfo = DataManager::Instance()->UserInfo();
    // A test group of 3 gives "test3".
    return userInfo ? "test" + std::to_string(userInfo->TestGroup) : std::string("test");
}

}  // namespace

bool DebugWindow::IsInit() const {
    // Calling an empty std::function throws, so the slot is tested first and an unset one reads as
    // false. The two readiness checks below rely on the same order.
    return ads_.isInit && ads_.isInit();
}

bool DebugWindow::IsReadyRewardedVideo() const {
    return ads_.isReadyRewardedVideo && ads_.isReadyRewardedVideo(Core::AppConfig::ADS_REWARDED_UNIT_ID());
}

bool DebugWindow::IsReadyInterstitial() const {
    return ads_.isReadyInterstitial && ads_.isReadyInterstitial(Core::AppConfig::ADS_INTERSTITIAL_UNIT_ID());
}

void DebugWindow::Start() {
    BaseWindow::Start();
    if (Engine::Button* button = showRewardedVideoButton_.Get()) {
        button->onClick.Subscribe(this, &DebugWindow::ShowRewardedVideoButton_OnClick);
    }
    if (Engine::Button* button = showInterstitialVideoButton_.Get()) {
        button->onClick.Subscribe(this, &DebugWindow::ShowInterstitialVideoButton_OnClick);
    }
}

void DebugWindow::Update() {
    // An inactive window makes no calls to the ad service and leaves its text and buttons as they
    // were.
    if (!IsActive()) {
        return;
    }
    // Each readiness is asked once and used for both the text and the button, so the two cannot
    // disagree within a frame.
    const bool rewardedReady = IsReadyRewardedVideo();
    const bool interstitialReady = IsReadyInterstitial();
    if (Engine::Text* text = messageText_.Get()) {
        // The leading std::string turns the chain into string concatenation; two plain literals
        // cannot be added.
        text->SetText(std::string("Ads status:\n") + "IsInit: " + BoolText(IsInit()) + "\n" +
                      "IsReadyRewardedVideo: " + BoolText(rewardedReady) + "\n" +
                      "IsReadyInterstitial: " + BoolText(interstitialReady) + "\n");
    }
    if (Engine::Button* button = showRewardedVideoButton_.Get()) {
        button->SetInteractable(rewardedReady);
    }
    if (Engine::Button* button = showInterstitialVideoButton_.Get()) {
        button->SetInteractable(interstitialReady);
    }
}

void DebugWindow::ShowRewardedVideoButton_OnClick() {
    // The sound comes before the test of the call, so a press is heard even when no show call was
    // handed in.
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (ads_.showRewardedVideo) {
        // The callback captures nothing, so a result that arrives after the window is gone still
        // has nothing stale to touch.
        ads_.showRewardedVideo(
            Core::AppConfig::ADS_REWARDED_UNIT_ID(), PlacementName(), [](const std::string& result) {
                Base::Log::Info("DebugWindow", "TEST_ADS RewardedVideo Showed eventArgs: " + result);
            });
    }
}

void DebugWindow::ShowInterstitialVideoButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (ads_.showInterstitial) {
        ads_.showInterstitial(
            Core::AppConfig::ADS_INTERSTITIAL_UNIT_ID(), PlacementName(), [](const std::string& result) {
                Base::Log::Info("DebugWindow", "TEST_ADS Interstitial Showed eventArgs: " + result);
            });
    }
}

Engine::GameObject* DebugWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("DebugWindow");
    auto* window = root->AddComponent<DebugWindow>();
    window->SetAnimator(WindowTemplate::AddAnimator(root, WindowTemplate::kFadeController));
    WindowTemplate::CreateBackground(root, Engine::Color(0.0f, 0.0f, 0.0f, 0.85f));
    Engine::GameObject* panelObject = WindowTemplate::CreatePanel(root, {900.0f, 800.0f})->GetGameObject();
    window->messageText_ =
        WindowTemplate::CreateLabel(panelObject, "MessageText", {820.0f, 300.0f}, {0.0f, 200.0f}, 36);
    Engine::Button* rewarded = WindowTemplate::CreateButton(panelObject, "ShowRewardedVideoButton", "",
                                                            {600.0f, 110.0f}, {0.0f, -20.0f});
    WindowTemplate::LabelOf(rewarded)->SetText("Show rewarded video");
    window->showRewardedVideoButton_ = rewarded;
    // Both show buttons are 110 high and their positions are 130 apart (-20 and -150), which
    // leaves a gap of 20 between them.
    Engine::Button* interstitial = WindowTemplate::CreateButton(panelObject, "ShowInterstitialVideoButton",
                                                                "", {600.0f, 110.0f}, {0.0f, -150.0f});
    WindowTemplate::LabelOf(interstitial)->SetText("Show interstitial");
    window->showInterstitialVideoButton_ = interstitial;
    window->AddCloseButton(WindowTemplate::CreateButton(panelObject, "CloseButton", "button_cancel",
                                                        {360.0f, 110.0f}, {0.0f, -300.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
