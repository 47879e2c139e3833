/*
 * Drives timers and their hub, TimeManager, with frames of chosen length and checks which
 * callbacks come, in what order and with which times. Start attaches a timer to the hub and raises
 * both tick callbacks with 0 passed; each frame then adds its time, and the end raises the
 * completion callback. Many tests clear the log after Start to look at the frames alone. The last
 * tests turn to the hub itself: its server clock, time zone, return from pause and survival of a
 * scene unload.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Format.h"
#include "core/time/TimeManager.h"
#include "core/time/Timer.h"
#include "engine/loop/Application.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/loop/Time.h"

namespace CoreTest {
namespace {

using Ornavel::Core::TimeManager;
using Ornavel::Core::Timer;

// A running hub and a timer whose callbacks write "tick p/t", "second p/t" and "complete".
class TimerFixture : public ::testing::Test {
protected:
    // Asks for the hub once the runner exists, so it is there before a test makes its first timer.
    void SetUp() override { ASSERT_NE(TimeManager::Instance(), nullptr); }

    // The callbacks write to this fixture's log through this, so a timer made here must not
    // outlive the fixture. The tests hold them in locals.
    std::unique_ptr<Timer> MakeTimer(float total, bool looped = false, bool unscaled = false) {
        return std::make_unique<Timer>(
            total, [this] { log.push_back("complete"); },
            [this](float passed, float t) { log.push_back(Base::Format("tick {0}/{1}", passed, t)); },
            [this](float passed, float t) { log.push_back(Base::Format("second {0}/{1}", passed, t)); },
            looped, unscaled);
    }

    Engine::HeadlessRunner runner;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TimerFixture, AZeroLengthTimerReportsZeroAtStartAndEndsOnItsFirstTick) {
    auto timer = MakeTimer(0.0f);
    timer->Start();
    EXPECT_EQ(log, (Log{"tick 0/0", "second 0/0"}));
    log.clear();
    // With a total of 0 the first frame already reaches the end. An ending frame raises only the
    // completion, without a tick before it.
    runner.Step(0.1f);
    EXPECT_EQ(log, (Log{"complete"}));
    EXPECT_FALSE(timer->IsAttached());
    EXPECT_TRUE(timer->IsPause());
    runner.RunFrames(3, 0.1f);
    EXPECT_EQ(log, (Log{"complete"}));
    // Progress is 1 although total and passed time are both 0, so it cannot be the plain quotient.
    EXPECT_EQ(timer->Progress(), 1.0f);
}

TEST_F(TimerFixture, ALoopedTimerDropsTheOvershootAndRestartsBeforeCompleting) {
    auto timer = MakeTimer(1.0f, true);
    timer->Start();
    log.clear();
    runner.Step(0.5f);
    runner.Step(0.75f);
    // The second frame brings the time to 0.5 + 0.75 = 1.25, past the total of 1. The extra 0.25
    // is dropped, and the restart raises its two callbacks with 0 before the completion is
    // reported.
    EXPECT_EQ(log, (Log{"tick 0.5/1", "tick 0/1", "second 0/1", "complete"}));
    EXPECT_EQ(timer->PassedTime(), 0.0f);
    EXPECT_TRUE(timer->IsAttached());
    // The ending tick leaves the every-second accumulator (now 1.25) as it was, so the next
    // tick raises the every-second callback.
    log.clear();
    runner.Step(0.25f);
    EXPECT_EQ(log, (Log{"tick 0.25/1", "second 0.25/1"}));
}

TEST_F(TimerFixture, RestartOfAnEndedTimerOnlyRaisesTheStartCallbacks) {
    auto timer = MakeTimer(0.5f);
    timer->Start();
    runner.Step(0.6f);
    ASSERT_FALSE(timer->IsAttached());
    log.clear();
    // The timer has ended and is detached. Restart sets its time to 0 and reports that but does
    // not attach it, so the five frames below, 1 second in all, never bring the 0.5-second timer
    // to its end.
    timer->Restart();
    EXPECT_EQ(log, (Log{"tick 0/0.5", "second 0/0.5"}));
    runner.RunFrames(5, 0.2f);
    EXPECT_EQ(log, (Log{"tick 0/0.5", "second 0/0.5"}));
}

TEST_F(TimerFixture, FireOnAPausedTimerWaitsForStartThenEndsOnTheNextTick) {
    auto timer = MakeTimer(10.0f);
    // Fire does not complete the timer by itself; it only makes the next tick the last one. A
    // timer that is not started gets no ticks, so nothing is logged yet.
    timer->Fire();
    runner.RunFrames(3, 0.1f);
    EXPECT_TRUE(log.empty());
    timer->Start();
    log.clear();
    runner.Step(0.1f);
    EXPECT_EQ(log, (Log{"complete"}));
    // The passed time ends at the total, not at 10.1.
    EXPECT_EQ(timer->PassedTime(), 10.0f);
}

TEST_F(TimerFixture, ALongFrameRaisesOneEverySecondCallbackAndResetsTheAccumulator) {
    int hubSeconds = 0;
    const auto token = TimeManager::onEverySecondUpdate.Subscribe([&hubSeconds] { ++hubSeconds; });
    auto timer = MakeTimer(100.0f);
    timer->Start();
    log.clear();

    // The frame spans two whole seconds and more, but the hub and the timer each raise their
    // every-second callback once, not once per second.
    runner.Step(2.5f);
    EXPECT_EQ(hubSeconds, 1);
    EXPECT_EQ(log, (Log{"tick 2.5/100", "second 2.5/100"}));
    // The accumulator restarted at 0, not at 1.5: the next 0.9 seconds raise nothing.
    log.clear();
    runner.Step(0.9f);
    EXPECT_EQ(hubSeconds, 1);
    EXPECT_EQ(log, (Log{"tick 3.4/100"}));
    // 0.9 + 0.2 = 1.1 seconds since the reset, enough for the next callback.
    runner.Step(0.2f);
    EXPECT_EQ(hubSeconds, 2);
    TimeManager::onEverySecondUpdate.Unsubscribe(token);
}

TEST_F(TimerFixture, ScaledTimersFollowTheTimeScaleAndTheHubPauseUnscaledOnesDoNot) {
    auto scaled = MakeTimer(10.0f);
    // Null callbacks are allowed; this timer is watched through its passed time alone.
    auto unscaled = std::make_unique<Timer>(10.0f, nullptr, nullptr, nullptr, false, true);
    scaled->Start();
    unscaled->Start();

    // At half scale a frame of 1 second adds 0.5 to the scaled timer and the full 1 to the other.
    Engine::Time::SetTimeScale(0.5f);
    runner.Step(1.0f);
    EXPECT_FLOAT_EQ(scaled->PassedTime(), 0.5f);
    EXPECT_FLOAT_EQ(unscaled->PassedTime(), 1.0f);

    // The hub's pause holds back scaled timers only: the scaled one stays at 0.5 while the
    // unscaled one goes on to 2.
    TimeManager::Instance()->SetIsPause(true);
    runner.Step(1.0f);
    EXPECT_FLOAT_EQ(scaled->PassedTime(), 0.5f);
    EXPECT_FLOAT_EQ(unscaled->PassedTime(), 2.0f);
    TimeManager::Instance()->SetIsPause(false);
}

TEST_F(TimerFixture, CancelDetachesAndAPausedTimerIgnoresTicks) {
    auto timer = MakeTimer(10.0f);
    timer->Start();
    timer->Pause();
    runner.Step(1.0f);
    EXPECT_EQ(timer->PassedTime(), 0.0f);
    timer->Start();
    timer->Cancel();
    // A second Cancel on a detached timer does nothing.
    timer->Cancel();
    EXPECT_FALSE(timer->IsAttached());
    log.clear();
    runner.Step(1.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(timer->RemainedTime(), 10.0f);
}

TEST_F(TimerFixture, ATimerDestroyedFromACallbackIsNeverCalledAgain) {
    // The first timer's tick destroys the second, which the same raise of the hub's event still
    // lists after it; and a timer destroys itself from its own start callback.
    std::unique_ptr<Timer> second;
    auto first = std::make_unique<Timer>(
        10.0f, nullptr,
        [&second](float passed, float) {
            // Start also calls this, with 0 passed. Without the guard the second timer would be
            // gone before it is started below.
            if (passed > 0.0f) {
                second.reset();
            }
        },
        nullptr, false, false);
    second = MakeTimer(10.0f);
    // The first timer has to start first, so that it comes before the second in the hub's event
    // and destroys it before its turn.
    first->Start();
    second->Start();
    log.clear();
    runner.Step(0.1f);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(log.empty());

    std::unique_ptr<Timer> self;
    int calls = 0;
    self = std::make_unique<Timer>(
        10.0f, nullptr,
        [&](float, float) {
            ++calls;
            self.reset();
        },
        [&](float, float) { ++calls; }, false, false);
    // Start's first callback destroys it; the second start callback must not run.
    self->Start();
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(calls, 1);
    // A frame long enough for both kinds of tick shows that the destroyed timer left nothing
    // attached to the hub.
    runner.Step(2.0f);
    EXPECT_EQ(calls, 1);
}

// Each callback destroys its own timer and then reads what it captured; the captures must still
// be there (the sanitizer build reports a read of freed memory otherwise).
TEST_F(TimerFixture, ACallbackThatDestroysItsTimerKeepsItsCapturesUntilItReturns) {
    enum class Which { Complete, FrameTick, EverySecondTick, StartFrame, StartEverySecond };
    struct Case {
        const char* name;
        Which which;
        float total;
        float step;
    };
    // The steps are chosen to reach the callback in question: 2 seconds pass the total of 1, 0.25
    // gives a plain tick, and 1.5 passes one second without ending the timer. The Start cases need
    // no frame, so their step is unused.
    const Case cases[] = {
        {"onComplete", Which::Complete, 1.0f, 2.0f},
        {"onFarmeUpdate on a tick", Which::FrameTick, 10.0f, 0.25f},
        {"onEverySecondUpdate on a tick", Which::EverySecondTick, 10.0f, 1.5f},
        {"onFarmeUpdate from Start", Which::StartFrame, 10.0f, 0.0f},
        {"onEverySecondUpdate from Start", Which::StartEverySecond, 10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Timer> timer;
        std::string seen;
        // Start raises the same tick callbacks as a frame does. For the cases about a frame they
        // must pass without effect, so the flag is set only after Start; for the Start cases it is
        // set from the beginning.
        bool armed = c.which == Which::StartFrame || c.which == Which::StartEverySecond;
        // Longer than any small-buffer storage, so the text lives apart from the function object.
        const std::string tag(64, 'x');
        // The tag is captured by copy and lives inside the callback, which the timer owns. Reading
        // it after the reset is the point of the test; the other captures are references to locals
        // and prove nothing about it.
        auto destroyThenRead = [&timer, &seen, &armed, tag] {
            if (!armed) {
                return;
            }
            timer.reset();
            seen = tag;
        };
        Timer::CompleteCallback complete;
        Timer::TickCallback frame;
        Timer::TickCallback second;
        if (c.which == Which::Complete) {
            complete = destroyThenRead;
        } else if (c.which == Which::FrameTick || c.which == Which::StartFrame) {
            frame = [destroyThenRead](float, float) { destroyThenRead(); };
        } else {
            second = [destroyThenRead](float, float) { destroyThenRead(); };
        }
        timer = std::make_unique<Timer>(c.total, std::move(complete), std::move(frame), std::move(second),
                                        false, false);
        timer->Start();
        armed = true;
        // In the Start cases the timer is already gone here.
        if (timer) {
            runner.Step(c.step);
        }
        EXPECT_EQ(timer, nullptr);
        EXPECT_EQ(seen, tag);
    }
}

TEST(TimeManager, TheServerClockAdvancesByWholeMillisecondsOnceLoaded) {
    Engine::HeadlessRunner runner(1.0f / 60.0f);
    TimeManager* hub = TimeManager::Instance();
    runner.RunFrames(3);
    // Until a server time is set the clock stays at its minimum value, even as frames pass.
    EXPECT_EQ(hub->NetworkDateTime(), Base::DateTime::MinValue());
    EXPECT_FALSE(hub->IsNetworkDateTimeLoaded());

    const Base::DateTime start(2025, 1, 1, 12, 0, 0, 0, Base::DateTimeKind::Utc);
    hub->SetNetworkDateTime(start);
    EXPECT_TRUE(hub->IsNetworkDateTimeLoaded());
    runner.RunFrames(3);
    // Each frame of 16.667 ms adds 17 ms.
    EXPECT_EQ(hub->NetworkDateTime(), start.AddMilliseconds(51));
}

TEST(TimeManager, TimezoneIsTheWholeHoursBetweenLocalTimeAndTheServerClock) {
    Engine::HeadlessRunner runner;
    TimeManager* hub = TimeManager::Instance();
    const Base::DateTime server(2025, 6, 1, 12, 0, 0, 0, Base::DateTimeKind::Utc);
    hub->SetNetworkDateTime(server);
    const Base::TimeSpan fiveAndAHalf(5, 30, 0);
    EXPECT_EQ(hub->TimezoneAt((server + fiveAndAHalf).SpecifyKind(Base::DateTimeKind::Local)), 5);
    // The hours are cut toward zero: +5:30 gives 5 and -5:30 gives -5, where rounding down would
    // give -6.
    EXPECT_EQ(hub->TimezoneAt((server - fiveAndAHalf).SpecifyKind(Base::DateTimeKind::Local)), -5);
    EXPECT_EQ(hub->TimezoneAt(server.SpecifyKind(Base::DateTimeKind::Local)), 0);
}

TEST(TimeManager, AReturnFromPauseIsAnnouncedOnceAtTheEndOfTheNextFrame) {
    Engine::HeadlessRunner runner;
    TimeManager::Instance();
    int returns = 0;
    const auto token = TimeManager::onReturnFromPause.Subscribe([&returns] { ++returns; });
    runner.Pause();
    // A frame stepped during the pause announces nothing, nor does Resume alone; the announcement
    // comes with the first frame after it.
    runner.Step();
    EXPECT_EQ(returns, 0);
    runner.Resume();
    EXPECT_EQ(returns, 0);
    runner.Step();
    EXPECT_EQ(returns, 1);
    runner.RunFrames(3);
    EXPECT_EQ(returns, 1);
    TimeManager::onReturnFromPause.Unsubscribe(token);
}

TEST(TimeManager, SurvivesTheUnloadOfTheSceneItWasCreatedIn) {
    Engine::HeadlessRunner runner;
    Engine::SceneManager::RegisterScene(1, "Start", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene(1);
    runner.Step();
    // The hub is created while Start is loaded, so it would go with that scene if it were not kept
    // apart from it.
    TimeManager* hub = TimeManager::Instance();
    Engine::SceneManager::UnloadSceneAsync(1);
    runner.RunFrames(2);
    EXPECT_EQ(TimeManager::Instance(), hub);
}

}  // namespace
}  // namespace CoreTest
