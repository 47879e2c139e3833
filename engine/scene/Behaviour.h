#pragma once
// A component with `enabled` and the frame hooks; the base of every scripted component. Owned by
// its object like any component.
//
// Hook order, as the frame calls them:
// - Awake: once, when the behaviour is added to an active object, or when its object first
//   becomes active in the hierarchy (scene and template objects: after the whole tree is built).
// - OnEnable: right after Awake, and whenever it is enabled again while its object is active.
// - Start: once, in the start phase of the frame after it was first enabled (of the same frame
//   when enabled during that phase), before its first Update.
// - Update, LateUpdate: every frame while enabled and active, in creation order. Only behaviours
//   that are enabled, active and have the hook are visited, so dormant ones cost a frame nothing;
//   a behaviour whose Update has nothing to do for a while can leave the walk with
//   `SetWantsUpdate(false)` and come back with `SetWantsUpdate(true)`.
// - OnDisable: when disabled, when its object leaves the active hierarchy, and before OnDestroy.
// - OnDestroy: once, when destroyed, if Awake ran.
// - OnApplicationPause(bool): when the application goes to the background and comes back, for
//   every behaviour that is enabled and active.
// Every hook may create, activate, deactivate and destroy objects (its own included) and start
// routines; the engine re-checks the behaviour's state after each hook, so a behaviour that
// deactivates itself in Awake gets no OnEnable, and one deactivated in OnEnable gets its
// OnDisable at once.
//
// Routines started here are owned by this behaviour: they stop when it is destroyed or its object
// leaves the active hierarchy (disabling the behaviour alone does not stop them).
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"

namespace Engine {

class Behaviour : public Component {
public:
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return onEnabled_; }
    // Rises with every behaviour created: the order the frame's passes call them in.
    std::uint64_t CreationOrder() const { return order_; }

    // Runs the routine at once up to its first suspension. Refused (with a warning, the routine
    // destroyed unrun, an empty handle returned) while the object is inactive or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // Starts the Routine that `coroutineFunction()` returns and keeps the callable (a lambda and
    // its captures) alive until that routine's frame is gone.
    template <class F>
    requires std::is_invocable_r_v < Routine, std::decay_t<F>
    & > RoutineHandle StartRoutine(F&& coroutineFunction) {
        auto closure = std::make_shared<std::decay_t<F>>(std::forward<F>(coroutineFunction));
        Routine routine = (*closure)();
        return StartOwned(std::move(routine), std::move(closure));
    }
    // Stops a routine of this behaviour; a handle of another behaviour's routine is ignored.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Whether the frame calls this behaviour's Update (true at first). A behaviour that turns it
    // off gets no Update until it turns it on again; enabling, disabling and activation do not
    // change it.
    void SetWantsUpdate(bool wants);
    bool WantsUpdate() const { return wantsUpdate_; }

private:
    friend class World;
    friend class RoutineScheduler;

    // Overridden by the behaviours that have them. The frame calls each behaviour's once; these
    // defaults, reached only for a behaviour without its own, take it off that hook's list for
    // good, so later frames do not visit it. Private, so no override can call them as a base.
    virtual void Update();
    virtual void LateUpdate();

    void OnAttached() final;
    void OnHierarchyActiveChanged() final;
    void RunDisableForDestroy() final;
    void RunDestroyHook() final;
    void Reconcile();
    RoutineHandle StartOwned(Routine routine, std::shared_ptr<void> closure);

    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool lacksUpdate_ = false;
    bool lacksLateUpdate_ = false;
    bool wantsUpdate_ = true;
    // Which of the world's walked lists hold it.
    bool inUpdates_ = false;
    bool inLateUpdates_ = false;
    bool inEnabled_ = false;
    std::uint64_t order_ = 0;
    // Routines started here and neither stopped nor finished yet.
    int routineCount_ = 0;
};

}  // namespace Engine
