#pragma once
// `SingletonComponent<T>`: the registered live instance of a manager component. The first T to
// wake (its Awake) registers itself; a later one stays alive and unregistered. `Instance()`
// returns the registered T, or creates a scene object named after T in the scene taking new
// objects (the active scene) and adds a T to it. A destroyed component counts as absent.
//
// A T that overrides Awake or OnDestroy calls this base's hook first. Managers that must survive
// scene unloads mark their own object in Awake (`DontDestroyOnLoad`); the others die with the
// scene they were created in and are created afresh on their next use.
#include "core/ShortTypeName.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Ornavel::Core {

template <class T>
class SingletonComponent : public Engine::Behaviour {
public:
    static T* Instance() {
        if (T* live = Live()) {
            return live;
        }
        Engine::GameObject* object = Engine::GameObject::Create(ShortTypeNameOf<T>());
        T* created = object->AddComponent<T>();
        // Awake has registered it already unless the object is not active yet.
        if (Live() == nullptr) {
            instance_ = created;
        }
        return Live();
    }

    // The registered live instance, or null; never creates one (for code that runs while scenes
    // are torn down, where creating a manager would be wrong).
    static T* Existing() { return Live(); }

protected:
    SingletonComponent() = default;

    void Awake() override {
        if (Live() == nullptr) {
            instance_ = static_cast<T*>(this);
        }
    }

    // Only the registered component drops the registration: destroying an unregistered duplicate
    // must not leave the registered manager alive beside a freshly created second one.
    void OnDestroy() override {
        if (instance_.Id() == GetId()) {
            instance_.Reset();
        }
    }

private:
    static T* Live() {
        T* live = instance_.Get();
        // A component whose destruction has begun is already gone for its callers.
        return live != nullptr && !live->IsDestroyed() ? live : nullptr;
    }

    static inline Engine::Ref<T> instance_;
};

}  // namespace Ornavel::Core
