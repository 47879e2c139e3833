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
// `bool IsDone() const` (an AsyncOperation, a network request).
//
// What a routine waits on is kept in its own frame, so the wait never reads memory that somebody
// else frees: a handle, a shared_ptr, a `Ref` or a WaitUntil/WaitWhile awaited as an lvalue is
// copied (a `Ref` whose object is destroyed, or an empty pointer, reads as done); a Routine must
// be moved in (`co_await std::move(held)`), and a plain value with IsDone must be a temporary,
// since a copy would not see the changes made to the original: share such a value through a
// shared_ptr instead. Both are refused at compile time as lvalues. A raw pointer is awaited as
// given; whoever passes it promises the object outlives the wait.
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
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/loop/Time.h"
#include "engine/loop/Waits.h"

namespace Engine {

class Behaviour;
class Routine;
class RoutineHandle;

namespace detail {

struct RoutineState;

// `Resumed`: resumed by the routine pass and not suspended again yet (the pass marks its resume
// so, rather than counting it in `running`).
enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealtimeSeconds, Poll, Resumed };
using PollFunction = bool (*)(const void* context);

// Records what the suspended coroutine `leaf` of the routine waits for.
void SuspendOn(RoutineState* state, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
               PollFunction poll, const void* context);
// The same for NextFrame, the most common wait, in fewer steps (inline, below RoutineState). The
// suspended coroutine is the state's leaf already.
inline void SuspendForNextFrame(RoutineState* state) noexcept;
// The way in for a routine not yet in the routine phase's list.
void SuspendForNextFrameSlow(RoutineState* state) noexcept;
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

struct NestedAwaiter;

struct NextFrameAwaiter {
    RoutineState* state;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept { SuspendForNextFrame(state); }
    void await_resume() const noexcept {}
};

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

// Types whose copies report on the same state as the original (or carry their own condition),
// so a routine awaiting one as an lvalue keeps a copy.
template <class T>
inline constexpr bool kCopiedWhenAwaited = false;
template <>
inline constexpr bool kCopiedWhenAwaited<RoutineHandle> = true;
template <>
inline constexpr bool kCopiedWhenAwaited<WaitUntil> = true;
template <>
inline constexpr bool kCopiedWhenAwaited<WaitWhile> = true;

template <class T>
concept TimedWait = std::is_same_v<T, NextFrame> || std::is_same_v<T, EndOfFrame> ||
    std::is_same_v<T, WaitSeconds> || std::is_same_v<T, WaitSecondsRealtime>;

// A class-type handle with IsDone behind it (shared_ptr, Ref): copying shares or observes the
// object instead of pointing at the handle.
template <class T>
concept PollableHandle = std::is_class_v<T> && PollablePointer<T> && std::is_copy_constructible_v<T>;

// What `co_await` accepts, given as the awaited expression's type: an lvalue Routine or an
// lvalue plain value would have to be kept by its address.
template <class A, class D = std::remove_cvref_t<A>>
concept Awaitable = TimedWait<D> ||(std::is_same_v<D, Routine> && !std::is_lvalue_reference_v<A>) ||
                    (!std::is_same_v<D, Routine> &&
                     (PollableValue<D> || PollablePointer<D>)&&(!std::is_lvalue_reference_v<A> ||
                                                                std::is_pointer_v<D> ||
                                                                kCopiedWhenAwaited<D> || PollableHandle<D>));

// Keeps the awaited thing (moved or copied in) in the routine's frame while it waits on it.
template <class Stored>
struct PollAwaiter {
    RoutineState* state;
    Stored stored;

    static bool Check(const void* self) {
        const Stored& s = static_cast<const PollAwaiter*>(self)->stored;
        if constexpr (PollableValue<Stored>) {
            return s.IsDone();
        } else if constexpr (std::is_pointer_v<Stored>) {
            // A null pointer has nothing to wait for.
            return s == nullptr || s->IsDone();
        } else {
            // An empty handle, or a Ref whose object is gone, has nothing to wait for.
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

    // The frame keeps little of its own: an exception that escapes a routine goes to the state it
    // shares with its nested ones (only one travels up the chain at a time), so the frame holds no
    // exception handle whose release every resume would have to allow for.
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle handle) const noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Kept in the state for the parent (rethrown there) or the scheduler (logged).
        void unhandled_exception() noexcept;

        template <class A>
        requires detail::Awaitable<A>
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

// Runs a child Routine inside the awaiting one. The child's frame is owned by the Routine value
// moved into this awaiter, which lives in the parent's frame, so stopping the parent destroys the
// child with it and nothing else can destroy the child while the parent waits.
struct NestedAwaiter {
    Routine owned;

    bool await_ready() const noexcept { return !owned.handle_ || owned.handle_.done(); }
    std::coroutine_handle<> await_suspend(Routine::Handle parent) const noexcept;
    // Rethrows what escaped the child (taken from the state, so a parent that catches it does
    // not see it again).
    void await_resume() const;
};

}  // namespace detail

namespace detail {

// The fields each pass reads come first, and the state starts a cache line of its own, so a
// pass touches one line per routine besides its coroutine frame.
struct alignas(64) RoutineState {
    std::coroutine_handle<> leaf;
    Routine::Handle root;
    WaitKind kind = WaitKind::None;
    // How many resumes of this routine are on the stack besides the routine pass's own (marked
    // by the wait kind `Resumed`); its frame is destroyed only when neither holds.
    int running = 0;
    std::int64_t frame = 0;
    bool stopped = false;
    bool done = false;
    // In the routine phase's care: in its list, or waiting to join it.
    bool inRoutineWaits = false;
    bool inEndOfFrameWaits = false;
    // In the list the routine pass walks and not stopped: a next-frame wait is then recorded
    // inline, and the pass resumes the routine without any further check.
    bool nextFrameInline = false;
    // Whether the owner still counts this routine among those to stop; cleared once, when it is
    // stopped or finishes, so a stop that must wait for the routine's next suspension does not
    // leave the owner thinking there is more to stop.
    bool counted = true;
    std::uint64_t pass = 0;
    double until = 0.0;
    PollFunction poll = nullptr;
    const void* pollContext = nullptr;
    Behaviour* owner = nullptr;
    // Start order: the phase lists are kept sorted by it.
    std::uint64_t order = 0;
    // The closure of a coroutine lambda, kept until the routine's frame is gone.
    std::shared_ptr<void> closure;
    // What escaped the innermost routine that ended by an exception, until its parent rethrows
    // it or, for the routine itself, until the scheduler has logged it.
    std::exception_ptr exception;
};

inline std::coroutine_handle<> NestedAwaiter::await_suspend(Routine::Handle parent) const noexcept {
    RoutineState* const state = parent.promise().state;
    if (IsStopped(state)) {
        return std::noop_coroutine();
    }
    const Routine::Handle child = owned.handle_;
    child.promise().state = state;
    child.promise().continuation = parent;
    // The state always names the innermost routine of the chain, running or suspended.
    state->leaf = child;
    return child;
}

inline void NestedAwaiter::await_resume() const {
    if (!owned.handle_) {
        return;
    }
    RoutineState* const state = owned.handle_.promise().state;
    if (state != nullptr && state->exception) {
        std::rethrow_exception(std::exchange(state->exception, nullptr));
    }
}

inline void SuspendForNextFrame(RoutineState* state) noexcept {
    // A routine already in the walked list only records what it waits for (its leaf is already
    // in the state: entering and leaving a nested routine keep it there). It needs no frame
    // stamp: only the passes resume a listed routine, and the next routine pass after any of
    // them is a later frame's. A routine joining the list waits beside it, stamped, until a pass
    // of a later frame than the one it joined in takes it in.
    if (state->nextFrameInline) {
        state->kind = WaitKind::NextFrame;
        return;
    }
    SuspendForNextFrameSlow(state);
}

}  // namespace detail


template <class A>
requires detail::Awaitable<A>
auto Routine::promise_type::await_transform(A&& awaited) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, NextFrame>) {
        return detail::NextFrameAwaiter{state};
    } else if constexpr (std::is_same_v<D, EndOfFrame>) {
        return detail::TimedAwaiter{state, detail::WaitKind::EndOfFrame, 0.0};
    } else if constexpr (std::is_same_v<D, WaitSeconds>) {
        return detail::TimedAwaiter{state, detail::WaitKind::Seconds, static_cast<double>(awaited.seconds)};
    } else if constexpr (std::is_same_v<D, WaitSecondsRealtime>) {
        return detail::TimedAwaiter{state, detail::WaitKind::RealtimeSeconds,
                                    static_cast<double>(awaited.seconds)};
    } else if constexpr (std::is_same_v<D, Routine>) {
        return detail::NestedAwaiter{std::move(awaited)};
    } else {
        return detail::PollAwaiter<D>{state, std::forward<A>(awaited)};
    }
}

}  // namespace Engine
