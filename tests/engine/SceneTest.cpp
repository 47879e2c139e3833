/*
 * Drives scene loading and unloading through a headless runner, one frame at a time, and compares
 * what happened with what was expected. Scenes are registered under a build index with a builder
 * callback, and probes plus the loaded and unloaded events append lines to a shared log, so the
 * order of callbacks can be checked as one list. Requests are queued and take effect as frames
 * run, so the number of frames stepped before an expectation matters. Each test creates its runner
 * before it touches the scene manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Probe.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/loop/Time.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Scene;
using Engine::SceneManager;

std::string ActiveName() {
    return SceneManager::GetActiveScene()->Name();
}

// A scene with one root "<name>Root" holding a probe labelled with the scene's name.
void RegisterSimple(int index, const std::string& name, const std::shared_ptr<Log>& log) {
    // Name and log are captured by value because the builder runs when the scene loads, after this
    // function has returned.
    SceneManager::RegisterScene(
        index, name, [name, log](Scene&) { AddProbe(GameObject::Create(name + "Root"), name, log); });
}

TEST(Scene, AnImmediateLoadTakesEffectAtTheEndOfTheFrameWithTheWholeSceneBuiltBeforeAwake) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    SceneManager::RegisterScene(2, "Menu", [log](Scene& scene) {
        log->push_back("build " + scene.Name());
        GameObject* canvas = GameObject::Create("Canvas");
        AddProbe(canvas, "M", log, [log](Probe& p) {
            p.onAwake = [log](Probe&) {
                log->push_back(GameObject::Find("Canvas/Later") != nullptr ? "sees Later" : "misses Later");
                log->push_back("active " + ActiveName());
                GameObject::Create("SpawnedInAwake");
            };
        });
        GameObject::Create("Later", canvas);
    });
    SceneManager::sceneLoaded.Subscribe([log](Scene* scene) { log->push_back("loaded " + scene->Name()); });
    // Boot is created before any scene is loaded, so it lands in the persistent scene. Its null
    // log keeps its own callbacks out of the expected list.
    AddProbe(GameObject::Create("Boot"), "B", nullptr, [log](Probe& p) {
        p.onUpdate = [log](Probe& self) {
            // Clearing the hook limits the load request to a single frame.
            self.onUpdate = nullptr;
            SceneManager::LoadScene(2);
        };
        p.onLateUpdate = [log](Probe&) {
            log->push_back("late scenes " + std::to_string(SceneManager::SceneCount()));
        };
    });

    runner.Step();
    // LateUpdate still counts 0 scenes although Update has already requested the load. Awake finds
    // Later, which the builder creates after the probe, so Awake must wait for the builder to
    // finish. The scene is already active by then, and the loaded event comes after OnEnable.
    EXPECT_EQ(*log, (Log{"late scenes 0", "build Menu", "M.Awake", "sees Later", "active Menu", "M.OnEnable",
                         "loaded Menu"}));
    ASSERT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(ActiveName(), "Menu");
    EXPECT_EQ(GameObject::Find("SpawnedInAwake")->GetScene()->Name(), "Menu");
    EXPECT_EQ(GameObject::Find("Boot")->GetScene(), SceneManager::PersistentScene());
}

TEST(Scene, TheNewestLoadedSceneIsActiveAndTakesNewObjectsUntilItUnloads) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    RegisterSimple(0, "Main", log);
    RegisterSimple(1, "Start", log);
    SceneManager::LoadScene(0);
    runner.Step();
    SceneManager::LoadScene(1);
    runner.Step();
    EXPECT_EQ(ActiveName(), "Start");
    EXPECT_EQ(GameObject::Create("Fresh")->GetScene()->Name(), "Start");

    EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByBuildIndex(0)));
    EXPECT_EQ(GameObject::Create("Other")->GetScene()->Name(), "Main");
    EXPECT_FALSE(SceneManager::SetActiveScene(SceneManager::PersistentScene()));
    // Start is made active again so that unloading it has to hand the active role back to Main.
    SceneManager::SetActiveScene(SceneManager::GetSceneByName("Start"));

    SceneManager::UnloadSceneAsync(1);
    runner.RunFrames(2);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(ActiveName(), "Main");
    EXPECT_EQ(GameObject::Find("Fresh"), nullptr);
}

// The parameters are taken by value because the coroutine is suspended past the call that starts
// it, and references to the caller's variables could dangle by the time it resumes.
Engine::Routine AwaitOperation(std::shared_ptr<Log> log, std::shared_ptr<Engine::AsyncOperation> operation,
                               std::string what) {
    co_await operation;
    log->push_back(what + " done in frame " + std::to_string(Engine::Time::FrameCount()));
}

TEST(Scene, AsynchronousLoadsAndUnloadsAreDoneOneFrameLaterInRequestOrder) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    RegisterSimple(1, "Start", nullptr);
    RegisterSimple(2, "Menu", nullptr);
    SceneManager::sceneLoaded.Subscribe([log](Scene* s) { log->push_back("loaded " + s->Name()); });
    SceneManager::sceneUnloaded.Subscribe([log](Scene* s) { log->push_back("unloaded " + s->Name()); });
    SceneManager::LoadScene(1);
    runner.Step();
    // Drops the "loaded Start" entry left by the setup load.
    log->clear();

    // Requested during frame 2: done in the scene phase of frame 3, seen by the routine in frame 4.
    AddProbe(GameObject::Create("Switcher"), "S", nullptr, [log](Probe& p) {
        p.onUpdate = [log](Probe& self) {
            self.onUpdate = nullptr;
            auto unload = SceneManager::UnloadSceneAsync(1);
            auto load = SceneManager::LoadSceneAsync(2);
            log->push_back(unload->IsDone() || load->IsDone() ? "done too early" : "requested");
            self.StartRoutine(AwaitOperation(log, load, "load"));
        };
    });
    // Switcher was created while Start was active and so belongs to it. Without this move,
    // unloading Start would destroy it along with the routine waiting for the load.
    SceneManager::DontDestroyOnLoad(GameObject::Find("Switcher"));
    runner.RunFrames(3);
    EXPECT_EQ(*log, (Log{"requested", "unloaded Start", "loaded Menu", "load done in frame 4"}));
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0)->Name(), "Menu");
}

TEST(Scene, UnloadDestroysTheScenesObjectsButNotThoseKeptInThePersistentScene) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    SceneManager::RegisterScene(3, "Game", [log](Scene&) {
        GameObject* board = GameObject::Create("Board");
        AddProbe(GameObject::Create("Cell", board), "Cell", log);
        GameObject* hub = GameObject::Create("TimeManager");
        AddProbe(GameObject::Create("Clock", hub), "Hub", log, [](Probe& p) {
            // The call is made on the child, yet the path TimeManager/Clock still resolves in the
            // persistent scene afterwards, so the parent has to move with it.
            p.onAwake = [](Probe& self) { SceneManager::DontDestroyOnLoad(self.GetGameObject()); };
        });
    });
    SceneManager::LoadScene(3);
    runner.RunFrames(2);
    // The Ref tests true while the scene is loaded and false once it is unloaded, which a raw
    // pointer could not show.
    const Ref<Scene> game(SceneManager::GetSceneByBuildIndex(3));
    ASSERT_TRUE(game);
    EXPECT_EQ(GameObject::Find("TimeManager/Clock")->GetScene(), SceneManager::PersistentScene());
    log->clear();

    // Requested between frames 2 and 3: done in the scene phase of frame 4.
    const auto operation = SceneManager::UnloadSceneAsync(3);
    runner.Step();
    EXPECT_FALSE(operation->IsDone());
    runner.RunFrames(2);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Succeeded());
    // Frame 3 runs both probes in full. Frame 4 does the same, then the unload disables and
    // destroys Cell after LateUpdate. In frame 5 only Hub is left.
    EXPECT_EQ(*log, (Log{"Cell.Update", "Hub.Update", "Cell.LateUpdate", "Hub.LateUpdate", "Cell.Update",
                         "Hub.Update", "Cell.LateUpdate", "Hub.LateUpdate", "Cell.OnDisable",
                         "Cell.OnDestroy", "Hub.Update", "Hub.LateUpdate"}));
    EXPECT_FALSE(game);
    EXPECT_NE(GameObject::FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(GameObject::Find("Board"), nullptr);
}

TEST(Scene, BadRequestsEndDoneAndUnsuccessfulWithAWarning) {
    Engine::HeadlessRunner runner;
    LogCapture capture;
    const auto unknown = SceneManager::LoadSceneAsync(7);
    const auto notLoaded = SceneManager::UnloadSceneAsync(5);
    const auto persistent = SceneManager::UnloadSceneAsync(SceneManager::PersistentScene());
    // The cast gives the argument the type Scene*, so the overload taking a scene is called with
    // null. That request is done at once, before a frame has run.
    const auto none = SceneManager::UnloadSceneAsync(static_cast<Scene*>(nullptr));
    EXPECT_TRUE(none->IsDone());
    runner.RunFrames(2);
    for (const auto& operation : {unknown, notLoaded, persistent, none}) {
        EXPECT_TRUE(operation->IsDone());
        EXPECT_FALSE(operation->Succeeded());
    }
    // Four requests fail but only three messages are captured.
    EXPECT_EQ(capture.Count(), 3u);
    EXPECT_TRUE(SceneManager::PersistentScene()->IsLoaded());
}

TEST(Scene, AnUnloadQueuedAfterALoadOfTheSameSceneUnloadsIt) {
    Engine::HeadlessRunner runner;
    RegisterSimple(2, "Menu", nullptr);
    SceneManager::LoadSceneAsync(2);
    // Menu is not loaded yet at this point. The unload can succeed only because its target is
    // looked up when the queue reaches it, after the load ahead of it has finished.
    const auto unload = SceneManager::UnloadSceneAsync(2);
    runner.RunFrames(2);
    EXPECT_TRUE(unload->Succeeded());
    EXPECT_EQ(SceneManager::SceneCount(), 0);
    // With no other scene loaded the persistent scene counts as active, so the active scene is not
    // null here.
    EXPECT_EQ(SceneManager::GetActiveScene(), SceneManager::PersistentScene());
}

}  // namespace
}  // namespace EngineTest
