#pragma once
// `Routine`: the C++20 coroutine type of long operations, written as member coroutines of a
// behaviour and started with `Behaviour::StartRoutine`, which owns them from then on. A Routine
// that is never started or awaited is destroyed with its value, without running.
//
// Started, a routine runs at once up to its first suspension; afterwards the scheduler resumes it
// once per frame in the routine phase (after every Update), in the order routines were started.
// It may `co_await`: NextFrame, EndOfFrame, WaitSeconds, WaitSecondsRealtime, WaitUntil,
// WaitWhile, another Routine (run nested at once and awaited to its end; it stops with its
// parent), a RoutineHandle (until that routine is done or stopped), or anything with
// `bool IsDone() const` (an AsyncOperation, a network request), by value, reference or pointer.
//
// A routine stops when its owner is destroyed or its owner's object is deactivated, by
// `StopRoutine`, or by `StopAllRoutines`; stopped from inside itself, it ends at its next
// suspension. A stopped routine's frame is destroyed at once (or at that suspension), running
// the destructors of its locals; it is never resumed again. An exception escaping a nested
// routine is rethrown in its parent; one escaping a started routine ends it with an error line
// in the log.
//
// Coroutine parameters are copied into the frame, but references and a lambda's captures are
// not: pass values, use member coroutines, or start a capturing lambda with the
// `StartRoutine(callable)` overload, which keeps the lambda alive while its routine runs.
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Waits.h"

namespace Engine {

class Routine;
class RoutineHandle;

namespace detail {

struct RoutineState;

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealtimeSeconds, Poll };
using PollFunction = bool (*)(const void* context);

// Records what the suspended coroutine `leaf` of the routine waits for.
void SuspendOn(RoutineState* state, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
               PollFunction poll, const void* context);
bool IsStopped(const RoutineState* state);

template <class T>
concept PollableValue = requires(const T& value) {
    { value.IsDone() } -> std::convertible_to<bool>;
};
template <class T>
concept PollablePointer = requires(const T& pointer) {
    {static_cast<bool>(pointer)};
    { pointer->IsDone() } -> std::convertible_to<bool>;
};

template <class>
inline constexpr bool kAlwaysFalse = false;

struct NestedAwaiter;

struct TimedAwaiter {
    RoutineState* state;
    WaitKind kind;
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const noexcept {
        SuspendOn(state, handle, kind, seconds, nullptr, nullptr);
    }
    void await_resume() const noexcept {}
};

// Keeps the awaited object (by value for temporaries, by address for lvalues) in the frame while
// the routine waits on it.
template <class Stored>
struct PollAwaiter {
    RoutineState* state;
    Stored stored;

    static bool Check(const void* self) {
        const auto& s = static_cast<const PollAwaiter*>(self)->stored;
        if constexpr (std::is_pointer_v<Stored>) {
            if constexpr (PollableValue<std::remove_cv_t<std::remove_pointer_t<Stored>>>) {
                // A null pointer has nothing to wait for.
                return s == nullptr || s->IsDone();
            } else {
                // A pointer to a pointer-like value (an lvalue shared_ptr): an empty one is done.
                return !static_cast<bool>(*s) || (*s)->IsDone();
            }
        } else if constexpr (PollableValue<Stored>) {
            return s.IsDone();
        } else {
            return !static_cast<bool>(s) || s->IsDone();
        }
    }

    bool await_ready() const { return !IsStopped(state) && Check(this); }
    void await_suspend(std::coroutine_handle<> handle) const noexcept {
        SuspendOn(state, handle, WaitKind::Poll, 0.0, &PollAwaiter::Check, this);
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle handle) const noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        template <class A>
        auto await_transform(A&& awaited);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            DestroyFrame();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { DestroyFrame(); }

    // False once started (ownership moved to the scheduler) or after a move.
    bool IsValid() const { return static_cast<bool>(handle_); }

private:
    friend class Behaviour;
    friend struct detail::NestedAwaiter;

    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }
    void DestroyFrame() {
        if (handle_) {
            std::exchange(handle_, {}).destroy();
        }
    }

    Handle handle_;
};

namespace detail {

// Runs a child Routine inside the awaiting one. The child's frame is owned by a Routine value
// that lives in the parent's frame (the awaited temporary, moved here, or the awaited lvalue),
// so stopping the parent destroys the child with it.
struct NestedAwaiter {
    Routine owned;
    Routine* lvalue = nullptr;

    Routine::Handle Child() const { return lvalue != nullptr ? lvalue->handle_ : owned.handle_; }

    bool await_ready() const noexcept {
        const Routine::Handle child = Child();
        return !child || child.done();
    }
    std::coroutine_handle<> await_suspend(Routine::Handle parent) const noexcept {
        if (IsStopped(parent.promise().state)) {
            return std::noop_coroutine();
        }
        const Routine::Handle child = Child();
        child.promise().state = parent.promise().state;
        child.promise().continuation = parent;
        return child;
    }
    void await_resume() const {
        const Routine::Handle child = Child();
        if (child && child.promise().exception) {
            std::rethrow_exception(child.promise().exception);
        }
    }
};

}  // namespace detail

template <class A>
auto Routine::promise_type::await_transform(A&& awaited) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, NextFrame>) {
        return detail::TimedAwaiter{state, detail::WaitKind::NextFrame, 0.0};
    } else if constexpr (std::is_same_v<D, EndOfFrame>) {
        return detail::TimedAwaiter{state, detail::WaitKind::EndOfFrame, 0.0};
    } else if constexpr (std::is_same_v<D, WaitSeconds>) {
        return detail::TimedAwaiter{state, detail::WaitKind::Seconds, static_cast<double>(awaited.seconds)};
    } else if constexpr (std::is_same_v<D, WaitSecondsRealtime>) {
        return detail::TimedAwaiter{state, detail::WaitKind::RealtimeSeconds,
                                    static_cast<double>(awaited.seconds)};
    } else if constexpr (std::is_same_v<D, Routine>) {
        if constexpr (std::is_lvalue_reference_v<A>) {
            return detail::NestedAwaiter{Routine{}, const_cast<Routine*>(&awaited)};
        } else {
            return detail::NestedAwaiter{std::forward<A>(awaited), nullptr};
        }
    } else if constexpr (detail::PollableValue<D> || detail::PollablePointer<D>) {
        if constexpr (std::is_lvalue_reference_v<A>) {
            return detail::PollAwaiter<const D*>{state, &awaited};
        } else {
            return detail::PollAwaiter<D>{state, std::forward<A>(awaited)};
        }
    } else {
        static_assert(
            detail::kAlwaysFalse<D>,
            "a Routine can await NextFrame, EndOfFrame, WaitSeconds, WaitSecondsRealtime, WaitUntil, "
            "WaitWhile, a Routine, a RoutineHandle or anything with bool IsDone() const");
    }
}

}  // namespace Engine
