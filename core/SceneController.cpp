/*
 * Switches the current content scene and reports the switch through static events. LoadScene
 * records the indices, then raises one event before and one after the load, while the subscription
 * made in Awake activates whichever scene the manager reports as loaded.
 */
#include "core/SceneController.h"

#include "base/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace Ornavel::Core {

void SceneController::Awake() {
    SingletonComponent::Awake();
    sceneLoadedToken_ = Engine::SceneManager::sceneLoaded.Subscribe(
        [self = Engine::Ref<SceneController>(this)](Engine::Scene* scene) {
            if (self) {
                self->OnSceneLoaded(scene);
            }
        });
}

void SceneController::OnDestroy() {
    SingletonComponent::OnDestroy();
    Engine::SceneManager::sceneLoaded.Unsubscribe(sceneLoadedToken_);
}

void SceneController::OnSceneLoaded(Engine::Scene* scene) {
    Engine::SceneManager::SetActiveScene(scene);
}

void SceneController::LoadScene(E_SceneBuildIndex sceneBuildIndex, bool async, bool manual) {
    isManual_ = manual;
    // Must precede the next assignment: going from Menu to Game leaves Menu as previous and Game
    // as current.
    prevSceneBuildIndex_ = currSceneBuildIndex_;
    currSceneBuildIndex_ = sceneBuildIndex;
    if (async) {
        Base::Log::Error("SceneController",
                         "an asynchronous switch needs the preloader window, which is not built yet");
        return;
    }
    // Listeners already read the new scene from CurrSceneBuildIndex here.
    onBeforeSceneLoaded.Raise();
    Engine::SceneManager::LoadScene(static_cast<int>(currSceneBuildIndex_));
    onAflerSceneLoaded.Raise();
}

}  // namespace Ornavel::Core
