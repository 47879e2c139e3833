// The server-error policy end to end: a failed request of the real pipeline, the policy's one
// reaction to its code, and the blocking windows with their buttons.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "AccountFixture.h"
#include "core/boot/AppConfig.h"
#include "data/DataManager.h"
#include "engine/loop/Application.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"

namespace NetworkTest {
namespace {

using namespace std::chrono_literals;
using Ornavel::Network::RequestPtr;
using Ornavel::UI::Window::LoadingWindow;
using Ornavel::UI::Window::MessageWindow;
using TestSupport::FakeReply;
using Strings = std::vector<std::string>;

// The policy is the one that Main holds.
class PolicyTest : public AccountFixture {
protected:
    // Queues one reply, sends one user/info request and runs frames until it has ended in error.
    // What the policy starts in answer may still be under way on return, so callers that count
    // requests call Settle first.
    RequestPtr FailUserInfo(FakeReply reply) {
        server_.QueueReply("user/info", std::move(reply));
        RequestPtr request = Controller().GetUserInfo();
        EXPECT_TRUE(RunUntil([&] { return request->IsDone(); }));
        EXPECT_TRUE(request->IsError());
        return request;
    }
};

// One row of the reaction table: a reply to the request and the traffic that the policy should
// cause by it.
struct ReactionCase {
    const char* name;
    FakeReply reply;
    std::size_t saltRequests;
    // The report's message, when one is expected.
    const char* report;
};

// GoogleTest finds this through the argument's namespace and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const ReactionCase& c, std::ostream* os) {
    *os << c.name;
}

// The reply itself is a success. Its 1500 ms delay alone makes the request fail, because the
// client gives up before it arrives.
FakeReply TimedOut() {
    FakeReply reply = FakeReply::Ok();
    reply.delay = 1500ms;
    return reply;
}

class ReactionTest : public PolicyTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(ReactionTest, EachCodeGetsItsOneReaction) {
    const ReactionCase& c = GetParam();
    // The account comes first, because a request without a key leads to no salt renewal, as a test
    // further down shows.
    SignedInAccount("key-1");
    InitController(1);
    FailUserInfo(c.reply);
    // Lets follow-up requests finish, so that a count of zero means that none was sent and not
    // that one is still to come.
    Settle();

    EXPECT_EQ(server_.RequestsTo("user/generate_salt").size(), c.saltRequests);
    const auto reports = server_.RequestsTo("analytics/report");
    // Has to be an ASSERT, since the first report is indexed right below.
    ASSERT_EQ(reports.size(), c.report ? 1u : 0u);
    if (c.report) {
        // A refusal with code 500 and an HTTP status 500 are reported under the same code and
        // differ in the message alone.
        EXPECT_EQ(reports[0].FormValue("code"), "500");
        // The address of the failed request without its query: no key, no signature.
        EXPECT_EQ(reports[0].FormValue("message"), server_.ApiUrl() + "user/info " + c.report);
    }
    // None of these codes puts a window before the player.
    EXPECT_EQ(Manager()->TurnCount(), 0);
}

// The rows fall into three groups. A time-out, 203 and 600 renew the salt; 500 is reported,
// whether it comes in the reply's body or as the HTTP status; 404, 503 and 621 cause no further
// request. The row names become part of the test names, which is why they are plain letters.
INSTANTIATE_TEST_SUITE_P(
    Codes, ReactionTest,
    ::testing::Values(ReactionCase{"TimeOut", TimedOut(), 1, nullptr},
                      ReactionCase{"AbsenceSession", FakeReply::Refusal(203, "no session"), 1, nullptr},
                      ReactionCase{"InvalidCode", FakeReply::Refusal(600, "bad code"), 1, nullptr},
                      ReactionCase{"ServerError", FakeReply::Refusal(500, "it broke"), 0, "it broke"},
                      ReactionCase{"HttpServerError", FakeReply::HttpStatus(500), 0, "HTTP status 500"},
                      ReactionCase{"NotFound", FakeReply::HttpStatus(404), 0, nullptr},
                      ReactionCase{"Unavailable", FakeReply::Refusal(503, "later"), 0, nullptr},
                      ReactionCase{"OtherCode", FakeReply::Refusal(621, "again"), 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolicyTest, AReportThatFailsWith500IsNotReportedAgain) {
    SignedInAccount("key-1");
    // The report gets a 500 of its own. If the policy treated it like any other failure, each
    // failed report would send the next one without end.
    server_.SetReply("analytics/report", FakeReply::Refusal(500, "report broke"));
    FailUserInfo(FakeReply::Refusal(500, "it broke"));
    Settle();
    EXPECT_EQ(server_.RequestsTo("analytics/report").size(), 1u);
}

TEST_F(PolicyTest, SaltRenewalsAreOneAtATimeAndARefusedOneStartsNoOther) {
    SignedInAccount("key-1");
    // Short frames, so that waiting for the transfers costs little of the back-off.
    runner.SetFrameSeconds(0.002f);
    server_.SetReply("user/generate_salt", FakeReply::Refusal(600, "bad code"));
    // Two refusals at once ask for one salt; that salt's refusal asks for none.
    server_.QueueReply("user/info", FakeReply::Refusal(600, "bad code"));
    // The two queued replies are used up in turn, so one request is refused with 600 and the other
    // with 203, two different codes that both ask for a salt.
    server_.QueueReply("user/info", FakeReply::Refusal(203, "no session"));
    const RequestPtr first = Controller().GetUserInfo();
    const RequestPtr second = Controller().GetUserInfo();
    // Both requests are started before either is waited for, which makes their refusals overlap.
    ASSERT_TRUE(RunUntil([&] { return first->IsDone() && second->IsDone(); }));
    Settle();
    EXPECT_EQ(server_.RequestsTo("user/generate_salt").size(), 1u);

    // Right after the failed renewal a new refusal waits out the back-off ...
    FailUserInfo(FakeReply::Refusal(600, "bad code"));
    Settle();
    // The count runs from the start of the test, so one still means the renewal from the first
    // step.
    EXPECT_EQ(server_.RequestsTo("user/generate_salt").size(), 1u);
    // ... and once it has passed, asks again.
    runner.RunSeconds(1.5f);
    // From here on the renewal succeeds, so the refusal below leads to one completed renewal.
    server_.SetReply("user/generate_salt", FakeReply::Ok());
    FailUserInfo(FakeReply::Refusal(600, "bad code"));
    Settle();
    EXPECT_EQ(server_.RequestsTo("user/generate_salt").size(), 2u);
    // Two at once, one during the back-off and one after it. The policy did not resend a failed
    // request by itself.
    EXPECT_EQ(server_.RequestsTo("user/info").size(), 4u);
    runner.SetFrameSeconds(Engine::HeadlessRunner::kDefaultFrameSeconds);
}

TEST_F(PolicyTest, ATimeOutBeforeAnyKeyAsksForNoSalt) {
    // No account is signed in here. The request that times out is the one that fetches the key, so
    // there is nothing yet to renew a salt for.
    InitController(1);
    server_.QueueReply("user/generate_key", TimedOut());
    const RequestPtr request = Controller().GenerateUkey();
    ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
    // 10 is the code a timed-out request ends with; it comes from the client, as the server's
    // reply was a success.
    EXPECT_EQ(request->ResponseCode(), 10);
    Settle();
    EXPECT_EQ(server_.RequestsTo("user/generate_salt").size(), 0u);
    EXPECT_EQ(Manager()->TurnCount(), 0);
}

// One blocking code with the text its window shows and whether a cancel button stands beside OK.
struct BlockingCase {
    int code;
    const char* text;
    bool cancelButton;
};

void PrintTo(const BlockingCase& c, std::ostream* os) {
    *os << c.code;
}

class BlockingWindowTest : public PolicyTest, public ::testing::WithParamInterface<BlockingCase> {
protected:
    // A failure while the caller's loading window is up; one frame later only the policy's
    // window is left.
    MessageWindow* BlockedWhileLoading(int code) {
        SignedInAccount("key-1");
        LoadingWindow* loading = Manager()->LoadWindow<LoadingWindow>();
        loading->Show(true);
        // The refusal's message is a version number. The window for 665 works it into its text as
        // Update to 9.9.9, while the other codes show texts without it.
        FailUserInfo(FakeReply::Refusal(code, "9.9.9"));
        // The policy does not swap windows within the failure itself: the loading window stays
        // current until the next frame.
        EXPECT_EQ(Manager()->CurrentWindow(), loading);
        runner.Step();
        EXPECT_EQ(Manager()->TurnCount(), 1);
        // Gives null when some other kind of window is on top, so callers check the result before
        // using it.
        auto* window = dynamic_cast<MessageWindow*>(Manager()->CurrentWindow());
        // The buttons answer once the window's Start has run.
        runner.Step();
        return window;
    }
};

TEST_P(BlockingWindowTest, ReplacesEveryWindowAndOffersOnlyItsWay) {
    const BlockingCase& c = GetParam();
    MessageWindow* window = BlockedWhileLoading(c.code);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->TitleText()->GetText(), "Error " + std::to_string(c.code));
    EXPECT_EQ(window->MessageText()->GetText(), c.text);
    EXPECT_TRUE(window->OkButton()->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(window->CancelButton()->GetGameObject()->IsActiveSelf(), c.cancelButton);
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    Settle();
    // The policy reacted once: one window, and nothing else asked of the server.
    EXPECT_EQ(Manager()->TurnCount(), 1);
    // The failed request stands alone here, so a blocking code causes neither a salt renewal nor a
    // report.
    EXPECT_EQ(Paths(), Strings{"user/info"});

    // Clicks the buttons after the shared checks, because a click can quit, open the store or
    // reload the scene.
    switch (c.code) {
        case 601:
        case 616:
            window->OkButton()->Click();
            EXPECT_TRUE(Engine::Application::IsQuitRequested());
            break;
        case 202:
            // Only Cancel is tried for the lost account here; what OK does takes a longer flow and
            // has its own test below.
            window->CancelButton()->Click();
            EXPECT_TRUE(Engine::Application::IsQuitRequested());
            break;
        case 665:
            window->OkButton()->Click();
            // The second click opens the store again, which shows that the first one neither
            // closed the window nor disabled its button.
            window->OkButton()->Click();
            EXPECT_EQ(Engine::Application::OpenedUrls(),
                      (Strings{Ornavel::Core::AppConfig::STORE_APP_URL(),
                               Ornavel::Core::AppConfig::STORE_APP_URL()}));
            Settle();
            EXPECT_TRUE(window->IsActive());
            break;
        case 666:
            window->OkButton()->Click();
            // Stops waiting as soon as the window is gone or the scene has loaded, so a window
            // that merely closes fails on the next line instead of running into the wait's limit.
            ASSERT_TRUE(RunUntil([&] { return Manager()->TurnCount() == 0 || sceneLoadCount_ > 0; }));
            EXPECT_EQ(sceneLoadCount_, 1);
            break;
        default:
            // A row added to the table without a branch here fails instead of passing unchecked.
            FAIL();
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, BlockingWindowTest,
                         ::testing::Values(BlockingCase{202, "Account lost", true},
                                           BlockingCase{601, "Closed for now", false},
                                           BlockingCase{616, "Cheater", false},
                                           BlockingCase{665, "Update to 9.9.9", false},
                                           BlockingCase{666, "New content", false}),
                         [](const auto& info) { return std::to_string(info.param.code); });

// A plain TEST_F may use this parameterised fixture as long as nothing it calls asks for GetParam.
TEST_F(BlockingWindowTest, LostKeyOkMakesANewAccountBehindTheLoadingWindowAndRestarts) {
    // Puts the old key into the data store as well, so that its removal can be observed below.
    Ornavel::DataManager::Instance()->LoginUser(Base::Secret("key-1"));
    MessageWindow* window = BlockedWhileLoading(202);
    ASSERT_NE(window, nullptr);
    window->OkButton()->Click();
    // The loading window shows that the account flow has begun, and it is the moment at which the
    // key is checked.
    ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<LoadingWindow>() != nullptr; }));
    // The old key is gone before the new account is made.
    EXPECT_TRUE(Ornavel::DataManager::Instance()->UserKey().Empty());
    ASSERT_TRUE(RunUntil([&] { return sceneLoadCount_ > 0; }));
    Settle();

    // The platform sign-in fails on this machine: a new guest account.
    EXPECT_EQ(Paths(), (Strings{"user/info", "user/generate_key", "user/create"}));
    // The key sent with user/create is the yardstick: the data store and the controller must both
    // end up holding that same key.
    const std::string newKey = server_.RequestsTo("user/create").at(0).FormValue("ukey").value_or("");
    EXPECT_NE(newKey, "key-1");
    EXPECT_EQ(Ornavel::DataManager::Instance()->UserKey().Reveal(), newKey);
    EXPECT_EQ(Controller().UserKey().Reveal(), newKey);
    EXPECT_EQ(sceneLoadCount_, 1);
    // The platform sign-in was tried once before the flow fell back to a guest account.
    EXPECT_EQ(services_->SignInCount(), 1);
}

}  // namespace
}  // namespace NetworkTest
