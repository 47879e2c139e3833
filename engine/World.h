#pragma once
// Internal to the engine: the per-process lists the frame walks (behaviours in creation order,
// behaviours waiting for Start) and the graveyard of destroyed objects awaiting the free phase.
// Game code never includes this header.
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Behaviour;
class Object;

class World {
public:
    static World& Get();

    void AddBehaviour(Behaviour* behaviour);
    void QueueStart(Behaviour* behaviour);
    // Keeps a destroyed object's memory alive until the free phase.
    void Retire(std::unique_ptr<Object> object);

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void DeliverPause(bool paused);
    // Drops destroyed behaviours from the lists, then frees the graveyard.
    void FreeDestroyed();
    bool HasRetired() const { return !graveyard_.empty(); }
    std::size_t BehaviourCount() const { return behaviours_.size(); }

private:
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingStarts_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    bool behavioursDirty_ = false;
};

}  // namespace Engine
