#pragma once
// The loaded scenes, the active scene and the scene builders by build index. Process-wide,
// main thread only. Loads are additive: `LoadScene` takes effect in the scene phase at the end of
// the current frame (or of the next frame when called between frames); `LoadSceneAsync` and
// `UnloadSceneAsync` complete in the scene phase one frame later. Operations complete in the
// order they were requested. A loaded scene is built by its builder with its objects inactive,
// then made the active scene, then activated (Awake and OnEnable of its behaviours, in
// hierarchy order), then `sceneLoaded` is raised. New parentless objects go to the active scene,
// or to the persistent scene while no scene is loaded. Builders and `sceneLoaded` listeners may
// create and destroy objects and request further loads; those run in a later scene phase.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/loop/AsyncOperation.h"
#include "engine/scene/Event.h"

namespace Engine {

class GameObject;
class Scene;

class SceneManager {
public:
    // Fills a scene being loaded; objects created without a parent during the call become its
    // roots. Registered once per build index by the area that owns the scene.
    using Builder = std::function<void(Scene& scene)>;

    static void RegisterScene(int buildIndex, std::string name, Builder builder);
    static bool IsRegistered(int buildIndex);

    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Unloads the first loaded scene with that index (destroying its objects), looked up when the
    // request's turn comes, so an unload queued after a load of the same scene unloads it. When
    // no such scene is loaded then (or for the persistent scene) the operation is done and
    // unsuccessful, with a warning; a null scene gives a done, unsuccessful operation at once.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    // The scene that takes new objects: the newest loaded scene unless set otherwise; the
    // persistent scene while none is loaded.
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);

    // The loaded scenes in load order, the persistent scene excluded.
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* PersistentScene();

    // Moves the object's root into the persistent scene, which is never unloaded.
    static void DontDestroyOnLoad(GameObject* object);
    static void MoveGameObjectToScene(GameObject* object, Scene* scene);

    static inline Event<Scene*> sceneLoaded;
    static inline Event<Scene*> sceneUnloaded;

private:
    friend class GameObject;
    friend class Loop;
    friend class Template;

    static Scene* CreationScene();
    static Scene* StagingScene();
    static void PushCreationScene(Scene* scene);
    static void PopCreationScene();
    static void RunScenePhase();
    static void FreeRetiredScenes();
    static void Reset();

    static std::unique_ptr<Scene> MakeScene(int buildIndex, std::string name, bool persistent);
    static std::shared_ptr<AsyncOperation> Request(bool load, int buildIndex, Scene* scene, bool async);
    static void ExecuteLoad(int buildIndex, AsyncOperation& operation);
    static void ExecuteUnload(Scene* scene, AsyncOperation& operation);
    // Destroys every root of the scene, including roots that destroy hooks create meanwhile.
    static void DestroyRoots(Scene& scene);
    static void Retire(std::unique_ptr<Scene> scene);
    // Moves a root into any scene, one being built or the staging scene included.
    static void MoveRoot(GameObject* root, Scene* scene);
};

}  // namespace Engine
