#pragma once
// The table of live engine objects behind every `Ref`: one slot per object, with a generation
// that moves on when the object is destroyed, so a stale handle reads empty even after its slot
// is reused. Owned by the engine for the whole process; main thread only. Slots are never
// removed, only recycled, which keeps old handles harmless across `Loop::Reset`.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Object;

struct ObjectId {
    std::uint32_t index = 0;
    // 0 never names a live object, so a default id is always empty.
    std::uint32_t generation = 0;

    constexpr bool operator==(const ObjectId&) const = default;
};

class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    // Ends the id's life: every handle holding it reads empty from now on. Safe on a dead id.
    static void Invalidate(ObjectId id);

    static bool IsAlive(ObjectId id) {
        return id.generation != 0 && id.index < slots_.size() && slots_[id.index].generation == id.generation;
    }
    static Object* Resolve(ObjectId id) { return IsAlive(id) ? slots_[id.index].object : nullptr; }
    static std::size_t LiveCount() { return slots_.size() - free_.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static inline std::vector<Slot> slots_;
    static inline std::vector<std::uint32_t> free_;
};

}  // namespace Engine
