#pragma once
// The frame. `Loop::Step(dt)` runs one frame in fixed phases, always in this order:
//   1. clock:        Time advances by dt (scaled by the time scale).
//   2. frame start:  the frame-start hooks, in registration order (the platform's HTTP pump,
//                    queued outside-service callbacks, the desktop window's event pump).
//   3. input:        input injected since the last frame becomes this frame's state.
//   4. start:        Start of every behaviour enabled since the last start phase.
//   5. update:       Update of every started, enabled behaviour, in creation order.
//   6. routines:     routines due this frame, in the order they were started.
//   7. late update:  LateUpdate, in creation order.
//   8. end of frame: routines waiting for the end of the frame.
//   9. scenes:       due scene loads and unloads, in request order; sceneLoaded.
//  10. layout:       the registered layout passes (UI layout groups, size fitters).
//  11. free:         memory of objects destroyed during the frame is released. This comes last
//                    because every earlier phase may still hold raw pointers to them; after it
//                    only the frame-end hooks run (the preference store's one write of the frame).
// Main thread only. `Step` is not re-entrant: a call from inside a frame is refused.
//
// Between two frames a paced runner calls `WaitUntil(due)`: the idle wait that the platform
// registered (the HTTP client's, which moves transfers along as their sockets become ready, so a
// reply that arrives between frames is complete at the next frame start) fills the time; without
// one the time is slept. An idle wait never calls into the game: whatever it finishes is
// delivered by the frame-start hooks of the next frame.
#include <chrono>
#include <functional>

#include "engine/scene/HookList.h"

namespace Engine {

class Loop {
public:
    enum class Phase {
        Idle,
        FrameStart,
        Input,
        Start,
        Update,
        Routines,
        LateUpdate,
        EndOfFrame,
        Scenes,
        Layout,
        Free
    };

    // A negative or non-finite dt is taken as 0, with a warning.
    static void Step(float deltaSeconds);

    static HookToken AddFrameStartHook(std::function<void()> hook);
    static bool RemoveFrameStartHook(HookToken token);
    static HookToken AddFrameEndHook(std::function<void()> hook);
    static bool RemoveFrameEndHook(HookToken token);
    static HookToken AddLayoutPass(std::function<void()> pass);
    static bool RemoveLayoutPass(HookToken token);

    using Clock = std::chrono::steady_clock;
    // Returns true when it returned before `due` because something waits for the next frame
    // (a finished transfer); false when it waited until `due`.
    using IdleWait = std::function<bool(Clock::time_point due)>;
    // Returns at `due` (at once when it has passed), or earlier with true when the idle wait
    // says the next frame has something to deliver: a paced runner then starts that frame at once.
    // Refused inside a frame.
    static bool WaitUntil(Clock::time_point due);
    // The one idle wait; it returns at `due`, or before it with true. Null (and the engine reset)
    // restores sleeping.
    static void SetIdleWait(IdleWait wait);

    static Phase CurrentPhase() { return phase_; }
    static bool IsInFrame() { return phase_ != Phase::Idle; }

    // Destroys every scene and object (running their disable and destroy hooks), stops every
    // routine, frees everything and returns every engine setting, registration and hook to its
    // start value. For tests and shutdown; refused inside a frame.
    static void Reset();

private:
    static inline Phase phase_ = Phase::Idle;
};

}  // namespace Engine
