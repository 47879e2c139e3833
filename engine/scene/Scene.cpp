/*
 * Builds scenes and gives bounds-checked or copied access to roots the scene goes on owning.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace Engine {

Scene::Scene(int buildIndex, std::string name, bool persistent)
    : buildIndex_(buildIndex), name_(std::move(name)), persistent_(persistent) {}

// Defined here because destroying `roots_` needs the complete GameObject type, which the header
// just forward-declares.
Scene::~Scene() = default;

GameObject* Scene::GetRoot(int index) const {
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        return nullptr;
    }
    return roots_[static_cast<std::size_t>(index)].get();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) {
        roots.push_back(root.get());
    }
    return roots;
}

}  // namespace Engine
