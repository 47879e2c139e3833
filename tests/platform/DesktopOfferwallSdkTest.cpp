// The offerwall SDK stand-in: every answer in the next frame, scripted failures per step, content
// ready after an accepted request, shown until dismissed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/loop/HeadlessRunner.h"
#include "platform/sdks/DesktopOfferwallSdk.h"

namespace {

using Platform::DesktopOfferwallSdk;
using Strings = std::vector<std::string>;

// Records each SDK callback as a short text in events_, so that a test can compare the whole
// outcome of a frame, order included, with one list. The callbacks are set in the constructor,
// before a test makes its first call, and they capture this fixture.
class OfferwallSdkStandIn : public ::testing::Test {
protected:
    OfferwallSdkStandIn() {
        DesktopOfferwallSdk::Callbacks callbacks;
        callbacks.onConnectSuccess = [this] { events_.push_back("connected"); };
        callbacks.onConnectFail = [this](const std::string&) { events_.push_back("connect failed"); };
        callbacks.onSetUserIdSuccess = [this] { events_.push_back("user id"); };
        callbacks.onSetUserIdFail = [this](const std::string&) { events_.push_back("user id failed"); };
        callbacks.onRequestSuccess = [this](const std::string& p) { events_.push_back("requested " + p); };
        // The failure texts are dropped here and in the other failure callbacks, so the tests
        // depend on which callback came and for which placement, not on its wording.
        callbacks.onRequestFail = [this](const std::string& p, const std::string&) {
            events_.push_back("request failed " + p);
        };
        callbacks.onContentReady = [this](const std::string& p) { events_.push_back("ready " + p); };
        callbacks.onContentShow = [this](const std::string& p) { events_.push_back("shown " + p); };
        callbacks.onContentDismiss = [this](const std::string& p) { events_.push_back("dismissed " + p); };
        sdk_.SetCallbacks(std::move(callbacks));
    }

    // The events of the next frame only.
    Strings NextFrame() {
        // Clearing first also drops events that came before this step. A callback made directly
        // inside an SDK call would therefore go unseen here, which is why the first test checks
        // events_ before it steps.
        events_.clear();
        runner_.Step();
        return events_;
    }

    // Declared before the SDK, so the runner exists before the SDK is built and is destroyed after
    // it.
    Engine::HeadlessRunner runner_;
    DesktopOfferwallSdk sdk_;
    Strings events_;
};

TEST_F(OfferwallSdkStandIn, AWholeRunAnswersEachCallInTheNextFrameAndKeepsNoKey) {
    const auto placement = sdk_.CreatePlacement("offerwall");
    sdk_.SetDebug(false);
    sdk_.Connect("s3cret-key");
    EXPECT_TRUE(events_.empty());
    // The connection state changes together with the callback in the next frame, not when Connect
    // is called.
    EXPECT_FALSE(sdk_.IsConnected());
    EXPECT_EQ(NextFrame(), Strings{"connected"});
    EXPECT_TRUE(sdk_.IsConnected());

    sdk_.SetUserId("77");
    EXPECT_EQ(NextFrame(), Strings{"user id"});
    EXPECT_EQ(sdk_.UserId(), "77");
    sdk_.RequestContent(placement);
    EXPECT_EQ(NextFrame(), Strings{"requested offerwall"});
    // An accepted request does not make the content ready at once: "requested" comes in one frame
    // and "ready" in the one after it.
    EXPECT_FALSE(sdk_.IsContentReady(placement));
    EXPECT_EQ(NextFrame(), Strings{"ready offerwall"});
    EXPECT_TRUE(sdk_.IsContentReady(placement));

    sdk_.ShowContent(placement);
    // ShowContent uses up the readiness immediately, a frame before "shown" is reported, so the
    // same content cannot be shown twice from one request.
    EXPECT_FALSE(sdk_.IsContentReady(placement));
    EXPECT_EQ(NextFrame(), Strings{"shown offerwall"});
    // Shown content stays up without further events until Dismiss is called.
    EXPECT_EQ(NextFrame(), Strings{});
    EXPECT_TRUE(sdk_.IsShowing(placement));
    sdk_.Dismiss(placement);
    EXPECT_EQ(NextFrame(), Strings{"dismissed offerwall"});
    EXPECT_FALSE(sdk_.IsShowing(placement));

    // The log writes booleans as True and False, and notes for Connect just that a key was set.
    // Dismiss was called above but has no entry.
    EXPECT_EQ(sdk_.Calls(), (Strings{"CreatePlacement offerwall", "SetDebug False", "Connect set=True",
                                     "SetUserId 77", "RequestContent offerwall", "ShowContent offerwall"}));
    for (const std::string& call : sdk_.Calls()) {
        EXPECT_EQ(call.find("s3cret"), std::string::npos) << call;
    }
}

TEST_F(OfferwallSdkStandIn, ScriptedFailuresAreUsedUpOneCallEach) {
    sdk_.Connect("key");
    runner_.Step();
    // The connection must stand before the failures are scripted, since without one user ids and
    // requests fail for that reason and the counts below would prove nothing.
    ASSERT_TRUE(sdk_.IsConnected());
    // Otherwise an accepted request would add a "ready offerwall" event to the following frame,
    // and the comparisons with a single event would fail.
    sdk_.SetContentReadyAfterRequest(false);

    struct Case {
        const char* name;
        std::function<void()> script;
        std::function<void()> call;
        std::string failed;
        std::string succeeded;
    };
    const std::vector<Case> cases = {
        {"connect", [&] { sdk_.FailNextConnects(2); }, [&] { sdk_.Connect("key"); }, "connect failed",
         "connected"},
        {"user id", [&] { sdk_.FailNextUserIds(2); }, [&] { sdk_.SetUserId("5"); }, "user id failed",
         "user id"},
        {"request", [&] { sdk_.FailNextRequests(2); }, [&] { sdk_.RequestContent("offerwall"); },
         "request failed offerwall", "requested offerwall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.script();
        // Two failures are scripted and four calls made: the first two use up the script, the
        // third shows that it is spent and the fourth that success lasts.
        for (const std::string& expected : {c.failed, c.failed, c.succeeded, c.succeeded}) {
            c.call();
            EXPECT_EQ(NextFrame(), Strings{expected});
        }
        // The failed connection of this case's start did not stay down.
        EXPECT_TRUE(sdk_.IsConnected());
    }
    // One more frame shows that no answer was left over from the cases.
    EXPECT_EQ(NextFrame(), Strings{});
}

TEST_F(OfferwallSdkStandIn, ContentThatIsNotReadyIsNotShownAndAnIdleDismissDoesNothing) {
    // Nothing was requested in this test, so neither call has content to act on and the frame
    // stays empty.
    sdk_.ShowContent("offerwall");
    sdk_.Dismiss("offerwall");
    EXPECT_EQ(NextFrame(), Strings{});
    EXPECT_FALSE(sdk_.IsShowing("offerwall"));

    // Without a connection every step fails.
    sdk_.SetUserId("5");
    sdk_.RequestContent("offerwall");
    // Both calls were made in the same frame, and their answers come in the order of the calls.
    EXPECT_EQ(NextFrame(), (Strings{"user id failed", "request failed offerwall"}));
    sdk_.Connect("");
    EXPECT_EQ(NextFrame(), Strings{"connect failed"});

    // Makes content ready directly, with no connection and no request before it.
    sdk_.MakeContentReady("offerwall");
    EXPECT_EQ(NextFrame(), Strings{"ready offerwall"});
}

TEST_F(OfferwallSdkStandIn, NoCallbackArrivesAfterTheSdkIsGone) {
    int calls = 0;
    {
        DesktopOfferwallSdk sdk;
        DesktopOfferwallSdk::Callbacks callbacks;
        callbacks.onConnectSuccess = [&] { ++calls; };
        sdk.SetCallbacks(std::move(callbacks));
        // The answer is still outstanding when the block ends and destroys the SDK. The counter
        // lives outside the block, so a late callback would be counted in the frames below.
        sdk.Connect("key");
    }
    runner_.RunFrames(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
