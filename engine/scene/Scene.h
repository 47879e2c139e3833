#pragma once
// A scene: the root objects loaded together under one build index. `SceneManager` owns every
// scene; a scene owns its roots. Scenes are built by the builder registered for their index,
// loaded and unloaded in the scene phase at the end of a frame, and freed in the free phase after
// their unload. Hold a `Ref<Scene>` (it empties on unload) rather than a raw pointer across frames.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace Engine {

class GameObject;

class Scene final : public Object {
public:
    ~Scene() override;

    // -1 for the persistent scene and the hidden staging scene of templates.
    int BuildIndex() const { return buildIndex_; }
    const std::string& Name() const { return name_; }
    // True once its objects are built and activated, until its unload begins. Objects of a scene
    // that is not loaded are inactive in the hierarchy whatever their own flag says.
    bool IsLoaded() const { return loaded_; }
    bool IsPersistent() const { return persistent_; }

    int RootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* GetRoot(int index) const;
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class SceneManager;

    Scene(int buildIndex, std::string name, bool persistent);

    int buildIndex_ = -1;
    std::string name_;
    bool loaded_ = false;
    bool persistent_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Engine
