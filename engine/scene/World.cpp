#include "engine/scene/World.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Engine {

World& World::Get() {
    static World world;
    return world;
}

void World::AddBehaviour(Behaviour* behaviour) {
    behaviours_.push_back(behaviour);
    updates_.push_back(behaviour);
    lateUpdates_.push_back(behaviour);
}

void World::QueueStart(Behaviour* behaviour) {
    if (!behaviour->startQueued_) {
        behaviour->startQueued_ = true;
        pendingStarts_.push_back(behaviour);
    }
}

void World::Retire(std::unique_ptr<Object> object) {
    behavioursDirty_ = true;
    graveyard_.push_back(std::move(object));
}

void World::RunStarts() {
    // Behaviours enabled by a Start of this pass are started in this pass too.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {  // NOLINT(modernize-loop-convert): it grows
        Behaviour* behaviour = pendingStarts_[i];
        behaviour->startQueued_ = false;
        if (behaviour->IsDestroyed() || behaviour->started_ || !behaviour->onEnabled_) {
            continue;
        }
        behaviour->started_ = true;
        behaviour->Start();
    }
    pendingStarts_.clear();
}

void World::RunUpdates() {
    // By index over the count at the start: an Update may add behaviours, which wait a frame.
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = updates_[i];
        if (behaviour->started_ && behaviour->onEnabled_ && !behaviour->IsDestroyed()) {
            behaviour->Update();
        }
    }
}

void World::RunLateUpdates() {
    const std::size_t count = lateUpdates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = lateUpdates_[i];
        if (behaviour->started_ && behaviour->onEnabled_ && !behaviour->IsDestroyed()) {
            behaviour->LateUpdate();
        }
    }
}

void World::DeliverPause(bool paused) {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour->onEnabled_ && !behaviour->IsDestroyed()) {
            behaviour->OnApplicationPause(paused);
        }
    }
}

void World::FreeDestroyed() {
    if (behavioursDirty_ || hooksDirty_) {
        std::erase_if(updates_, [](const Behaviour* b) { return b->IsDestroyed() || b->lacksUpdate_; });
        std::erase_if(lateUpdates_,
                      [](const Behaviour* b) { return b->IsDestroyed() || b->lacksLateUpdate_; });
        hooksDirty_ = false;
    }
    if (behavioursDirty_) {
        behavioursDirty_ = false;
        std::erase_if(behaviours_, [](const Behaviour* b) { return b->IsDestroyed(); });
        std::erase_if(pendingStarts_, [](const Behaviour* b) { return b->IsDestroyed(); });
    }
    // Freeing may run destructors that retire more objects (a transform replaced by a destructor
    // is unusual but legal), so the graveyard is swapped out first.
    while (!graveyard_.empty()) {
        std::vector<std::unique_ptr<Object>> dead;
        dead.swap(graveyard_);
        dead.clear();
    }
}

}  // namespace Engine
