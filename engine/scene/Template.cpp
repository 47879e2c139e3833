/*
 * Turns registered factories into object trees. Build runs a factory with the staging scene on the
 * creation stack, and Place moves the finished root to its parent or scene, where it can wake.
 * GetRoot stops after Build and keeps the sleeping tree for reading; InstantiateCounterpart uses
 * Of to trace a component of that tree to its template, then finds the same position in a fresh
 * copy.
 */
#include "engine/scene/Template.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/Log.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

namespace {

std::map<std::string, std::shared_ptr<const Template>>& Registry() {
    static std::map<std::string, std::shared_ptr<const Template>> registry;
    return registry;
}

std::string LastSegment(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// `name_` is computed from the member `path_`, since the parameter has been moved from; this
// relies on `path_` being declared first.
Template::Template(std::string path, Factory factory)
    : path_(std::move(path)), name_(LastSegment(path_)), factory_(std::move(factory)) {}

GameObject* Template::Build() const {
    SceneManager::PushCreationScene(SceneManager::StagingScene());
    GameObject* root = nullptr;
    try {
        if (factory_) {
            root = factory_();
        }
    } catch (...) {
        SceneManager::PopCreationScene();
        throw;
    }
    SceneManager::PopCreationScene();
    if (root == nullptr || root->IsDestroyed()) {
        Base::Log::Warning("Template", "Instantiate: the template " + path_ + " built nothing");
        return nullptr;
    }
    return root;
}

GameObject* Template::Place(GameObject* built, GameObject* parent) {
    if (built == nullptr) {
        return nullptr;
    }
    if (parent != nullptr && parent->IsDestroyed()) {
        Base::Log::Warning("Template", "Instantiate: refused, the parent is destroyed");
        // Without this the refused copy would stay behind in the staging scene.
        Object::Destroy(built);
        return nullptr;
    }
    if (parent != nullptr) {
        built->SetParent(parent, false);
    } else {
        if (built->GetParent() != nullptr) {
            built->SetParent(nullptr, false);
        }
        // Inside another template's factory this is the staging scene again, so a nested copy
        // sleeps until the outer tree is placed.
        SceneManager::MoveRoot(built, SceneManager::CreationScene());
    }
    return built;
}

GameObject* Template::Instantiate(GameObject* parent) const {
    return Place(Build(), parent);
}

GameObject* Template::Instantiate(Transform* parent) const {
    return Instantiate(parent != nullptr ? parent->GetGameObject() : nullptr);
}

GameObject* Template::GetRoot() const {
    // The handle is weak: once the cached tree has been destroyed, for example by
    // `SceneManager::Reset`, the next call builds a new one.
    if (GameObject* root = cached_.Get()) {
        return root;
    }
    GameObject* built = Build();
    cached_ = Ref<GameObject>(built);
    return built;
}

const Template* Template::Of(const GameObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    while (object->GetParent() != nullptr) {
        object = object->GetParent();
    }
    for (const auto& [path, source] : Registry()) {
        // `object` is not null here, so a template without a cached instance cannot match.
        if (source->cached_.Get() == object) {
            return source.get();
        }
    }
    return nullptr;
}

Component* Template::InstantiateCounterpart(const Component* component, GameObject* parent) {
    const GameObject* object = component != nullptr ? component->GetGameObject() : nullptr;
    const Template* source = Of(object);
    if (source == nullptr) {
        Base::Log::Warning("Template", "Instantiate: only a component of a template can be copied");
        return nullptr;
    }
    // Sibling indices are gathered from the object upwards, then reversed. An object at index 2
    // under a child at index 0 gives 2, 0, walked down from the new root as 0, 2.
    std::vector<int> childPath;
    for (const GameObject* o = object; o->GetParent() != nullptr; o = o->GetParent()) {
        childPath.push_back(o->GetSiblingIndex());
    }
    std::reverse(childPath.begin(), childPath.end());
    int componentIndex = -1;
    for (int i = 0; i < object->GetComponentCount(); ++i) {
        if (object->GetComponentAt(i) == component) {
            componentIndex = i;
        }
    }
    GameObject* built = source->Build();
    if (built == nullptr) {
        return nullptr;
    }
    // The counterpart is found before the copy wakes: an Awake may reshape its tree.
    GameObject* target = built;
    for (int index : childPath) {
        target = target != nullptr ? target->GetChild(index) : nullptr;
    }
    // A weak handle, so the caller gets null if waking the copy destroys this component.
    const Ref<Component> counterpart(target != nullptr ? target->GetComponentAt(componentIndex) : nullptr);
    if (Place(built, parent) == nullptr) {
        return nullptr;
    }
    return counterpart.Get();
}

void Template::Register(std::string path, Factory factory) {
    auto& registry = Registry();
    if (registry.contains(path)) {
        Base::Log::Warning("Template", "Register: " + path + " was already registered and is replaced");
    }
    auto source = std::make_shared<const Template>(path, std::move(factory));
    // Replacing an entry leaves the old template alive for whoever still holds it from Find or
    // Under.
    registry[std::move(path)] = std::move(source);
}

std::shared_ptr<const Template> Template::Find(const std::string& path) {
    const auto& registry = Registry();
    const auto it = registry.find(path);
    return it != registry.end() ? it->second : nullptr;
}

std::vector<std::shared_ptr<const Template>> Template::Under(const std::string& folder) {
    std::vector<std::shared_ptr<const Template>> found;
    // The added slash stops "Chips" from matching "ChipsLarge/Chip"; an empty folder lists the
    // whole registry.
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    for (const auto& [path, source] : Registry()) {
        if (path.starts_with(prefix)) {
            found.push_back(source);
        }
    }
    return found;
}

// Cached trees are not destroyed here, as templates hold them weakly and the staging scene owns
// them.
void Template::Clear() {
    Registry().clear();
}

}  // namespace Engine
