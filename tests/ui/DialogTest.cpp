/*
 * Opens the dialog windows through the window manager of the shared main-scene fixture and checks
 * what a player would see and trigger. A test loads a window, subscribes its handlers, calls the
 * window's own Show with content, then steps the frame runner and reads labels, button states,
 * click counts and recorded events. Handlers go in before Show, because the message window's
 * buttons depend on who is listening. Tests that outlive a hide or a destroy hold the window in a
 * Ref, which turns false once the window is gone, rather than in a raw pointer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WindowTestFixture.h"
#include "core/boot/AppSettings.h"
#include "core/localization/LocalizationResources.h"
#include "data/DataManager.h"
#include "data/player/UserInfo.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Time.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/windowing/MenuWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/dialogs/PreloaderView.h"
#include "ui/dialogs/ScenePreloaderWindow.h"

namespace WindowTest {
namespace {

using Ornavel::UI::Window::BaseWindow;
using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::MenuWindow;
using Ornavel::UI::Window::MessageWindow;
using Ornavel::UI::Window::ScenePreloaderWindow;

using DialogTest = MainScene;

// The clock value is floored to whole days because year_month_day converts from a day count, not
// from a finer time point. No time zone is applied, so the year is the UTC one.
std::string CurrentUtcYear() {
    const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return std::to_string(static_cast<int>(std::chrono::year_month_day(days).year()));
}

TEST_F(DialogTest, TheErrorOfACodeShowsItsLocalizedTextsAndNeverTheServersMessage) {
    Engine::Application::SetVersion("1.4.2");
    struct Case {
        int code;
        std::string title;
        std::string message;
    };
    // 668 has no text: the key itself is shown.
    for (const Case& c : {Case{404, "Error 404", "Nothing was found"}, Case{668, "Error 668", "error_668"}}) {
        SCOPED_TRACE(c.code);
        ErrorWindow* window = Manager()->LoadWindow<ErrorWindow>();
        // The server's words serve as a marker that must not surface in any label. The 0.0f asks
        // for no countdown, which is why the button is usable at once and GetTimer() is null.
        window->Show(c.code, "the server's own words", 0.0f, false);
        EXPECT_EQ(window->TitleText()->GetText(), c.title);
        EXPECT_EQ(window->MessageText()->GetText(), c.message);
        EXPECT_TRUE(window->OkButton()->Interactable());
        EXPECT_EQ(window->OkButtonText()->GetText(), "OK");
        EXPECT_EQ(window->GetTimer(), nullptr);
        // Before the account is known the alias is empty.
        EXPECT_EQ(window->VersionText()->GetText(), "Player , version 1.4.2 " + CurrentUtcYear());
        // Goes through the Text components under the window instead of the message label alone, so
        // a leak into the title or the version line fails as well. The fragment "own words" also
        // catches the message embedded in a longer text.
        for (const auto* label : window->GetGameObject()->GetComponentsInChildren<Engine::Text>(true)) {
            EXPECT_EQ(label->GetText().find("own words"), std::string::npos);
        }
        window->Hide(false);
    }

    // The name "Corsair" and the alias "Corsair#7" differ on purpose: the version line expected
    // below shows which of the two the window uses.
    auto user = std::make_shared<Ornavel::UserInfo>(7, "PT", "Corsair", "Corsair#7", "", false, nullptr, "",
                                                    Ornavel::Network::E_SocialType::None, 1, 0, 0, 0, 0, "");
    Ornavel::DataManager::Instance()->SetUserInfo(user, nullptr);
    ErrorWindow* window = Manager()->LoadWindow<ErrorWindow>();
    // This overload takes a ready title and message, and both are shown as given, without the
    // lookup by code used above.
    window->Show("Store", "Purchases are not available", 0.0f, false);
    // The user lives in a shared instance and is cleared here so that it does not stay behind for
    // other tests. Show has already built the version line, so the expectations below still find
    // the alias in it.
    Ornavel::DataManager::Instance()->SetUserInfo(nullptr, nullptr);
    EXPECT_EQ(window->TitleText()->GetText(), "Store");
    EXPECT_EQ(window->MessageText()->GetText(), "Purchases are not available");
    EXPECT_EQ(window->VersionText()->GetText(), "Player Corsair#7, version 1.4.2 " + CurrentUtcYear());
}

TEST_F(DialogTest, TheRepeatCountdownRunsOnUnscaledTimeAndUnlocksTheButtonAtItsEnd) {
    // The game is paused: only unscaled time passes.
    Engine::Time::SetTimeScale(0.0f);
    const Engine::Ref<ErrorWindow> window = Manager()->LoadWindow<ErrorWindow>();
    window->Show(404, "", 3.0f, false);
    // Both clocks are read right after Show, before any frame passes, so they mark the start of
    // the countdown.
    const double shownAt = Engine::Time::UnscaledTime();
    const double gameTime = Engine::Time::GameTime();
    // Seeded with the text Show has just set: "Repeat in 3" has to be there before the first
    // frame.
    std::vector<std::string> labels{window->OkButtonText()->GetText()};
    EXPECT_FALSE(window->OkButton()->Interactable());
    // A negative value means still locked. If the button never unlocks, it stays at -1 and the
    // lower bound below fails.
    double unlockedAt = -1.0;
    // The cap of 240 frames turns a countdown that never ends into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 240 && unlockedAt < 0.0; ++frame) {
        runner.Step();
        // Only changes are recorded, so the list holds the sequence of labels however many frames
        // each of them lasted.
        if (window->OkButtonText()->GetText() != labels.back()) {
            labels.push_back(window->OkButtonText()->GetText());
        }
        if (window->OkButton()->Interactable()) {
            unlockedAt = Engine::Time::UnscaledTime() - shownAt;
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Repeat in 3", "Repeat in 2", "Repeat in 1", "Repeat"}));
    // Summed float frame times may fall just short of 3 s, so the unlock may take one frame more.
    EXPECT_GE(unlockedAt, 3.0 - 1e-4);
    EXPECT_LE(unlockedAt, 3.0 + runner.FrameSeconds() + 1e-4);
    // An exact comparison is right here: with a time scale of zero nothing may be added to the
    // game time.
    EXPECT_EQ(Engine::Time::GameTime(), gameTime);
}

TEST_F(DialogTest, HidingOrDestroyingTheErrorWindowStopsItsCountdown) {
    const Engine::Ref<ErrorWindow> hidden = Manager()->LoadWindow<ErrorWindow>();
    hidden->Show(404, "", 3.0f, false);
    // The label changes at whole seconds: 3 up to 1 s, then 2 up to 2 s. Stopping at 1.5 s lands
    // midway between two ticks, so small frame-time errors cannot alter the expected "Repeat in
    // 2".
    runner.RunSeconds(1.5f);
    const std::string label = hidden->OkButtonText()->GetText();
    ASSERT_EQ(label, "Repeat in 2");
    // The timer must be gone as soon as the hide starts, while the window itself still exists and
    // animates.
    hidden->Hide(true);
    EXPECT_EQ(hidden->GetTimer(), nullptr);
    // The hide animation outlasts the next every-second tick; the label keeps its text.
    runner.RunFrames(6);
    // The window has to be alive still, otherwise the label could not be read on the next line.
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->OkButtonText()->GetText(), label);

    const Engine::Ref<ErrorWindow> destroyed = Manager()->LoadWindow<ErrorWindow>();
    destroyed->Show(404, "", 3.0f, false);
    runner.RunSeconds(0.5f);
    Manager()->DestroyAllWindows();
    // After 0.5 s, 2.5 s of the countdown were left. Running 3 s more passes its end, so a
    // countdown that survived the destruction would act on a window that no longer exists.
    runner.RunSeconds(3.0f);
    EXPECT_FALSE(destroyed);
}

TEST_F(DialogTest, AMessageWindowShowsTheButtonsItsOpenerListensTo) {
    struct Case {
        bool ok;
        bool close;
    };
    // The four combinations cover each button alone, both and neither.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(::testing::Message() << "ok " << c.ok << ", close " << c.close);
        MessageWindow* window = Manager()->LoadWindow<MessageWindow>();
        if (c.ok) {
            // An empty handler is enough, since the button's visibility depends on there being a
            // listener and not on what it does.
            window->onOkButtonClicked.Subscribe([] {});
        }
        if (c.close) {
            // Through the base type: the window's own close event is the one subscribed.
            static_cast<BaseWindow*>(window)->SubscribeCloseButtonClicked([] {});
        }
        window->Show("Title", "Text", false);
        EXPECT_EQ(window->TitleText()->GetText(), "Title");
        EXPECT_EQ(window->MessageText()->GetText(), "Text");
        EXPECT_EQ(window->OkButton()->GetGameObject()->IsActiveSelf(), c.ok);
        EXPECT_EQ(window->CancelButton()->GetGameObject()->IsActiveSelf(), c.close);
        window->Hide(false);
    }
}

TEST_F(DialogTest, MessageButtonsAndTheBackKeyRaiseTheirEventsAfterTheClickAndLeaveHidingToTheOpener) {
    EventLog log;
    const Engine::Ref<MessageWindow> window = Manager()->LoadWindow<MessageWindow>();
    window->onOkButtonClicked.Subscribe(log.Recorder("ok"));
    window->onCloseButtonClicked.Subscribe(log.Recorder("close"));
    window->Show("Quit", "Leave the game?", false);
    runner.Step();
    // Clicks() is a running count, so the test compares against the value before its own three
    // inputs.
    const int clicks = Clicks();
    window->OkButton()->Click();
    window->CancelButton()->Click();
    // The back key raises the close event, which accounts for the second "close" in the expected
    // list.
    PressBackKey();
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"ok", "close", "close"}));
    EXPECT_EQ(Clicks(), clicks + 3);
    // Nobody in this test hides the window in a handler, so after three events it must still stand
    // open and at rest.
    EXPECT_TRUE(window->IsStopped());

    // The hide drops the OK subscribers; a click during the hide animation reaches nobody.
    window->Hide(true);
    window->OkButton()->Click();
    EXPECT_EQ(log.Count("ok"), 1);
}

// An opener as the protocol has it: its close handler hides the window with animation. A
// second tap or back key during that hide must not run the handler again.
TEST_F(DialogTest, ACloseRequestReachesTheOpenerOnceAndNothingAfterTheHideStarts) {
    struct Case {
        const char* name;
        // A function rather than a window, so that each pass of the loop loads a fresh one; the
        // previous window is destroyed by then.
        std::function<BaseWindow*()> open;
        bool secondByBackKey;
    };
    const auto message = [] {
        MessageWindow* window = Manager()->LoadWindow<MessageWindow>();
        window->onOkButtonClicked.Subscribe([] {});
        return static_cast<BaseWindow*>(window);
    };
    const auto error = [] { return static_cast<BaseWindow*>(Manager()->LoadWindow<ErrorWindow>()); };
    const std::vector<Case> cases = {
        {"message, cancel twice", message, false},
        {"message, cancel then back key", message, true},
        {"error, OK twice", error, false},
        {"error, OK then back key", error, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::Ref<BaseWindow> window = c.open();
        int closes = 0;
        // The handler keeps its own Ref and tests it before hiding, so a call after the window's
        // destruction would be counted without touching the window.
        window->SubscribeCloseButtonClicked([&closes, ref = window] {
            ++closes;
            if (ref) {
                ref->Hide(true);
            }
        });
        // The two windows take different content, so Show has to be called through the concrete
        // type.
        if (auto* typed = dynamic_cast<MessageWindow*>(window.Get())) {
            typed->Show("Quit", "Leave the game?", false);
        } else {
            dynamic_cast<ErrorWindow*>(window.Get())->Show("Title", "Text", 0.0f, false);
        }
        runner.Step();
        // The first close button is the cancel button of the message window and the OK button of
        // the error window.
        Engine::Button* close = window->CloseButtons().front().Get();
        close->Click();
        // The first click must already have started the animated hide; without that the second
        // request would not test anything.
        ASSERT_TRUE(window->IsAnimation());
        const int clicks = Clicks();
        if (c.secondByBackKey) {
            PressBackKey();
        } else {
            close->Click();
        }
        // The second request still sounds the click, but reaches nobody.
        EXPECT_EQ(Clicks(), clicks + 1);
        if (auto* typed = dynamic_cast<MessageWindow*>(window.Get())) {
            // OK is clicked during the hide too. It must not add to the close count checked below.
            typed->OkButton()->Click();
        }
        // The Ref turns false when the hide has finished and the window is destroyed; 120 frames
        // bound the wait.
        ASSERT_TRUE(runner.RunUntil([&] { return !window; }, 120));
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(Manager()->TurnCount(), 0);
    }
}

TEST_F(DialogTest, ThePlainShowOfAWindowThatNeedsContentIsRefused) {
    CoreTest::LogCapture log;
    std::vector<BaseWindow*> windows{Manager()->LoadWindow<ErrorWindow>(),
                                     Manager()->LoadWindow<MessageWindow>(),
                                     Manager()->LoadWindow<MenuWindow>()};
    for (BaseWindow* window : windows) {
        // Called through the base type, this is the Show that carries no content. The window must
        // stay inactive and must not enter the manager's turn.
        window->Show(true);
        EXPECT_FALSE(window->IsActive());
        EXPECT_FALSE(window->GetGameObject()->IsActiveSelf());
    }
    EXPECT_EQ(Manager()->TurnCount(), 0);
    int warnings = 0;
    // Warnings are counted rather than merely found, so each of the three windows has to report
    // its own refusal.
    for (const std::string& line : log.Lines()) {
        warnings += line.find("Use another Show") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 3);
}

TEST_F(DialogTest, TheMenuDropDownHangsAtTheLeftEdgeOfItsButtonAndReportsEachEntry) {
    const Engine::Ref<MenuWindow> window = Manager()->LoadWindow<MenuWindow>();
    EventLog log;
    window->onCustomizationButtonClicked.Subscribe(log.Recorder("customization"));
    window->onPlayerInfoButtonClicked.Subscribe(log.Recorder("player info"));
    window->onTrainingMatchButtonClicked.Subscribe(log.Recorder("training match"));
    window->onSupportButtonClicked.Subscribe(log.Recorder("support"));
    window->onSettingsButtonClicked.Subscribe(log.Recorder("settings"));
    window->onCloseButtonClicked.Subscribe(log.Recorder("close"));
    window->Show(Engine::Vector3(100.0f, -300.0f, 0.0f), Engine::Vector2(80.0f, 120.0f));
    EXPECT_TRUE(window->IsStopped());
    // The x passed in is the button's centre: 100 - 80 / 2 = 60 is its left edge. The y stays at
    // -300, so the height of 120 does not shift the panel.
    const Engine::Vector3 panel = window->PanelTransform()->Position();
    EXPECT_FLOAT_EQ(panel.x, 60.0f);
    EXPECT_FLOAT_EQ(panel.y, -300.0f);
    runner.Step();

    const int clicks = Clicks();
    // The clicks run in the reverse order of the subscriptions above, so the log can match only if
    // each button raises its own event at its own click.
    for (Engine::Button* button :
         {window->SettingsButton(), window->SupportButton(), window->TrainingMatchButton(),
          window->PlayerInfoButton(), window->CustomizationButton()}) {
        button->Click();
    }
    window->CloseButtons().front()->Click();
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"settings", "support", "training match", "player info",
                                                     "customization", "close"}));
    // Five entries and the close button make six click sounds.
    EXPECT_EQ(Clicks(), clicks + 6);

    window->Hide(true);
    window->SettingsButton()->Click();
    EXPECT_EQ(log.Count("settings"), 1);
}

TEST_F(DialogTest, TheScenePreloaderShowsItsViewOnlyWhileAtRest) {
    const Engine::Ref<ScenePreloaderWindow> window = Manager()->LoadWindow<ScenePreloaderWindow>();
    Ornavel::UI::PreloaderView* view = window->GetPreloaderView();
    window->Show(true);
    EXPECT_TRUE(window->IsAnimation());
    // The view stays inactive during the show animation and appears once the window comes to rest.
    EXPECT_FALSE(view->GetGameObject()->IsActiveSelf());
    ASSERT_TRUE(runner.RunUntil([&] { return !window->IsAnimation(); }, 120));
    EXPECT_TRUE(view->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(view->GetText()->GetText(), "Loading...");
    window->Hide(true);
    // Checked without stepping a frame: the view has to disappear as the hide begins, not at its
    // end.
    EXPECT_FALSE(view->GetGameObject()->IsActiveSelf());
}

TEST_F(DialogTest, EveryLanguageHasTheDialogTexts) {
    for (const auto& [code, name] : Ornavel::Core::AppSettings::LANGUAGES()) {
        SCOPED_TRACE(code);
        // Replaces the current dictionary, so the lookups below answer for this language; the
        // trace above names it when a key is absent.
        Ornavel::Core::Localization::Instance()->SetLanguage(
            code, Ornavel::Core::LocalizationResources::GetInternalDictionary(code));
        for (const char* key : {"window_error_code_title", "window_error_title", "error_init_purchase",
                                "settings_version", "date_time_format", "button_repeat_timeout",
                                "button_repeat", "button_ok", "button_cancel", "loading", "error_0",
                                "error_10", "error_20", "error_404", "error_500", "error_503", "error_665"}) {
            EXPECT_TRUE(Ornavel::Core::Localization::Instance()->Contains(key)) << key;
        }
        // The countdown pattern shows whole seconds.
        EXPECT_NE(Ornavel::Core::Localization::Instance()->Get("button_repeat_timeout", 2.4f).find('2'),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace WindowTest
