/*
 * Ties each object's registry id to its construction and destruction, takes its memory from the
 * shared pool when that is enabled, and sends Destroy to the game object that must carry it out.
 */
#include "engine/scene/Object.h"

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectMemory.h"
#include "engine/scene/Scene.h"

namespace Engine {

Object::Object() : id_(ObjectRegistry::Register(this)) {}

void* Object::operator new(std::size_t size) {
    if constexpr (ObjectMemory::Enabled()) {
        return ObjectMemory::Objects().Allocate(size);
    } else {
        return ::operator new(size);
    }
}

// The virtual destructor makes size that of the most derived type, as operator new received it;
// the pool picks the free list from it.
void Object::operator delete(void* block, std::size_t size) noexcept {
    if constexpr (ObjectMemory::Enabled()) {
        ObjectMemory::Objects().Free(block, size);
    } else {
        ::operator delete(block);
    }
}

Object::~Object() {
    // Can follow ReleaseId on the same id, so Invalidate has to accept a repeat.
    ObjectRegistry::Invalidate(id_);
}

void Object::Destroy(Object* object) {
    // The flag check also stops a hook from destroying its own object twice.
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        gameObject->DestroyTree();
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (GameObject* owner = component->GetGameObject()) {
            owner->DestroyComponent(component);
        } else {
            // A component that never joined an object has no hooks to run and no owner to free it.
            component->MarkDestroyed();
            component->ReleaseId();
        }
    } else if (dynamic_cast<Scene*>(object) != nullptr) {
        Base::Log::Warning("Object", "Destroy: a scene is unloaded with SceneManager::UnloadSceneAsync");
    }
}

}  // namespace Engine
