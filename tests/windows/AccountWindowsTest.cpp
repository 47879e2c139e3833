// The account offer and the privacy consent: what they show and which answers reach the opener.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/stuff/ReceivedItem.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "support/LogCapture.h"
#include "ui/WindowTestFixture.h"
#include "ui/views/ReceivedItemView.h"
#include "windows/account/AccountWindows.h"

namespace WindowsTest {
namespace {

using Ornavel::E_ReceivedItemType;
using Ornavel::ReceivedItem;
using Ornavel::UI::Window::AuthorizationWindow;
using Ornavel::UI::Window::BaseWindow;
using Ornavel::UI::Window::PrivacyPolicyWindow;

// These tests drive the account offer and the privacy consent from load to hide and watch what
// each click causes. The fixture registers a reward view and extends the text table, then each
// test loads a window, shows it and steps the runner. Answers go to an event log under readable
// names, while a separate click counter tells whether a button reacted at all. Comparing the two
// shows a click that counts but raises no answer.
class AccountWindowsTest : public WindowTest::MainScene {
protected:
    void RegisterExtras() override {
        // A view that shows the item it was given.
        Engine::Resources::RegisterTemplate("ReceivedItemViews/ReceivedItemView_2", [] {
            Engine::GameObject* root = Engine::GameObject::Create("ChestView");
            Engine::Text* name = Engine::UiBuilder::CreateText(root, "Name", "");
            Engine::Text* count = Engine::UiBuilder::CreateText(root, "Count", "");
            // Only the name and count parts are supplied. The first and third slots stay null, so
            // items shown through this template have no background image to read.
            root->AddComponent<Ornavel::UI::ReceivedItemView>()->SetParts(nullptr, name, nullptr, count);
            return root;
        });
    }
    // The base setup runs first. The language is then set again with the shared texts plus one
    // line, because passing that line alone would leave the other texts out of the table.
    void SetUp() override {
        MainScene::SetUp();
        Ornavel::Core::Localization::Instance()->SetLanguage(
            "EN", std::string(WindowTest::kTexts) + "auth_window_social_play_games ~ Sign in for a gift\n");
    }

    // The null check ends only this helper, not the calling test, so later presses still run after
    // a failure. The step after the click lets the runner process it before anything is compared.
    void Press(Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->Click();
        runner.Step();
    }
    // Each button once, with the window's answers recorded in `log_`.
    void PressEach(const std::vector<Engine::Button*>& buttons) {
        for (Engine::Button* button : buttons) {
            Press(button);
        }
    }

    WindowTest::EventLog log_;
};

TEST_F(AccountWindowsTest, TheOfferShowsOneViewPerGiftAndItsMessage) {
    // The third argument of an item is its amount, so the first gift expects "2". Two items of one
    // type also show that gifts are not merged into a single view.
    AuthorizationWindow* window = Manager()->LoadWindow<AuthorizationWindow>();
    ASSERT_NE(window, nullptr);
    window->Show({std::make_shared<ReceivedItem>(E_ReceivedItemType::Chest, 1, 2),
                  std::make_shared<ReceivedItem>(E_ReceivedItemType::Chest, 3, 1)},
                 false);
    runner.Step();
    Engine::GameObject* container = window->RewardContiner();
    ASSERT_EQ(container->GetChildCount(), 2);
    EXPECT_EQ(container->GetChild(0)->GetComponent<Ornavel::UI::ReceivedItemView>()->CountText()->GetText(),
              "2");
    EXPECT_EQ(window->MessageText()->GetText(), "Sign in for a gift");
}

TEST_F(AccountWindowsTest, AnswersReachOnlySubscribersAndNoneAfterTheHideStarted) {
    // Both windows run through one routine, so each case hides its concrete type behind functions
    // on the base window.
    struct Case {
        const char* window;
        std::function<BaseWindow*()> open;
        // Subscribes the two answers under their names.
        std::function<void(BaseWindow*, WindowTest::EventLog&)> subscribe;
        std::function<std::vector<Engine::Button*>(BaseWindow*)> buttons;
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {"AuthorizationWindow",
         [] {
             AuthorizationWindow* window = WindowManager::Existing()->LoadWindow<AuthorizationWindow>();
             window->Show({}, false);
             return window;
         },
         [](BaseWindow* base, WindowTest::EventLog& log) {
             // The cast holds because this case's opener returns the same window type. The same
             // pairing applies to the button getter.
             auto* window = static_cast<AuthorizationWindow*>(base);
             window->onDontShowAgainButtonClicked.Subscribe(log.Recorder("dont show again"));
             window->onReceiveButtonClicked.Subscribe(log.Recorder("receive"));
         },
         [](BaseWindow* base) {
             auto* window = static_cast<AuthorizationWindow*>(base);
             // The button order must match the order of the expected answers, as the log is
             // compared as a sequence.
             return std::vector<Engine::Button*>{window->DontShowAgainButton(), window->ReceiveButton()};
         },
         {"dont show again", "receive"}},
        {"PrivacyPolicyWindow",
         [] {
             PrivacyPolicyWindow* window = WindowManager::Existing()->LoadWindow<PrivacyPolicyWindow>();
             window->Show(false);
             return window;
         },
         [](BaseWindow* base, WindowTest::EventLog& log) {
             auto* window = static_cast<PrivacyPolicyWindow*>(base);
             window->onOkButtonClicked.Subscribe(log.Recorder("ok"));
             window->onPrivacyPolicyButtonClicked.Subscribe(log.Recorder("privacy policy"));
         },
         [](BaseWindow* base) {
             auto* window = static_cast<PrivacyPolicyWindow*>(base);
             return std::vector<Engine::Button*>{window->OkButton(), window->PrivacyPolicyButton()};
         },
         {"ok", "privacy policy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        WindowTest::EventLog log;
        // Without subscribers the buttons only click.
        BaseWindow* quiet = c.open();
        ASSERT_NE(quiet, nullptr);
        runner.Step();
        // The counter is read after opening, so only the two presses count. It must rise by two
        // even though nobody listens.
        int clicks = Clicks();
        PressEach(c.buttons(quiet));
        EXPECT_EQ(Clicks(), clicks + 2);
        // The first window is hidden without animation and a step is run before the same type is
        // loaded again.
        quiet->Hide(false);
        runner.Step();

        BaseWindow* window = c.open();
        ASSERT_NE(window, nullptr);
        c.subscribe(window, log);
        // The pointers are collected once and used again after the hide has started, so both
        // rounds press the same buttons.
        const std::vector<Engine::Button*> buttons = c.buttons(window);
        runner.Step();
        PressEach(buttons);
        EXPECT_EQ(log.Names(), c.answers);
        EXPECT_TRUE(window->IsActive()) << "the window only reports";

        // A tap during the hide animation reaches nobody.
        window->Hide(true);
        // An animated hide leaves the buttons clickable for a while. The counter still rises by
        // two, but the log keeps the two names it already had.
        clicks = Clicks();
        PressEach(buttons);
        EXPECT_EQ(Clicks(), clicks + 2);
        EXPECT_EQ(log.Names(), c.answers);
        // Waiting for the manager's turn count to reach zero keeps one case's hide animation from
        // running into the next case. The limit of 600 stops a stuck hide from looping forever.
        ASSERT_TRUE(runner.RunUntil([&] { return Manager()->TurnCount() == 0; }, 600));
    }
}

TEST_F(AccountWindowsTest, TheOfferRefusesThePlainShow) {
    // The capture must exist before the refused call, otherwise its message would not be recorded.
    TestSupport::LogCapture log;
    AuthorizationWindow* window = Manager()->LoadWindow<AuthorizationWindow>();
    // This overload takes no gifts. The refusal has two visible effects: the window stays inactive
    // and the log tells the caller to use another overload.
    window->Show(false);
    EXPECT_FALSE(window->IsActive());
    EXPECT_TRUE(log.Contains("Use another Show"));
}

}  // namespace
}  // namespace WindowsTest
