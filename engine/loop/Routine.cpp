#include "engine/loop/Routine.h"

#include "engine/loop/RoutineScheduler.h"

namespace Engine {

namespace detail {

bool IsStopped(const RoutineState* state) {
    return state == nullptr || state->stopped;
}

}  // namespace detail

void Routine::promise_type::unhandled_exception() noexcept {
    // A routine runs only once started or awaited by a started one, so it has a state.
    if (state != nullptr) {
        state->exception = std::current_exception();
    }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle handle) const noexcept {
    promise_type& promise = handle.promise();
    // A stopped routine does not go back into its parent: control returns to the scheduler,
    // which destroys the whole chain from its root.
    if (promise.continuation && !detail::IsStopped(promise.state)) {
        promise.state->leaf = promise.continuation;
        return promise.continuation;
    }
    // Back to whoever resumed the routine, waiting for nothing.
    if (promise.state != nullptr) {
        promise.state->kind = detail::WaitKind::None;
    }
    return std::noop_coroutine();
}

}  // namespace Engine
