#pragma once
// `RoutineWithData<T>`: runs a step routine that hands out data on its owner behaviour and keeps
// the last value it yielded. The target, a `DataRoutine<T>`, ends each step with `co_yield value`
// (a T) or `co_yield std::nullopt` (no data); the wrapper runs its first step at once and one
// further step per frame, stores each yielded value (or its absence) in `Result`, and ends when
// the target ends. The target cannot `co_await`: a step is all it waits. The wrapper stops with
// its owner like any routine; `Result` stays readable after that and after the wrapper object
// itself is gone from the caller's hands, since the routine shares its state. Main thread only.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "engine/scene/Behaviour.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/loop/Waits.h"

namespace Ornavel::Core {

template <class T>
class DataRoutine {
public:
    struct promise_type {
        std::optional<T> current;
        std::exception_ptr exception;

        DataRoutine get_return_object() noexcept {
            return DataRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(T value) {
            current = std::move(value);
            return {};
        }
        std::suspend_always yield_value(std::nullopt_t) noexcept {
            current.reset();
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
        template <class A>
        void await_transform(A&&) = delete;
    };

    DataRoutine(DataRoutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    DataRoutine& operator=(DataRoutine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    DataRoutine(const DataRoutine&) = delete;
    DataRoutine& operator=(const DataRoutine&) = delete;
    ~DataRoutine() { Destroy(); }

    // Runs the next step; false once the routine has ended. An exception of the step is rethrown.
    bool MoveNext() {
        if (!handle_ || handle_.done()) {
            return false;
        }
        handle_.resume();
        if (std::exception_ptr exception = std::exchange(handle_.promise().exception, nullptr)) {
            std::rethrow_exception(exception);
        }
        return !handle_.done();
    }
    // What the last step yielded.
    const std::optional<T>& Current() const { return handle_.promise().current; }

private:
    explicit DataRoutine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    void Destroy() {
        if (handle_) {
            std::exchange(handle_, {}).destroy();
        }
    }

    std::coroutine_handle<promise_type> handle_;
};

template <class T>
class RoutineWithData {
public:
    RoutineWithData(Engine::Behaviour& owner, DataRoutine<T> target)
        : state_(std::make_shared<State>(State{std::move(target), std::nullopt})) {
        routine_ = owner.StartRoutine([state = state_]() -> Engine::Routine {
            while (state->target.MoveNext()) {
                state->result = state->target.Current();
                co_await Engine::NextFrame();
            }
        });
    }

    // The running routine; done when the target has ended or the routine was stopped.
    const Engine::RoutineHandle& Routine() const { return routine_; }
    // The value of the target's last step; nothing before its first step or after a step that
    // yielded nothing.
    const std::optional<T>& Result() const { return state_->result; }

private:
    struct State {
        DataRoutine<T> target;
        std::optional<T> result;
    };

    std::shared_ptr<State> state_;
    Engine::RoutineHandle routine_;
};

}  // namespace Ornavel::Core
