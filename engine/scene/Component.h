#pragma once
// The base of everything attached to a `GameObject`. Its object owns it from `AddComponent`
// until `Destroy`; the component never outlives the object. Plain components have no hooks; the
// frame calls `Behaviour`s. A component's own constructor runs before it is attached, so it must
// not reach its object; `Awake` is the place for that.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    const std::string& Name() const;
    bool CompareTag(std::string_view tag) const;

    // Shortcuts to the same calls on the component's object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;

private:
    friend class GameObject;

    // Called once right after the component joined its object.
    virtual void OnAttached() {}
    // Called whenever the object's active-in-hierarchy state may have changed.
    virtual void OnHierarchyActiveChanged() {}
    // The two stages of destruction: first every disable hook of the tree, then every destroy
    // hook, so destroy hooks never see a sibling that is still enabled.
    virtual void RunDisableForDestroy() {}
    virtual void RunDestroyHook() {}

    GameObject* gameObject_ = nullptr;
    // The object's transform, kept here so the hooks that move their object (most Updates) do
    // not read the object first; the object sets it on attach and when its transform is replaced.
    Transform* transform_ = nullptr;
};

}  // namespace Engine

// The template shortcuts above need the complete GameObject, which itself needs Component.
#include "engine/scene/GameObject.h"
