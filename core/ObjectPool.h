#pragma once
// Pools of reusable copies of templates (board chips, collection effects, flying texts, shots):
// for every template a list of inactive copies parked under the pool's own object, and for every
// copy in use the template it came from. Everything is static; callers never hold the pool.
//
// A template is the root of a registered template's cached instance (`Template::GetRoot()`, or
// a component on it for the generic forms) and is identified by that object. A copy is parked
// (in its template's list, inactive, a child of the pool object) or in use (recorded, under the
// caller's parent). A new copy is as active as its template; a parked copy is activated when
// spawned. Copies made to pre-fill a pool never wake while parked.
//
// The pool object lives in the scene that was active when it was created and dies with it; the
// next use then creates a new, empty pool. Main thread only; any phase.
#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Template;
class Transform;
}  // namespace Engine

namespace Ornavel::Core {

class ObjectPool : public Engine::Behaviour {
public:
    enum class StartupPoolMode { AtCreation = 0, AtStart = 1, CallManually = 2 };

    struct StartupPool {
        int size = 0;
        // The template (a C++ keyword would be its natural name).
        Engine::Ref<Engine::GameObject> templateObject;
    };

    // The pool in use: the registered one, else a live one found in the loaded scenes, else a new
    // object "ObjectPool" in the scene taking new objects.
    static ObjectPool* instance();

    StartupPoolMode GetStartupPoolMode() const { return startupPoolMode_; }
    void SetStartupPoolMode(StartupPoolMode mode) { startupPoolMode_ = mode; }
    const std::vector<StartupPool>& StartupPools() const { return startupPools_; }
    void SetStartupPools(std::vector<StartupPool> pools) { startupPools_ = std::move(pools); }

    // Creates the configured startup pools once.
    static void CreateStartupPools();
    // Creates the template's pool pre-filled with `initialPoolSize` parked copies; nothing when
    // the template is absent, is not a template, or has a pool already (which is not grown).
    static void CreatePool(Engine::GameObject* templateObject, int initialPoolSize);

    // A parked copy, or a new one, under `parent` (null: a root) with that local placement.
    // Null when the template is absent or is not a template.
    static Engine::GameObject* Spawn(Engine::GameObject* templateObject, Engine::Transform* parent,
                                     Engine::Vector3 localPosition, Engine::Vector3 localScale,
                                     float localRotation);
    static Engine::GameObject* Spawn(Engine::GameObject* templateObject, Engine::Transform* parent,
                                     Engine::Vector3 localPosition, Engine::Vector3 localScale) {
        return Spawn(templateObject, parent, localPosition, localScale, 0.0f);
    }
    static Engine::GameObject* Spawn(Engine::GameObject* templateObject, Engine::Transform* parent,
                                     Engine::Vector3 localPosition) {
        return Spawn(templateObject, parent, localPosition, Engine::Vector3::One(), 0.0f);
    }
    static Engine::GameObject* Spawn(Engine::GameObject* templateObject, Engine::Transform* parent) {
        return Spawn(templateObject, parent, Engine::Vector3(), Engine::Vector3::One(), 0.0f);
    }
    static Engine::GameObject* Spawn(Engine::GameObject* templateObject) {
        return Spawn(templateObject, nullptr, Engine::Vector3(), Engine::Vector3::One(), 0.0f);
    }

    // Parks a copy in use; any other object is destroyed.
    static void Recycle(Engine::GameObject* copy);
    // Parks a copy in the given template's pool; without such a pool the copy is destroyed, with
    // a warning.
    static void Recycle(Engine::GameObject* copy, Engine::GameObject* templateObject);
    static void RecycleAll(Engine::GameObject* templateObject);
    static void RecycleAll();

    static bool IsSpawned(const Engine::GameObject* object);
    // Parked copies destroyed by others no longer count.
    static int CountPooled(Engine::GameObject* templateObject);
    static int CountSpawned(Engine::GameObject* templateObject);
    static int CountAllPooled();
    // Fills the list (cleared first unless `appendList`) with the parked or the in-use copies of
    // a template and returns it.
    static std::vector<Engine::GameObject*>& GetPooled(Engine::GameObject* templateObject,
                                                       std::vector<Engine::GameObject*>& list,
                                                       bool appendList = false);
    static std::vector<Engine::GameObject*>& GetSpawned(Engine::GameObject* templateObject,
                                                        std::vector<Engine::GameObject*>& list,
                                                        bool appendList = false);
    // Destroys the parked copies; the pool stays registered.
    static void DestroyPooled(Engine::GameObject* templateObject);
    // Recycles every copy in use, then destroys the parked ones.
    static void DestroyAll(Engine::GameObject* templateObject);

    // The generic forms work on the component's object and hand back the copy's T.
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static void CreatePool(T* templateComponent, int initialPoolSize) {
        CreatePool(ObjectOf(templateComponent), initialPoolSize);
    }
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static T* Spawn(T* templateComponent, Engine::Transform* parent, Engine::Vector3 localPosition,
                    Engine::Vector3 localScale, float localRotation) {
        Engine::GameObject* copy =
            Spawn(ObjectOf(templateComponent), parent, localPosition, localScale, localRotation);
        return copy != nullptr ? copy->GetComponent<T>() : nullptr;
    }
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static T* Spawn(T* templateComponent, Engine::Transform* parent, Engine::Vector3 localPosition,
                    Engine::Vector3 localScale) {
        return Spawn(templateComponent, parent, localPosition, localScale, 0.0f);
    }
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static T* Spawn(T* templateComponent, Engine::Transform* parent, Engine::Vector3 localPosition) {
        return Spawn(templateComponent, parent, localPosition, Engine::Vector3::One(), 0.0f);
    }
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static T* Spawn(T* templateComponent, Engine::Transform* parent = nullptr) {
        return Spawn(templateComponent, parent, Engine::Vector3(), Engine::Vector3::One(), 0.0f);
    }
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static void Recycle(T* copy) { Recycle(ObjectOf(copy)); }
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static void Recycle(T* copy, T* templateComponent) {
        Recycle(ObjectOf(copy), ObjectOf(templateComponent));
    }
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static void RecycleAll(T* templateComponent) { RecycleAll(ObjectOf(templateComponent)); }
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static bool IsSpawned(const T* object) { return object != nullptr && IsSpawned(object->GetGameObject()); }
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static int CountPooled(T* templateComponent) { return CountPooled(ObjectOf(templateComponent)); }
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static int CountSpawned(T* templateComponent) { return CountSpawned(ObjectOf(templateComponent)); }
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static std::vector<T*>& GetPooled(T* templateComponent, std::vector<T*>& list, bool appendList = false) {
        std::vector<Engine::GameObject*> objects;
        return Components(GetPooled(ObjectOf(templateComponent), objects), list, appendList);
    }
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static std::vector<T*>& GetSpawned(T* templateComponent, std::vector<T*>& list, bool appendList = false) {
        std::vector<Engine::GameObject*> objects;
        return Components(GetSpawned(ObjectOf(templateComponent), objects), list, appendList);
    }
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static void DestroyPooled(T* templateComponent) { DestroyPooled(ObjectOf(templateComponent)); }
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static void DestroyAll(T* templateComponent) { DestroyAll(ObjectOf(templateComponent)); }

protected:
    void Awake() override;
    void Start() override;

private:
    struct Pool {
        std::shared_ptr<const Engine::Template> source;
        std::deque<Engine::Ref<Engine::GameObject>> objects;
    };

    static Engine::GameObject* ObjectOf(const Engine::Component* component) {
        return component != nullptr ? component->GetGameObject() : nullptr;
    }
    template <class T>
    static std::vector<T*>& Components(const std::vector<Engine::GameObject*>& objects, std::vector<T*>& list,
                                       bool appendList) {
        if (!appendList) {
            list.clear();
        }
        for (Engine::GameObject* object : objects) {
            if (T* component = object->GetComponent<T>()) {
                list.push_back(component);
            }
        }
        return list;
    }

    // The registered template whose cached instance has this root, or null (with a warning).
    static std::shared_ptr<const Engine::Template> SourceOf(const Engine::GameObject* templateObject);
    // Copies in use whose objects were destroyed by others are dropped from the record.
    void ForgetDestroyedCopies();
    static int CountLive(const Pool& pool);
    // An inactive child under which pre-filled copies are built, so they never wake.
    Engine::GameObject* Staging();
    void Park(Engine::GameObject* copy, Pool& pool);
    static void RecycleTo(ObjectPool* pool, Engine::GameObject* copy,
                          const Engine::Ref<Engine::GameObject>& key);

    static inline Engine::Ref<ObjectPool> _instance;

    Base::OrderedMap<Engine::Ref<Engine::GameObject>, Pool> pooledObjects_;
    Base::OrderedMap<Engine::Ref<Engine::GameObject>, Engine::Ref<Engine::GameObject>> spawnedObjects_;
    StartupPoolMode startupPoolMode_ = StartupPoolMode::AtCreation;
    std::vector<StartupPool> startupPools_;
    bool startupPoolsCreated_ = false;
    Engine::Ref<Engine::GameObject> staging_;
};

}  // namespace Ornavel::Core
