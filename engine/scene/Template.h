#pragma once
// A template: a recipe for an object tree, registered under a resource path ("Windows/ErrorWindow",
// "Chips/Chip_3") by the area that owns it, in its one registration function. Not a live object.
//
// The factory creates its root with `GameObject::Create(name)` (no parent), adds children and
// components and wires their references, and returns the root. `Instantiate` runs it with the
// new objects held in a hidden staging scene, so no Awake runs while the tree is half built; the
// finished root then moves under the requested parent keeping its local placement, and the
// whole tree wakes in hierarchy order. Reading the template's own components (`GetRoot`,
// `GetComponent`) reads one cached instance, built on first use and kept inactive: its
// behaviours never wake. Factories may instantiate other templates. Any phase may instantiate.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Template {
public:
    using Factory = std::function<GameObject*()>;

    Template(std::string path, Factory factory);

    const std::string& Path() const { return path_; }
    // The last segment of the path ("ErrorWindow").
    const std::string& Name() const { return name_; }

    // A fresh copy under `parent` (null: a root of the scene taking new objects). Null when the
    // factory built nothing or the parent is destroyed.
    GameObject* Instantiate(GameObject* parent = nullptr) const;
    GameObject* Instantiate(Transform* parent) const;
    // The same, returning the copy's root component of type T (null if it has none).
    template <class T>
    T* Instantiate(GameObject* parent = nullptr) const {
        GameObject* copy = Instantiate(parent);
        return copy != nullptr ? copy->GetComponent<T>() : nullptr;
    }

    // The cached, inactive instance.
    GameObject* GetRoot() const;
    template <class T>
    T* GetComponent() const {
        GameObject* root = GetRoot();
        return root != nullptr ? root->GetComponent<T>() : nullptr;
    }

    // The registered template whose cached instance holds `object`, or null.
    static const Template* Of(const GameObject* object);

    // A fresh copy of the template that `component` belongs to (a component of a cached
    // instance, as `GetComponent` returned it), returning the copy's counterpart of it.
    static Component* InstantiateCounterpart(const Component* component, GameObject* parent);

private:
    friend class Resources;

    GameObject* Build() const;
    static GameObject* Place(GameObject* built, GameObject* parent);

    static void Register(std::string path, Factory factory);
    static std::shared_ptr<const Template> Find(const std::string& path);
    static std::vector<std::shared_ptr<const Template>> Under(const std::string& folder);
    static void Clear();

    std::string path_;
    std::string name_;
    Factory factory_;
    mutable Ref<GameObject> cached_;
};

inline GameObject* Instantiate(const Template& source, GameObject* parent = nullptr) {
    return source.Instantiate(parent);
}
inline GameObject* Instantiate(const Template& source, Transform* parent) {
    return source.Instantiate(parent);
}

// `Instantiate(templateComponent, parent)`: a fresh copy of the template that a component read
// through `Template::GetComponent` belongs to; returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* templateComponent,
                                                        GameObject* parent = nullptr) {
    return dynamic_cast<T*>(Template::InstantiateCounterpart(templateComponent, parent));
}
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* templateComponent, Transform* parent) {
    return Instantiate(templateComponent, parent != nullptr ? parent->GetGameObject() : nullptr);
}

}  // namespace Engine
