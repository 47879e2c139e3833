/*
 * Runs the input window, the page preloader and the ad debug panel in the scene Main and checks
 * what the player could see and press. A test loads a window from the manager, adds the listeners
 * it needs and shows it, then steps the runner where animations, ad answers or the panel's text
 * need frames to move on. Windows that may go away are held in an Engine::Ref, which turns false
 * once its object is gone. TestAds puts a scripted ad SDK behind the scene's ad service before the
 * test initialises it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "WindowTestFixture.h"
#include "core/boot/AppConfig.h"
#include "data/DataManager.h"
#include "data/player/UserInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/text/Text.h"
#include "platform/sdks/DesktopAdSdk.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AppLovinAdapter.h"
#include "services/ads/DebugWindow.h"
#include "ui/dialogs/InputWindow.h"
#include "ui/dialogs/PagePreloaderWindow.h"

namespace WindowTest {
namespace {

using Ornavel::UI::Window::BaseWindow;
using Ornavel::UI::Window::DebugWindow;
using Ornavel::UI::Window::InputWindow;
using Ornavel::UI::Window::PagePreloaderWindow;

using DialogRestTest = MainScene;

// Anchored at both ends, so the whole text must be 2 to 16 word characters: "x" is too short, and
// the space in "bad name!" does not fit.
constexpr const char* kNickname = "^[\\w_]{2,16}$";

TEST_F(DialogRestTest, ThePagePreloaderCoversAPageSwapWithAnimationBothWays) {
    EventLog log;
    const Engine::Ref<PagePreloaderWindow> window = Manager()->LoadWindow<PagePreloaderWindow>();
    log.Watch(window.Get(), "preloader");
    window->Show(true);
    EXPECT_TRUE(window->IsAnimation());
    ASSERT_TRUE(runner.RunUntil([&] { return !window->IsAnimation(); }, 120));
    EXPECT_TRUE(window->IsStopped());

    // Nobody listens to its close event: the back key leaves it up.
    PressBackKey();
    EXPECT_TRUE(window->IsStopped());

    window->Hide(true);
    EXPECT_TRUE(window->IsAnimation());
    // The reference is asked first because the window may be destroyed during the wait, and
    // IsActive must not be called on it then.
    ASSERT_TRUE(runner.RunUntil([&] { return !window || !window->IsActive(); }, 120));
    // Covers the case where the wait ended on an inactive window that had yet to be destroyed.
    runner.Step();
    EXPECT_FALSE(window);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"preloader showed", "preloader after showed",
                                                     "preloader before hided", "preloader hided"}));
}

TEST_F(DialogRestTest, TheInputFieldStartsWithTheCurrentTextOnlyWhenItMatches) {
    struct Case {
        std::string currText;
        std::string regex;
        std::string field;
    };
    // "\w" takes letters of every language; an unanchored expression matches anywhere.
    for (const Case& c : {Case{"Corsair", kNickname, "Corsair"}, Case{"Пират_7", kNickname, "Пират_7"},
                          Case{"x", kNickname, ""}, Case{"bad name!", kNickname, ""},
                          Case{"ab1cd", "\\d", "ab1cd"}, Case{"abcd", "\\d", ""}}) {
        SCOPED_TRACE(c.currText + " / " + c.regex);
        InputWindow* window = Manager()->LoadWindow<InputWindow>();
        window->Show("Nickname", c.currText, c.regex, false);
        EXPECT_EQ(window->TitleText()->GetText(), "Nickname");
        EXPECT_EQ(window->InputText(), c.field);
        EXPECT_EQ(window->GetInputField()->GetText(), c.field);
        // Either unchanged or empty against a current value: nothing to confirm yet.
        EXPECT_FALSE(window->OkButton()->Interactable());
        window->Hide(false);
    }
}

TEST_F(DialogRestTest, EveryChangeOfTheFieldChecksTheText) {
    const Engine::Ref<InputWindow> window = Manager()->LoadWindow<InputWindow>();
    // The current text does not match, so the field starts empty.
    window->Show("Nickname", "x", kNickname, false);
    runner.Step();
    Engine::InputField* field = window->GetInputField();
    Engine::Text* label = field->TextComponent();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(field->GetText(), "");
    // Empty does not match the expression, so the label has the error colour before the player
    // types anything.
    EXPECT_EQ(label->GetColor(), window->ErrorColor());

    struct Step {
        std::string text;
        bool okEnabled;
        bool error;
    };
    // The third entry is the odd one: "x" breaks the expression, yet it is the current text, so OK
    // is locked without the error colour. The empty text differs from "x" and does not match,
    // which is an error.
    for (const Step& s : {Step{"Captain_Flint", true, false}, Step{"Captain Flint", false, true},
                          Step{"x", false, false}, Step{"Flint", true, false}, Step{"", false, true}}) {
        SCOPED_TRACE(s.text);
        field->SetText(s.text);
        EXPECT_EQ(window->OkButton()->Interactable(), s.okEnabled);
        EXPECT_EQ(label->GetColor(), s.error ? window->ErrorColor() : window->NormalColor());
    }

    // Typing goes through the same check, letter by letter.
    field->ActivateInputField();
    // The last entry left the field empty, so this gives "Ab", two letters and enough. Backspace
    // leaves "A", one short of the minimum.
    ASSERT_TRUE(field->Type("Ab"));
    EXPECT_TRUE(window->OkButton()->Interactable());
    ASSERT_TRUE(field->Backspace());
    EXPECT_FALSE(window->OkButton()->Interactable());
    EXPECT_EQ(label->GetColor(), window->ErrorColor());

    EXPECT_EQ(window->NormalColor(), Engine::Color::FromBytes(255, 255, 255, 255));
    EXPECT_EQ(window->ErrorColor(), Engine::Color::FromBytes(255, 107, 97, 255));
}

TEST_F(DialogRestTest, TypingTheCurrentTextBackLocksOkAgain) {
    const Engine::Ref<InputWindow> window = Manager()->LoadWindow<InputWindow>();
    window->Show("Nickname", "Corsair", kNickname, false);
    runner.Step();
    Engine::InputField* field = window->GetInputField();
    // Unchanged text is no error, there is just nothing to confirm: OK is locked while the colour
    // stays normal.
    EXPECT_EQ(field->TextComponent()->GetColor(), window->NormalColor());
    field->SetText("Corsair2");
    EXPECT_TRUE(window->OkButton()->Interactable());
    field->SetText("Corsair");
    EXPECT_FALSE(window->OkButton()->Interactable());
    EXPECT_EQ(field->TextComponent()->GetColor(), window->NormalColor());
}

TEST_F(DialogRestTest, AnExpressionThatDoesNotCompileKeepsOkLockedWithAWarning) {
    CoreTest::LogCapture log;
    const Engine::Ref<InputWindow> window = Manager()->LoadWindow<InputWindow>();
    window->Show("Nickname", "Corsair", "([a-z", false);
    runner.Step();
    EXPECT_TRUE(log.Contains("([a-z"));
    // With no usable expression nothing matches, so even the current text is left out and whatever
    // is entered later counts as an error.
    EXPECT_EQ(window->InputText(), "");
    window->GetInputField()->SetText("anything");
    EXPECT_FALSE(window->OkButton()->Interactable());
    EXPECT_EQ(window->GetInputField()->TextComponent()->GetColor(), window->ErrorColor());
}

TEST_F(DialogRestTest, InputButtonsRaiseTheirEventsAfterTheClickAndTheHideDropsTheOkListeners) {
    EventLog log;
    const Engine::Ref<InputWindow> window = Manager()->LoadWindow<InputWindow>();
    std::vector<std::string> confirmed;
    // Reads the text at the moment of the event, so the entry shows that the window still held its
    // value then.
    window->onOkButtonClicked.Subscribe([&] { confirmed.push_back(window->InputText()); });
    window->SubscribeCloseButtonClicked(log.Recorder("close"));
    window->Show("Nickname", "Corsair", kNickname, false);
    runner.Step();
    // A text other than the current one is needed here, because "Corsair" would leave OK locked.
    window->GetInputField()->SetText("Blackbeard");
    const int clicks = Clicks();
    window->OkButton()->Click();
    ASSERT_FALSE(window->CloseButtons().empty());
    window->CloseButtons().front()->Click();
    PressBackKey();
    EXPECT_EQ(confirmed, std::vector<std::string>{"Blackbeard"});
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"close", "close"}));
    // Three clicks: OK, the close button and the back key, which raises the close event too and so
    // accounts for the second "close".
    EXPECT_EQ(Clicks(), clicks + 3);
    EXPECT_TRUE(window->IsStopped());

    window->Hide(true);
    // No frame has run since the animated hide began, yet the OK listener is already gone, so a
    // late click confirms nothing twice.
    window->OkButton()->Click();
    EXPECT_EQ(confirmed.size(), 1u);
}

TEST_F(DialogRestTest, ThePlainShowOfTheInputWindowIsRefused) {
    CoreTest::LogCapture log;
    InputWindow* window = Manager()->LoadWindow<InputWindow>();
    // The input window needs a title, a text and an expression; the Show with only the animation
    // flag logs its refusal and leaves the window inactive and the manager's turn empty.
    window->Show(true);
    EXPECT_FALSE(window->IsActive());
    EXPECT_EQ(Manager()->TurnCount(), 0);
    EXPECT_TRUE(log.Contains("Use another Show"));
}

// Main's ad service over a fresh SDK stand-in, which the test scripts.
struct TestAds {
    // The scene must be loaded, as the adapter is looked up in it. The SDK member is created
    // before this body runs, though it is declared further down.
    TestAds() {
        auto* adapter = Engine::GameObject::FindObjectOfType<Ornavel::Services::AppLovinAdapter>();
        adapter->SetSdk(sdk);
    }
    Ornavel::Services::AdsManager& Service() const { return *Ornavel::Services::AdsManager::Existing(); }

    std::shared_ptr<Platform::DesktopAdSdk> sdk = std::make_shared<Platform::DesktopAdSdk>();
};

// Builds the panel's expected text: with only the first flag set it reads "IsInit: True" and the
// other two lines end in False.
std::string Status(bool init, bool rewarded, bool interstitial) {
    const auto text = [](bool value) { return value ? std::string("True") : std::string("False"); };
    return "Ads status:\nIsInit: " + text(init) + "\nIsReadyRewardedVideo: " + text(rewarded) +
           "\nIsReadyInterstitial: " + text(interstitial) + "\n";
}

TEST_F(DialogRestTest, TheDebugPanelReportsTheAdStatusEveryFrameAndEnablesOnlyReadyAds) {
    TestAds ads;
    const std::string& rewarded = Ornavel::Core::AppConfig::ADS_REWARDED_UNIT_ID();
    const std::string& interstitial = Ornavel::Core::AppConfig::ADS_INTERSTITIAL_UNIT_ID();
    const Engine::Ref<DebugWindow> window = Manager()->LoadWindow<DebugWindow>();
    window->Show(false);
    EXPECT_TRUE(window->IsStopped());
    // Text and buttons are checked together. The first flag is compared in the text only, as
    // neither button stands for it.
    const auto expect = [&](bool init, bool rewardedReady, bool interstitialReady) {
        SCOPED_TRACE(Status(init, rewardedReady, interstitialReady));
        EXPECT_EQ(window->MessageText()->GetText(), Status(init, rewardedReady, interstitialReady));
        EXPECT_EQ(window->ShowRewardedVideoButton()->Interactable(), rewardedReady);
        EXPECT_EQ(window->ShowInterstitialVideoButton()->Interactable(), interstitialReady);
    };
    runner.Step();
    expect(false, false, false);
    ads.Service().Init("sdk-key");
    ASSERT_TRUE(runner.RunUntil([&] { return ads.Service().IsInit(); }, 120));
    // The service may become ready after the panel has updated in that frame, so one more frame
    // lets the panel catch up.
    runner.Step();
    expect(true, false, false);
    ads.Service().LoadRewardedVideo(rewarded);
    runner.RunFrames(2);
    expect(true, true, false);
    ads.Service().LoadInterstitial(interstitial);
    runner.RunFrames(2);
    expect(true, true, true);
    // A show that gets no answer keeps the rewarded ad in use: it is no longer ready, while the
    // interstitial stays ready.
    ads.sdk->ScriptShow(rewarded, Platform::DesktopAdSdk::ShowAnswer::Never);
    ads.Service().ShowRewardedVideo(rewarded, {}, nullptr);
    runner.Step();
    expect(true, false, true);
}

TEST_F(DialogRestTest, TheDebugPanelShowsEachAdUnderTheTestPlacementAndLogsItsOutcome) {
    auto user = std::make_shared<Ornavel::UserInfo>(7, "PT", "Corsair", "Corsair#7", "", false, nullptr, "",
                                                    Ornavel::Network::E_SocialType::None, 1, 0, 0, 0, 0, "");
    // The group number ends up in the placement, test3, in both log lines below.
    user->TestGroup = 3;
    Ornavel::DataManager::Instance()->SetUserInfo(user, nullptr);
    CoreTest::LogCapture log;
    TestAds ads;
    const std::string& rewarded = Ornavel::Core::AppConfig::ADS_REWARDED_UNIT_ID();
    const std::string& interstitial = Ornavel::Core::AppConfig::ADS_INTERSTITIAL_UNIT_ID();
    ads.Service().Init("sdk-key");
    ASSERT_TRUE(runner.RunUntil([&] { return ads.Service().IsInit(); }, 120));
    ads.Service().LoadRewardedVideo(rewarded);
    ads.Service().LoadInterstitial(interstitial);
    const Engine::Ref<DebugWindow> window = Manager()->LoadWindow<DebugWindow>();
    window->Show(false);
    runner.RunFrames(2);
    const int clicks = Clicks();
    window->ShowRewardedVideoButton()->Click();
    window->ShowInterstitialVideoButton()->Click();
    runner.RunFrames(4);
    // The data manager may outlive this test, so the user is taken out again before the checks.
    Ornavel::DataManager::Instance()->SetUserInfo(nullptr, nullptr);
    EXPECT_EQ(Clicks(), clicks + 2);
    const auto& calls = ads.sdk->Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowRewarded " + rewarded), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowInterstitial " + interstitial), calls.end());
    EXPECT_TRUE(log.Contains("TEST_ADS RewardedVideo Showed eventArgs: [AdEventArgs] Key: " + rewarded +
                             ", Type: RewardedVideo, Name: AppLovin, CustomParams: [CustomParams] Placement: "
                             "test3, ReceivedItems: null, IsRewardReceived: True"));
    // Only the rewarded ad reports a reward; otherwise the two lines differ just in key and type.
    EXPECT_TRUE(log.Contains("TEST_ADS Interstitial Showed eventArgs: [AdEventArgs] Key: " + interstitial +
                             ", Type: Interstitial, Name: AppLovin, CustomParams: [CustomParams] Placement: "
                             "test3, ReceivedItems: null, IsRewardReceived: False"));
}

TEST_F(DialogRestTest, ADebugPanelBeforeTheAdServiceStartsReportsNothingReady) {
    // No SDK is scripted and Init is not called, so the panel has to report on a service that has
    // not started.
    const Engine::Ref<DebugWindow> window = Manager()->LoadWindow<DebugWindow>();
    EventLog log;
    window->SubscribeCloseButtonClicked(log.Recorder("close"));
    window->Show(true);
    ASSERT_TRUE(runner.RunUntil([&] { return window->IsStopped(); }, 120));
    EXPECT_EQ(window->MessageText()->GetText(), Status(false, false, false));
    EXPECT_FALSE(window->ShowRewardedVideoButton()->Interactable());
    EXPECT_FALSE(window->ShowInterstitialVideoButton()->Interactable());
    PressBackKey();
    EXPECT_EQ(log.Names(), std::vector<std::string>{"close"});
}

}  // namespace
}  // namespace WindowTest
