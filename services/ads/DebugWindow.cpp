/*
 * Puts the state of the ad service on screen and lets a tester trigger either kind of full-screen
 * ad. CreateTemplate builds the widgets and stores references to them, Start ties the show buttons
 * to their handlers, and Update then polls the service and refreshes text and buttons. A press
 * passes to the ad manager the same unit id that the readiness check used, together with test
 * parameters and a callback that logs the result. The window keeps no ad state of its own, so what
 * it shows is as fresh as its last active frame.
 */
#include "services/ads/DebugWindow.h"

#include <memory>
#include <utility>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/boot/AppConfig.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "services/ads/AdsManager.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// "test" and the player's test group; before the account is known, "test" alone.
Ads::CustomParams TestParams() {
    const std::shared_ptr<Ornavel::UserInfo>& userInfo = DataManager::Instance()->UserInfo();
    return Ads::CustomParams(userInfo ? Ads::AdPlacements::Test(userInfo->TestGroup) : std::string("test"),
                             std::nullopt);
}

// Shares its name with the Ads namespace. The two do not clash, because a name followed by :: is
// looked up among namespaces and types only, so Ads::CustomParams still finds the namespace while
// Ads() calls this function.
Services::AdsManager& Ads() {
    return *Services::AdsManager::Instance();
}

}  // namespace

bool DebugWindow::IsInit() const {
    return Ads().IsInit();
}

bool DebugWindow::IsReadyRewardedVideo() const {
    return Ads().IsReadyRewardedVideo(Core::AppConfig::ADS_REWARDED_UNIT_ID());
}

bool DebugWindow::IsReadyInterstitial() const {
    return Ads().IsReadyInterstitial(Core::AppConfig::ADS_INTERSTITIAL_UNIT_ID());
}

// A reference that yields null is skipped here and in Update, so the window still works when one
// of its widgets is absent.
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
    if (!IsActive()) {
        return;
    }
    // Each readiness is read once per frame and used for both the text and the button, so the two
    // cannot disagree within a frame.
    const bool rewardedReady = IsReadyRewardedVideo();
    const bool interstitialReady = IsReadyInterstitial();
    if (Engine::Text* text = messageText_.Get()) {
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

// Does not ask again whether an ad is ready: the gate is the interactable state that Update last
// gave the button. The callback captures nothing, so it does not depend on this window still
// existing when the ad ends.
void DebugWindow::ShowRewardedVideoButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    Ads().ShowRewardedVideo(
        Core::AppConfig::ADS_REWARDED_UNIT_ID(), TestParams(), [](const Ads::AdEventArgs& args) {
            Base::Log::Info("DebugWindow", "TEST_ADS RewardedVideo Showed eventArgs: " + args.ToString());
        });
}

void DebugWindow::ShowInterstitialVideoButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    Ads().ShowInterstitial(
        Core::AppConfig::ADS_INTERSTITIAL_UNIT_ID(), TestParams(), [](const Ads::AdEventArgs& args) {
            Base::Log::Info("DebugWindow", "TEST_ADS Interstitial Showed eventArgs: " + args.ToString());
        });
}

Engine::GameObject* DebugWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("DebugWindow");
    auto* window = root->AddComponent<DebugWindow>();
    window->SetAnimator(WindowTemplate::AddAnimator(root, WindowTemplate::kFadeController));
    WindowTemplate::CreateBackground(root, Engine::Color(0.0f, 0.0f, 0.0f, 0.85f));
    Engine::GameObject* panelObject = WindowTemplate::CreatePanel(root, {900.0f, 800.0f})->GetGameObject();
    // This reference and the two button references below must be filled, since Start and Update
    // reach the widgets only through them and would silently skip a missing one.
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
