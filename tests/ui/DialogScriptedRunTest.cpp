#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestFixture.h"
#include "core/boot/AppConfig.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/loop/Waits.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"

namespace WindowTest {
namespace {

using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::LoadingWindow;
using Ornavel::UI::Window::MessageWindow;
using Ornavel::UI::Window::WindowManager;

// Opens the windows the way the game's step routines do: a loading window while a request
// runs, the error window of its failure (waiting until the player closes it), then a notice.
class Opener : public Engine::Behaviour {
public:
    std::vector<std::string> steps;
    Engine::Ref<LoadingWindow> loading;
    Engine::Ref<ErrorWindow> error;
    Engine::Ref<MessageWindow> message;
    // Set by the test: the pretended request has failed; the retry is done.
    bool requestFailed = false;
    bool retryDone = false;

    void Run() { StartRoutine(Script()); }

private:
    Engine::Routine Script() {
        WindowManager* manager = WindowManager::Instance();
        loading = manager->LoadWindow<LoadingWindow>();
        loading->Show(true);
        co_await Engine::WaitUntil([this] { return requestFailed; });
        steps.push_back("request failed");

        error = manager->LoadWindow<ErrorWindow>();
        error->onCloseButtonClicked.Subscribe([this] { error->Hide(false); });
        error->Show(404, "Not Found", Ornavel::Core::AppConfig::TIMEOUT_REPEAT_REQUEST, false);
        co_await Engine::WaitWhile([this] { return error && error->IsActive(); });
        steps.push_back("error closed");
        co_await Engine::WaitUntil([this] { return retryDone; });

        loading->Hide(true);
        message = manager->LoadWindow<MessageWindow>();
        message->onOkButtonClicked.Subscribe([this] { message->Hide(true); });
        message->Show("Notice", "The request is repeated later", false);
        co_await Engine::WaitWhile([this] { return message && message->IsActive(); });
        steps.push_back("message closed");
    }
};

class DialogScriptedRun : public MainScene {};

TEST_F(DialogScriptedRun, LoadingThenACountedDownErrorThenANoticeWithTheBackKeyReachingOnlyTheTop) {
    auto* opener = Engine::GameObject::Create("Opener")->AddComponent<Opener>();
    opener->Run();

    // The loading window swallows the back key: the click sounds, nothing closes.
    ASSERT_TRUE(runner.RunUntil([&] { return opener->loading->IsStopped(); }, 60));
    int clicks = Clicks();
    PressBackKey();
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_TRUE(opener->loading->IsStopped());
    EXPECT_EQ(Manager()->TurnCount(), 1);
    opener->requestFailed = true;
    runner.Step();

    // The error window over it counts down while the game is paused.
    Engine::Time::SetTimeScale(0.0f);
    ErrorWindow* error = opener->error.Get();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(Manager()->CurrentWindow(), error);
    EXPECT_EQ(error->TitleText()->GetText(), "Error 404");
    EXPECT_EQ(error->MessageText()->GetText(), "Nothing was found");
    const double shownAt = Engine::Time::UnscaledTime();
    std::vector<std::string> labels{error->OkButtonText()->GetText()};
    EXPECT_FALSE(error->OkButton()->Interactable());
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            if (error->OkButtonText()->GetText() != labels.back()) {
                labels.push_back(error->OkButtonText()->GetText());
            }
            return error->OkButton()->Interactable();
        },
        240));
    const double unlockedAfter = Engine::Time::UnscaledTime() - shownAt;
    EXPECT_EQ(labels, (std::vector<std::string>{"Repeat in 3", "Repeat in 2", "Repeat in 1", "Repeat"}));
    EXPECT_GE(unlockedAfter, 3.0 - 1e-4);
    EXPECT_LE(unlockedAfter, 3.0 + runner.FrameSeconds() + 1e-4);

    // The back key closes the error window only; the loading window below stays.
    clicks = Clicks();
    PressBackKey();
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_FALSE(opener->error);
    EXPECT_EQ(opener->steps, (std::vector<std::string>{"request failed", "error closed"}));
    EXPECT_TRUE(opener->loading->IsStopped());
    EXPECT_EQ(Manager()->CurrentWindow(), opener->loading.Get());
    opener->retryDone = true;
    runner.Step();

    // The notice has only its OK button, so the back key closes nothing.
    MessageWindow* message = opener->message.Get();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->OkButton()->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(message->CancelButton()->GetGameObject()->IsActiveSelf());
    ASSERT_TRUE(runner.RunUntil([&] { return !opener->loading; }, 60));
    EXPECT_EQ(Manager()->OpenWindows(), (std::vector<Ornavel::UI::Window::BaseWindow*>{message}));
    clicks = Clicks();
    PressBackKey();
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_TRUE(message->IsStopped());

    message->OkButton()->Click();
    ASSERT_TRUE(runner.RunUntil([&] { return opener->steps.size() == 3; }, 60));
    EXPECT_EQ(Manager()->TurnCount(), 0);
}

}  // namespace
}  // namespace WindowTest
