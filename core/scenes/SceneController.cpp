#include "core/scenes/SceneController.h"

#include "engine/AsyncOperation.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Waits.h"
#include "ui/ScenePreloaderWindow.h"
#include "ui/WindowManager.h"

namespace Ornavel::Core {

namespace {

using UI::Window::ScenePreloaderWindow;
using UI::Window::WindowManager;

constexpr float kSettleSeconds = 0.1f;

Engine::Ref<ScenePreloaderWindow> ShowNewPreloader() {
    ScenePreloaderWindow* preloader = WindowManager::Instance()->LoadWindow<ScenePreloaderWindow>();
    if (preloader != nullptr) {
        preloader->Show(true);
    }
    return preloader;
}

}  // namespace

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
    if (requestedScene_ && static_cast<int>(*requestedScene_) == scene->BuildIndex()) {
        requestedScene_.reset();
    }
    Engine::SceneManager::SetActiveScene(scene);
}

bool SceneController::IsLoad() const {
    return loadSceneAsyncRoutine_ && !loadSceneAsyncRoutine_->IsDone();
}

void SceneController::LoadScene(E_SceneBuildIndex sceneBuildIndex, bool async, bool manual) {
    ++switchCount_;
    if (loadSceneAsyncRoutine_) {
        StopRoutine(*loadSceneAsyncRoutine_);
        loadSceneAsyncRoutine_.reset();
    }
    isManual_ = manual;
    prevSceneBuildIndex_ = currSceneBuildIndex_;
    currSceneBuildIndex_ = sceneBuildIndex;
    if (!async) {
        onBeforeSceneLoaded.Raise();
        requestedScene_ = currSceneBuildIndex_;
        Engine::SceneManager::LoadScene(static_cast<int>(currSceneBuildIndex_));
        onAflerSceneLoaded.Raise();
        return;
    }
    loadSceneAsyncRoutine_ = StartRoutine(LoadSceneAsyncRoutine());
}

bool SceneController::HasSceneToUnload(E_SceneBuildIndex scene) const {
    // Main holds the managers and is never unloaded.
    if (scene == E_SceneBuildIndex::Main || scene == E_SceneBuildIndex::None) {
        return false;
    }
    // A load still pending completes before an unload asked for after it, so the unload then
    // removes the scene that load brings.
    return Engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(scene)) != nullptr ||
           requestedScene_ == scene;
}

Engine::Routine SceneController::LoadSceneAsyncRoutine() {
    // A listener of this switch's events may start the next switch. This routine is then
    // stopped, but runs on to its next suspension, so after every raise it checks that it is
    // still the current switch before it touches scenes, the preloader or the handle.
    const std::uint64_t thisSwitch = switchCount_;
    const auto superseded = [this, thisSwitch] { return switchCount_ != thisSwitch; };

    Engine::Ref<ScenePreloaderWindow> preloader =
        WindowManager::Instance()->GetInTurn<ScenePreloaderWindow>();
    if (!preloader) {
        preloader = ShowNewPreloader();
    }
    while (preloader && preloader->IsAnimation()) {
        co_await Engine::NextFrame();
    }
    // The open preloader may have been hiding when this switch took it over; its hide has ended
    // and destroyed it, so the switch gets a cover of its own.
    if (!preloader) {
        preloader = ShowNewPreloader();
        while (preloader && preloader->IsAnimation()) {
            co_await Engine::NextFrame();
        }
    }

    onBeforeSceneLoaded.Raise();
    if (superseded()) {
        co_return;
    }

    if (HasSceneToUnload(prevSceneBuildIndex_)) {
        const std::shared_ptr<Engine::AsyncOperation> unload =
            Engine::SceneManager::UnloadSceneAsync(static_cast<int>(prevSceneBuildIndex_));
        while (!unload->IsDone()) {
            co_await Engine::NextFrame();
        }
    }

    // There is no collector to run between the two passes; both passes complete at once.
    Engine::Resources::UnloadUnusedAssets();
    Engine::Resources::UnloadUnusedAssets();
    co_await Engine::WaitSeconds(kSettleSeconds);

    requestedScene_ = currSceneBuildIndex_;
    const std::shared_ptr<Engine::AsyncOperation> load =
        Engine::SceneManager::LoadSceneAsync(static_cast<int>(currSceneBuildIndex_));
    while (!load->IsDone()) {
        co_await Engine::NextFrame();
    }
    co_await Engine::WaitSeconds(kSettleSeconds);

    onAflerSceneLoaded.Raise();
    if (superseded()) {
        co_return;
    }

    while (isManual_) {
        co_await Engine::NextFrame();
    }

    if (preloader) {
        preloader->Hide(true);
    }
    while (preloader && preloader->IsAnimation()) {
        co_await Engine::NextFrame();
    }

    onPreloaderHided.Raise();
    if (!superseded()) {
        loadSceneAsyncRoutine_.reset();
    }
}

int SceneController::LoadedSceneCount() const {
    return Engine::SceneManager::SceneCount();
}

E_SceneBuildIndex SceneController::GetSceneBuildIndex(int index) const {
    if (index < 0 || index >= Engine::SceneManager::SceneCount()) {
        return E_SceneBuildIndex::None;
    }
    return static_cast<E_SceneBuildIndex>(Engine::SceneManager::GetSceneAt(index)->BuildIndex());
}

void SceneController::SetCurrentBuildIndex(E_SceneBuildIndex value) {
    currSceneBuildIndex_ = value;
    if (Engine::Scene* scene = Engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(value))) {
        Engine::SceneManager::SetActiveScene(scene);
    }
}

}  // namespace Ornavel::Core
