/*
 * Hands out slot-and-generation ids, taking a recycled slot from the free list before growing the
 * table.
 */
#include "engine/scene/ObjectRegistry.h"

namespace Engine {

ObjectId ObjectRegistry::Register(Object* object) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    slots_[index].object = object;
    return ObjectId{index, slots_[index].generation};
}

void ObjectRegistry::Invalidate(ObjectId id) {
    if (!IsAlive(id)) {
        return;
    }
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    ++slot.generation;
    // Generation 0 means an empty id, so a counter that wraps past 4294967295 restarts at 1.
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    free_.push_back(id.index);
}

}  // namespace Engine
