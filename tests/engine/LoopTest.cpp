/*
 * Pins what one frame of the engine loop does and in which order: start hooks, behaviour hooks,
 * routines, scene loads, layout passes and the final freeing of destroyed objects. The tests
 * register callbacks that append to a shared log, step a headless runner and compare the whole
 * log. Others cover the edges of the loop: calls refused inside a frame, waiting between frames,
 * stepping until a condition holds, and what a reset tears down.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Probe.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Routine.h"
#include "engine/scene/SceneManager.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Loop;

class Farewell : public Engine::Component {
public:
    explicit Farewell(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    // Logs from the destructor, which marks the moment the memory is released and not the earlier
    // call to Destroy.
    ~Farewell() override { log_->push_back("free"); }

private:
    std::shared_ptr<Log> log_;
};

// Triggers work for later phases from inside its own hooks: Start launches a routine, Update
// destroys an object and LateUpdate asks for a scene. The log then shows when each request is
// carried out.
class PhaseProbe : public Engine::Behaviour {
public:
    std::shared_ptr<Log> log;
    GameObject* doomed = nullptr;

    Engine::Routine Watch() {
        // Started from Start in the first frame, the routine is suspended here until the second,
        // so the first frame's log has no routine entry.
        co_await Engine::NextFrame();
        log->push_back("routine");
        co_await Engine::EndOfFrame();
        log->push_back("endOfFrame");
    }

protected:
    void Start() override {
        log->push_back("start");
        StartRoutine(Watch());
    }
    void Update() override {
        log->push_back("update");
        Engine::Destroy(doomed);
    }
    void LateUpdate() override {
        log->push_back("lateUpdate");
        Engine::SceneManager::LoadScene(1);
    }
};

TEST(Loop, OneFrameRunsItsPhasesInTheWrittenOrder) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Loop::AddFrameStartHook([log] { log->push_back("frameStart"); });
    Loop::AddLayoutPass([log] { log->push_back("layout"); });
    Engine::SceneManager::RegisterScene(1, "Next", [log](Engine::Scene&) { log->push_back("build"); });
    Engine::SceneManager::sceneLoaded.Subscribe([log](Engine::Scene*) { log->push_back("sceneLoaded"); });

    GameObject* doomed = GameObject::Create("Doomed");
    doomed->AddComponent<Farewell>(log);
    auto* probe = GameObject::Create("Probe")->AddComponent<PhaseProbe>();
    // Set after AddComponent has returned, which is early enough because Start, the first hook to
    // use these fields, runs inside Step.
    probe->log = log;
    probe->doomed = doomed;

    runner.Step();
    // The object destroyed in Update is freed last, after the scene load and the layout pass,
    // though its destruction was requested before both.
    EXPECT_EQ(*log,
              (Log{"frameStart", "start", "update", "lateUpdate", "build", "sceneLoaded", "layout", "free"}));
    log->clear();
    // The object was freed at the end of the first frame, so the stale pointer is cleared before
    // Update uses it again.
    probe->doomed = nullptr;
    runner.Step();
    EXPECT_EQ(*log, (Log{"frameStart", "update", "routine", "lateUpdate", "endOfFrame", "build",
                         "sceneLoaded", "layout"}));
}

// Each overrides only one of the two per-frame hooks.
class UpdateOnly : public Engine::Behaviour {
public:
    std::shared_ptr<Log> log;
    std::string name;

protected:
    void Update() override { log->push_back(name + ".Update"); }
};

class LateUpdateOnly : public Engine::Behaviour {
public:
    std::shared_ptr<Log> log;
    std::string name;

protected:
    void LateUpdate() override { log->push_back(name + ".LateUpdate"); }
};

TEST(Loop, BehavioursWithOnlyOneFrameHookGetItEveryFrameInCreationOrder) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    // A generic lambda, because the two classes have the same fields but no common base that
    // declares them.
    const auto add = [&](auto* behaviour, std::string name) {
        behaviour->log = log;
        behaviour->name = std::move(name);
    };
    add(GameObject::Create("A")->AddComponent<LateUpdateOnly>(), "A");
    add(GameObject::Create("B")->AddComponent<UpdateOnly>(), "B");
    add(GameObject::Create("C")->AddComponent<LateUpdateOnly>(), "C");
    auto* d = GameObject::Create("D")->AddComponent<UpdateOnly>();
    add(d, "D");
    runner.Step();
    // Added after the first frame, between behaviours that already left one of the lists.
    add(GameObject::Create("E")->AddComponent<LateUpdateOnly>(), "E");
    // D sits out one frame and then rejoins. It must come back behind B in the Update walk, and E,
    // created last, must close the LateUpdate walk.
    d->SetEnabled(false);
    runner.Step();
    d->SetEnabled(true);
    log->clear();
    runner.Step();
    EXPECT_EQ(*log, (Log{"B.Update", "D.Update", "A.LateUpdate", "C.LateUpdate", "E.LateUpdate"}));
}

TEST(Loop, FrameStartHooksRunInOrderAndLeaveByToken) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Engine::HookToken second;
    // Captures second by reference because its token is assigned after this hook has been
    // registered.
    const Engine::HookToken first = Loop::AddFrameStartHook([log, &second] {
        log->push_back("first");
        // Removal takes effect at once, even later in this pass; an addition waits for the next.
        Loop::RemoveFrameStartHook(second);
        Loop::AddFrameStartHook([log] { log->push_back("added"); });
    });
    second = Loop::AddFrameStartHook([log] { log->push_back("second"); });

    runner.Step();
    EXPECT_EQ(*log, (Log{"first"}));
    EXPECT_TRUE(Loop::RemoveFrameStartHook(first));
    // A token works once; removing it again reports false.
    EXPECT_FALSE(Loop::RemoveFrameStartHook(first));
    runner.Step();
    EXPECT_EQ(*log, (Log{"first", "added"}));
}

TEST(Loop, StepIsRefusedInsideAFrameAndResetInsideAFrameIsRefused) {
    Engine::HeadlessRunner runner;
    LogCapture capture;
    int frames = 0;
    Loop::AddFrameStartHook([&] {
        ++frames;
        // Had this call run a frame, the hook would have entered itself again and frames would
        // pass 1. The two refusals, this one and the reset's, leave one captured message each.
        Loop::Step(0.1f);
        Loop::Reset();
    });
    runner.Step();
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(capture.Count(), 2u);
    EXPECT_EQ(Loop::CurrentPhase(), Loop::Phase::Idle);
}

// The time between paced frames goes to the registered idle wait, with the time the next frame
// is due; without one (or after a reset) it is slept. Never inside a frame. A wait that says the
// next frame has something to deliver ends it at once, unslept.
TEST(Loop, TheTimeBetweenFramesGoesToTheIdleWaitUntilTheNextFrameIsDue) {
    using Clock = Loop::Clock;
    Engine::HeadlessRunner runner;
    LogCapture capture;
    std::vector<Clock::time_point> asked;
    Loop::SetIdleWait([&](Clock::time_point due) {
        asked.push_back(due);
        std::this_thread::sleep_until(due);
        return false;
    });
    const Clock::time_point due = Clock::now() + std::chrono::milliseconds(3);
    // The wait slept until the due time itself and returned false, so WaitUntil reports that
    // nothing is waiting for the next frame.
    EXPECT_FALSE(Loop::WaitUntil(due));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], due);
    EXPECT_GE(Clock::now(), due);

    Loop::AddFrameStartHook([&] { Loop::WaitUntil(Clock::now()); });
    runner.Step();
    EXPECT_EQ(asked.size(), 1u) << "refused inside a frame";
    EXPECT_EQ(capture.Count(), 1u);

    // A wait that returns early with nothing to deliver is topped up with sleep.
    Loop::SetIdleWait([&](Clock::time_point at) {
        asked.push_back(at);
        return false;
    });
    const Clock::time_point later = Clock::now() + std::chrono::milliseconds(3);
    EXPECT_FALSE(Loop::WaitUntil(later));
    EXPECT_GE(Clock::now(), later);

    // One with something for the next frame is not.
    Loop::SetIdleWait([&](Clock::time_point at) {
        asked.push_back(at);
        return true;
    });
    // The due time is far off on purpose: the true result must end the wait at once, where topping
    // it up would take thirty seconds.
    const Clock::time_point far = Clock::now() + std::chrono::seconds(30);
    EXPECT_TRUE(Loop::WaitUntil(far));
    EXPECT_LT(Clock::now(), far);

    Loop::Reset();
    EXPECT_FALSE(Loop::WaitUntil(Clock::now() + std::chrono::milliseconds(1)));
    // Three calls came from the three accepted waits above; the one refused inside a frame and the
    // one after the reset added none.
    EXPECT_EQ(asked.size(), 3u) << "the reset drops the idle wait";
}

TEST(Loop, TheHeadlessRunnerStepsUntilAConditionHoldsOrGivesUp) {
    Engine::HeadlessRunner runner(0.1f);
    // The condition is tested before the first step, so one that already holds costs no frame.
    EXPECT_TRUE(runner.RunUntil([] { return true; }, 5));
    EXPECT_EQ(runner.FrameCount(), 0);
    EXPECT_TRUE(runner.RunUntil([&] { return runner.FrameCount() == 3; }, 5));
    EXPECT_EQ(runner.FrameCount(), 3);
    EXPECT_FALSE(runner.RunUntil([] { return false; }, 4));
    EXPECT_EQ(runner.FrameCount(), 7);
    // The count was 3, giving up after four frames made it 7, and one second at 0.1 per frame adds
    // ten, hence 17.
    runner.RunSeconds(1.0f);
    EXPECT_EQ(runner.FrameCount(), 17);
}

TEST(Loop, ResetRunsTheDestroyHooksOfEveryObjectAndClearsRegistrations) {
    auto log = std::make_shared<Log>();
    {
        Engine::HeadlessRunner runner;
        Engine::SceneManager::RegisterScene(
            1, "Start", [log](Engine::Scene&) { AddProbe(GameObject::Create("InScene"), "S", log); });
        Engine::SceneManager::LoadScene(1);
        runner.Step();
        AddProbe(GameObject::Create("Persistent"), "P", log);
        // Left pending on purpose when the block ends; the second runner must not carry it out.
        Engine::SceneManager::LoadSceneAsync(1);
        log->clear();
    }
    // Leaving the block destroys the runner, which resets the engine. Objects in the scene go
    // first, then the persistent one, each with OnDisable before OnDestroy.
    EXPECT_EQ(*log, (Log{"S.OnDisable", "S.OnDestroy", "P.OnDisable", "P.OnDestroy"}));
    Engine::HeadlessRunner runner;
    EXPECT_FALSE(Engine::SceneManager::IsRegistered(1));
    runner.RunFrames(2);
    EXPECT_EQ(Engine::SceneManager::SceneCount(), 0);
}

}  // namespace
}  // namespace EngineTest
