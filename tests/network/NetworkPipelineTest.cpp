// The request pipeline end to end: real libcurl over HTTPS (trusting the test authority) to the
// fake game server, driven by the headless frame loop so the real pump and completion routine
// run.
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "core/http/HttpService.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "network/NetworkFixture.h"
#include "network/OperationCases.h"
#include "network/response/Season.h"
#include "network/response/SettingsInfoBody.h"
#include "network/response/StuffsBody.h"
#include "network/response/UserInfo.h"
#include "support/FakeGameServer.h"
#include "support/TestCertificates.h"

namespace NetworkTest {
namespace {

using namespace std::chrono_literals;
using Ornavel::Network::HttpService;
using Ornavel::Network::RequestPtr;
using TestSupport::FakeReply;

// Shared by the fake server and the controller's Init, so both compute the same signature as long
// as they also agree on the second salt. That one is fetched by OpenSession and then follows the
// server's replies; the tests compare the two sides through signatures and never read the client's
// salt.
constexpr const char* kFirstSalt = "f1rst-salt";

// Gives each test its own server and records every exception and connection event in the order
// raised. A typical test opens a session, queues a special reply for one path, sends a request and
// awaits it, then checks the handle, the recorded events and the salt.
class PipelineTest : public NetworkFixture {
protected:
    // The platform, version and bundle number passed to Init must match the headers the server is
    // told to expect, or it would refuse every request. No user key is set on the client yet;
    // OpenSession does that.
    void SetUp() override {
        ASSERT_TRUE(HttpService::SetExtraCaFile(TestSupport::TestCertificates::Shared().CaFile()));
        server_.AddUserKey(std::string(kUserKey));
        server_.ExpectHeaders("Android", "1.4.2", "12");
        Init(server_.ApiUrl(), 15);
        exceptionToken_ = NetworkController::onExceptionReceived.Subscribe(
            [this](const RequestPtr& request) { exceptions_.push_back(request); });
        connectionToken_ = NetworkController::onConnectionChanged.Subscribe(
            [this](bool connected) { connection_.push_back(connected); });
    }
    // The events belong to the class and not to this fixture, while the callbacks capture `this`.
    // Left subscribed, they would write into a destroyed fixture during the next test.
    void TearDown() override {
        NetworkController::onExceptionReceived.Unsubscribe(exceptionToken_);
        NetworkController::onConnectionChanged.Unsubscribe(connectionToken_);
    }

    // Tests call it again to point the controller at another address or to shorten the time-out.
    void Init(const std::string& apiUrl, int timeoutSeconds) {
        Controller().Init(apiUrl, kFirstSalt, Engine::RuntimePlatform::Android, "1.4.2", 12, timeoutSeconds);
    }

    // Steps frames until the request is done and hands it back, so that a call can be wrapped in
    // place. A request still open after RunUntil's limit fails the test but is returned all the
    // same.
    RequestPtr Await(RequestPtr request) {
        EXPECT_TRUE(RunUntil([&] { return request->IsDone(); }))
            << "request still open: " << request->ToString();
        return request;
    }

    // The key has to be set first, because the salt request is sent for that key. The ASSERT ends
    // only this helper, not the test that called it.
    void OpenSession() {
        Controller().SetUserKey(std::string(kUserKey));
        const RequestPtr salt = Await(Controller().GenerateSecondSalt());
        ASSERT_FALSE(salt->IsError()) << salt->ToString();
    }

    // The client signs with exactly the salt the server issued last.
    bool HoldsServerSalt() {
        // Empty while the server has no salt, which counts as not holding it. Otherwise both sides
        // sign an empty parameter list, and equal signatures mean equal salts.
        const auto salt = server_.SecondSalt();
        return salt && Controller().GetCode("") == TestSupport::FakeGameServer::Sign(kFirstSalt, *salt, "");
    }

    TestSupport::FakeGameServer server_{kFirstSalt};
    std::vector<RequestPtr> exceptions_;
    std::vector<bool> connection_;
    Engine::EventToken exceptionToken_;
    Engine::EventToken connectionToken_;
};

TEST_F(PipelineTest, EveryOperationIsAcceptedInOneSessionWithTheSaltRollingAsTheServerIssuesIt) {
    OpenSession();
    for (const auto& c : OperationCases()) {
        SCOPED_TRACE(std::string(c.operation) + " " + std::string(c.path));
        const RequestPtr request = Await(c.call(Controller()));
        EXPECT_FALSE(request->IsError()) << request->ToString();
        // Checked after every operation, so a salt wrongly taken or wrongly ignored is pinned to
        // the operation that caused it and not to the next signed one.
        EXPECT_TRUE(HoldsServerSalt());
    }
    EXPECT_EQ(server_.Refusals(), std::vector<std::string>());
    EXPECT_TRUE(exceptions_.empty());
    // The extra request is the one OpenSession makes for the salt.
    EXPECT_EQ(server_.Requests().size(), OperationCases().size() + 1);
}

TEST_F(PipelineTest, SecondSaltIsReplacedOnlyByAcceptedRepliesOfOperationsThatTakeIt) {
    OpenSession();
    ASSERT_TRUE(HoldsServerSalt());

    // Replies that offer a salt the server will not accept: a settings reply, a refusal, and a
    // server that fails outright.
    server_.QueueReply("user/info", FakeReply::Refusal(601, "API disabled"));
    // The body claims success and offers salt "x", so only the HTTP status marks this reply as a
    // failure. A client that went by the body would take "x" and lose the server's salt.
    server_.QueueReply("user/gallery", FakeReply::HttpStatus(500, R"({"code":200,"salt2":"x"})"));
    // The braced list is built in full, left to right, before the loop body first runs. The checks
    // therefore see the salt as it stands after all five requests.
    for (const RequestPtr& request :
         {Await(Controller().GetSettings()), Await(Controller().GetUserInfo()),
          Await(Controller().GetUserGallery()), Await(Controller().GetBattleEventInfo(3)),
          Await(Controller().StartSession())}) {
        EXPECT_TRUE(HoldsServerSalt()) << request->ToString();
    }
    // A signed operation shows that the server itself still accepts the salt the client kept.
    const RequestPtr signedAfterwards = Await(Controller().GetStuffs());
    EXPECT_FALSE(signedAfterwards->IsError()) << signedAfterwards->ToString();
    EXPECT_EQ(server_.Refusals(), std::vector<std::string>());
}

// Each case prepares one bad reply to the same request and checks everything the caller can
// observe: the code, the message, the missing record, the single exception, the connection events
// and the unchanged salt.
TEST_F(PipelineTest, FailuresMapToTheirCodesAndRaiseOneExceptionEach) {
    struct Case {
        const char* name;
        std::optional<FakeReply> reply;
        int code;
        std::string message;  // exact, or a prefix when it ends with "..."
        // All the connection events the one request may raise, in order; empty means none.
        std::vector<bool> connection;
    };
    FakeReply slow = FakeReply::Ok();
    slow.delay = 3000ms;
    FakeReply dropped = FakeReply::Ok();
    dropped.dropConnection = true;
    // A readable envelope, but longer than any reply the client reads.
    const FakeReply oversized =
        FakeReply::RawBody(R"({"code":200,"message":"OK","salt2":"big","data":{"pad":")" +
                           std::string(16 * 1024 * 1024, 'a') + R"("}})");
    // The code tells which layer failed. The server's own code comes from a readable envelope, the
    // HTTP status wins over whatever the body says, 20 is a body that cannot be read, 10 a
    // time-out and 0 any other transport failure. In the oversized reply the padding alone is 16 *
    // 1024 * 1024 = 16777216 bytes, so the envelope around it takes it past the limit.
    const Case cases[] = {
        {"envelope refusal", FakeReply::Refusal(601, "API disabled"), 601, "API disabled", {true}},
        {"envelope server error", FakeReply::Refusal(500, "try later"), 500, "try later", {true}},
        {"HTTP 500 with an envelope body",
         FakeReply::HttpStatus(500, R"({"code":200,"message":"OK"})"),
         500,
         "HTTP status 500",
         {}},
        {"HTTP 503 without body", FakeReply::HttpStatus(503), 503, "HTTP status 503", {}},
        {"empty body", FakeReply::RawBody(""), 20, "Data Error: ...", {true}},
        {"not JSON", FakeReply::RawBody("<html>busy</html>"), 20, "Data Error: ...", {true}},
        {"JSON without an object", FakeReply::RawBody("[1,2]"), 20, "Data Error: ...", {true}},
        {"wrong field type", FakeReply::RawBody(R"({"code":"200"})"), 20, "Data Error: ...", {true}},
        {"connection dropped after the headers", dropped, 0, "...", {}},
        {"reply over 16 MiB", oversized, 0, "reply body larger than 16777216 bytes", {}},
        {"time-out", slow, 10, "...", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The time-out case is the one that expects 10. It gets 1 s against a reply delayed by 3
        // s; the others keep 15 s so that a slow machine does not turn them into time-outs.
        Init(server_.ApiUrl(), c.code == 10 ? 1 : 15);
        // A reply that never arrives may still have moved the server's salt on.
        OpenSession();
        // Opening the session raises events of its own, which must not count towards the case.
        exceptions_.clear();
        connection_.clear();
        // Taken after the session is open, since that replaces the second salt.
        const std::string codeBefore = Controller().GetCode("");
        server_.QueueReply("user/info", *c.reply);
        const RequestPtr request = Await(Controller().GetUserInfo());
        EXPECT_TRUE(request->IsError());
        EXPECT_EQ(request->ResponseCode(), c.code);
        // For "Data Error: ..." the dots are found at 12 and the prefix is "Data Error: ". A bare
        // "..." gives an empty prefix, so only some text is required. Without dots find returns
        // npos, and substr then keeps the whole message.
        const std::string prefix = c.message.substr(0, c.message.find("..."));
        EXPECT_EQ(request->ResponseMessage().substr(0, prefix.size()), prefix) << request->ResponseMessage();
        if (c.message.find("...") == std::string::npos) {
            EXPECT_EQ(request->ResponseMessage(), c.message);
        } else {
            EXPECT_GT(request->ResponseMessage().size(), prefix.size())
                << "the transport's or reader's text follows";
        }
        EXPECT_EQ(request->GetResponse<Response::UserInfoBody>(), nullptr);
        // An ASSERT, because the next line reads the first element.
        ASSERT_EQ(exceptions_.size(), 1u);
        // Compares the pointers: the event carries the very handle the caller holds.
        EXPECT_EQ(exceptions_[0], request);
        EXPECT_EQ(connection_, c.connection);
        EXPECT_EQ(Controller().GetCode(""), codeBefore) << "a failure leaves the second salt as it was";
    }
}

// A reward claimed on a kept-alive connection that the server resets under the request: the
// transport must not send it again (with the same signature) and hand the caller the second
// answer; the caller sees the failure and decides.
TEST_F(PipelineTest, AConnectionResetUnderARequestFailsWithNoConnectionAndNothingIsSentTwice) {
    // Queued once for each path, so a second sending of the same claim would meet an ordinary
    // answer and look like a success.
    FakeReply reset = FakeReply::Ok();
    reset.resetConnection = true;
    server_.QueueReply("user/daily_quests/reward", reset);
    server_.QueueReply("user/chest/open", reset);

    // Kept as functions so that each claim is sent inside the loop, after its session is opened,
    // and not while the array is built.
    const std::function<RequestPtr()> claims[] = {[&] { return Controller().GetDailyQuestsReward(55); },
                                                  [&] { return Controller().OpenUserChest(2); }};
    for (const auto& claim : claims) {
        // The server took the claim and moved its salt on before the reset, as a real one would;
        // the session opened first also leaves a connection that could be reused.
        OpenSession();
        exceptions_.clear();
        const RequestPtr request = Await(claim());
        SCOPED_TRACE(request->Url());
        EXPECT_TRUE(request->IsError());
        EXPECT_EQ(request->ResponseCode(), 0) << request->ResponseMessage();
        EXPECT_FALSE(request->ResponseMessage().empty());
        ASSERT_EQ(exceptions_.size(), 1u);
        EXPECT_EQ(exceptions_[0], request);
    }
    // Counted at the server: a repeat inside the transport would not show on the handle, but it
    // would make this 2.
    EXPECT_EQ(server_.RequestsTo("user/daily_quests/reward").size(), 1u);
    EXPECT_EQ(server_.RequestsTo("user/chest/open").size(), 1u);
}

// A server address that redirects elsewhere than https: the query with the user key and the
// signature is never sent there, and the failure is a transport failure, not the 3xx status
// (302 is a code of the server's own).
TEST_F(PipelineTest, ARedirectOffHttpsFailsWithNoConnectionAndSendsNothingThere) {
    // The plain HTTP server is the target of the redirect and exists only to show that nothing
    // reaches it.
    TestSupport::LoopbackServer plain;
    TestSupport::LoopbackServer moved(TestSupport::LoopbackServer::Scheme::Https);
    moved.SetAnswer("/api/user/info",
                    TestSupport::LoopbackAnswer::Reply(302, "", {{"Location", plain.Url("/api/user/info")}}));
    Init(moved.Url("/api/"), 15);
    // Set directly instead of through OpenSession, whose salt request has no answer prepared on
    // this server.
    Controller().SetUserKey(std::string(kUserKey));

    const RequestPtr request = Await(Controller().GetUserInfo());
    EXPECT_TRUE(request->IsError());
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->ResponseMessage().find("redirect"), std::string::npos) << request->ResponseMessage();
    // The failure text may describe the address, but it must not carry the key from its query.
    EXPECT_EQ(request->ResponseMessage().find(std::string(kUserKey)), std::string::npos);
    ASSERT_EQ(exceptions_.size(), 1u);
    // The first request did go out, so the zero below comes from the redirect not being followed.
    EXPECT_EQ(moved.RequestCount(), 1u);
    EXPECT_EQ(plain.RequestCount(), 0u);
}

// Values that do not pair up with the operation's parameters are never signed and sent under the
// wrong names.
TEST_F(PipelineTest, ValuesThatDoNotPairUpWithTheParametersAreRefusedWithoutSending) {
    namespace Operations = Ornavel::Network::Operations;
    OpenSession();
    // The baseline includes the session's own request; the refused calls must leave it unchanged.
    const std::size_t sent = server_.Requests().size();
    Platform::HttpRequest::Fields round;
    for (const auto& field : SampleRound().GetRoundFields(17)) {
        round.emplace_back(std::string(field.name), std::to_string(field.value));
    }
    Platform::HttpRequest::Fields roundReordered = round;
    // Same names and values, with the second and third fields exchanged, so only a check of the
    // order can catch it.
    std::swap(roundReordered[1], roundReordered[2]);
    Platform::HttpRequest::Fields roundShort = round;
    roundShort.pop_back();

    struct Case {
        const char* name;
        const Ornavel::Network::Operation& operation;
        Platform::HttpRequest::Fields fields;
    };
    // Each case breaks the pairing in one way: the order, the number of values or a name. The last
    // one shows that an optional parameter may be left out, but when given it needs its name like
    // the others.
    const Case cases[] = {
        {"round fields out of order", Operations::EndMatchRound, roundReordered},
        {"a round field missing", Operations::EndMatchRound, roundShort},
        {"a value too few", Operations::GetMatchRound, {{"match_id", "17"}}},
        {"a value too many", Operations::GetUserInfo, {{"id", "1"}}},
        {"another name", Operations::SetShipSkin, {{"ship_id", "4"}, {"skin_type_id", "7"}}},
        {"an optional value without its name", Operations::FinishMatch, {{"", "17"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exceptions_.clear();
        // A capture of its own for each case, so a line logged by an earlier case cannot satisfy
        // the check below.
        LogCapture log;
        // Goes through the general Send, since the controller's named calls supply the parameter
        // names themselves.
        const RequestPtr request = Controller().Send(c.operation, c.fields);
        ASSERT_NE(request, nullptr);
        // Holds without a single frame being stepped: the refusal completes the handle, and raises
        // the exception, before Send returns.
        EXPECT_TRUE(request->IsDone());
        EXPECT_TRUE(request->IsError());
        EXPECT_EQ(request->ResponseCode(), 0);
        ASSERT_EQ(exceptions_.size(), 1u);
        EXPECT_EQ(exceptions_[0], request);
        EXPECT_TRUE(log.Contains(std::string(c.operation.name) + " not sent")) << c.name;
        EXPECT_EQ(HttpService::Client().InFlight(), 0u) << "no transfer was started";
    }
    EXPECT_EQ(server_.Requests().size(), sent);

    // The same round in the form's order goes out and is accepted.
    const RequestPtr accepted = Await(Controller().Send(Operations::EndMatchRound, round));
    // The counterpart of the cases above: the session was good throughout, so they failed on the
    // pairing alone.
    EXPECT_FALSE(accepted->IsError()) << accepted->ToString();
    EXPECT_EQ(server_.Refusals(), std::vector<std::string>());
}

TEST_F(PipelineTest, UnresolvableHostFailsWithNoConnection) {
    // One lookup of a reserved name that never resolves.
    Init("https://ornavel-test.invalid/", 15);
    // The settings need neither a key nor a signature, so no session is required, and none could
    // be opened at this address.
    const RequestPtr request = Await(Controller().GetSettings());
    EXPECT_TRUE(request->IsError());
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_FALSE(request->ResponseMessage().empty());
    EXPECT_EQ(connection_, std::vector<bool>{false});
    EXPECT_FALSE(Controller().IsConnection());
    ASSERT_EQ(exceptions_.size(), 1u);
    EXPECT_EQ(exceptions_[0], request);
}

// A caller's routine, started before any request it waits on.
class Waiter : public Engine::Behaviour {};

// The routine and a frame-start hook each note the frame number at which they see the end. Equal
// numbers mean that a waiting routine resumes in the same frame and not one later.
TEST_F(PipelineTest, ARoutineSeesItsRequestDoneInTheFrameTheTransferFinished) {
    OpenSession();
    Waiter* waiter = Engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    RequestPtr request;
    std::int64_t seen = -1;
    waiter->StartRoutine([&]() -> Engine::Routine {
        // The routine starts before the request exists, so it first waits for the variable to be
        // filled.
        while (!request) {
            co_await Engine::NextFrame();
        }
        while (!request->IsDone()) {
            co_await Engine::NextFrame();
        }
        seen = Engine::Time::FrameCount();
    });
    // Lets the routine reach its first wait before the request is sent.
    runner_.Step();
    // Runs after the HTTP pump, which is registered by the session's first request.
    std::int64_t finished = -1;
    Platform::HttpHandle transfer;
    // Looks at the transfer and not at the request, so the frame is noted independently of how the
    // controller completes the handle.
    const auto hook = Engine::Loop::AddFrameStartHook([&] {
        if (finished < 0 && transfer && transfer->IsDone()) {
            finished = Engine::Time::FrameCount();
        }
    });
    request = Controller().GetUserInfo();
    // The request lets its transfer go when it completes.
    transfer = request->Transfer();
    ASSERT_NE(transfer, nullptr);
    EXPECT_TRUE(RunUntil([&] { return seen >= 0; }));
    // The hook captures local variables by reference and must be gone before they are.
    Engine::Loop::RemoveFrameStartHook(hook);
    EXPECT_FALSE(request->IsError()) << request->ToString();
    EXPECT_GE(finished, 0);
    EXPECT_EQ(seen, finished);
}

TEST_F(PipelineTest, AbortedTransferCompletesAsAFailureInsteadOfStayingOpen) {
    OpenSession();
    FakeReply slow = FakeReply::Ok();
    // Long enough for the transfer to be still open when it is cancelled.
    slow.delay = 2000ms;
    server_.QueueReply("user/info", slow);
    const RequestPtr request = Controller().GetUserInfo();
    ASSERT_NE(request->Transfer(), nullptr);
    // Cancels the transfer behind the request's back; the controller has to notice and complete
    // the handle, or the Await below would run into its limit.
    request->Transfer()->Cancel();
    Await(request);
    EXPECT_TRUE(request->IsError());
    EXPECT_EQ(request->ResponseCode(), 0);
    ASSERT_EQ(exceptions_.size(), 1u);
    EXPECT_EQ(exceptions_[0], request);
}

// A caller may keep a handle longer than the controller lives. The handle must still end, or a
// routine waiting on it would wait for ever.
TEST_F(PipelineTest, RequestOfADestroyedControllerCompletesAsAborted) {
    OpenSession();
    FakeReply slow = FakeReply::Ok();
    slow.delay = 2000ms;
    server_.QueueReply("user/info", slow);
    const RequestPtr request = Controller().GetUserInfo();
    Engine::Object::Destroy(Controller().GetGameObject());
    // One frame carries out the destruction. The reply is still up to 2 s away, so the request can
    // only have been completed by the controller going.
    runner_.Step();
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsError());
    EXPECT_EQ(request->ResponseCode(), 0);
}

// The reply may hold times that are compared with the server clock, so the order of the two steps
// is checked as well as the value.
TEST_F(PipelineTest, DateHeaderSetsTheServerClockBeforeTheReplyIsRead) {
    OpenSession();
    server_.SetDate("Tue, 05 Mar 2024 14:30:15 GMT");
    const Base::DateTime expected(2024, 3, 5, 14, 30, 15, 0, Base::DateTimeKind::Utc);
    struct Seen {
        Base::DateTime value;
        bool requestDone;
    };
    std::vector<Seen> seen;
    RequestPtr current;
    const auto token = NetworkController::onLastRequestDateTimeChanged.Subscribe([&](Base::DateTime value) {
        // Notes the state of the request at the moment of the event; afterwards it would be done
        // in either order.
        seen.push_back({value, current && current->IsDone()});
    });

    // An acceptance, a refusal and an unreadable body: all three arrive with HTTP status 200, and
    // each must set the clock exactly once.
    const FakeReply replies[] = {FakeReply::Ok(), FakeReply::Refusal(601, "API disabled"),
                                 FakeReply::RawBody("")};
    for (const auto& reply : replies) {
        seen.clear();
        server_.QueueReply("user/info", reply);
        // Assigned before any frame is stepped, so the callback sees this request and not the
        // previous one.
        current = Controller().GetUserInfo();
        Await(current);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].value, expected);
        EXPECT_EQ(seen[0].value.Kind(), Base::DateTimeKind::Utc);
        EXPECT_FALSE(seen[0].requestDone) << "the clock is set before the reply completes the handle";
        EXPECT_EQ(Controller().LastRequestDateTime(), expected);
    }

    // A failed transfer brings no server time.
    seen.clear();
    server_.QueueReply("user/info", FakeReply::HttpStatus(503));
    Await(Controller().GetUserInfo());
    EXPECT_TRUE(seen.empty());
    // The callback refers to local variables and must not outlive them.
    NetworkController::onLastRequestDateTimeChanged.Unsubscribe(token);
}

TEST_F(PipelineTest, OverlappingRequestsCompleteInTheOrderTheirRepliesArrive) {
    OpenSession();
    // Both are signed with the salt current when they were sent; the server accepts that while
    // the other's reply has already moved the salt on.
    server_.SetAcceptedSaltCount(3);
    FakeReply slow = FakeReply::Ok(R"({"info":{"id":7,"nickname":"Slow"}})");
    // The request sent first is answered last. The gap also keeps the two from finishing in the
    // same frame, where the loop below would list them in sending order.
    slow.delay = 500ms;
    server_.QueueReply("user/info", slow);
    server_.QueueReply("user/stuffs", FakeReply::Ok(R"({"stuffs":[{"id":1,"count":250}]})"));

    const RequestPtr first = Controller().GetUserInfo();
    const RequestPtr second = Controller().GetStuffs();
    std::vector<RequestPtr> order;
    // Notes each request once, in the first frame that finds it done.
    ASSERT_TRUE(RunUntil([&] {
        for (const RequestPtr& request : {first, second}) {
            if (request->IsDone() && std::find(order.begin(), order.end(), request) == order.end()) {
                order.push_back(request);
            }
        }
        return order.size() == 2;
    }));
    EXPECT_EQ(order, (std::vector<RequestPtr>{second, first}));
    // The ASSERTs come first because a failed request gives no record, and the lines below
    // dereference it.
    ASSERT_FALSE(first->IsError()) << first->ToString();
    ASSERT_FALSE(second->IsError()) << second->ToString();
    EXPECT_EQ(first->GetResponse<Response::UserInfoBody>()->data.info.nickname, "Slow");
    ASSERT_EQ(second->GetResponse<Response::StuffsBody>()->data.stuffs.size(), 1u);
    EXPECT_EQ(second->GetResponse<Response::StuffsBody>()->data.stuffs[0].count, 250);

    // Signed with whichever salt the client kept after both replies, so its acceptance shows that
    // the last one to arrive won.
    const RequestPtr after = Await(Controller().GetDailyQuests());
    EXPECT_FALSE(after->IsError()) << "the later reply's salt is the one kept: " << after->ToString();
    EXPECT_TRUE(exceptions_.empty());
}

TEST_F(PipelineTest, ReplyOfAnotherRecordTypeGivesNothingAndAWarning) {
    // No key yet: the settings are the one unsigned read.
    server_.QueueReply("settings/info", FakeReply::Ok(R"({"bundle_version":9,"api_enabled":true})"));
    const RequestPtr request = Await(Controller().GetSettings());
    ASSERT_FALSE(request->IsError()) << request->ToString();

    // Asking for the wrong record gives null and a warning but does not spoil the request: the
    // right type can still be read from it afterwards.
    EXPECT_EQ(request->GetResponse<Response::SeasonBody>(), nullptr);
    EXPECT_TRUE(log_.Contains("Mismatch response type"));
    const auto settings = request->GetResponse<Response::SettingsInfoBody>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->data.bundle_version, 9);
    EXPECT_TRUE(settings->data.api_enabled);
    EXPECT_EQ(request->GetResponse<Response::Body>()->code, 200) << "the envelope base is always readable";
}

TEST_F(PipelineTest, LogLinesCarryNoUserKeySaltsOrQueries) {
    OpenSession();
    // The two queued failures make sure there is something in the log to search.
    server_.QueueReply("user/profile", FakeReply::Refusal(662, "no such user"));
    server_.QueueReply("user/gallery", FakeReply::HttpStatus(500));
    Await(Controller().GetUserProfile("al1as"));
    Await(Controller().GetUserGallery());
    Await(Controller().SetUserNickname("Redbeard"));
    ASSERT_FALSE(log_.Lines().empty()) << "the failures are logged";
    // The second salt is read after the last request, so it is the one in force at the end.
    // Besides the values themselves, the parameter names and "?" catch any query string, and
    // "al1as" is a caller's value that travels as a parameter.
    const std::string secrets[] = {
        std::string(kUserKey), kFirstSalt, *server_.SecondSalt(), "ukey=", "code=", "?", "al1as"};
    for (const auto& line : log_.Lines()) {
        for (const auto& secret : secrets) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace NetworkTest
