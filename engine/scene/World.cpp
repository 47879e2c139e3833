#include "engine/scene/World.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/loop/EveryFrame.h"

namespace Engine {

namespace {

bool Earlier(const Behaviour* a, const Behaviour* b) {
    return a->CreationOrder() < b->CreationOrder();
}

}  // namespace

ENGINE_EVERY_FRAME World& World::Get() {
    static World world;
    return world;
}

bool World::Wanted(const Pass& pass, const Behaviour* behaviour) {
    if (!behaviour->onEnabled_ || behaviour->IsDestroyed()) {
        return false;
    }
    switch (pass.kind) {
        case PassKind::Update:
            return behaviour->wantsUpdate_ && !behaviour->lacksUpdate_;
        case PassKind::LateUpdate:
            return !behaviour->lacksLateUpdate_;
        case PassKind::Pause:
            return true;
    }
    return false;
}

bool& World::Member(const Pass& pass, Behaviour* behaviour) {
    switch (pass.kind) {
        case PassKind::Update:
            return behaviour->inUpdates_;
        case PassKind::LateUpdate:
            return behaviour->inLateUpdates_;
        case PassKind::Pause:
            break;
    }
    return behaviour->inEnabled_;
}

void World::AddBehaviour(Behaviour* behaviour) {
    behaviour->order_ = ++nextOrder_;
}

void World::Relist(Behaviour* behaviour) {
    for (Pass* pass : {&updates_, &lateUpdates_, &enabled_}) {
        const bool wanted = Wanted(*pass, behaviour);
        bool& member = Member(*pass, behaviour);
        if (wanted && !member) {
            member = true;
            Join(*pass, behaviour);
        } else if (!wanted && member) {
            pass->dirty = true;
        }
    }
}

void World::Join(Pass& pass, Behaviour* behaviour) {
    pass.dirty = true;
    std::vector<Behaviour*>& joining = pass.joining;
    // New behaviours come last in creation order, so this is nearly always an append.
    if (joining.empty() || Earlier(joining.back(), behaviour)) {
        joining.push_back(behaviour);
    } else {
        joining.insert(std::upper_bound(joining.begin(), joining.end(), behaviour, Earlier), behaviour);
    }
    // One that the walk is already past goes in behind it (before every joiner still ahead), so
    // the walk's mark moves over it.
    if (pass.walking) {
        if (pass.current != nullptr && behaviour->order_ <= pass.current->order_) {
            ++pass.next;
        } else {
            pass.joinersAhead = true;
        }
    }
}

void World::Compact(Pass& pass) {
    const auto leaves = [&pass](Behaviour* behaviour) {
        if (Wanted(pass, behaviour)) {
            return false;
        }
        Member(pass, behaviour) = false;
        return true;
    };
    std::erase_if(pass.list, leaves);
    std::erase_if(pass.joining, leaves);
    if (!pass.joining.empty()) {
        std::vector<Behaviour*> merged;
        merged.reserve(pass.list.size() + pass.joining.size());
        std::merge(pass.list.begin(), pass.list.end(), pass.joining.begin(), pass.joining.end(),
                   std::back_inserter(merged), Earlier);
        pass.list.swap(merged);
        pass.joining.clear();
    }
    pass.dirty = false;
}

template <class Call>
void World::Walk(Pass& pass, Call call) {
    if (pass.dirty) {
        Compact(pass);
    }
    // Behaviours created during the pass wait for the next one.
    const std::uint64_t last = nextOrder_;
    pass.walking = true;
    pass.next = 0;
    pass.current = nullptr;
    // The list itself does not change during the walk: joiners go to `joining`, leavers stay.
    Behaviour* const* const entries = pass.list.data();
    const std::size_t count = pass.list.size();
    std::size_t i = 0;
    pass.joinersAhead = false;
    for (;;) {
        Behaviour* behaviour = nullptr;
        if (!pass.joinersAhead) {
            // Most walks meet no joiner: then only the list is read, and no creation order.
            if (i == count) {
                break;
            }
            behaviour = entries[i++];
        } else if (pass.next < pass.joining.size() && pass.joining[pass.next]->order_ <= last) {
            if (i < count && Earlier(entries[i], pass.joining[pass.next])) {
                behaviour = entries[i++];
            } else {
                behaviour = pass.joining[pass.next++];
            }
        } else {
            // The joiners ahead are all behind now, or new this pass.
            pass.joinersAhead = false;
            continue;
        }
        pass.current = behaviour;
        call(behaviour);
    }
    pass.walking = false;
    pass.joinersAhead = false;
    pass.current = nullptr;
    if (pass.dirty) {
        Compact(pass);
    }
}

void World::QueueStart(Behaviour* behaviour) {
    if (!behaviour->startQueued_) {
        behaviour->startQueued_ = true;
        pendingStarts_.push_back(behaviour);
    }
}

void World::Retire(std::unique_ptr<Object> object) {
    retired_ = true;
    graveyard_.push_back(std::move(object));
}

ENGINE_EVERY_FRAME void World::RunStarts() {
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

ENGINE_EVERY_FRAME void World::RunUpdates() {
    Walk(updates_, [](Behaviour* behaviour) {
        if (behaviour->started_ && behaviour->onEnabled_ && behaviour->wantsUpdate_ && !behaviour->IsDestroyed()) {
            behaviour->Update();
        }
    });
}

ENGINE_EVERY_FRAME void World::RunLateUpdates() {
    Walk(lateUpdates_, [](Behaviour* behaviour) {
        if (behaviour->started_ && behaviour->onEnabled_ && !behaviour->IsDestroyed()) {
            behaviour->LateUpdate();
        }
    });
}

void World::DeliverPause(bool paused) {
    if (enabled_.walking) {
        // Reported from inside a pause hook: delivered at once, in creation order, over a copy of
        // the list (the outer walk goes on over the list itself afterwards). Nothing is freed
        // before the free phase, so the copy's pointers stay good.
        std::vector<Behaviour*> snapshot;
        snapshot.reserve(enabled_.list.size() + enabled_.joining.size());
        std::merge(enabled_.list.begin(), enabled_.list.end(), enabled_.joining.begin(), enabled_.joining.end(),
                   std::back_inserter(snapshot), Earlier);
        for (Behaviour* behaviour : snapshot) {
            if (behaviour->onEnabled_ && !behaviour->IsDestroyed()) {
                behaviour->OnApplicationPause(paused);
            }
        }
        return;
    }
    Walk(enabled_, [paused](Behaviour* behaviour) {
        if (behaviour->onEnabled_ && !behaviour->IsDestroyed()) {
            behaviour->OnApplicationPause(paused);
        }
    });
}

ENGINE_EVERY_FRAME void World::FreeDestroyed() {
    // Retired behaviours have left every list already (destroying one disables it); compacting
    // here takes their pointers out before their memory goes.
    if (retired_ || updates_.dirty || lateUpdates_.dirty || enabled_.dirty) {
        for (Pass* pass : {&updates_, &lateUpdates_, &enabled_}) {
            if (pass->dirty || retired_) {
                Compact(*pass);
            }
        }
    }
    if (retired_) {
        retired_ = false;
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
