/*
 * Drives a behaviour's hooks from a few flags. Attaching, enabling and hierarchy changes all end
 * in Reconcile, which compares the wanted state with the hooks already run and calls the next one
 * due. Each change that affects the frame's walks is passed to World through Relist. Routines go
 * to the scheduler with this behaviour as owner, and destruction takes its own path through the
 * two Run methods.
 */
#include "engine/scene/Behaviour.h"

#include <string>

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/RoutineScheduler.h"
#include "engine/scene/World.h"

namespace Engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    Reconcile();
}

void Behaviour::SetWantsUpdate(bool wants) {
    if (wantsUpdate_ != wants) {
        wantsUpdate_ = wants;
        World::Get().Relist(this);
    }
}

void Behaviour::Update() {
    lacksUpdate_ = true;
    World::Get().Relist(this);
}

void Behaviour::LateUpdate() {
    lacksLateUpdate_ = true;
    World::Get().Relist(this);
}

void Behaviour::OnAttached() {
    // World is told first, because Reconcile may already call Relist and QueueStart for this
    // behaviour.
    World::Get().AddBehaviour(this);
    Reconcile();
}

void Behaviour::OnHierarchyActiveChanged() {
    Reconcile();
}

// Brings the hooks in line with the wanted state one step at a time; each hook may change the
// state again (deactivate the object, disable or destroy the behaviour), so the state is read
// afresh after every call.
void Behaviour::Reconcile() {
    GameObject* object = GetGameObject();
    if (object == nullptr) {
        return;
    }
    for (;;) {
        if (IsDestroyed()) {
            return;
        }
        const bool active = object->IsActiveInHierarchy();
        if (active && !awoken_) {
            // Set before the call, so a Reconcile nested inside Awake, for example from
            // SetEnabled(false), does not run Awake again.
            awoken_ = true;
            Awake();
            continue;
        }
        const bool wanted = active && enabled_;
        if (wanted && !onEnabled_) {
            onEnabled_ = true;
            World::Get().Relist(this);
            OnEnable();
            // OnEnable may have disabled the behaviour: the nested Reconcile has then cleared
            // onEnabled_ and run OnDisable, and no Start is queued.
            if (onEnabled_ && !started_ && !IsDestroyed()) {
                World::Get().QueueStart(this);
            }
            continue;
        }
        if (!wanted && onEnabled_) {
            onEnabled_ = false;
            World::Get().Relist(this);
            OnDisable();
            continue;
        }
        // Tests the object's state and not `wanted`, so disabling only the behaviour leaves its
        // routines running.
        if (!active && routineCount_ > 0) {
            StopAllRoutines();
            continue;
        }
        return;
    }
}

// Does the disabling itself, because the object marks the component destroyed beforehand and
// Reconcile returns at once for a destroyed behaviour.
void Behaviour::RunDisableForDestroy() {
    if (onEnabled_) {
        onEnabled_ = false;
        World::Get().Relist(this);
        OnDisable();
    }
    StopAllRoutines();
}

void Behaviour::RunDestroyHook() {
    if (awoken_) {
        OnDestroy();
    }
    // A destroy hook may have started a routine on this behaviour through a base class call.
    StopAllRoutines();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return StartOwned(std::move(routine), nullptr);
}

RoutineHandle Behaviour::StartOwned(Routine routine, std::shared_ptr<void> closure) {
    if (!routine.IsValid()) {
        return {};
    }
    GameObject* object = GetGameObject();
    if (IsDestroyed() || object == nullptr || !object->IsActiveInHierarchy()) {
        Base::Log::Warning(
            "Behaviour", "StartRoutine: " + (object != nullptr ? object->Name() : std::string("(detached)")) +
                             " is inactive or destroyed; the routine does not run");
        return {};
    }
    return RoutineHandle(RoutineScheduler::Get().Start(this, routine.Release(), std::move(closure)));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (handle.state_ && handle.state_->owner == this) {
        RoutineScheduler::Get().Stop(*handle.state_);
    }
}

void Behaviour::StopAllRoutines() {
    if (routineCount_ > 0) {
        RoutineScheduler::Get().StopAll(this);
    }
}

}  // namespace Engine
