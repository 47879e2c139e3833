#pragma once
// The base of everything the engine owns and hands out by `Ref`: game objects, components and
// scenes. Scenes own their root objects, objects own their children and components; nobody else
// owns an engine object. `Destroy` may be called from any phase of the frame and from any hook:
// it runs the destroy hooks and empties every handle at once, while the memory stays valid until
// the free phase at the end of the frame, so code that is running keeps working on raw pointers
// it already holds.
#include <cstddef>

#include "engine/scene/ObjectRegistry.h"

namespace Engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId GetId() const { return id_; }
    // True from the moment `Destroy` began on it (its hooks may still be running); handles to it
    // read empty once the hooks are done.
    bool IsDestroyed() const { return destroyed_; }

    // Destroys a game object with its children, or a single component. Null and already
    // destroyed objects are ignored; a scene is unloaded through `SceneManager` instead.
    static void Destroy(Object* object);

    // Objects live in the engine's object memory (engine/scene/ObjectMemory.h), where those
    // made together lie together.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

protected:
    Object();

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;

    void MarkDestroyed() { destroyed_ = true; }
    void ReleaseId() { ObjectRegistry::Invalidate(id_); }

    ObjectId id_;
    bool destroyed_ = false;
};

inline void Destroy(Object* object) {
    Object::Destroy(object);
}

}  // namespace Engine
