#pragma once
// The handle `StartRoutine` returns: it tells whether that routine is done (finished or stopped)
// and lets its owner stop it. Held by anyone, copyable, valid in every phase and after the
// routine and its owner are gone. A routine may `co_await` a handle to wait for that routine.
#include <memory>

namespace Engine {

namespace detail {
struct RoutineState;
}

class RoutineHandle {
public:
    RoutineHandle() = default;

    // An empty handle (a routine that never started) counts as done.
    bool IsDone() const;
    explicit operator bool() const { return static_cast<bool>(state_); }
    bool operator==(const RoutineHandle& other) const { return state_ == other.state_; }

private:
    friend class Behaviour;
    friend class RoutineScheduler;

    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::RoutineState> state_;
};

}  // namespace Engine
