#include "ui/scenes/SceneController.h"

#include <algorithm>

#include "engine/loop/AsyncOperation.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/loop/Waits.h"
#include "ui/dialogs/ScenePreloaderWindow.h"
#include "ui/windowing/WindowManager.h"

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
    if (immediateLoad_ && static_cast<int>(*immediateLoad_) == scene->BuildIndex()) {
        immediateLoad_.reset();
    }
    Engine::SceneManager::SetActiveScene(scene);
}

bool SceneController::IsLoad() const {
    return loadSceneAsyncRoutine_ && !loadSceneAsyncRoutine_->IsDone();
}

void SceneController::LoadScene(E_SceneBuildIndex sceneBuildIndex, bool async, bool manual) {
    ++switchCount_;
    const bool interrupting = IsLoad();
    if (loadSceneAsyncRoutine_) {
        StopRoutine(*loadSceneAsyncRoutine_);
        loadSceneAsyncRoutine_.reset();
    }
    isManual_ = manual;
    prevSceneBuildIndex_ = currSceneBuildIndex_;
    currSceneBuildIndex_ = sceneBuildIndex;
    if (!async) {
        onBeforeSceneLoaded.Raise();
        immediateLoad_ = currSceneBuildIndex_;
        Engine::SceneManager::LoadScene(static_cast<int>(currSceneBuildIndex_));
        onAflerSceneLoaded.Raise();
        return;
    }
    loadSceneAsyncRoutine_ = StartRoutine(LoadSceneAsyncRoutine(interrupting));
}

int SceneController::CopiesToCome(int buildIndex) {
    std::erase_if(pending_, [](const PendingOperation& pending) { return pending.operation->IsDone(); });
    int copies = 0;
    for (int i = 0; i < Engine::SceneManager::SceneCount(); ++i) {
        copies += Engine::SceneManager::GetSceneAt(i)->BuildIndex() == buildIndex ? 1 : 0;
    }
    if (immediateLoad_ && static_cast<int>(*immediateLoad_) == buildIndex) {
        ++copies;
    }
    // Operations complete in the order they were asked for, and an unload by index looks its
    // scene up when its turn comes, so a pending unload takes away one of the copies counted.
    for (const PendingOperation& pending : pending_) {
        if (pending.buildIndex == buildIndex) {
            copies += pending.load ? 1 : -1;
        }
    }
    return std::max(copies, 0);
}

std::vector<std::shared_ptr<Engine::AsyncOperation>> SceneController::RequestUnloads(bool interrupting) {
    std::vector<int> scenes;
    if (interrupting) {
        // The stopped switch may have stopped before its unload, during it, or with its load
        // still on its way: whatever content it left loaded, or will still bring, goes now.
        for (int i = 0; i < Engine::SceneManager::SceneCount(); ++i) {
            scenes.push_back(Engine::SceneManager::GetSceneAt(i)->BuildIndex());
        }
        for (const PendingOperation& pending : pending_) {
            scenes.push_back(pending.buildIndex);
        }
        if (immediateLoad_) {
            scenes.push_back(static_cast<int>(*immediateLoad_));
        }
        std::sort(scenes.begin(), scenes.end());
        scenes.erase(std::unique(scenes.begin(), scenes.end()), scenes.end());
    } else {
        scenes.push_back(static_cast<int>(prevSceneBuildIndex_));
    }

    std::vector<std::shared_ptr<Engine::AsyncOperation>> unloads;
    for (const int scene : scenes) {
        // Main holds the managers and is never unloaded.
        if (scene == static_cast<int>(E_SceneBuildIndex::Main) ||
            scene == static_cast<int>(E_SceneBuildIndex::None)) {
            continue;
        }
        const int copies = interrupting ? CopiesToCome(scene) : std::min(CopiesToCome(scene), 1);
        for (int i = 0; i < copies; ++i) {
            std::shared_ptr<Engine::AsyncOperation> unload = Engine::SceneManager::UnloadSceneAsync(scene);
            pending_.push_back({false, scene, unload});
            unloads.push_back(std::move(unload));
        }
    }
    return unloads;
}

Engine::Routine SceneController::LoadSceneAsyncRoutine(bool interrupting) {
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

    const std::vector<std::shared_ptr<Engine::AsyncOperation>> unloads = RequestUnloads(interrupting);
    for (const std::shared_ptr<Engine::AsyncOperation>& unload : unloads) {
        while (!unload->IsDone()) {
            co_await Engine::NextFrame();
        }
    }

    // There is no collector to run between the two passes; both passes complete at once.
    Engine::Resources::UnloadUnusedAssets();
    Engine::Resources::UnloadUnusedAssets();
    co_await Engine::WaitSeconds(kSettleSeconds);

    const std::shared_ptr<Engine::AsyncOperation> load =
        Engine::SceneManager::LoadSceneAsync(static_cast<int>(currSceneBuildIndex_));
    pending_.push_back({true, static_cast<int>(currSceneBuildIndex_), load});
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
