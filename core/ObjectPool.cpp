/*
 * Reuses template copies by moving them between two records: a queue of parked copies per
 * template, and a map from each copy in use to its template. Spawn takes from the queue or
 * instantiates, then writes the map; Recycle reads the map, removes the entry and parks the copy
 * again. The static methods work on the object that instance() finds or creates. Both records hold
 * references that read null once the object is destroyed, so counting, listing and spawning skip
 * or drop dead entries.
 */
#include "core/ObjectPool.h"

#include <utility>

#include "base/Log.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace Ornavel::Core {

using Engine::GameObject;
using Engine::Ref;

namespace {

// Writes local values, so callers must have set the copy's parent first.
void Place(GameObject* copy, Engine::Vector3 localPosition, Engine::Vector3 localScale, float localRotation) {
    Engine::Transform* transform = copy->GetTransform();
    transform->SetLocalPosition(localPosition);
    transform->SetLocalScale(localScale);
    transform->SetLocalRotation(localRotation);
}

GameObject* ObjectOfTransform(Engine::Transform* parent) {
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

}  // namespace

// Tries the cheap cached reference first, then a search, and creates an object last. Callers such
// as CountPooled can therefore bring a pool object into being just by asking.
ObjectPool* ObjectPool::instance() {
    if (ObjectPool* pool = _instance.Get()) {
        return pool;
    }
    if (ObjectPool* found = Engine::FindObjectOfType<ObjectPool>()) {
        _instance = found;
        return found;
    }
    GameObject* object = GameObject::Create("ObjectPool");
    ObjectPool* created = object->AddComponent<ObjectPool>();
    _instance = created;
    return created;
}

void ObjectPool::Awake() {
    // Must come before CreateStartupPools, which goes through instance() and has to find this
    // object there rather than search for or create another.
    _instance = this;
    if (startupPoolMode_ == StartupPoolMode::AtCreation) {
        CreateStartupPools();
    }
}

// The mode is read again here, so a change made after Awake still counts. CallManually matches
// neither hook.
void ObjectPool::Start() {
    if (startupPoolMode_ == StartupPoolMode::AtStart) {
        CreateStartupPools();
    }
}

void ObjectPool::CreateStartupPools() {
    ObjectPool* pool = instance();
    if (pool->startupPoolsCreated_) {
        return;
    }
    // Set before any pool is made, so a nested call during creation returns at once. The flag
    // belongs to the pool object, so a replacement object starts with it false.
    pool->startupPoolsCreated_ = true;
    // A copy of the list: creating a pool may run code that changes the configuration.
    const std::vector<StartupPool> pools = pool->startupPools_;
    for (const StartupPool& startup : pools) {
        CreatePool(startup.templateObject.Get(), startup.size);
    }
}

// Accepts only a parentless object that belongs to a template, and only if loading that template's
// path yields the very same template. Callers rule out null first, as the object is dereferenced
// here. The returned pointer shares ownership, which keeps the template alive while a Pool holds
// it.
std::shared_ptr<const Engine::Template> ObjectPool::SourceOf(const GameObject* templateObject) {
    const Engine::Template* source = Engine::Template::Of(templateObject);
    if (source == nullptr || templateObject->GetParent() != nullptr) {
        Base::Log::Warning("ObjectPool", "The object " + templateObject->Name() + " is not a template");
        return nullptr;
    }
    std::shared_ptr<const Engine::Template> registered =
        Engine::Resources::Load<Engine::Template>(source->Path());
    return registered.get() == source ? registered : nullptr;
}

// Created on first need, and again if the earlier one was destroyed. It is switched off before it
// is handed out, so nothing is built under it while it is active.
GameObject* ObjectPool::Staging() {
    if (GameObject* staging = staging_.Get()) {
        return staging;
    }
    GameObject* staging = GameObject::Create("Staging", GetGameObject());
    staging->SetActive(false);
    staging_ = staging;
    return staging;
}

// Copies join at the back and Spawn takes from the front, so the one parked longest is reused
// first. The pool reference is used only before the calls on the copy, which may run other code.
void ObjectPool::Park(GameObject* copy, Pool& pool) {
    pool.objects.emplace_back(copy);
    copy->SetParent(GetGameObject(), true);
    copy->SetActive(false);
}

void ObjectPool::CreatePool(GameObject* templateObject, int initialPoolSize) {
    if (templateObject == nullptr) {
        return;
    }
    ObjectPool* pool = instance();
    const Ref<GameObject> key(templateObject);
    if (pool->pooledObjects_.Contains(key)) {
        return;
    }
    std::shared_ptr<const Engine::Template> source = SourceOf(templateObject);
    if (!source) {
        return;
    }
    // Registered before the loop, so a size of 0 still leaves an empty pool, and if the third of
    // five copies fails the first two stay parked.
    pool->pooledObjects_.Add(key, Pool{source, {}});
    for (int i = 0; i < initialPoolSize; ++i) {
        // Built under the inactive staging object and parked inactive: no hook of the copy runs.
        GameObject* copy = source->Instantiate(pool->Staging());
        if (copy == nullptr) {
            break;
        }
        // Park moves the copy under the pool object before deactivating it. Without this line the
        // copy would leave the inactive staging object still switched on and could wake.
        copy->SetActive(false);
        // Looked up after each Instantiate instead of being held across it. If the entry is gone,
        // the copy has no queue to join and is destroyed.
        Pool* entry = pool->pooledObjects_.Get(key);
        if (entry == nullptr) {
            Engine::Destroy(copy);
            break;
        }
        pool->Park(copy, *entry);
    }
}

GameObject* ObjectPool::Spawn(GameObject* templateObject, Engine::Transform* parent,
                              Engine::Vector3 localPosition, Engine::Vector3 localScale,
                              float localRotation) {
    if (templateObject == nullptr) {
        return nullptr;
    }
    ObjectPool* pool = instance();
    const Ref<GameObject> key(templateObject);
    GameObject* parentObject = ObjectOfTransform(parent);
    GameObject* copy = nullptr;
    if (Pool* entry = pool->pooledObjects_.Get(key)) {
        // Discards references to copies destroyed while parked. For a queue of dead, dead, C it
        // pops three entries and uses C; if all are dead, a new copy is made below.
        while (copy == nullptr && !entry->objects.empty()) {
            copy = entry->objects.front().Get();
            entry->objects.pop_front();
        }
        if (copy != nullptr) {
            // Parent, placement, then activation: the copy is already in its final place when it
            // becomes active.
            copy->SetParent(parentObject, true);
            Place(copy, localPosition, localScale, localRotation);
            copy->SetActive(true);
        } else {
            copy = entry->source->Instantiate(parentObject);
            if (copy == nullptr) {
                return nullptr;
            }
            Place(copy, localPosition, localScale, localRotation);
        }
    } else {
        std::shared_ptr<const Engine::Template> source = SourceOf(templateObject);
        if (!source) {
            return nullptr;
        }
        copy = source->Instantiate(parentObject);
        if (copy == nullptr) {
            return nullptr;
        }
        Place(copy, localPosition, localScale, localRotation);
        // The pool is registered only once a copy exists, so this copy can later be parked and the
        // next Spawn skips SourceOf.
        pool->pooledObjects_.Add(key, Pool{std::move(source), {}});
    }
    // The copy's own hooks may have destroyed it, or the pool with it.
    if (copy->IsDestroyed()) {
        return nullptr;
    }
    // If the pool object died, the copy is still returned but not recorded, so a later Recycle
    // without a template destroys it.
    if (!pool->IsDestroyed()) {
        pool->spawnedObjects_.Set(Ref<GameObject>(copy), key);
    }
    return copy;
}

void ObjectPool::Recycle(GameObject* copy) {
    if (copy == nullptr) {
        return;
    }
    ObjectPool* pool = instance();
    if (const Ref<GameObject>* templateObject = pool->spawnedObjects_.Get(Ref<GameObject>(copy))) {
        // Copied out of the map because RecycleTo takes the key by reference and first removes the
        // entry that holds it.
        const Ref<GameObject> key = *templateObject;
        RecycleTo(pool, copy, key);
        return;
    }
    // A copy that is already parked has no record either, so recycling it a second time through
    // this overload destroys it.
    Engine::Destroy(copy);
}

void ObjectPool::Recycle(GameObject* copy, GameObject* templateObject) {
    if (copy == nullptr) {
        return;
    }
    RecycleTo(instance(), copy, Ref<GameObject>(templateObject));
}

void ObjectPool::RecycleTo(ObjectPool* pool, GameObject* copy, const Ref<GameObject>& key) {
    // Removed before the destroyed check, so a dead copy leaves the record too.
    pool->spawnedObjects_.Remove(Ref<GameObject>(copy));
    if (copy->IsDestroyed()) {
        return;
    }
    Pool* entry = pool->pooledObjects_.Get(key);
    if (entry == nullptr) {
        Base::Log::Warning("ObjectPool",
                           "Recycle: " + copy->Name() + " has no pool of that template; destroyed");
        Engine::Destroy(copy);
        return;
    }
    pool->Park(copy, *entry);
}

void ObjectPool::ForgetDestroyedCopies() {
    // Dead keys are collected first and removed afterwards, so the map is not changed while it is
    // being walked.
    std::vector<Ref<GameObject>> gone;
    for (const auto& [copy, templateObject] : spawnedObjects_) {
        if (copy.Get() == nullptr) {
            gone.push_back(copy);
        }
    }
    for (const Ref<GameObject>& copy : gone) {
        spawnedObjects_.Remove(copy);
    }
}

void ObjectPool::RecycleAll(GameObject* templateObject) {
    std::vector<GameObject*> copies;
    // Works on a separate list because each Recycle removes an entry from spawnedObjects_.
    GetSpawned(templateObject, copies);
    for (GameObject* copy : copies) {
        Recycle(copy);
    }
}

void ObjectPool::RecycleAll() {
    ObjectPool* pool = instance();
    pool->ForgetDestroyedCopies();
    std::vector<GameObject*> copies;
    for (const auto& [copy, templateObject] : pool->spawnedObjects_) {
        copies.push_back(copy.Get());
    }
    for (GameObject* copy : copies) {
        Recycle(copy);
    }
}

bool ObjectPool::IsSpawned(const GameObject* object) {
    if (object == nullptr || object->IsDestroyed()) {
        return false;
    }
    return instance()->spawnedObjects_.Contains(Ref<GameObject>(const_cast<GameObject*>(object)));
}

// The queue's size can be too high, since dead references stay until Spawn pops them: five entries
// with two destroyed count as 3.
int ObjectPool::CountLive(const Pool& pool) {
    int count = 0;
    for (const Ref<GameObject>& copy : pool.objects) {
        if (copy.Get() != nullptr) {
            ++count;
        }
    }
    return count;
}

int ObjectPool::CountPooled(GameObject* templateObject) {
    const Pool* entry = instance()->pooledObjects_.Get(Ref<GameObject>(templateObject));
    return entry != nullptr ? CountLive(*entry) : 0;
}

int ObjectPool::CountSpawned(GameObject* templateObject) {
    std::vector<GameObject*> copies;
    return static_cast<int>(GetSpawned(templateObject, copies).size());
}

int ObjectPool::CountAllPooled() {
    int count = 0;
    for (const auto& [templateObject, entry] : instance()->pooledObjects_) {
        count += CountLive(entry);
    }
    return count;
}

std::vector<GameObject*>& ObjectPool::GetPooled(GameObject* templateObject, std::vector<GameObject*>& list,
                                                bool appendList) {
    if (!appendList) {
        list.clear();
    }
    if (const Pool* entry = instance()->pooledObjects_.Get(Ref<GameObject>(templateObject))) {
        for (const Ref<GameObject>& copy : entry->objects) {
            if (GameObject* live = copy.Get()) {
                list.push_back(live);
            }
        }
    }
    return list;
}

std::vector<GameObject*>& ObjectPool::GetSpawned(GameObject* templateObject, std::vector<GameObject*>& list,
                                                 bool appendList) {
    if (!appendList) {
        list.clear();
    }
    ObjectPool* pool = instance();
    // Dropping dead copies first means each pointer added below is live.
    pool->ForgetDestroyedCopies();
    const Ref<GameObject> key(templateObject);
    for (const auto& [copy, source] : pool->spawnedObjects_) {
        if (source == key) {
            list.push_back(copy.Get());
        }
    }
    return list;
}

void ObjectPool::DestroyPooled(GameObject* templateObject) {
    Pool* entry = instance()->pooledObjects_.Get(Ref<GameObject>(templateObject));
    if (entry == nullptr) {
        return;
    }
    std::deque<Ref<GameObject>> parked;
    // The queue is emptied before the first Destroy, so code run by a destruction can spawn or
    // park without disturbing this loop or receiving a doomed copy.
    parked.swap(entry->objects);
    for (const Ref<GameObject>& copy : parked) {
        Engine::Destroy(copy);
    }
}

// The order matters: recycling first moves copies in use into the queue, so with two in use and
// three parked, all five are destroyed.
void ObjectPool::DestroyAll(GameObject* templateObject) {
    RecycleAll(templateObject);
    DestroyPooled(templateObject);
}

}  // namespace Ornavel::Core
