/*
 * Drives coroutines frame by frame. Start registers a routine and runs it to its first suspension;
 * Suspend records what it waits for, and the two passes resume those whose wait is over. Each run
 * ends in AfterRun, which finishes a routine that completed or was stopped. The running counter in
 * each state delays destruction of a frame that is still executing, and finished entries stay in
 * the list until Compact removes them.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "base/Log.h"
#include "engine/Behaviour.h"
#include "engine/Time.h"

namespace Engine {

namespace {

// Frame times and wait lengths are floats (three frames of 0.1f sum to less than 0.3f), so a wait
// counts as due within 10 microseconds of its end rather than losing a whole frame to rounding.
constexpr double kTimeTolerance = 1e-5;

// Rethrowing is the standard way to look inside an exception_ptr. The pointer must not be null;
// AfterRun checks that before calling.
std::string DescribeException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

// The owner must not be null. The entry is listed and counted before the first Resume, because the
// routine may finish, or stop itself, within that call.
std::shared_ptr<detail::RoutineState> RoutineScheduler::Start(Behaviour* owner, Routine::Handle root,
                                                              std::shared_ptr<void> closure) {
    auto state = std::make_shared<detail::RoutineState>();
    state->owner = owner;
    state->root = root;
    state->leaf = root;
    state->closure = std::move(closure);
    root.promise().state = state.get();
    entries_.push_back(state);
    ++owner->routineCount_;
    Resume(*state);
    return state;
}

void RoutineScheduler::Suspend(detail::RoutineState& state, std::coroutine_handle<> leaf,
                               detail::WaitKind kind, double seconds, detail::PollFunction poll,
                               const void* context) {
    // The leaf is the innermost suspended coroutine, which may be a nested child; resuming the
    // root instead would wake a parent still waiting for that child.
    state.leaf = leaf;
    state.kind = kind;
    state.frame = Time::FrameCount();
    state.poll = poll;
    state.pollContext = context;
    switch (kind) {
        case detail::WaitKind::Seconds:
            state.until = Time::GameTime() + seconds;
            break;
        case detail::WaitKind::RealtimeSeconds:
            state.until = Time::UnscaledTime() + seconds;
            break;
        case detail::WaitKind::Poll:
            // A poll registered during pass 7 is first tested in pass 8, so a condition that is
            // already true cannot resume the routine twice in one pass.
            state.pass = routinePass_;
            break;
        case detail::WaitKind::EndOfFrame:
            state.pass = endOfFramePass_;
            break;
        default:
            break;
    }
}

void RoutineScheduler::Resume(detail::RoutineState& state) {
    state.kind = detail::WaitKind::None;
    state.poll = nullptr;
    // While this is above zero the frame is on the call stack, so Stop only marks the routine and
    // AfterRun destroys it once control is back.
    ++state.running;
    state.leaf.resume();
    --state.running;
    AfterRun(state);
}

void RoutineScheduler::AfterRun(detail::RoutineState& state) {
    if (state.running > 0 || state.done) {
        return;
    }
    // Completion is checked before the stop mark, so an exception from a routine that stopped
    // itself is still logged.
    if (state.root && state.root.done()) {
        if (state.root.promise().exception) {
            Base::Log::Error(
                "Routine",
                "A routine of " + (state.owner != nullptr ? state.owner->Name() : std::string()) +
                    " ended with an exception: " + DescribeException(state.root.promise().exception));
        }
        Finish(state);
        return;
    }
    if (state.stopped) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(detail::RoutineState& state) {
    // Set before the frame is destroyed: a local's destructor that calls Stop on this routine then
    // returns at once instead of destroying the frame again.
    state.done = true;
    state.kind = detail::WaitKind::None;
    state.poll = nullptr;
    state.leaf = {};
    // The frame goes first: destructors of its locals may still use the lambda's captures.
    if (Routine::Handle root = std::exchange(state.root, {})) {
        root.destroy();
    }
    state.closure.reset();
    Uncount(state);
}

// The counted flag lets both Stop and Finish call this while the owner's count drops only once.
void RoutineScheduler::Uncount(detail::RoutineState& state) {
    if (state.counted && state.owner != nullptr) {
        state.counted = false;
        --state.owner->routineCount_;
    }
}

void RoutineScheduler::Stop(detail::RoutineState& state) {
    if (state.done || state.stopped) {
        return;
    }
    state.stopped = true;
    // The owner's count drops right away, even if the frame has to live on until its next
    // suspension.
    Uncount(state);
    if (state.running == 0) {
        Finish(state);
    }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    // By index: destroying a frame runs its locals' destructors, which may start routines.
    for (std::size_t i = 0; i < entries_.size(); ++i) {  // NOLINT(modernize-loop-convert)
        // The shared pointer is copied because a routine started meanwhile can reallocate the
        // list.
        const std::shared_ptr<detail::RoutineState> state = entries_[i];
        if (state->owner == owner && !state->done) {
            Stop(*state);
        }
    }
}

void RoutineScheduler::RunRoutinePass() {
    ++routinePass_;
    // The size is fixed up front: if the second of 3 routines starts a fourth, that one has
    // already run inside Start and is not visited in this pass.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<detail::RoutineState> state = entries_[i];
        if (state->done || state->stopped || state->running > 0) {
            continue;
        }
        bool ready = false;
        switch (state->kind) {
            case detail::WaitKind::NextFrame:
                ready = Time::FrameCount() > state->frame;
                break;
            case detail::WaitKind::Seconds:
                // A later frame is required as well as the time, so a wait of 0 seconds begun in
                // frame 10 resumes in frame 11 at the earliest.
                ready =
                    Time::FrameCount() > state->frame && Time::GameTime() + kTimeTolerance >= state->until;
                break;
            case detail::WaitKind::RealtimeSeconds:
                ready = Time::FrameCount() > state->frame &&
                        Time::UnscaledTime() + kTimeTolerance >= state->until;
                break;
            case detail::WaitKind::Poll:
                ready = state->pass < routinePass_ && state->poll(state->pollContext);
                break;
            default:
                break;
        }
        // The predicate may have stopped this very routine.
        if (ready && !state->stopped && !state->done) {
            Resume(*state);
        }
    }
}

void RoutineScheduler::RunEndOfFramePass() {
    ++endOfFramePass_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<detail::RoutineState> state = entries_[i];
        if (state->done || state->stopped || state->running > 0) {
            continue;
        }
        // A routine that awaits the end of frame again during this pass carries the current pass
        // number, so it waits for the next one.
        if (state->kind == detail::WaitKind::EndOfFrame && state->pass < endOfFramePass_) {
            Resume(*state);
        }
    }
}

// Call this between passes only: they index the list up to a size taken at their start, and
// erasing would shift entries under them.
void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const std::shared_ptr<detail::RoutineState>& state) { return state->done; });
}

void RoutineScheduler::Clear() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {  // NOLINT(modernize-loop-convert): see StopAll
        const std::shared_ptr<detail::RoutineState> state = entries_[i];
        // Stopping comes before the list is emptied, so idle frames are destroyed and the owners'
        // counts are lowered.
        Stop(*state);
    }
    entries_.clear();
}

}  // namespace Engine
