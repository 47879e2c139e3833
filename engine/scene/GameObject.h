#pragma once
// A scene object: name, tag, active flag, a parent with ordered children, a Transform and
// components. Its scene owns it while it is a root, its parent while it is a child; it owns its
// children and components. Created with `GameObject::Create` (into the parent given, else into
// the scene that is taking new objects: the active scene, the scene being built, or the staging
// area of a template being instantiated). Any phase and any hook may create, move, (de)activate
// and destroy objects; activation changes run the Awake/OnEnable/OnDisable hooks of the affected
// behaviours at once, in hierarchy order, parents before children.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Scene;

class GameObject final : public Object {
public:
    // A new active object with a plain Transform, as the last child of `parent` (or a root of the
    // scene taking new objects when parent is null).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    static GameObject* Create(std::string name, Transform* parent);
    // The same with a transform of type TTransform (a RectTransform for UI objects).
    template <class TTransform>
    static GameObject* CreateWith(std::string name, GameObject* parent = nullptr);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // The layer (0 to 31) that cameras' culling masks select by; a child created under a parent
    // starts on its parent's layer, so a subtree built in code stays on one layer.
    int Layer() const { return layer_; }
    // Values outside 0..31 are refused with a warning.
    void SetLayer(int layer);
    // This object and every descendant.
    void SetLayerRecursively(int layer);

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* GetTransform() const { return transform_; }
    // The scene of this object's root: a loaded scene, the scene being built, the persistent
    // scene, or (for a template's cached instance) the hidden staging scene, which is never
    // loaded.
    Scene* GetScene() const;

    GameObject* GetParent() const { return parent_; }
    // Moves the object under `parent` (null: a root of its own scene) as the last child. With
    // `worldPositionStays` the world placement is kept, else the local one. Refused (with a
    // warning) into a destroyed object or into its own subtree.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // Position among the parent's children, or among the scene's roots for a root.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const GameObject* ancestor) const;
    // A descendant by relative path ("Group/ShipsButton"), inactive ones included.
    GameObject* FindChild(std::string_view path) const;

    // Attaches a new T. On an active object the behaviour's Awake and OnEnable run before this
    // returns; on an inactive one they wait until the object becomes active. A T derived from
    // Transform replaces the current transform and keeps its local placement. Refused (null) on a
    // destroyed object.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object and its descendants, depth first; inactive objects only when asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object and its ancestors; inactive objects only when asked for.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    int GetComponentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const;

    // By scene path from a root ("Canvas/AdaptivePanel/BottomMenu"), through every loaded scene in
    // load order and then the persistent scene. A path without "/" names any object with that
    // name. Without `includeInactive` only an object active in the hierarchy is found.
    static GameObject* Find(std::string_view path, bool includeInactive = false);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag,
                                                           bool includeInactive = false);
    static GameObject* FindWithTag(std::string_view tag, bool includeInactive = false);
    // Visits every object of the loaded and persistent scenes depth first until `visit` returns
    // false; inactive objects and their subtrees only with `includeInactive`.
    static void ForEachObject(const std::function<bool(GameObject*)>& visit, bool includeInactive);

    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

private:
    friend class Object;
    friend class Scene;
    friend class SceneManager;
    friend class Template;

    explicit GameObject(std::string name);
    static GameObject* Place(std::unique_ptr<GameObject> object, GameObject* parent);
    static GameObject* CreateWithTransform(std::string name, GameObject* parent,
                                           std::unique_ptr<Transform> transform);

    void Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    void PropagateActive();
    static void PropagateActive(std::span<GameObject* const> starts);
    void CollectActiveChanges(std::vector<std::pair<GameObject*, bool>>& changed);
    bool ComputeActiveInHierarchy() const;
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    std::unique_ptr<GameObject> TakeFromContainer();
    GameObject* Root();
    void DestroyTree();
    void DestroyComponent(Component* component);
    void CollectSubtree(std::vector<GameObject*>& out);
    bool Visit(const std::function<bool(GameObject*)>& visit, bool includeInactive);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    GameObject* parent_ = nullptr;
    // Set on roots only; children belong to their root's scene.
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name, GameObject* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>, "CreateWith takes a Transform type");
    return CreateWithTransform(std::move(name), parent, std::make_unique<TTransform>());
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    if (IsDestroyed()) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* existing = dynamic_cast<T*>(transform_)) {
            return existing;
        }
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        ReplaceTransform(std::move(owned));
        return raw;
    } else {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (component->IsDestroyed()) {
            continue;
        }
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : components_) {
        if (component->IsDestroyed()) {
            continue;
        }
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            result.push_back(typed);
        }
    }
    return result;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (const auto& component : components_) {
        if (component->IsDestroyed()) {
            continue;
        }
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            out.push_back(typed);
            if (firstOnly) {
                return;
            }
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        if (!includeInactive && !object->activeInHierarchy_) {
            continue;
        }
        if (auto* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* result = nullptr;
    ForEachObject(
        [&result](GameObject* object) {
            result = object->GetComponent<T>();
            return result == nullptr;
        },
        includeInactive);
    return result;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> result;
    ForEachObject(
        [&result](GameObject* object) {
            for (T* found : object->GetComponents<T>()) {
                result.push_back(found);
            }
            return true;
        },
        includeInactive);
    return result;
}

// Inline: behaviours call it every frame.
inline Transform* Component::GetTransform() const {
    return transform_;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ != nullptr ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_ != nullptr ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ != nullptr ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ != nullptr ? gameObject_->GetComponentsInChildren<T>(includeInactive)
                                  : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ != nullptr ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return GameObject::FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return GameObject::FindObjectsOfType<T>(includeInactive);
}

}  // namespace Engine
