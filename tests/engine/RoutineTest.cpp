/*
 * Pins down when coroutine routines run, wait, stop and fail, by having them write to a shared log
 * that is compared as a whole. A frame runs the Update hooks, the routine pass, the LateUpdate
 * hooks and the end-of-frame pass, in that order. Routines are started on a Probe host: stopping
 * them, or deactivating or destroying its object, ends the suspended ones at once, while one that
 * is running goes on to its next suspension. The frame count is 0 before the first step, so work
 * done at the start is logged as frame 0. Guard objects show the moment a routine's frame is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "Probe.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/loop/Time.h"

namespace EngineTest {
namespace {

using Engine::EndOfFrame;
using Engine::GameObject;
using Engine::NextFrame;
using Engine::Routine;
using Engine::RoutineHandle;
using LogPtr = std::shared_ptr<Log>;

// Writes "<name>.freed" when the routine frame holding it is destroyed.
struct Guard {
    // Shared ownership keeps the log in existence until the destructor has written to it, whatever
    // ended the routine.
    LogPtr log;
    std::string name;
    ~Guard() { log->push_back(name + ".freed"); }
};

// Makes an object with one probe on it. With a null log the probe's own hooks write nothing, which
// leaves the log to the routines.
Probe* MakeHost(const std::string& label, const LogPtr& log) {
    return AddProbe(GameObject::Create(label), label, log);
}

// Two waits split the body into three parts, one per entry. The log is taken by value: a coroutine
// keeps its parameters in its frame, so the copy stays valid across suspensions, where a reference
// could dangle.
Routine Steps(LogPtr log) {
    log->push_back("a");
    co_await NextFrame();
    log->push_back("b");
    co_await NextFrame();
    log->push_back("c");
}

// Loops until something else ends it, so its guard entry marks that moment. It waits before it
// writes, so starting it logs nothing.
Routine Ticker(LogPtr log, std::string name) {
    Guard guard{log, name};
    for (;;) {
        co_await NextFrame();
        log->push_back(name);
    }
}

TEST(Routine, RunsAtOnceUpToItsFirstSuspensionThenOncePerFrame) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Probe* host = MakeHost("H", nullptr);
    // The part before the first wait runs inside this call, so "a" is there before any step.
    const RoutineHandle handle = host->StartRoutine(Steps(log));
    EXPECT_EQ(*log, (Log{"a"}));
    EXPECT_FALSE(handle.IsDone());
    runner.Step();
    EXPECT_EQ(*log, (Log{"a", "b"}));
    runner.Step();
    EXPECT_EQ(*log, (Log{"a", "b", "c"}));
    EXPECT_TRUE(handle.IsDone());
}

TEST(Routine, ResumesAfterTheUpdatesInTheOrderRoutinesWereStarted) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Probe* first = MakeHost("A", log);
    Probe* second = MakeHost("B", log);
    // Started against the order in which the hosts were made, so the log tells start order (rB,
    // rA) from host order (A, B).
    second->StartRoutine(Ticker(log, "rB"));
    first->StartRoutine(Ticker(log, "rA"));
    runner.Step();
    log->clear();
    runner.Step();
    EXPECT_EQ(*log, (Log{"A.Update", "B.Update", "rB", "rA", "A.LateUpdate", "B.LateUpdate"}));
}

// Switches between the two kinds of wait, so in each round it leaves the routine pass and comes
// back to it.
Routine Alternates(LogPtr log, std::string name) {
    for (;;) {
        co_await EndOfFrame();
        log->push_back(name + " end");
        co_await NextFrame();
        log->push_back(name);
    }
}

TEST(Routine, StartOrderHoldsAfterARoutineComesBackFromTheEndOfFrame) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Probe* host = MakeHost("H", nullptr);
    host->StartRoutine(Alternates(log, "r1"));
    host->StartRoutine(Ticker(log, "r2"));
    host->StartRoutine(Alternates(log, "r3"));
    runner.RunFrames(2);
    // Frame 1: only r2 waits for the routine pass, then r1 and r3 resume at the end. Frame 2: all
    // three are in the pass, and r1 is ahead of r2 again although it came back later; the two ends
    // follow.
    EXPECT_EQ(*log, (Log{"r2", "r1 end", "r3 end", "r1", "r2", "r3", "r1 end", "r3 end"}));
}

// Takes the handle by address because the handle is assigned only once StartRoutine has returned.
// The first wait lets that happen before the pointer is read.
Routine StopsItself(Probe* host, const RoutineHandle* self, LogPtr log) {
    Guard guard{log, "self"};
    co_await NextFrame();
    // The routine is running, so its frame can't be destroyed yet: the lines below still use it.
    // It goes at the following co_await.
    host->StopRoutine(*self);
    log->push_back("after stop");
    co_await NextFrame();
    log->push_back("never");
}

TEST(Routine, StoppedFromInsideItselfItEndsAtItsNextSuspension) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Probe* host = MakeHost("H", nullptr);
    RoutineHandle handle;
    handle = host->StartRoutine(StopsItself(host, &handle, log));
    runner.Step();
    EXPECT_EQ(*log, (Log{"after stop", "self.freed"}));
    EXPECT_TRUE(handle.IsDone());
    runner.RunFrames(2);
    EXPECT_EQ(log->size(), 2u);
}

Routine StopsAll(Probe* host, LogPtr log) {
    Guard guard{log, "stopper"};
    co_await NextFrame();
    host->StopAllRoutines();
    log->push_back("stopper goes on");
    co_await NextFrame();
    log->push_back("never");
}

TEST(Routine, StopAllFromInsideStopsTheOthersAtOnceAndItselfAtItsNextSuspension) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Probe* host = MakeHost("H", nullptr);
    Probe* other = MakeHost("O", nullptr);
    host->StartRoutine(Ticker(log, "ticker"));
    host->StartRoutine(StopsAll(host, log));
    other->StartRoutine(Ticker(log, "other"));
    runner.Step();
    // The ticker was started first and gets its tick before it is stopped. The last routine
    // belongs to another host, so it is untouched and takes its turn after the others.
    EXPECT_EQ(*log, (Log{"ticker", "ticker.freed", "stopper goes on", "stopper.freed", "other"}));
    log->clear();
    runner.Step();
    EXPECT_EQ(*log, (Log{"other"}));
}

// Has no wait before the stop, so StopAllRoutines is called while the StartRoutine call for this
// very routine is still in progress.
Routine StopsAllAtOnce(Probe* host, LogPtr log) {
    Guard guard{log, "inner"};
    host->StopAllRoutines();
    log->push_back("inner goes on");
    co_await NextFrame();
    log->push_back("never");
}

Routine StartsInner(Probe* host, LogPtr log) {
    Guard guard{log, "outer"};
    // The outer routine is running here, not suspended, and the inner one runs from within it.
    // Freeing the outer frame now would leave the next line working on destroyed memory.
    host->StartRoutine(StopsAllAtOnce(host, log));
    log->push_back("outer goes on");
    co_await NextFrame();
    log->push_back("never");
}

TEST(Routine, StopAllFromARoutineStartedInsideAnotherLeavesTheRunningOuterOneValid) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Probe* host = MakeHost("H", nullptr);
    const RoutineHandle outer = host->StartRoutine(StartsInner(host, log));
    // The inner routine ends at its wait, control returns to the outer one, and that ends at its
    // own. All of this happens within one StartRoutine call, before any step.
    EXPECT_EQ(*log, (Log{"inner goes on", "inner.freed", "outer goes on", "outer.freed"}));
    EXPECT_TRUE(outer.IsDone());
    runner.Step();
    EXPECT_EQ(log->size(), 4u);
}

// With frames = 0 it finishes without suspending. The failure comes after the waits, so it can
// reach the parent in a later frame.
Routine Child(LogPtr log, int frames, bool fail) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    if (fail) {
        throw std::runtime_error("child failed");
    }
    log->push_back("child done at " + std::to_string(Engine::Time::FrameCount()));
}

// Awaiting another Routine runs it as part of this one; an exception it throws comes out of the
// co_await, where the handler can take it. The final wait delays the guard's entry by a frame.
Routine Parent(LogPtr log, int childFrames, bool childFails) {
    Guard guard{log, "parent"};
    try {
        co_await Child(log, childFrames, childFails);
    } catch (const std::runtime_error& e) {
        log->push_back(std::string("caught ") + e.what());
    }
    log->push_back("parent goes on at " + std::to_string(Engine::Time::FrameCount()));
    co_await NextFrame();
}

TEST(Routine, ANestedRoutineRunsToItsEndAndItsParentGoesOnInTheSameFrame) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Probe* host = MakeHost("H", nullptr);
    host->StartRoutine(Parent(log, 0, false));
    EXPECT_EQ(*log, (Log{"child done at 0", "parent goes on at 0"}));
    log->clear();
    // Frame 1 ends the first parent. The second starts after it and its child waits through frames
    // 2 and 3, so both lines say 3; its guard writes in frame 4.
    runner.Step();
    host->StartRoutine(Parent(log, 2, false));
    runner.RunFrames(3);
    EXPECT_EQ(*log, (Log{"parent.freed", "child done at 3", "parent goes on at 3", "parent.freed"}));
    log->clear();
    // Started with the frame count at 4, so one wait puts the exception in frame 5.
    host->StartRoutine(Parent(log, 1, true));
    runner.Step();
    EXPECT_EQ(*log, (Log{"caught child failed", "parent goes on at 5"}));
}

Routine EndlessChild(LogPtr log) {
    Guard guard{log, "child"};
    for (;;) {
        co_await NextFrame();
        log->push_back("child tick");
    }
}

Routine ParentOfEndless(LogPtr log) {
    Guard guard{log, "parent"};
    co_await EndlessChild(log);
    log->push_back("never");
}

TEST(Routine, ANestedRoutineStopsWithItsParent) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Probe* host = MakeHost("H", nullptr);
    const RoutineHandle byHandle = host->StartRoutine(ParentOfEndless(log));
    runner.Step();
    host->StopRoutine(byHandle);
    // The child is freed before the parent that awaits it, and both during StopRoutine itself,
    // with no step in between.
    EXPECT_EQ(*log, (Log{"child tick", "child.freed", "parent.freed"}));

    log->clear();
    host->StartRoutine(ParentOfEndless(log));
    runner.Step();
    // Destroying the object ends its routines within the call too; the step afterwards checks that
    // nothing is resumed.
    Engine::Destroy(host->GetGameObject());
    EXPECT_EQ(*log, (Log{"child tick", "child.freed", "parent.freed"}));
    runner.Step();
    EXPECT_EQ(log->size(), 3u);
}

// The second wait begins inside the end-of-frame pass, and that same pass must not end it.
Routine EndOfFrameTwice(LogPtr log) {
    co_await EndOfFrame();
    log->push_back("end 1");
    co_await EndOfFrame();
    log->push_back("end 2");
}

Routine FramesOfNextFrameWaits(LogPtr log) {
    for (int i = 0; i < 3; ++i) {
        co_await NextFrame();
        log->push_back("r@" + std::to_string(Engine::Time::FrameCount()));
    }
}

// A routine started inside an Update joins the routine pass's list during that frame: its first
// wait ends in the next frame's pass, and so does each wait after it, once per frame.
TEST(Routine, StartedInAnUpdateItFirstResumesInTheNextFrameAndThenOncePerFrame) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    // The log is captured by value at both levels, since the hook runs after this configuring
    // function is gone.
    AddProbe(GameObject::Create("H"), "H", nullptr, [log](Probe& p) {
        p.onUpdate = [log](Probe& self) {
            log->push_back("U@" + std::to_string(Engine::Time::FrameCount()));
            if (Engine::Time::FrameCount() == 1) {
                self.StartRoutine(FramesOfNextFrameWaits(log));
            }
        };
    });
    runner.RunFrames(5);
    // Started in the Update of frame 1, the routine must be passed over by the routine pass of
    // that frame: there is no r@1. Three waits give r@2 to r@4, each after that frame's Update,
    // and frame 5 has only the hook.
    EXPECT_EQ(*log, (Log{"U@1", "U@2", "r@2", "U@3", "r@3", "U@4", "r@4", "U@5"}));
}

TEST(Routine, EndOfFrameResumesAfterLateUpdateOfThisFrameAndTheNextWhenAwaitedThere) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    AddProbe(GameObject::Create("H"), "H", log, [log](Probe& p) {
        p.onUpdate = [log](Probe& self) {
            if (Engine::Time::FrameCount() == 1) {
                self.StartRoutine(EndOfFrameTwice(log));
            }
        };
    });
    // Removes Awake and OnEnable, which ran while the probe was being added.
    log->clear();
    runner.RunFrames(2);
    EXPECT_EQ(*log,
              (Log{"H.Start", "H.Update", "H.LateUpdate", "end 1", "H.Update", "H.LateUpdate", "end 2"}));
}

TEST(Routine, ObjectDeactivationStopsRoutinesWhileDisablingTheBehaviourDoesNot) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Probe* host = MakeHost("H", nullptr);
    const RoutineHandle handle = host->StartRoutine(Ticker(log, "tick"));
    // Only the behaviour is disabled here; its object stays active, so the tick still comes.
    host->SetEnabled(false);
    runner.Step();
    EXPECT_EQ(*log, (Log{"tick"}));
    host->GetGameObject()->SetActive(false);
    EXPECT_EQ(*log, (Log{"tick", "tick.freed"}));
    EXPECT_TRUE(handle.IsDone());
    // Activating the object again doesn't bring the routine back; the log stays at two entries.
    host->GetGameObject()->SetActive(true);
    runner.Step();
    EXPECT_EQ(log->size(), 2u);
}

// Acts on its own host while running. The host isn't touched after that, because in the destroy
// case it is about to be freed.
Routine EndsItsOwnObject(Probe* host, LogPtr log, bool destroy) {
    Guard guard{log, "own"};
    co_await NextFrame();
    if (destroy) {
        Engine::Destroy(host->GetGameObject());
    } else {
        host->GetGameObject()->SetActive(false);
    }
    log->push_back("goes on to its next suspension");
    co_await NextFrame();
    log->push_back("never");
}

TEST(Routine, ARoutineThatDeactivatesOrDestroysItsOwnObjectEndsAtItsNextSuspension) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        Engine::HeadlessRunner runner;
        auto log = std::make_shared<Log>();
        Probe* host = MakeHost("H", nullptr);
        const RoutineHandle handle = host->StartRoutine(EndsItsOwnObject(host, log, destroy));
        runner.Step();
        EXPECT_EQ(*log, (Log{"goes on to its next suspension", "own.freed"}));
        EXPECT_TRUE(handle.IsDone());
        // Only the deactivated object can be used again; after the step the destroyed one has been
        // freed. Activating it checks that the ended routine is not resumed.
        if (!destroy) {
            host->GetGameObject()->SetActive(true);
        }
        runner.RunFrames(2);
        EXPECT_EQ(log->size(), 2u);
    }
}

Routine AwaitsHandle(LogPtr log, const RoutineHandle* awaited) {
    co_await *awaited;
    log->push_back("released at " + std::to_string(Engine::Time::FrameCount()));
}

TEST(Routine, ARoutineAwaitingAStoppedOrDestroyedRoutineDoesNotWaitForEver) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Probe* worker = MakeHost("W", nullptr);
    Probe* waiter = MakeHost("Waiter", nullptr);
    // The workers write to logs of their own, so the compared log holds only what the waiters add.
    const RoutineHandle first = worker->StartRoutine(Ticker(std::make_shared<Log>(), "t1"));
    const RoutineHandle second = worker->StartRoutine(Ticker(std::make_shared<Log>(), "t2"));
    waiter->StartRoutine(AwaitsHandle(log, &first));
    waiter->StartRoutine(AwaitsHandle(log, &second));
    runner.Step();
    worker->StopRoutine(first);
    runner.Step();
    Engine::Destroy(worker->GetGameObject());
    runner.Step();
    // The first worker is stopped after frame 1, and its waiter goes on in frame 2. The second
    // ends with the worker's object, and its waiter goes on in frame 3.
    EXPECT_EQ(*log, (Log{"released at 2", "released at 3"}));

    // An empty handle (a routine that never started) is done at once.
    const RoutineHandle empty;
    // No step follows, so a third entry, still with frame 3, shows that this wait did not suspend.
    waiter->StartRoutine(AwaitsHandle(log, &empty));
    EXPECT_EQ(log->back(), "released at 3");
    EXPECT_EQ(log->size(), 3u);
}

struct FakeRequest {
    bool done = false;
    bool IsDone() const { return done; }
};

// Awaits a shared pointer, a raw pointer whose target the caller keeps alive, an empty pointer and
// a temporary. The last two are done from the outset and take no frame.
Routine AwaitsRequests(LogPtr log, std::shared_ptr<FakeRequest> shared, FakeRequest* raw) {
    co_await shared;
    log->push_back("shared " + std::to_string(Engine::Time::FrameCount()));
    co_await raw;
    log->push_back("raw " + std::to_string(Engine::Time::FrameCount()));
    co_await std::shared_ptr<FakeRequest>();
    co_await FakeRequest{true};
    log->push_back("empty and finished ones do not wait " + std::to_string(Engine::Time::FrameCount()));
}

TEST(Routine, AnythingWithIsDoneIsPolledOncePerFrame) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    auto shared = std::make_shared<FakeRequest>();
    FakeRequest raw;
    MakeHost("H", nullptr)->StartRoutine(AwaitsRequests(log, shared, &raw));
    runner.RunFrames(2);
    // Set after frame 2, so it is seen in frame 3. The raw request follows in frame 4, and the
    // remaining awaits run through in that same frame.
    shared->done = true;
    runner.Step();
    raw.done = true;
    runner.Step();
    EXPECT_EQ(*log, (Log{"shared 3", "raw 4", "empty and finished ones do not wait 4"}));
}

// What a routine may await is kept in its own frame, never by the address of an lvalue that
// something else owns. A held Routine is moved in; a plain value that others change is awaited
// through a shared_ptr.
template <class A>
concept Awaitable = requires(Routine::promise_type& promise, A&& awaited) {
    // Asks only whether the call would compile. Forwarding keeps the difference between lvalue and
    // rvalue that the assertions below rely on.
    promise.await_transform(std::forward<A>(awaited));
};
// A named Routine has to be passed with std::move; without it the co_await doesn't compile.
static_assert(Awaitable<Routine> && !Awaitable<Routine&>);
static_assert(Awaitable<RoutineHandle&> && Awaitable<const RoutineHandle&>);
// The shared pointer may be an lvalue, since a copy of it shares ownership, whereas a plain
// request is accepted only as a temporary.
static_assert(Awaitable<std::shared_ptr<FakeRequest>&> && Awaitable<FakeRequest> && !Awaitable<FakeRequest&>);
static_assert(Awaitable<Engine::WaitUntil&>);

// Holds what other routines wait on in its members.
class Holder : public Engine::Behaviour {
public:
    RoutineHandle work;
    std::shared_ptr<FakeRequest> request;
    Routine routine;
    // Never true, so a wait on a Holder can end only because the object is gone.
    bool IsDone() const { return false; }
};

// The holder is read only when the co_await is evaluated, which happens during StartRoutine, while
// the object still exists. The wait itself must not go back to it.
Routine AwaitsHeldHandle(LogPtr log, Holder* holder) {
    co_await holder->work;
    log->push_back("handle " + std::to_string(Engine::Time::FrameCount()));
}
Routine AwaitsHeldRequest(LogPtr log, Holder* holder) {
    co_await holder->request;
    log->push_back("request " + std::to_string(Engine::Time::FrameCount()));
}
Routine AwaitsHeldRoutine(LogPtr log, Holder* holder) {
    // Moves the routine into this one's frame and leaves the member empty, which the test checks
    // with IsValid.
    co_await std::move(holder->routine);
    log->push_back("nested " + std::to_string(Engine::Time::FrameCount()));
}
// Takes a Ref and not a raw pointer, since this wait has to notice that its target is gone.
Routine AwaitsHolder(LogPtr log, Engine::Ref<Holder> holder) {
    co_await holder;
    log->push_back("holder " + std::to_string(Engine::Time::FrameCount()));
}

TEST(Routine, WhatAnotherObjectHeldIsStillAwaitedAfterThatObjectIsFreed) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Probe* worker = MakeHost("W", nullptr);
    Probe* waiter = MakeHost("Waiter", nullptr);
    auto* holder = GameObject::Create("Holder")->AddComponent<Holder>();
    const RoutineHandle work = worker->StartRoutine(Ticker(std::make_shared<Log>(), "t"));
    const auto request = std::make_shared<FakeRequest>();
    holder->work = work;
    holder->request = request;
    holder->routine = Steps(log);
    waiter->StartRoutine(AwaitsHeldHandle(log, holder));
    waiter->StartRoutine(AwaitsHeldRequest(log, holder));
    waiter->StartRoutine(AwaitsHeldRoutine(log, holder));
    EXPECT_FALSE(holder->routine.IsValid());
    waiter->StartRoutine(AwaitsHolder(log, holder));

    // Freed at the end of the first frame; the waits are checked again in the next ones.
    Engine::Destroy(holder->GetGameObject());
    runner.RunFrames(3);
    // "a" is written during the start. In frame 1 the nested routine writes "b" and the wait on
    // the destroyed holder ends; frame 2 brings "c" and the parent's line. The handle and the
    // request are still open, so frame 3 adds nothing.
    EXPECT_EQ(*log, (Log{"a", "b", "holder 1", "c", "nested 2"}));
    // Ends the last two waits through the copies kept by the test, with the holder already freed.
    // Both go on in frame 4, in start order.
    worker->StopRoutine(work);
    request->done = true;
    runner.Step();
    EXPECT_EQ(*log, (Log{"a", "b", "holder 1", "c", "nested 2", "handle 4", "request 4"}));
}

struct WaitCase {
    std::string name;
    float timeScale;
    // Makes the routine from the log and the flag; the ones that wait for time ignore the flag.
    std::function<Routine(LogPtr, bool*)> routine;
    // The frame in which the flag is raised (0: never).
    int raiseFlagAt;
    std::string expected;
};

// Runs on scaled time: 0.5 s takes five frames of 0.1 s, or ten at half speed, where a frame adds
// 0.05 s.
Routine SecondsRoutine(LogPtr log, bool*) {
    co_await Engine::WaitSeconds(0.5f);
    log->push_back(std::to_string(Engine::Time::FrameCount()));
}
// Runs on unscaled time, so 0.3 s ends in frame 3 even at a time scale of 0, where WaitSeconds
// stands still.
Routine RealtimeRoutine(LogPtr log, bool*) {
    co_await Engine::WaitSecondsRealtime(0.3f);
    log->push_back(std::to_string(Engine::Time::FrameCount()));
}
Routine ZeroSecondsRoutine(LogPtr log, bool*) {
    co_await Engine::WaitSeconds(0.0f);
    log->push_back(std::to_string(Engine::Time::FrameCount()));
}
// Captures the address of the test's flag, so each poll sees its present value.
Routine UntilRoutine(LogPtr log, bool* flag) {
    co_await Engine::WaitUntil([flag] { return *flag; });
    log->push_back(std::to_string(Engine::Time::FrameCount()));
}
Routine WhileRoutine(LogPtr log, bool* flag) {
    co_await Engine::WaitWhile([flag] { return !*flag; });
    log->push_back(std::to_string(Engine::Time::FrameCount()));
}

class Waits : public ::testing::TestWithParam<WaitCase> {};

// Frames of 0.1 s; the routine starts before the first frame. The log holds the frame in which
// it resumed ("-" if it never did within ten frames).
TEST_P(Waits, ResumeInTheExpectedFrame) {
    const WaitCase& c = GetParam();
    Engine::HeadlessRunner runner(0.1f);
    Engine::Time::SetTimeScale(c.timeScale);
    auto log = std::make_shared<Log>();
    bool flag = false;
    MakeHost("H", nullptr)->StartRoutine(c.routine(log, &flag));
    // Stops as soon as something is logged. Ten frames are just enough for the half-speed row; a
    // slower one would read as "-".
    for (int frame = 1; frame <= 10 && log->empty(); ++frame) {
        // Raised before the step, so the same frame already sees it, and it stays up from then on.
        // Counting starts at 1, so a raiseFlagAt of 0 never matches.
        flag = flag || frame == c.raiseFlagAt;
        runner.Step();
    }
    EXPECT_EQ(log->empty() ? std::string("-") : log->front(), c.expected);
}

// The function at the end turns each row's name into a test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Routine, Waits,
    ::testing::Values(WaitCase{"SecondsOnScaledTime", 1.0f, SecondsRoutine, 0, "5"},
                      WaitCase{"SecondsAtHalfSpeed", 0.5f, SecondsRoutine, 0, "10"},
                      WaitCase{"SecondsNeverAtScaleZero", 0.0f, SecondsRoutine, 0, "-"},
                      WaitCase{"RealtimeIgnoresScale", 0.0f, RealtimeRoutine, 0, "3"},
                      WaitCase{"ZeroSecondsStillWaitsAFrame", 1.0f, ZeroSecondsRoutine, 0, "1"},
                      WaitCase{"UntilTheFlagIsRaised", 1.0f, UntilRoutine, 3, "3"},
                      WaitCase{"WhileTheFlagIsDown", 1.0f, WhileRoutine, 4, "4"},
                      WaitCase{"UntilNeverRaisedKeepsWaiting", 1.0f, UntilRoutine, 0, "-"}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

TEST(Routine, AConditionThatAlreadyHoldsDoesNotSuspend) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    bool flag = true;
    MakeHost("H", nullptr)->StartRoutine(UntilRoutine(log, &flag));
    // The condition is asked at the await itself, so the routine runs to its end within
    // StartRoutine, in frame 0.
    EXPECT_EQ(*log, (Log{"0"}));
}

Routine Throws(LogPtr log) {
    // The wait moves the throw out of StartRoutine and into the routine pass, where another
    // routine is still to be resumed.
    co_await NextFrame();
    log->push_back("about to throw");
    throw std::runtime_error("boom");
}

TEST(Routine, AnExceptionEndsOnlyThatRoutineWithAnErrorLine) {
    Engine::HeadlessRunner runner;
    LogCapture capture;
    auto log = std::make_shared<Log>();
    Probe* host = MakeHost("Thrower", nullptr);
    const RoutineHandle failing = host->StartRoutine(Throws(log));
    host->StartRoutine(Ticker(log, "tick"));
    runner.RunFrames(2);
    EXPECT_TRUE(failing.IsDone());
    // In frame 1 the throwing routine comes first, and the ticker on the same host still gets its
    // turn; it ticks again in frame 2.
    EXPECT_EQ(*log, (Log{"about to throw", "tick", "tick"}));
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_NE(capture.Lines()[0].find("boom"), std::string::npos);
    EXPECT_NE(capture.Lines()[0].find("Thrower"), std::string::npos);
}

// An exception travels up a chain of nested routines until one catches it; only one that escapes
// the started routine is logged, once, and one caught on the way is not seen again.
Routine FailsAfterAFrame(LogPtr log, int depth, int catchAt) {
    // Calls itself down to depth 0, which waits a frame and throws. On the way up each level
    // rethrows unless its depth equals catchAt: with 1, level 0 passes the exception on, level 1
    // keeps it and level 2 never sees it.
    try {
        if (depth == 0) {
            co_await NextFrame();
            throw std::runtime_error("deep failure");
        }
        co_await FailsAfterAFrame(log, depth - 1, catchAt);
    } catch (const std::runtime_error&) {
        if (depth != catchAt) {
            throw;
        }
        log->push_back("caught at " + std::to_string(depth));
    }
    // Placed after the handler because co_await isn't allowed inside a catch block. The extra
    // frame shows that a routine can go on waiting after it has caught something.
    if (depth == catchAt) {
        co_await NextFrame();
        log->push_back("goes on at " + std::to_string(depth));
    }
}

TEST(Routine, AnExceptionFromANestedRoutineIsCaughtOnceOrLoggedOnce) {
    struct Case {
        int catchAt;
        Log expected;
        std::size_t errorLines;
    };
    // -1 matches no depth, so the exception leaves the started routine and gives the one error
    // line. The others are caught at the innermost, the middle and the outermost level.
    const Case cases[] = {
        {-1, {}, 1},
        {0, {"caught at 0", "goes on at 0"}, 0},
        {1, {"caught at 1", "goes on at 1"}, 0},
        {2, {"caught at 2", "goes on at 2"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.catchAt);
        Engine::HeadlessRunner runner;
        LogCapture capture;
        auto log = std::make_shared<Log>();
        const RoutineHandle handle = MakeHost("Chain", nullptr)->StartRoutine(FailsAfterAFrame(log, 2, c.catchAt));
        runner.RunFrames(3);
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(*log, c.expected);
        ASSERT_EQ(capture.Count(), c.errorLines);
        if (c.errorLines > 0) {
            EXPECT_NE(capture.Lines()[0].find("deep failure"), std::string::npos);
        }
    }
}

TEST(Routine, ALambdaStartedByCallableKeepsItsCapturesAliveWhileItRuns) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Probe* host = MakeHost("H", nullptr);
    {
        std::string text = "a capture too long for the small string buffer";
        // A coroutine lambda reaches its captures through the closure object, not through copies
        // in its frame. This closure is a temporary that is gone after the statement, so
        // StartRoutine has to keep the callable for as long as the routine runs.
        host->StartRoutine([log, text]() -> Routine {
            co_await NextFrame();
            log->push_back(text);
        });
    }
    runner.Step();
    EXPECT_EQ(*log, (Log{"a capture too long for the small string buffer"}));
}

TEST(Routine, StartingOnAnInactiveObjectIsRefusedAndTheRoutineNeverRuns) {
    Engine::HeadlessRunner runner;
    LogCapture capture;
    auto log = std::make_shared<Log>();
    Probe* host = MakeHost("H", nullptr);
    host->GetGameObject()->SetActive(false);
    const RoutineHandle handle = host->StartRoutine(Steps(log));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle.IsDone());
    // Not even the part before the first wait has run. The handle is empty yet counts as done, so
    // a routine awaiting it would not hang.
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(capture.Count(), 1u);
}

// Where in a frame a routine starts decides the first pass that resumes it: a one-frame wait
// always ends in the next frame's pass, a condition is first asked in the first pass after the
// one that was running (or had run) when it began to wait.
enum class StartPlace { Update, RoutinePass, LateUpdate, EndOfFrame };

// The routine under test is started in frame 2; expectedFrame is the frame it logs when it is
// first resumed.
struct FirstResumeCase {
    std::string name;
    StartPlace place;
    bool waitsForCondition;
    int expectedFrame;
};

Routine LogsFrameOfFirstResume(LogPtr log, bool waitsForCondition) {
    if (waitsForCondition) {
        // Not yet when awaited, then true whenever asked. Made apart from the await and capturing
        // a plain pointer (into this frame), as GCC 12 would destroy an owning capture twice.
        int asked = 0;
        int* const count = &asked;
        // The first call, at the await, makes the count 1 and gives false; the second makes it 2
        // and gives true. So the logged frame is that of the first poll after suspending.
        const Engine::WaitUntil condition([count] { return ++*count > 1; });
        co_await condition;
    } else {
        co_await NextFrame();
    }
    log->push_back(std::to_string(Engine::Time::FrameCount()));
}

// Starts a routine from inside a chosen pass of the given frame. The loop resumes in the routine
// pass, so the start falls there, or in the end-of-frame pass after the extra wait.
Routine StartsInFrame(Probe* host, int frame, bool atEndOfFrame, std::function<Routine()> make) {
    while (Engine::Time::FrameCount() < frame) {
        co_await NextFrame();
    }
    if (atEndOfFrame) {
        co_await EndOfFrame();
    }
    host->StartRoutine(make());
}

class FirstResume : public ::testing::TestWithParam<FirstResumeCase> {};

TEST_P(FirstResume, HappensInTheExpectedFrame) {
    const FirstResumeCase& c = GetParam();
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    const auto make = [log, &c] { return LogsFrameOfFirstResume(log, c.waitsForCondition); };
    const auto startInFrameTwo = [make](Probe& self) {
        if (Engine::Time::FrameCount() == 2) {
            self.StartRoutine(make());
        }
    };
    // Captures by reference because AddProbe calls this before it returns; the hooks store their
    // own copy of startInFrameTwo.
    Probe* host = AddProbe(GameObject::Create("H"), "H", nullptr, [&](Probe& p) {
        if (c.place == StartPlace::Update) {
            p.onUpdate = startInFrameTwo;
        } else if (c.place == StartPlace::LateUpdate) {
            p.onLateUpdate = startInFrameTwo;
        }
    });
    if (c.place == StartPlace::RoutinePass || c.place == StartPlace::EndOfFrame) {
        host->StartRoutine(StartsInFrame(host, 2, c.place == StartPlace::EndOfFrame, make));
    }
    runner.RunFrames(5);
    EXPECT_EQ(*log, (Log{std::to_string(c.expectedFrame)}));
}

// A next-frame wait ends in frame 3 from all four places. A condition is asked in frame 2 only
// after a start in Update, since that frame's routine pass is then still to come.
INSTANTIATE_TEST_SUITE_P(
    Routine, FirstResume,
    ::testing::Values(FirstResumeCase{"NextFrameFromUpdate", StartPlace::Update, false, 3},
                      FirstResumeCase{"NextFrameFromTheRoutinePass", StartPlace::RoutinePass, false, 3},
                      FirstResumeCase{"NextFrameFromLateUpdate", StartPlace::LateUpdate, false, 3},
                      FirstResumeCase{"NextFrameFromTheEndOfFrame", StartPlace::EndOfFrame, false, 3},
                      FirstResumeCase{"ConditionFromUpdate", StartPlace::Update, true, 2},
                      FirstResumeCase{"ConditionFromTheRoutinePass", StartPlace::RoutinePass, true, 3},
                      FirstResumeCase{"ConditionFromLateUpdate", StartPlace::LateUpdate, true, 3},
                      FirstResumeCase{"ConditionFromTheEndOfFrame", StartPlace::EndOfFrame, true, 3}),
    [](const ::testing::TestParamInfo<FirstResumeCase>& info) { return info.param.name; });

// Twenty routines, one per host, ticking once a frame; in frame 2 some leave the routine pass's
// list right after their resume: 'h' waits for that frame's end and then a frame again, 'x'
// returns, 's' stops every routine of its host (itself included) and waits a frame, so it ends.
// The others go on in start order every frame, wherever in the list the leavers were.
Routine TicksAndLeaves(Probe* host, LogPtr log, std::string name, char kind) {
    for (;;) {
        co_await NextFrame();
        log->push_back(name);
        if (Engine::Time::FrameCount() != 2 || kind == '.') {
            continue;
        }
        if (kind == 'x') {
            co_return;
        }
        if (kind == 's') {
            // This routine is running, so it survives the call; the wait at the top of the loop,
            // reached by continue, is what ends it.
            host->StopAllRoutines();
            continue;
        }
        co_await EndOfFrame();
        log->push_back(name + " end");
    }
}

// The parameter has one character per routine, and the position of the character is the start
// order.
class LeavingTheList : public ::testing::TestWithParam<std::string> {};

std::string Numbered(const char* prefix, std::size_t i) {
    std::string name(prefix);
    name.append(std::to_string(i));
    return name;
}

TEST_P(LeavingTheList, KeepsTheOthersInStartOrder) {
    const std::string& kinds = GetParam();
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // One host each, so that StopAllRoutines called by an 's' routine ends that routine alone.
        Probe* host = MakeHost(Numbered("H", i), nullptr);
        host->StartRoutine(TicksAndLeaves(host, log, Numbered("r", i), kinds[i]));
    }
    // Frame 1 looks the same for each kind and is cleared away; frames 2 to 4 are compared.
    runner.Step();
    log->clear();
    runner.RunFrames(3);
    // Builds the expected log by rule. For "x.h" that is r0, r1, r2 and "r2 end" in frame 2, then
    // r1, r2 in each of frames 3 and 4.
    Log expected;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        expected.push_back(Numbered("r", i));
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == 'h') {
            expected.push_back(Numbered("r", i).append(" end"));
        }
    }
    for (int frame = 3; frame <= 4; ++frame) {
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            if (kinds[i] == '.' || kinds[i] == 'h') {
                expected.push_back(Numbered("r", i));
            }
        }
    }
    EXPECT_EQ(*log, expected);
}

// The patterns put a leaver at the front, around the middle and at the end, mix the kinds, let all
// leave at once, and include lists of only three.
INSTANTIATE_TEST_SUITE_P(Routine, LeavingTheList,
                         ::testing::Values("....................", "h...................",
                                           "...........h........", "............h.......",
                                           "...................h", "x......s...hx......s",
                                           "hhhhhhhhhhhhhhhhhhhh", "..s", "x.h"));

}  // namespace
}  // namespace EngineTest
