#pragma once
// Performs every switch between the content scenes Start, Menu and Game, which are loaded
// additively on top of the permanent scene Main; makes each newly loaded scene the active one.
// First used by the boot object while Main is active, so it lives in Main for the process.
//
// So far it performs the immediate switch that boot makes (no unload, no preloader); the
// asynchronous switch behind the preloader window joins with the window manager.
#include "core/E_SceneBuildIndex.h"
#include "core/SingletonComponent.h"
#include "engine/Event.h"

namespace Engine {
class Scene;
}

namespace Ornavel::Core {

class SceneController : public SingletonComponent<SceneController> {
public:
    static inline Engine::Event<> onBeforeSceneLoaded;
    static inline Engine::Event<> onAflerSceneLoaded;
    static inline Engine::Event<> onPreloaderHided;

    void LoadScene(E_SceneBuildIndex sceneBuildIndex, bool async, bool manual);
    void Finish() { isManual_ = false; }

    E_SceneBuildIndex PrevSceneBuildIndex() const { return prevSceneBuildIndex_; }
    void SetPrevSceneBuildIndex(E_SceneBuildIndex value) { prevSceneBuildIndex_ = value; }
    E_SceneBuildIndex CurrSceneBuildIndex() const { return currSceneBuildIndex_; }
    void SetCurrSceneBuildIndex(E_SceneBuildIndex value) { currSceneBuildIndex_ = value; }
    bool IsManual() const { return isManual_; }
    void SetIsManual(bool value) { isManual_ = value; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(Engine::Scene* scene);

    Engine::EventToken sceneLoadedToken_;
    E_SceneBuildIndex prevSceneBuildIndex_ = E_SceneBuildIndex::Main;
    E_SceneBuildIndex currSceneBuildIndex_ = E_SceneBuildIndex::Main;
    bool isManual_ = false;
};

}  // namespace Ornavel::Core
