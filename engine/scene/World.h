#pragma once
// Internal to the engine: the per-process lists the frame walks (behaviours in creation order,
// behaviours waiting for Start) and the graveyard of destroyed objects awaiting the free phase.
// The update and late-update passes each walk a list of their own, in creation order, holding
// only the behaviours that have that hook (a behaviour leaves a list the first time the frame
// finds it without the hook). Game code never includes this header.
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
    // A behaviour found without Update or LateUpdate leaves that list in the free phase.
    void DropHooklessBehaviours() { hooksDirty_ = true; }
    // Drops destroyed behaviours from the lists, then frees the graveyard.
    void FreeDestroyed();
    bool HasRetired() const { return !graveyard_.empty(); }
    std::size_t BehaviourCount() const { return behaviours_.size(); }

private:
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> updates_;
    std::vector<Behaviour*> lateUpdates_;
    std::vector<Behaviour*> pendingStarts_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    bool behavioursDirty_ = false;
    bool hooksDirty_ = false;
};

}  // namespace Engine
