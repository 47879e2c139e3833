#pragma once
// Performs every switch between the content scenes Start, Menu and Game, which are loaded
// additively on top of the permanent scene Main, one at a time, and makes each newly loaded
// scene the active one. First used by the boot object while Main is active, so it lives in Main
// for the process.
//
// The immediate switch (the boot's first one, from Main) loads the scene at the end of the frame
// and raises both events at once, with no unload and no preloader. The asynchronous switch runs
// a routine behind the scene preloader window, one step per frame: take the open preloader (or
// show a new one) and wait for its show; `onBeforeSceneLoaded`; unload the previous scene; free
// unused assets; 0.1 s; load the new scene; 0.1 s; `onAflerSceneLoaded`; hold while `IsManual`;
// hide the preloader and wait for its hide; `onPreloaderHided`. The 0.1 s waits run on scaled
// time. A new `LoadScene` stops a running switch where it stands; the new switch reuses the
// preloader if it is still open. Since the stopped switch may have stopped before or after its
// own unload and load, the new switch unloads every content scene that is loaded or on its way
// (its target too, so the target is built afresh) and leaves Main alone; an uninterrupted switch
// unloads only the previous scene.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/scenes/E_SceneBuildIndex.h"
#include "core/scenes/SingletonComponent.h"
#include "engine/scene/Event.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"

namespace Engine {
class AsyncOperation;
class Scene;
}  // namespace Engine

namespace Ornavel::Core {

class SceneController : public SingletonComponent<SceneController> {
public:
    // Raised just before the previous scene is unloaded (asynchronous switch) or before the new
    // scene is loaded (immediate switch); listeners run while the old scene is still loaded.
    static inline Engine::Event<> onBeforeSceneLoaded;
    // Raised when the new scene has been loaded; for a manual switch, before the preloader hides.
    static inline Engine::Event<> onAflerSceneLoaded;
    // Raised when the preloader has finished hiding at the end of an asynchronous switch.
    static inline Engine::Event<> onPreloaderHided;

    void LoadScene(E_SceneBuildIndex sceneBuildIndex, bool async, bool manual);
    // Ends a manual switch: the waiting switch then hides its preloader.
    void Finish() { isManual_ = false; }
    // A switch routine is running.
    bool IsLoad() const;

    E_SceneBuildIndex PrevSceneBuildIndex() const { return prevSceneBuildIndex_; }
    void SetPrevSceneBuildIndex(E_SceneBuildIndex value) { prevSceneBuildIndex_ = value; }
    E_SceneBuildIndex CurrSceneBuildIndex() const { return currSceneBuildIndex_; }
    void SetCurrSceneBuildIndex(E_SceneBuildIndex value) { currSceneBuildIndex_ = value; }
    bool IsManual() const { return isManual_; }
    void SetIsManual(bool value) { isManual_ = value; }

    // The number of scenes loaded now (Main included).
    int LoadedSceneCount() const;
    // The build index of the loaded scene at that position; None past the end.
    E_SceneBuildIndex GetSceneBuildIndex(int index) const;
    // Sets CurrSceneBuildIndex and makes that loaded scene the active one.
    void SetCurrentBuildIndex(E_SceneBuildIndex value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(Engine::Scene* scene);
    Engine::Routine LoadSceneAsyncRoutine(bool interrupting);
    // How many copies of the scene there will be once the loads and unloads asked for so far
    // have completed.
    int CopiesToCome(int buildIndex);
    // Asks for the unloads this switch makes and returns them.
    std::vector<std::shared_ptr<Engine::AsyncOperation>> RequestUnloads(bool interrupting);

    Engine::EventToken sceneLoadedToken_;
    std::optional<Engine::RoutineHandle> loadSceneAsyncRoutine_;
    E_SceneBuildIndex prevSceneBuildIndex_ = E_SceneBuildIndex::Main;
    E_SceneBuildIndex currSceneBuildIndex_ = E_SceneBuildIndex::Main;
    bool isManual_ = false;
    // A scene load or unload asked for and not completed yet.
    struct PendingOperation {
        bool load = false;
        int buildIndex = 0;
        std::shared_ptr<Engine::AsyncOperation> operation;
    };
    std::vector<PendingOperation> pending_;
    // The immediate load of the boot's switch, which hands out no operation; cleared when that
    // scene has loaded.
    std::optional<E_SceneBuildIndex> immediateLoad_;
    // Counts LoadScene calls, so a switch routine can tell that a newer switch replaced it.
    std::uint64_t switchCount_ = 0;
};

}  // namespace Ornavel::Core
