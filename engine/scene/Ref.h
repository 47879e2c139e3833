#pragma once
// `Ref<T>`: the weak handle to an engine object that code keeps beyond the current call. It reads
// empty (`Get()` is null, `operator bool` false) as soon as its object or component has been
// destroyed, and never points into freed memory. Owned by whoever holds it; valid in every phase.
// A raw pointer obtained from `Get()` is good for the current call only.
#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/scene/ObjectRegistry.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object != nullptr) {
            id_ = static_cast<const Object*>(object)->GetId();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : object_(other.Get()), id_(other.Id()) {}

    T* Get() const { return object_ != nullptr && ObjectRegistry::IsAlive(id_) ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return id_; }
    void Reset() {
        object_ = nullptr;
        id_ = ObjectId{};
    }

    // A handle to the same object as a more derived type, empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    // Two handles are equal when they were made from the same object (alive or not), so equality
    // agrees with the hash and a handle stays a stable map key after its object is gone. To ask
    // whether a handle is empty, compare it with nullptr.
    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* object_ = nullptr;
    ObjectId id_;
};

template <class T>
void Destroy(const Ref<T>& ref) {
    Object::Destroy(ref.Get());
}

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const noexcept {
        const Engine::ObjectId id = ref.Id();
        return std::hash<unsigned long long>{}((static_cast<unsigned long long>(id.generation) << 32) |
                                               id.index);
    }
};
