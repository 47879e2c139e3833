/*
 * Queues load and unload requests and carries them out front to back when their frame comes. A
 * request leaves an AsyncOperation with the caller; RunScenePhase passes the due ones to
 * ExecuteLoad or ExecuteUnload, which move scenes through the state held by `State()`. An unloaded
 * scene goes from `loaded` to `retired` and is freed later by FreeRetiredScenes, so
 * `sceneUnloaded` listeners still receive a valid pointer. The creation stack overrides the active
 * scene while a builder or template factory runs, so every push needs its pop, even when the
 * callback throws.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/loop/Time.h"
#include "engine/loop/EveryFrame.h"

namespace Engine {

namespace {

struct Registration {
    std::string name;
    SceneManager::Builder builder;
};

struct PendingOperation {
    bool load = true;
    int buildIndex = -1;
    // An unload names its scene either by build index, resolved when it runs, or by the scene.
    bool byScene = false;
    Ref<Scene> scene;
    std::shared_ptr<AsyncOperation> operation;
    std::int64_t dueFrame = 0;
};

struct SceneState {
    std::map<int, Registration> registrations;
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> staging;
    // Null or a scene in `loaded`; it has to be repointed before that scene is retired.
    Scene* active = nullptr;
    // The innermost build is at the back. A stack is needed because a factory can instantiate
    // another template.
    std::vector<Scene*> creationStack;
    std::deque<PendingOperation> pending;
    std::vector<std::unique_ptr<Scene>> retired;
};

ENGINE_EVERY_FRAME SceneState& State() {
    static SceneState state;
    return state;
}

// The frame in which a request made now takes effect: this one inside a frame, the next one
// between frames.
std::int64_t RequestFrame() {
    return Loop::IsInFrame() ? Time::FrameCount() : Time::FrameCount() + 1;
}

// An unknown name gives -1, which is queued all the same: the failure is reported when the load
// runs, not at the call. If two registrations share a name, the lowest build index wins, as the
// map is ordered.
int IndexOfName(std::string_view name) {
    for (const auto& [index, registration] : State().registrations) {
        if (registration.name == name) {
            return index;
        }
    }
    return -1;
}

}  // namespace

std::unique_ptr<Scene> SceneManager::MakeScene(int buildIndex, std::string name, bool persistent) {
    return std::unique_ptr<Scene>(new Scene(buildIndex, std::move(name), persistent));
}

Scene* SceneManager::PersistentScene() {
    SceneState& state = State();
    if (!state.persistent) {
        state.persistent = MakeScene(-1, "DontDestroyOnLoad", true);
        // Set by hand because this scene does not go through ExecuteLoad; without it
        // MoveGameObjectToScene would refuse it as a target.
        state.persistent->loaded_ = true;
    }
    return state.persistent.get();
}

Scene* SceneManager::StagingScene() {
    SceneState& state = State();
    if (!state.staging) {
        // Never loaded, so everything in it stays inactive in the hierarchy and no hook runs.
        state.staging = MakeScene(-1, "Staging", false);
    }
    return state.staging.get();
}

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    State().registrations[buildIndex] = Registration{std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) {
    return State().registrations.contains(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::Request(bool load, int buildIndex, Scene* scene, bool async) {
    auto operation = std::make_shared<AsyncOperation>();
    PendingOperation pending;
    pending.load = load;
    pending.buildIndex = buildIndex;
    // Kept apart from the handle, which may have emptied by the time the request runs. Without the
    // flag, such a request would fall back to the build index and could unload another scene with
    // the same one.
    pending.byScene = scene != nullptr;
    pending.scene = Ref<Scene>(scene);
    pending.operation = operation;
    // Made inside frame 10, a plain load is due in frame 10 and an async request in 11; made
    // between frames 10 and 11, they are due in 11 and 12.
    pending.dueFrame = RequestFrame() + (async ? 1 : 0);
    State().pending.push_back(std::move(pending));
    return operation;
}

void SceneManager::LoadScene(int buildIndex) {
    Request(true, buildIndex, nullptr, false);
}

void SceneManager::LoadScene(std::string_view name) {
    LoadScene(IndexOfName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Request(true, buildIndex, nullptr, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return LoadSceneAsync(IndexOfName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    return Request(false, buildIndex, nullptr, true);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    if (scene == nullptr || scene->IsDestroyed()) {
        auto operation = std::make_shared<AsyncOperation>();
        operation->Complete(false);
        return operation;
    }
    return Request(false, scene->BuildIndex(), scene, true);
}

Scene* SceneManager::GetActiveScene() {
    Scene* active = State().active;
    return active != nullptr ? active : PersistentScene();
}

// Compares pointers without reading through `scene`, so null, the persistent scene and an already
// retired scene are all refused.
bool SceneManager::SetActiveScene(Scene* scene) {
    SceneState& state = State();
    for (const auto& loaded : state.loaded) {
        if (loaded.get() == scene) {
            state.active = scene;
            return true;
        }
    }
    return false;
}

int SceneManager::SceneCount() {
    return static_cast<int>(State().loaded.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    const auto& loaded = State().loaded;
    if (index < 0 || index >= static_cast<int>(loaded.size())) {
        return nullptr;
    }
    return loaded[static_cast<std::size_t>(index)].get();
}

// Loads are additive, so one index can be loaded twice; the earliest one still loaded is returned.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (const auto& loaded : State().loaded) {
        if (loaded->BuildIndex() == buildIndex) {
            return loaded.get();
        }
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& loaded : State().loaded) {
        if (loaded->Name() == name) {
            return loaded.get();
        }
    }
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    MoveGameObjectToScene(object->Root(), PersistentScene());
}

void SceneManager::MoveGameObjectToScene(GameObject* object, Scene* scene) {
    if (object == nullptr || object->IsDestroyed() || scene == nullptr || scene->IsDestroyed()) {
        return;
    }
    if (object->parent_ != nullptr) {
        Base::Log::Warning("SceneManager", "MoveGameObjectToScene: " + object->Name() + " is not a root");
        return;
    }
    if (object->scene_ == scene) {
        return;
    }
    if (!scene->IsLoaded()) {
        Base::Log::Warning("SceneManager",
                           "MoveGameObjectToScene: the scene " + scene->Name() + " is not loaded");
        return;
    }
    MoveRoot(object, scene);
}

// The caller must pass an object without a parent; neither that nor the target's loaded flag is
// checked here, since templates also move roots into scenes still being built.
void SceneManager::MoveRoot(GameObject* root, Scene* scene) {
    if (root->scene_ == scene) {
        return;
    }
    std::unique_ptr<GameObject> owned = root->TakeFromContainer();
    root->scene_ = scene;
    scene->roots_.push_back(std::move(owned));
    // Comes last, once the root belongs to its new scene: moving from staging to a loaded scene is
    // what lets a template copy become active.
    root->PropagateActive();
}

Scene* SceneManager::CreationScene() {
    const auto& stack = State().creationStack;
    return !stack.empty() ? stack.back() : GetActiveScene();
}

void SceneManager::PushCreationScene(Scene* scene) {
    State().creationStack.push_back(scene);
}

void SceneManager::PopCreationScene() {
    auto& stack = State().creationStack;
    if (!stack.empty()) {
        stack.pop_back();
    }
}

ENGINE_EVERY_FRAME void SceneManager::RunScenePhase() {
    SceneState& state = State();
    // Requests made by builders and listeners during this phase wait for a later one.
    std::size_t budget = state.pending.size();
    // Stops at the first request that is not due, even if a later one is. In frame 10, an async
    // load (due 11) followed by a plain load (due 10) holds the plain one back to frame 11, which
    // keeps completion in request order.
    while (budget > 0 && !state.pending.empty() && state.pending.front().dueFrame <= Time::FrameCount()) {
        --budget;
        // Taken off the queue before it runs, so a request whose builder throws is not tried again
        // in the next phase.
        PendingOperation pending = std::move(state.pending.front());
        state.pending.pop_front();
        if (pending.load) {
            ExecuteLoad(pending.buildIndex, *pending.operation);
        } else {
            Scene* scene = pending.byScene ? pending.scene.Get() : GetSceneByBuildIndex(pending.buildIndex);
            ExecuteUnload(scene, *pending.operation);
        }
    }
}

void SceneManager::ExecuteLoad(int buildIndex, AsyncOperation& operation) {
    SceneState& state = State();
    const auto it = state.registrations.find(buildIndex);
    if (it == state.registrations.end()) {
        Base::Log::Warning("SceneManager",
                           "Load: no scene is registered with build index " + std::to_string(buildIndex));
        operation.Complete(false);
        return;
    }
    std::unique_ptr<Scene> owned = MakeScene(buildIndex, it->second.name, false);
    Scene* scene = owned.get();
    // A copy: the builder may register scenes and so change the map.
    const Builder builder = it->second.builder;
    PushCreationScene(scene);
    try {
        if (builder) {
            builder(*scene);
        }
    } catch (...) {
        // Restores the stack so later objects do not go to the abandoned scene, which `owned`
        // frees as the exception leaves; it has not reached `loaded` yet.
        PopCreationScene();
        throw;
    }
    PopCreationScene();

    state.loaded.push_back(std::move(owned));
    // Must precede PropagateActive: objects of a scene that is not loaded count as inactive, so
    // nothing would wake.
    scene->loaded_ = true;
    // Active before activation, so objects made by Awake and OnEnable land in the new scene.
    state.active = scene;
    // Works from a copy of the root list, so an Awake that adds or moves roots does not disturb
    // the walk.
    GameObject::PropagateActive(scene->GetRootGameObjects());
    operation.Complete(true);
    sceneLoaded.Raise(scene);
}

void SceneManager::ExecuteUnload(Scene* scene, AsyncOperation& operation) {
    SceneState& state = State();
    const auto it = std::find_if(state.loaded.begin(), state.loaded.end(),
                                 [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
    if (scene == nullptr || it == state.loaded.end()) {
        Base::Log::Warning("SceneManager", "Unload: the scene is not loaded");
        operation.Complete(false);
        return;
    }
    // Holding the scene locally keeps it alive while destroy hooks run, although lookups no longer
    // find it.
    std::unique_ptr<Scene> owned = std::move(*it);
    state.loaded.erase(it);
    if (state.active == scene) {
        // Falls back to the newest remaining scene: with A, B and C loaded and C active, unloading
        // C activates B, while unloading A leaves C active.
        state.active = state.loaded.empty() ? nullptr : state.loaded.back().get();
    }
    scene->loaded_ = false;
    DestroyRoots(*scene);
    Retire(std::move(owned));
    operation.Complete(true);
    sceneUnloaded.Raise(scene);
}

void SceneManager::DestroyRoots(Scene& scene) {
    // Destroy hooks may create objects; a few rounds catch those, after which the scene's roots
    // are left to its destructor.
    for (int round = 0; round < 8 && !scene.roots_.empty(); ++round) {
        // Iterates over a copy because destroying a root can change `roots_`.
        for (GameObject* root : scene.GetRootGameObjects()) {
            Object::Destroy(root);
        }
    }
}

// Ends the scene's identity at once but delays freeing its memory: handles read empty from here
// on, while raw pointers stay valid until FreeRetiredScenes.
void SceneManager::Retire(std::unique_ptr<Scene> scene) {
    scene->MarkDestroyed();
    scene->ReleaseId();
    State().retired.push_back(std::move(scene));
}

ENGINE_EVERY_FRAME void SceneManager::FreeRetiredScenes() {
    // The list is swapped out before its scenes are freed, so a scene retired during that work
    // lands in a fresh list and is picked up by the next pass.
    while (!State().retired.empty()) {
        std::vector<std::unique_ptr<Scene>> retired;
        retired.swap(State().retired);
    }
}

// Pending operations are completed as unsuccessful so that nobody waits on them forever. The stack
// and active scene are cleared before any hook runs, which sends objects created by those hooks to
// the persistent scene. Scenes then go newest first, without raising `sceneUnloaded`.
void SceneManager::Reset() {
    SceneState& state = State();
    for (PendingOperation& pending : state.pending) {
        pending.operation->Complete(false);
    }
    state.pending.clear();
    state.creationStack.clear();
    state.active = nullptr;
    while (!state.loaded.empty()) {
        std::unique_ptr<Scene> owned = std::move(state.loaded.back());
        state.loaded.pop_back();
        owned->loaded_ = false;
        DestroyRoots(*owned);
        Retire(std::move(owned));
    }
    // After the loaded scenes, to catch what their hooks left here. The persistent and staging
    // scenes themselves are kept for reuse.
    DestroyRoots(*PersistentScene());
    DestroyRoots(*StagingScene());
    state.registrations.clear();
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
}

}  // namespace Engine
