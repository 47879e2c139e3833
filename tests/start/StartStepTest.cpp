// The two forms of a boot server step against the fake game server: the retrying step behind its
// locked error window, its tolerated codes, and the one-attempt step.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "account/AccountFixture.h"
#include "start/StartController.h"
#include "ui/dialogs/ErrorWindow.h"

namespace {

using Ornavel::Start::StartController;
using Ornavel::UI::Window::ErrorWindow;
using TestSupport::FakeReply;
using Strings = std::vector<std::string>;

// Runs the two static step forms with actions that do nothing but count. Sends, stores, successes
// and errors are recorded apart, so a test can tell which of them a reply led to and how often.
// The step forms are called without a controller object, so no boot is involved.
class StartStep : public NetworkTest::AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        SignedInAccount("key-1");
    }

    // Sends the user info request and notes the frame it went out in.
    StartController::Send SendUserInfo() {
        // The step calls this again for each attempt, so the number of noted frames is the number
        // of attempts. The frame is noted before the request is made, whatever the reply turns out
        // to be.
        return [this] {
            sendFrames_.push_back(Engine::Time::FrameCount());
            return Controller().GetUserInfo();
        };
    }
    StartController::Store Store() {
        // The request's content is ignored: these tests ask whether a reply was stored, not what
        // it held.
        return [this](const Ornavel::Network::Request&) { ++stored_; };
    }
    StartController::SuccessAction Success() {
        return [this] { ++successes_; };
    }
    StartController::ErrorAction Error() {
        return [this](int code, const std::string& message) {
            errors_.push_back(std::to_string(code) + " " + message);
        };
    }

    static std::vector<ErrorWindow*> ActiveErrorWindows() {
        std::vector<ErrorWindow*> windows = Engine::GameObject::FindObjectsOfType<ErrorWindow>();
        // A closed window can still exist as an inactive object, so the search result is reduced
        // to the windows that are showing.
        std::erase_if(windows, [](const ErrorWindow* window) { return !window->IsActive(); });
        return windows;
    }

    std::vector<std::int64_t> sendFrames_;
    int stored_ = 0;
    int successes_ = 0;
    Strings errors_;
};

TEST_F(StartStep, ThreeFailuresShowThreeLockedWindowsInTurnAndEachResendFollowsThePress) {
    // Three refusals are queued for four sends. The last send gets the fake server's own reply,
    // which the test expects to be accepted.
    for (int i = 0; i < 3; ++i) {
        server_.QueueReply("user/info", FakeReply::Refusal(500, "Busy"));
    }
    // The empty braces stand for no toleration check, so each refusal takes the path through the
    // window.
    caller_->Run(StartController::Retrying(SendUserInfo(), Store(), {}, Success(), Error()));

    // The counter is also the expected number of errors and of sends at the moment its window
    // opens.
    for (std::size_t failure = 1; failure <= 3; ++failure) {
        SCOPED_TRACE(failure);
        ASSERT_TRUE(RunUntil([] { return !ActiveErrorWindows().empty(); }));
        const std::vector<ErrorWindow*> windows = ActiveErrorWindows();
        ASSERT_EQ(windows.size(), 1u) << "one window at a time";
        ErrorWindow* window = windows.front();
        EXPECT_EQ(errors_.size(), failure) << "the error is reported before the window opens";
        EXPECT_EQ(window->OkButtonText()->GetText(), "Repeat in 3");

        // The repeat stays locked for 3 seconds of the window's own clock, whatever the frames.
        runner.Step(2.9f);
        EXPECT_FALSE(window->OkButton()->IsInteractable());
        // Together with the step before it this makes 3.1 seconds, just past the 3 second lock.
        runner.Step(0.2f);
        ASSERT_TRUE(window->OkButton()->IsInteractable());
        EXPECT_EQ(sendFrames_.size(), failure) << "nothing is resent while the window is open";

        window->OkButton()->Click();
        // Read after the click and before the next step, so a resend made inside the click itself
        // would carry this frame number and fail the check below.
        const std::int64_t pressed = Engine::Time::FrameCount();
        runner.Step();
        // After the first press there are two sends, after the third there are four.
        ASSERT_EQ(sendFrames_.size(), failure + 1);
        EXPECT_EQ(sendFrames_.back(), pressed + 1) << "the resend goes out in the frame after the press";
        EXPECT_TRUE(ActiveErrorWindows().empty());
    }

    ASSERT_TRUE(RunUntil([&] { return caller_->done; }));
    EXPECT_EQ(errors_, (Strings{"500 Busy", "500 Busy", "500 Busy"}));
    EXPECT_EQ(successes_, 1);
    EXPECT_EQ(stored_, 1);
    // Three refused requests and the accepted one, with no extra send after the success.
    EXPECT_EQ(server_.RequestsTo("user/info").size(), 4u);
    EXPECT_TRUE(ActiveErrorWindows().empty());
}

// The rows share one shape: one send, no window and a finished step. They differ in which actions
// were called.
TEST_F(StartStep, AStepEndsWithoutAWindowOnSuccessATolerableCodeOrAOneAttemptFailure) {
    enum class Form { Retrying, OneAttempt };
    struct Case {
        const char* name;
        Form form;
        FakeReply reply;
        int successes;
        int stored;
        Strings errors;
        // The codes the step was asked to tolerate.
        std::vector<int> asked;
    };
    const Case cases[] = {
        {"retrying, accepted", Form::Retrying, FakeReply::Ok(R"({"info":{"id":7}})"), 1, 1, {}, {}},
        {"retrying, tolerated code", Form::Retrying, FakeReply::Refusal(618, "No reward"), 1, 0, {}, {618}},
        {"one attempt, accepted", Form::OneAttempt, FakeReply::Ok(R"({"info":{"id":7}})"), 1, 1, {}, {}},
        {"one attempt, refused",
         Form::OneAttempt,
         FakeReply::Refusal(609, "Unknown code"),
         0,
         0,
         {"609 Unknown code"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.QueueReply("user/info", c.reply);
        // Clears the recorded requests and counters of the row before, since the rows share the
        // fixture.
        server_.Loopback().ClearRequests();
        sendFrames_.clear();
        stored_ = 0;
        successes_ = 0;
        errors_.clear();
        std::vector<int> asked;
        // Notes each code it is asked about, which shows when the step consults it: once with 618
        // for the refused reply, and not at all for an accepted one. The one-attempt form takes no
        // such check, so its list stays empty.
        auto tolerate = [&asked](int code) {
            asked.push_back(code);
            return code == 618;
        };
        // A fresh caller for each row, destroyed at the end of the row, so a step that hangs
        // cannot carry its state into the next one.
        auto* caller = Engine::GameObject::Create("Step")->AddComponent<NetworkTest::FlowCaller>();
        caller->Run(c.form == Form::Retrying
                        ? StartController::Retrying(SendUserInfo(), Store(), tolerate, Success(), Error())
                        : StartController::OneAttempt(SendUserInfo(), Store(), Success(), Error()));
        // Also stops when a window appears, so a row that wrongly opens one fails at once instead
        // of waiting for the time limit.
        ASSERT_TRUE(RunUntil([&] { return caller->done || !ActiveErrorWindows().empty(); }));
        // Lets a late window or a second send show up before the counts are checked.
        Settle();

        EXPECT_TRUE(caller->done);
        EXPECT_TRUE(ActiveErrorWindows().empty());
        EXPECT_EQ(sendFrames_.size(), 1u);
        EXPECT_EQ(successes_, c.successes);
        EXPECT_EQ(stored_, c.stored);
        EXPECT_EQ(errors_, c.errors);
        EXPECT_EQ(asked, c.asked);
        Engine::GameObject::Destroy(caller->GetGameObject());
    }
}

// The check is given but answers no for 640, so the step must behave as it does without one:
// report the error, open the window and resend after the press.
TEST_F(StartStep, ACodeOutsideTheToleratedOnesTakesTheRetryPath) {
    server_.QueueReply("user/info", FakeReply::Refusal(640, "No event"));
    caller_->Run(StartController::Retrying(
        SendUserInfo(), Store(), [](int code) { return code == 618; }, Success(), Error()));
    ASSERT_TRUE(RunUntil([] { return !ActiveErrorWindows().empty(); }));
    EXPECT_EQ(errors_, (Strings{"640 No event"}));
    EXPECT_EQ(successes_, 0);

    ErrorWindow* window = ActiveErrorWindows().front();
    // Passes the 3 second lock in one step, so the button accepts the click.
    runner.Step(3.1f);
    window->OkButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return caller_->done; }));
    EXPECT_EQ(successes_, 1);
    EXPECT_EQ(stored_, 1);
    // The refused send and the one after the press.
    EXPECT_EQ(sendFrames_.size(), 2u);
}

}  // namespace
