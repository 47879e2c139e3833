// The frame's walked lists hold live behaviours only; these tests pin the hook order at the
// edges where a behaviour joins or leaves them while they are walked.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Probe.h"
#include "engine/loop/Application.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/RoutineScheduler.h"
#include "engine/loop/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/canvas/Image.h"

namespace EngineTest {
namespace {

using Engine::GameObject;

// One row of the table. A change is made inside one behaviour's Update, sometimes prepared between
// frames, and the hook log of that frame and of the one after it is compared entry by entry. The
// second log shows whether the lists settled into the right order once the change was over.
struct WalkCase {
    std::string name;
    // Before the frame under test, after a first frame started A, B and C (in creation order).
    std::function<void(Probe& a, Probe& b, Probe& c)> before;
    // Runs in A's, B's or C's Update (by label) in the frame under test.
    std::string actor;
    std::function<void(Probe& a, Probe& b, Probe& c)> act;
    Log frame;
    Log next;
};

class FrameWalk : public ::testing::TestWithParam<WalkCase> {};

// Runs three frames. The first gets Awake, OnEnable and Start out of the way, the second carries
// the change, and the third shows the settled order. The probes are created as A, B, C, so from
// A's Update both others are still ahead of the walk, and from C's both are behind it.
TEST_P(FrameWalk, KeepsTheEngineOrder) {
    const WalkCase& c = GetParam();
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Probe* a = AddProbe(GameObject::Create("A"), "A", log);
    Probe* b = AddProbe(GameObject::Create("B"), "B", log);
    Probe* c3 = AddProbe(GameObject::Create("C"), "C", log);
    runner.Step();
    if (c.before) {
        c.before(*a, *b, *c3);
    }
    // A label other than A or B selects C.
    Probe* actor = c.actor == "A" ? a : (c.actor == "B" ? b : c3);
    actor->onUpdate = [&](Probe& self) {
        // Clears the hook so that the action happens in one frame. If it stayed, it would run
        // again in the third frame and next would not show the settled order.
        self.onUpdate = nullptr;
        c.act(*a, *b, *c3);
    };
    // Cleared after before has run, so an OnDisable it causes is not counted in the frame's log.
    log->clear();
    runner.Step();
    EXPECT_EQ(*log, c.frame);
    log->clear();
    runner.Step();
    EXPECT_EQ(*log, c.next);
}

const Log kAll = {"A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"};

INSTANTIATE_TEST_SUITE_P(
    Behaviour, FrameWalk,
    ::testing::Values(
        WalkCase{"EnabledAheadOfTheWalkIsUpdatedThisFrame",
                 [](Probe&, Probe&, Probe& c) { c.SetEnabled(false); },
                 "A",
                 [](Probe&, Probe&, Probe& c) { c.SetEnabled(true); },
                 {"A.Update", "C.OnEnable", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate",
                  "C.LateUpdate"},
                 kAll},
        WalkCase{"EnabledBehindTheWalkWaitsForTheNextFrameAndKeepsItsPlace",
                 [](Probe& a, Probe&, Probe&) { a.SetEnabled(false); },
                 "C",
                 [](Probe& a, Probe&, Probe&) { a.SetEnabled(true); },
                 {"B.Update", "C.Update", "A.OnEnable", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"},
                 kAll},
        WalkCase{"DisabledAndEnabledAgainInItsOwnUpdateKeepsItsPlace",
                 {},
                 "B",
                 [](Probe&, Probe& b, Probe&) {
                     // B has already logged its Update when this runs. Leaving and rejoining under
                     // the walk must neither give it a second Update nor make the walk miss C, and
                     // its LateUpdate must stay between A's and C's.
                     b.SetEnabled(false);
                     b.SetEnabled(true);
                 },
                 {"A.Update", "B.Update", "B.OnDisable", "B.OnEnable", "C.Update", "A.LateUpdate",
                  "B.LateUpdate", "C.LateUpdate"},
                 kAll},
        WalkCase{"DisabledAheadOfTheWalkIsSkipped",
                 {},
                 "A",
                 [](Probe&, Probe& b, Probe&) { b.SetEnabled(false); },
                 {"A.Update", "B.OnDisable", "C.Update", "A.LateUpdate", "C.LateUpdate"},
                 {"A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}},
        WalkCase{"DestroyedAheadOfTheWalkIsSkippedAndFreed",
                 {},
                 "A",
                 [](Probe&, Probe& b, Probe&) { Engine::Destroy(b.GetGameObject()); },
                 {"A.Update", "B.OnDisable", "B.OnDestroy", "C.Update", "A.LateUpdate", "C.LateUpdate"},
                 {"A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}},
        WalkCase{"DestroyingItselfInUpdateSkipsItsLateUpdate",
                 {},
                 "B",
                 [](Probe&, Probe& b, Probe&) { Engine::Destroy(&b); },
                 {"A.Update", "B.Update", "B.OnDisable", "B.OnDestroy", "C.Update", "A.LateUpdate",
                  "C.LateUpdate"},
                 {"A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}},
        WalkCase{"ReactivatedAheadOfTheWalkIsUpdatedThisFrame",
                 [](Probe&, Probe&, Probe& c) { c.GetGameObject()->SetActive(false); },
                 "B",
                 [](Probe&, Probe&, Probe& c) { c.GetGameObject()->SetActive(true); },
                 {"A.Update", "B.Update", "C.OnEnable", "C.Update", "A.LateUpdate", "B.LateUpdate",
                  "C.LateUpdate"},
                 kAll},
        WalkCase{"TwoEnabledOutOfOrderAheadOfTheWalkRunInCreationOrder",
                 [](Probe&, Probe& b, Probe& c) {
                     b.SetEnabled(false);
                     c.SetEnabled(false);
                 },
                 "A",
                 [](Probe&, Probe& b, Probe& c) {
                     // C is enabled before B, so the OnEnable entries follow the calls, C then B,
                     // while the walk still goes by creation order, B then C. A list that simply
                     // appended on enable would log C.Update first.
                     c.SetEnabled(true);
                     b.SetEnabled(true);
                 },
                 {"A.Update", "C.OnEnable", "B.OnEnable", "B.Update", "C.Update", "A.LateUpdate",
                  "B.LateUpdate", "C.LateUpdate"},
                 kAll}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

// The Update walk is over by the time A's LateUpdate enables B, so B gets no Update in this frame.
// B was created after A and is still ahead of the LateUpdate walk, which picks it up at once.
TEST(FrameLists, EnabledInLateUpdateAheadOfTheWalkGetsItsLateUpdateNotItsUpdate) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Probe* a = AddProbe(GameObject::Create("A"), "A", log);
    Probe* b = AddProbe(GameObject::Create("B"), "B", log);
    runner.Step();
    b->SetEnabled(false);
    a->onLateUpdate = [b](Probe& self) {
        self.onLateUpdate = nullptr;
        b->SetEnabled(true);
    };
    log->clear();
    runner.Step();
    EXPECT_EQ(*log, (Log{"A.Update", "A.LateUpdate", "B.OnEnable", "B.LateUpdate"}));
}

// Overrides no hook, so neither list has anything to call on it.
class Plain : public Engine::Behaviour {};

// Checks the list sizes as well as the log, because a dormant behaviour that was merely skipped
// would leave the same log while still being visited.
TEST(FrameLists, DormantBehavioursAreNotInTheWalkedListsAndComeBackInOrder) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    Engine::World& world = Engine::World::Get();
    GameObject* page = GameObject::Create("Page");
    std::vector<Probe*> probes;
    // The names 0 to 5 follow creation order, so a logged name is also the expected place in the
    // walk.
    for (int i = 0; i < 6; ++i) {
        probes.push_back(AddProbe(GameObject::Create("Row", page), std::to_string(i), log));
    }
    // A behaviour without frame hooks is met once and then known to lack them.
    GameObject::Create("Plain")->AddComponent<Plain>();
    runner.Step();
    EXPECT_EQ(world.UpdateListSize(), 6u);
    EXPECT_EQ(world.LateUpdateListSize(), 6u);

    // Sets up three ways of being dormant: rows 1 to 5 sit under an inactive parent, H is added to
    // an object that is already inactive, and row 0 is disabled on an active object.
    page->SetActive(false);
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    AddProbe(hidden, "H", log);
    // Moving row 0 to the root takes it out of the inactive page. It therefore needs its own
    // SetEnabled call to be dormant, and it does not come back with the page later.
    probes[0]->GetGameObject()->SetParent(nullptr);
    probes[0]->SetEnabled(false);
    runner.Step();
    EXPECT_EQ(world.UpdateListSize(), 0u);
    EXPECT_EQ(world.LateUpdateListSize(), 0u);

    log->clear();
    page->SetActive(true);
    probes[0]->SetEnabled(true);
    runner.Step();
    EXPECT_EQ(world.UpdateListSize(), 6u);
    // Rows 1 to 5 wake with the page and row 0 after them, yet both walks start with 0 because it
    // was created first. H stays out, since its object is still inactive.
    EXPECT_EQ(*log, (Log{"1.OnEnable", "2.OnEnable", "3.OnEnable", "4.OnEnable", "5.OnEnable", "0.OnEnable",
                         "0.Update", "1.Update", "2.Update", "3.Update", "4.Update", "5.Update", "0.LateUpdate",
                         "1.LateUpdate", "2.LateUpdate", "3.LateUpdate", "4.LateUpdate", "5.LateUpdate"}));
}

// Reports the application back from inside its own pause hook, once.
class Bouncer : public Engine::Behaviour {
public:
    std::shared_ptr<Log> log;

protected:
    void OnApplicationPause(bool paused) override {
        log->push_back(paused ? "X.Pause" : "X.Resume");
        if (paused) {
            // The nested report runs to its end before the outer one goes on. It passes false, so
            // this hook's inner call skips the branch and the recursion stops one level down.
            Engine::Application::NotifyPause(false);
        }
    }
};

TEST(FrameLists, APauseReportedInsideAPauseHookReachesEveryoneAtOnce) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    AddProbe(GameObject::Create("A"), "A", log);
    GameObject::Create("X")->AddComponent<Bouncer>()->log = log;
    Probe* b = AddProbe(GameObject::Create("B"), "B", log);
    runner.Step();
    // B leaves and rejoins before the pause, and must still be reached exactly once by each
    // report.
    b->SetEnabled(false);
    b->SetEnabled(true);
    log->clear();
    runner.Pause();
    // A and X hear the pause, then X's hook sends the resume to A, X and B, and the outer walk
    // reaches B last. B therefore hears Resume before Pause.
    EXPECT_EQ(*log, (Log{"A.Pause", "X.Pause", "A.Resume", "X.Resume", "B.Resume", "B.Pause"}));
    // B heard Pause last, but the state comes from the latest report made, which is the nested
    // false.
    EXPECT_FALSE(Engine::Application::IsPaused()) << "the last report stands";
}

class Waiter : public Engine::Behaviour {
public:
    int steps = 0;
    // Takes one step when started and one more on each resume. The loop has no exit, so the
    // routine ends by being stopped.
    Engine::Routine Count() {
        for (;;) {
            ++steps;
            co_await Engine::NextFrame();
        }
    }
};

TEST(FrameLists, RoutinesOfADeactivatedObjectLeaveTheScheduler) {
    Engine::HeadlessRunner runner;
    GameObject* object = GameObject::Create("Object");
    Waiter* waiter = object->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Count());
    runner.RunFrames(2);
    // StartRoutine runs the body up to its first co_await, which makes 1, and the two frames
    // resume it twice, which makes 3.
    EXPECT_EQ(waiter->steps, 3);
    EXPECT_EQ(Engine::RoutineScheduler::Get().Count(), 1u);
    object->SetActive(false);
    runner.Step();
    // Read after another frame, so the test does not demand that the routine leaves at the very
    // moment of deactivation.
    EXPECT_EQ(Engine::RoutineScheduler::Get().Count(), 0u);
    object->SetActive(true);
    runner.Step();
    EXPECT_EQ(waiter->steps, 3) << "a stopped routine does not come back with its object";
}

TEST(FrameLists, AGraphicIsWalkedOnlyWhileItsTintFades) {
    Engine::HeadlessRunner runner;
    Engine::World& world = Engine::World::Get();
    auto* image = GameObject::Create("Image")->AddComponent<Engine::Image>();
    runner.Step();
    runner.Step();
    EXPECT_EQ(world.UpdateListSize(), 0u) << "a still image leaves the walk";

    image->CrossFadeColor(Engine::Color(0.0f, 0.0f, 0.0f, 1.0f), 0.5f, true, false);
    // The fade puts the image into the list at once, before another frame has run.
    EXPECT_EQ(world.UpdateListSize(), 1u);
    // Fifteen frames land near the middle of the half-second fade, and the range leaves room for
    // rounding. After twenty more, 35 in all, the fade is over and red is exactly 0.
    runner.RunFrames(15);
    EXPECT_GT(image->TintColor().r, 0.4f);
    EXPECT_LT(image->TintColor().r, 0.6f);
    runner.RunFrames(20);
    EXPECT_EQ(image->TintColor().r, 0.0f);
    EXPECT_EQ(world.UpdateListSize(), 0u) << "the ended fade leaves the walk again";

    // A fade survives its graphic being switched off and on.
    image->CrossFadeColor(Engine::Color::White(), 0.5f, true, false);
    // The image is off for one whole frame in mid-fade. The forty frames after that are enough to
    // finish, so red ends at exactly 1.
    image->SetEnabled(false);
    runner.Step();
    image->SetEnabled(true);
    runner.RunFrames(40);
    EXPECT_EQ(image->TintColor().r, 1.0f);
}

TEST(FrameLists, UpdateCanBeSwitchedOffWhateverTheEnabledState) {
    // The using declaration in its public part lets the test call SetWantsUpdate from outside.
    class Ticker : public Engine::Behaviour {
    public:
        int ticks = 0;
        using Behaviour::SetWantsUpdate;

    protected:
        void Update() override { ++ticks; }
    };
    Engine::HeadlessRunner runner;
    auto* ticker = GameObject::Create("Ticker")->AddComponent<Ticker>();
    runner.Step();
    // Wanting updates is separate from being enabled or active, so neither toggle below may bring
    // the updates back.
    ticker->SetWantsUpdate(false);
    ticker->SetEnabled(false);
    ticker->SetEnabled(true);
    ticker->GetGameObject()->SetActive(false);
    ticker->GetGameObject()->SetActive(true);
    runner.RunFrames(3);
    // One tick comes from the first frame and none from the three after it; switching updates on
    // again adds three, which gives 4.
    EXPECT_EQ(ticker->ticks, 1);
    ticker->SetWantsUpdate(true);
    runner.RunFrames(3);
    EXPECT_EQ(ticker->ticks, 4);
}

}  // namespace
}  // namespace EngineTest
