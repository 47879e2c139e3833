// Play sessions against the fake game server, on the headless runner's clock: frames of one
// second advance time, frames of no length let the transfers finish without moving it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ServicesFixture.h"
#include "data/DataManager.h"
#include "engine/loop/Time.h"
#include "core/http/HttpService.h"
#include "network/NetworkController.h"
#include "services/statistics/AnalyticsManager.h"
#include "support/FakeGameServer.h"
#include "support/LogCapture.h"
#include "support/RunUntilTransferred.h"
#include "support/TestCertificates.h"

namespace ServicesTest {
namespace {

using Ornavel::DataManager;
using Ornavel::Services::AnalyticsManager;
using TestSupport::FakeReply;

// The client and the fake server are both given this salt, so it has to stay one shared constant.
constexpr const char* kFirstSalt = "f1rst-salt";
constexpr const char* kUserKey = "k3y-of-501";
constexpr const char* kStart = "analytics/session/start";
constexpr const char* kContinue = "analytics/session/continue";

// Each test drives a real AnalyticsManager against the fake server. Game time moves only through
// Advance. Waiting for a reply uses frames of length 0, so a slow transfer cannot shift the
// heartbeat cycle that the tests count in seconds.
class PlaySessions : public EngineFixture {
protected:
    void SetUp() override {
        // A failed assertion here ends SetUp and keeps the test body from running, so no test goes
        // on without the certificate file.
        ASSERT_TRUE(
            Ornavel::Network::HttpService::SetExtraCaFile(TestSupport::TestCertificates::Shared().CaFile()));
        server_.AddUserKey(kUserKey);
        Time();
        auto* network = Ornavel::Network::NetworkController::Instance();
        network->Init(server_.ApiUrl(), kFirstSalt, Engine::RuntimePlatform::Android, "1.4.2", 12, 15);
        network->SetUserKey(kUserKey);
        sessions_ = Engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        // The event is static and outlives the fixture, while the handler captures `this`. The
        // token is kept so that TearDown can remove the handler before the fixture is destroyed.
        token_ = AnalyticsManager::onSessionStarted.Subscribe([this](int id) { started_.push_back(id); });
    }
    void TearDown() override {
        AnalyticsManager::onSessionStarted.Unsubscribe(token_);
        // The time scale is global and one test sets it to 0, so it is put back for the tests that
        // follow.
        Engine::Time::SetTimeScale(1.0f);
    }

    // Whole seconds of unscaled time, one frame each.
    void Advance(int seconds) { runner_.RunFrames(seconds, 1.0f); }

    // Frames of no length until the server holds `count` requests to that path (or 10 s of wall
    // time passed); then the count is what the test compares.
    std::size_t Received(const char* path, std::size_t count) {
        // With a count of 0 the condition holds at once, and only the extra frames below look for
        // requests. That is how the tests assert that nothing was sent.
        TestSupport::RunUntilTransferred(
            runner_, [&] { return server_.RequestsTo(path).size() >= count; }, std::chrono::seconds(10), 0.0f);
        // A few more frames, so that a request sent beyond the expected ones shows too.
        for (int i = 0; i < 20; ++i) {
            runner_.Step(0.0f);
            // The frames have no length, so this sleep gives the transfer threads and the server
            // some real time to work.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return server_.RequestsTo(path).size();
    }

    // Frames of no length until the opening's reply was taken.
    void AwaitSession(int id) {
        TestSupport::RunUntilTransferred(
            runner_, [&] { return sessions_->SessionId() == id; }, std::chrono::seconds(10), 0.0f);
        // A fatal assertion in a helper leaves only the helper. The calling test continues, with
        // the failure already recorded.
        ASSERT_EQ(sessions_->SessionId(), id);
    }

    void OpenFirstSession(int id) {
        // The reply is queued before the event is raised, because the raise is what starts the
        // opening request.
        server_.QueueReply(kStart, FakeReply::Ok("{\"session_id\":" + std::to_string(id) + "}"));
        DataManager::onUserInfoChanged.Raise(MakeUser(), nullptr);
        AwaitSession(id);
    }

    // The application stays this long in the background; the frames go on meanwhile, as the
    // heartbeat's clock does.
    void StayInBackground(int seconds) {
        runner_.Pause();
        Advance(seconds);
        runner_.Resume();
    }

    // The ids are in the order the server lists the requests. A request without the field appears
    // as "?", so it fails the comparison instead of being passed over.
    std::vector<std::string> ContinuedIds() const {
        std::vector<std::string> ids;
        for (const auto& request : server_.RequestsTo(kContinue)) {
            ids.push_back(request.FormValue("session_id").value_or("?"));
        }
        return ids;
    }

    TestSupport::LogCapture log_;
    TestSupport::FakeGameServer server_{kFirstSalt};
    AnalyticsManager* sessions_ = nullptr;
    std::vector<int> started_;
    Engine::EventToken token_;
};

// Only the first real player record opens a session. Later records, and a null record between
// them, leave both the session and the timer object as they were.
TEST_F(PlaySessions, SeveralPlayerRecordsOpenOneSessionAndMakeOneTimer) {
    DataManager::onUserInfoChanged.Raise(nullptr, nullptr);
    EXPECT_FALSE(sessions_->IsInit()) << "no player, no key: nothing to open";
    EXPECT_EQ(Received(kStart, 0), 0u);

    server_.QueueReply(kStart, FakeReply::Ok(R"({"session_id":41})"));
    DataManager::onUserInfoChanged.Raise(MakeUser(), nullptr);
    const Ornavel::Core::Timer* timer = sessions_->HeartbeatTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->IsLooped());
    EXPECT_TRUE(timer->IsUnscaled());
    EXPECT_EQ(timer->TotalTime(), AnalyticsManager::SESSION_UPDATE_TIME);
    DataManager::onUserInfoChanged.Raise(MakeUser(), nullptr);
    DataManager::onUserInfoChanged.Raise(nullptr, nullptr);
    DataManager::onUserInfoChanged.Raise(MakeUser(), nullptr);
    // Comparing the pointers shows that the repeated records did not replace the timer, which
    // would have restarted its cycle.
    EXPECT_EQ(sessions_->HeartbeatTimer(), timer);

    AwaitSession(41);
    ASSERT_EQ(Received(kStart, 1), 1u);
    const auto start = server_.RequestsTo(kStart).front();
    // An opening carries the user key alone, while a heartbeat adds the session id.
    EXPECT_EQ(start.form, (TestSupport::Fields{{"ukey", kUserKey}}));
    EXPECT_EQ(started_, std::vector<int>{41});
    EXPECT_TRUE(server_.Refusals().empty());
}

// The cycle starts with the opening and counts unscaled seconds. Nothing is sent at 99 s, the
// first heartbeat goes out at 100 s, and 200 s more bring those at 200 s and 300 s.
TEST_F(PlaySessions, AHeartbeatEveryHundredSecondsOfUnscaledTimeAlsoAtTimeScaleZero) {
    OpenFirstSession(41);
    Engine::Time::SetTimeScale(0.0f);
    Advance(99);
    EXPECT_EQ(Received(kContinue, 0), 0u);
    Advance(1);
    EXPECT_EQ(Received(kContinue, 1), 1u);
    Advance(200);
    EXPECT_EQ(Received(kContinue, 3), 3u);
    EXPECT_EQ(ContinuedIds(), (std::vector<std::string>{"41", "41", "41"}));
    const auto heartbeat = server_.RequestsTo(kContinue).front();
    EXPECT_EQ(heartbeat.form, (TestSupport::Fields{{"ukey", kUserKey}, {"session_id", "41"}}));
    EXPECT_TRUE(server_.Refusals().empty());
}

// A stay of 299 s keeps the session, where the next test's 301 s replaces it. The return itself
// adds one heartbeat to those the timer sent.
TEST_F(PlaySessions, AShortBackgroundStaySendsAHeartbeatOnReturn) {
    OpenFirstSession(41);
    Advance(30);
    runner_.Pause();
    // Pause and Resume are called separately here, so that the heartbeats of the stay can be
    // counted before the return adds its own.
    Advance(299);
    // The timer went on in the background: 70, 170 and 270 seconds into the stay.
    ASSERT_EQ(Received(kContinue, 3), 3u);
    runner_.Resume();
    EXPECT_EQ(Received(kContinue, 4), 4u);
    EXPECT_EQ(Received(kStart, 1), 1u);
    EXPECT_EQ(started_, std::vector<int>{41});
}

TEST_F(PlaySessions, ALongBackgroundStayOpensANewSessionWithoutChangingTheRhythm) {
    OpenFirstSession(41);
    Advance(30);
    // The reply has to be waiting before the stay ends, because Resume sends the opening at once.
    server_.QueueReply(kStart, FakeReply::Ok(R"({"session_id":42})"));
    StayInBackground(301);
    // This is read straight after Resume, before any frame could take the reply, so it sees the
    // gap between the two sessions.
    EXPECT_EQ(sessions_->SessionId(), 0) << "the new opening forgets the old id";
    AwaitSession(42);
    EXPECT_EQ(started_, (std::vector<int>{41, 42}));
    EXPECT_EQ(Received(kStart, 2), 2u);
    ASSERT_EQ(Received(kContinue, 3), 3u) << "heartbeats of the stay, none on return";

    // The last cycle ended 270 s into the stay, so the next one ends 69 s after the return.
    Advance(68);
    EXPECT_EQ(Received(kContinue, 3), 3u);
    Advance(1);
    EXPECT_EQ(Received(kContinue, 4), 4u);
    // The heartbeats sent during the stay still carry 41, since the new session opens only on
    // return. The one after it carries 42.
    EXPECT_EQ(ContinuedIds(), (std::vector<std::string>{"41", "41", "41", "42"}));
}

// A refused opening leaves the session id at 0, and no heartbeat goes out without an id. Only a
// stay long enough for a new opening ends that state.
TEST_F(PlaySessions, AfterAFailedOpeningNoHeartbeatUntilALongStayOpensAgain) {
    server_.QueueReply(kStart, FakeReply::Refusal(500, "busy"));
    DataManager::onUserInfoChanged.Raise(MakeUser(), nullptr);
    ASSERT_EQ(Received(kStart, 1), 1u);
    EXPECT_EQ(sessions_->SessionId(), 0);
    Advance(250);
    // By the end of this stay 350 s have passed, so the marks at 100, 200 and 300 s have gone by,
    // as has a short return. Each of these would send a heartbeat if a session were open.
    StayInBackground(100);
    EXPECT_EQ(Received(kContinue, 0), 0u) << "neither the timer nor the short stay sends one";
    EXPECT_TRUE(started_.empty());

    server_.QueueReply(kStart, FakeReply::Ok(R"({"session_id":7})"));
    StayInBackground(301);
    AwaitSession(7);
    EXPECT_EQ(started_, std::vector<int>{7});
    Advance(100);
    // A span of 100 s is one whole cycle, so at least one heartbeat falls in it wherever the cycle
    // stands. The test checks the id it carries and leaves the exact count open.
    EXPECT_GE(Received(kContinue, 1), 1u);
    EXPECT_EQ(ContinuedIds().back(), "7");
}

// The return finds an opening under way but no id yet. It must neither send a heartbeat nor start
// a second opening.
TEST_F(PlaySessions, AReturnBeforeTheFirstReplySendsNothing) {
    server_.QueueReply(kStart, FakeReply::Ok(R"({"session_id":41})"));
    DataManager::onUserInfoChanged.Raise(MakeUser(), nullptr);
    runner_.Pause();
    runner_.Resume();
    AwaitSession(41);
    EXPECT_EQ(Received(kContinue, 0), 0u);
    EXPECT_EQ(Received(kStart, 1), 1u);
}

}  // namespace
}  // namespace ServicesTest
