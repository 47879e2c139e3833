#pragma once
// Internal to the engine: the per-process lists the frame walks and the graveyard of destroyed
// objects awaiting the free phase. Game code never includes this header.
//
// Each walked list (Update, LateUpdate, and the enabled behaviours that hear the application's
// pause) holds only live behaviours, in creation order: enabled, awake on an object active in
// the hierarchy, not destroyed, and for the two frame passes having that hook (a behaviour whose
// default hook ran once is known to lack it) and, for Update, wanting it (`SetWantsUpdate`). A
// behaviour joins when it becomes live and leaves when it stops being so, so dormant behaviours
// cost the frame nothing. Leaving is lazy: the behaviour stays in place, skipped, until the list
// is next compacted (after a pass, or in the free phase), so one disabled and enabled again keeps
// its place. One that joins while its list is walked waits in a side list, merged by creation
// order into the walk: it is called in that pass when it comes after the behaviour being called
// and existed when the pass began (behaviours created during a pass wait for the next).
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
    // Brings the behaviour's place in the walked lists in line with its state; called by the
    // behaviour whenever that state changes.
    void Relist(Behaviour* behaviour);
    void QueueStart(Behaviour* behaviour);
    // Keeps a destroyed object's memory alive until the free phase.
    void Retire(std::unique_ptr<Object> object);

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void DeliverPause(bool paused);
    // Drops left behaviours from the lists, then frees the graveyard.
    void FreeDestroyed();
    bool HasRetired() const { return !graveyard_.empty(); }
    // The lengths of the walked lists, those waiting to leave included (tests, benchmarks).
    std::size_t UpdateListSize() const { return updates_.list.size() + updates_.joining.size(); }
    std::size_t LateUpdateListSize() const { return lateUpdates_.list.size() + lateUpdates_.joining.size(); }

private:
    enum class PassKind { Update, LateUpdate, Pause };

    struct Pass {
        PassKind kind;
        std::vector<Behaviour*> list;
        // Joined since the last compaction, in creation order.
        std::vector<Behaviour*> joining;
        // Some member may have left, or some joined.
        bool dirty = false;
        bool walking = false;
        // While walking: `joining[0, next)` are behind the walk, and `current` is the behaviour
        // the walk is at (its creation order is read only when one joins).
        std::size_t next = 0;
        const Behaviour* current = nullptr;
        // While walking: some joiner lies ahead of the walk, so it must merge.
        bool joinersAhead = false;
    };

    static bool Wanted(const Pass& pass, const Behaviour* behaviour);
    static bool& Member(const Pass& pass, Behaviour* behaviour);
    void Join(Pass& pass, Behaviour* behaviour);
    void Compact(Pass& pass);
    template <class Call>
    void Walk(Pass& pass, Call call);

    Pass updates_{PassKind::Update, {}, {}};
    Pass lateUpdates_{PassKind::LateUpdate, {}, {}};
    Pass enabled_{PassKind::Pause, {}, {}};
    std::vector<Behaviour*> pendingStarts_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::uint64_t nextOrder_ = 0;
    bool retired_ = false;
};

}  // namespace Engine
