/*
 * Pins down the order in which the engine calls a behaviour's hooks. Probes write lines such as
 * "P.Start" to a shared log, and the tests compare the whole log, so an extra or missing call
 * fails just like a misplaced one. A parameterised test takes one probe through two frames with an
 * optional change in between; the plain tests cover several behaviours at once. Frames advance
 * only through Step, and logs are cleared after set-up where the wake-up lines are not of
 * interest.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Probe.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"

namespace EngineTest {
namespace {

using Engine::GameObject;

// The name becomes part of the gtest test name, so it must be unique and made of letters and
// digits.
struct HookCase {
    std::string name;
    // Prepares the object and the probe's actions before the probe is added.
    bool startInactive = false;
    std::function<void(Probe&)> configure;
    // Runs between the first and the second frame.
    std::function<void(GameObject*, Probe*)> betweenFrames;
    // Includes the markers "added", "frame1" and "frame2" that the test body writes, which show
    // the phase each hook ran in.
    Log expected;
};

class HookOrder : public ::testing::TestWithParam<HookCase> {};

TEST_P(HookOrder, FollowsTheEngineOrder) {
    const HookCase& c = GetParam();
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    GameObject* object = GameObject::Create("Object");
    // Done before the probe is added, because adding one to an active object runs Awake and
    // OnEnable on the spot.
    object->SetActive(!c.startInactive);
    Probe* probe = AddProbe(object, "P", log, c.configure);
    log->push_back("added");
    runner.Step();
    log->push_back("frame1");
    // Some cases leave this empty, and calling an empty std::function throws.
    if (c.betweenFrames) {
        c.betweenFrames(object, probe);
    }
    runner.Step();
    log->push_back("frame2");
    EXPECT_EQ(*log, c.expected);
}

// Taken together the cases give these rules. Awake runs at the first activation and is not
// repeated at a later one. Start waits for the first frame in which the probe is enabled and
// active. OnDisable follows only an OnEnable, and OnDestroy only an Awake, so a probe that was
// never active disappears without a line.
INSTANTIATE_TEST_SUITE_P(
    Behaviour, HookOrder,
    ::testing::Values(
        HookCase{"ActiveObject",
                 false,
                 {},
                 [](GameObject* o, Probe*) { Engine::Destroy(o); },
                 {"P.Awake", "P.OnEnable", "added", "P.Start", "P.Update", "P.LateUpdate", "frame1",
                  "P.OnDisable", "P.OnDestroy", "frame2"}},
        HookCase{
            "InactiveObjectWakesOnActivation",
            true,
            {},
            [](GameObject* o, Probe*) { o->SetActive(true); },
            {"added", "frame1", "P.Awake", "P.OnEnable", "P.Start", "P.Update", "P.LateUpdate", "frame2"}},
        HookCase{
            "DisabledBeforeItsFirstFrameStartsWhenEnabled",
            false,
            [](Probe& p) { p.onAwake = [](Probe& self) { self.SetEnabled(false); }; },
            [](GameObject*, Probe* p) { p->SetEnabled(true); },
            {"P.Awake", "added", "frame1", "P.OnEnable", "P.Start", "P.Update", "P.LateUpdate", "frame2"}},
        HookCase{
            "DeactivatedInAwakeGetsNoOnEnable",
            false,
            [](Probe& p) { p.onAwake = [](Probe& self) { self.GetGameObject()->SetActive(false); }; },
            [](GameObject* o, Probe*) { o->SetActive(true); },
            {"P.Awake", "added", "frame1", "P.OnEnable", "P.Start", "P.Update", "P.LateUpdate", "frame2"}},
        HookCase{"DeactivatedInOnEnableIsDisabledAtOnce",
                 false,
                 [](Probe& p) {
                     p.onEnable = [](Probe& self) {
                         // Cleared first, so that the activation between the frames doesn't switch
                         // the object off a second time.
                         self.onEnable = nullptr;
                         self.GetGameObject()->SetActive(false);
                     };
                 },
                 [](GameObject* o, Probe*) { o->SetActive(true); },
                 {"P.Awake", "P.OnEnable", "P.OnDisable", "added", "frame1", "P.OnEnable", "P.Start",
                  "P.Update", "P.LateUpdate", "frame2"}},
        HookCase{"DeactivatedInStartGetsNoUpdate",
                 false,
                 [](Probe& p) { p.onStart = [](Probe& self) { self.GetGameObject()->SetActive(false); }; },
                 {},
                 {"P.Awake", "P.OnEnable", "added", "P.Start", "P.OnDisable", "frame1", "frame2"}},
        HookCase{"DestroyedInAwakeGetsOnlyOnDestroy",
                 false,
                 [](Probe& p) { p.onAwake = [](Probe& self) { Engine::Destroy(&self); }; },
                 {},
                 {"P.Awake", "P.OnDestroy", "added", "frame1", "frame2"}},
        HookCase{"NeverActiveGetsNoOnDestroy",
                 true,
                 {},
                 [](GameObject* o, Probe*) { Engine::Destroy(o); },
                 {"added", "frame1", "frame2"}},
        HookCase{
            "DisablingInUpdateSkipsLateUpdate",
            false,
            [](Probe& p) { p.onUpdate = [](Probe& self) { self.SetEnabled(false); }; },
            {},
            {"P.Awake", "P.OnEnable", "added", "P.Start", "P.Update", "P.OnDisable", "frame1", "frame2"}}),
    [](const ::testing::TestParamInfo<HookCase>& info) { return info.param.name; });

// Objects are created as Late, Early, Child and Late is moved to the front, but the probes are
// added as A, B, C and run in that order. Each phase finishes for all probes before the next
// begins, so B.Start comes before A.Update.
TEST(Behaviour, UpdatesRunInCreationOrderWhateverTheHierarchy) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    GameObject* late = GameObject::Create("Late");
    GameObject* early = GameObject::Create("Early");
    AddProbe(early, "A", log);
    AddProbe(late, "B", log);
    AddProbe(GameObject::Create("Child", early), "C", log);
    late->SetAsFirstSibling();
    log->clear();
    runner.Step();
    EXPECT_EQ(*log, (Log{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update", "A.LateUpdate",
                         "B.LateUpdate", "C.LateUpdate"}));
}

// FS, made in Start, catches up within the same frame: it starts before S.Update and gets its own
// Update. FU, made in Update, wakes at once but gets no Start, Update or LateUpdate until the
// second frame.
TEST(Behaviour, CreatedDuringUpdateStartsNextFrameCreatedDuringStartStartsThisFrame) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    AddProbe(GameObject::Create("Spawner"), "S", log, [log](Probe& p) {
        p.onStart = [log](Probe&) { AddProbe(GameObject::Create("FromStart"), "FS", log); };
        p.onUpdate = [log](Probe& self) {
            // Makes the spawn happen once; otherwise the second frame would add another FU and
            // change the log.
            self.onUpdate = nullptr;
            AddProbe(GameObject::Create("FromUpdate"), "FU", log);
        };
    });
    log->clear();
    runner.Step();
    EXPECT_EQ(*log, (Log{"S.Start", "FS.Awake", "FS.OnEnable", "FS.Start", "S.Update", "FU.Awake",
                         "FU.OnEnable", "FS.Update", "S.LateUpdate", "FS.LateUpdate"}));
    log->clear();
    runner.Step();
    EXPECT_EQ(*log, (Log{"FU.Start", "S.Update", "FS.Update", "FU.Update", "S.LateUpdate", "FS.LateUpdate",
                         "FU.LateUpdate"}));
}

TEST(Behaviour, DeactivatingAParentDisablesTheSubtreeParentFirst) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    AddProbe(parent, "P", log);
    AddProbe(child, "C", log);
    runner.Step();
    log->clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_TRUE(child->IsActiveSelf());
    // The child is already inactive through its parent, so this logs nothing. It does keep the
    // child off when the parent returns, which is why only P.OnEnable follows.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(*log, (Log{"P.OnDisable", "C.OnDisable", "P.OnEnable"}));
}

// B is disabled and C sits on an inactive object, two different ways to miss the call; A alone is
// told of both pause and resume.
TEST(Behaviour, ApplicationPauseReachesEnabledActiveBehaviours) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    AddProbe(GameObject::Create("On"), "A", log);
    AddProbe(GameObject::Create("Off"), "B", log)->SetEnabled(false);
    GameObject* hidden = GameObject::Create("Hidden");
    AddProbe(hidden, "C", log);
    hidden->SetActive(false);
    log->clear();

    runner.Pause();
    EXPECT_TRUE(Engine::Application::IsPaused());
    runner.Resume();
    EXPECT_EQ(*log, (Log{"A.Pause", "A.Resume"}));
}

}  // namespace
}  // namespace EngineTest
