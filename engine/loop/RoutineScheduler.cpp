#include "engine/loop/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "base/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/loop/Time.h"
#include "engine/loop/EveryFrame.h"

namespace Engine {

namespace {

// Frame times and wait lengths are floats (three frames of 0.1f sum to less than 0.3f), so a wait
// counts as due within 10 microseconds of its end rather than losing a whole frame to rounding.
constexpr double kTimeTolerance = 1e-5;

// How far ahead a pass asks for the states it will resume.
constexpr std::size_t kAhead = 8;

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

ENGINE_EVERY_FRAME RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

namespace detail {

// Here rather than beside the awaiters, so every suspension reaches the scheduler in one call.
void SuspendOn(RoutineState* state, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
               PollFunction poll, const void* context) {
    RoutineScheduler::Get().Suspend(*state, leaf, kind, seconds, poll, context);
}

void SuspendForNextFrameSlow(RoutineState* state) noexcept {
    // A routine stopped while it ran waits for nothing: its wait kind is None, so the resume that
    // ends here finishes it, and a next-frame wait never stands for a stopped routine.
    if (state->stopped) {
        state->kind = WaitKind::None;
        return;
    }
    RoutineScheduler::Get().Suspend(*state, state->leaf, WaitKind::NextFrame, 0.0, nullptr, nullptr);
}

}  // namespace detail

std::shared_ptr<detail::RoutineState> RoutineScheduler::Start(Behaviour* owner, Routine::Handle root,
                                                              std::shared_ptr<void> closure) {
    auto state = std::make_shared<detail::RoutineState>();
    state->owner = owner;
    state->root = root;
    state->leaf = root;
    state->closure = std::move(closure);
    state->order = nextOrder_++;
    root.promise().state = state.get();
    entries_.push_back(state);
    ++owner->routineCount_;
    Resume(*state);
    return state;
}

void RoutineScheduler::Suspend(detail::RoutineState& state, std::coroutine_handle<> leaf,
                               detail::WaitKind kind, double seconds, detail::PollFunction poll,
                               const void* context) {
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
            state.pass = routinePass_;
            break;
        case detail::WaitKind::EndOfFrame:
            state.pass = endOfFramePass_;
            if (!state.inEndOfFrameWaits) {
                state.inEndOfFrameWaits = true;
                Enlist(endOfFrameWaits_, state);
            }
            return;
        default:
            break;
    }
    if (!state.inRoutineWaits) {
        state.inRoutineWaits = true;
        routineJoiners_.push_back(&state);
    }
}

// Keeps each list in start order. A routine that joins the list a pass is walking (one started
// during that pass) waits beside it and is merged in when the pass is over.
void RoutineScheduler::Enlist(std::vector<detail::RoutineState*>& waits, detail::RoutineState& state) {
    if (&waits == walking_) {
        joining_.push_back(&state);
        return;
    }
    if (waits.empty() || waits.back()->order < state.order) {
        waits.push_back(&state);
        return;
    }
    const auto at = std::lower_bound(
        waits.begin(), waits.end(), state.order,
        [](const detail::RoutineState* entry, std::uint64_t order) { return entry->order < order; });
    waits.insert(at, &state);
}

// Before a pass walks (`all` false), a routine that began a one-frame wait in this frame is left
// for the pass's end: the walk resumes a listed next-frame wait without looking at its stamp.
void RoutineScheduler::TakeInJoiners(std::int64_t frame, bool all) {
    std::size_t left = 0;
    for (detail::RoutineState* state : routineJoiners_) {
        if (!all && state->kind == detail::WaitKind::NextFrame && state->frame >= frame) {
            routineJoiners_[left++] = state;
            continue;
        }
        state->nextFrameInline = !state->stopped && !state->done;
        Enlist(routineWaits_, *state);
    }
    routineJoiners_.resize(left);
}

void RoutineScheduler::EndWalk(std::vector<detail::RoutineState*>& waits, std::size_t kept) {
    waits.resize(kept);
    walking_ = nullptr;
    for (detail::RoutineState* state : joining_) {
        Enlist(waits, *state);
    }
    joining_.clear();
}

void RoutineScheduler::Resume(detail::RoutineState& state) {
    state.kind = detail::WaitKind::None;
    ++state.running;
    state.leaf.resume();
    --state.running;
    AfterRun(state);
}

// Most resumes end suspended again with nothing to do here.
inline void RoutineScheduler::AfterRun(detail::RoutineState& state) {
    if (state.running > 0 || state.done) {
        return;
    }
    // A routine that suspended on a wait is not finished; only a stop can end it then. This
    // spares reading the root frame's state after every resume.
    if (state.kind != detail::WaitKind::None ? state.stopped : (state.stopped || state.root.done())) {
        AfterRunSlow(state);
    }
}

void RoutineScheduler::AfterRunSlow(detail::RoutineState& state) {
    if (state.root && state.root.done()) {
        if (state.exception) {
            Base::Log::Error("Routine",
                             "A routine of " + (state.owner != nullptr ? state.owner->Name() : std::string()) +
                                 " ended with an exception: " + DescribeException(state.exception));
        }
        Finish(state);
        return;
    }
    if (state.stopped) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(detail::RoutineState& state) {
    state.done = true;
    state.nextFrameInline = false;
    ++finishedSinceCompact_;
    state.kind = detail::WaitKind::None;
    state.poll = nullptr;
    state.leaf = {};
    // The frame goes first: destructors of its locals may still use the lambda's captures.
    if (Routine::Handle root = std::exchange(state.root, {})) {
        root.destroy();
    }
    state.closure.reset();
    state.exception = nullptr;
    Uncount(state);
}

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
    state.nextFrameInline = false;
    Uncount(state);
    if (state.running == 0 && state.kind != detail::WaitKind::Resumed) {
        Finish(state);
    }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    // By index: destroying a frame runs its locals' destructors, which may start routines.
    for (std::size_t i = 0; i < entries_.size(); ++i) {  // NOLINT(modernize-loop-convert)
        const std::shared_ptr<detail::RoutineState> state = entries_[i];
        if (state->owner == owner && !state->done) {
            Stop(*state);
        }
    }
}

namespace {

bool WaitsForRoutinePhase(detail::WaitKind kind) {
    return kind == detail::WaitKind::NextFrame || kind == detail::WaitKind::Seconds ||
           kind == detail::WaitKind::RealtimeSeconds || kind == detail::WaitKind::Poll;
}

}  // namespace

struct RoutineScheduler::PassClock {
    std::int64_t frame;
    double gameTime;
    double unscaledTime;
};

// Resumes the routine if its wait is over and tells whether it stays in the routine pass's list:
// it does while it waits for this phase, or while a resume of it is still on the stack (it will
// suspend again).
inline bool RoutineScheduler::VisitRoutineWait(detail::RoutineState& state, const PassClock& clock) {
    // The common case in few steps: a routine waiting a frame, resumed, waits a frame again. A
    // listed routine's next-frame wait is always due (see TakeInJoiners), and it never stands
    // for a stopped routine.
    if (state.kind == detail::WaitKind::NextFrame) {
        // A waiting routine is not running: its resumes have all returned. Its next suspension
        // records a new wait kind, its end None.
        state.kind = detail::WaitKind::Resumed;
        state.leaf.resume();
        if (state.kind == detail::WaitKind::NextFrame) [[likely]] {
            return true;
        }
        AfterRun(state);
    } else {
        // A wait kind is set only while the routine is suspended, neither stopped nor done.
        bool ready = false;
        switch (state.kind) {
            case detail::WaitKind::Seconds:
                ready = clock.frame > state.frame && clock.gameTime >= state.until;
                break;
            case detail::WaitKind::RealtimeSeconds:
                ready = clock.frame > state.frame && clock.unscaledTime >= state.until;
                break;
            case detail::WaitKind::Poll:
                // The predicate may have stopped this very routine.
                ready = state.pass < routinePass_ && state.poll(state.pollContext) && !state.stopped;
                break;
            default:
                break;
        }
        if (ready) {
            Resume(state);
        }
    }
    if (WaitsForRoutinePhase(state.kind) || state.running > 0) {
        return true;
    }
    state.inRoutineWaits = false;
    state.nextFrameInline = false;
    return false;
}

namespace {

// Each routine's state lies apart from the next one's, among its owner's objects: asked for
// ahead, the loads overlap instead of waiting one after another. The walks come in pairs, with
// and without asking ahead, so the loop that asks need not check the list's end.

// Visits entries from `i` to `end` in place while every one stays; returns the index of the
// first that left (visited already), or `end`.
template <bool kAskAhead, class Visit>
std::size_t WalkInPlace(detail::RoutineState** entries, std::size_t i, std::size_t end, Visit&& visit) {
    for (; i < end; ++i) {
        if constexpr (kAskAhead) {
            __builtin_prefetch(entries[i + kAhead], 1, 3);
        }
        if (!visit(*entries[i])) {
            break;
        }
    }
    return i;
}

// Visits entries from `i` to `end`, closing up the list behind the ones that stay; returns the
// new count of those kept.
template <bool kAskAhead, class Visit>
std::size_t WalkCompacting(detail::RoutineState** entries, std::size_t i, std::size_t end, std::size_t kept,
                           Visit&& visit) {
    for (; i < end; ++i) {
        if constexpr (kAskAhead) {
            __builtin_prefetch(entries[i + kAhead], 1, 3);
        }
        detail::RoutineState* state = entries[i];
        if (visit(*state)) {
            entries[kept++] = state;
        }
    }
    return kept;
}

}  // namespace

// Each pass walks its list as it stood when the pass began, in place until a routine leaves it,
// then closing it up behind itself. Routines that join during the walk are taken in once it is
// over.
ENGINE_EVERY_FRAME void RoutineScheduler::RunRoutinePass() {
    ++routinePass_;
    // The clock does not move during the pass.
    const PassClock clock{Time::FrameCount(), Time::GameTime() + kTimeTolerance,
                          Time::UnscaledTime() + kTimeTolerance};
    if (!routineJoiners_.empty()) {
        TakeInJoiners(clock.frame, false);
    }
    // The list does not move during the walk: whatever joins goes to the joiners.
    detail::RoutineState** const entries = routineWaits_.data();
    const std::size_t count = routineWaits_.size();
    const std::size_t asked = count > kAhead ? count - kAhead : 0;
    const auto visit = [this, &clock](detail::RoutineState& state) { return VisitRoutineWait(state, clock); };
    std::size_t i = WalkInPlace<true>(entries, 0, asked, visit);
    if (i == asked) {
        i = WalkInPlace<false>(entries, asked, count, visit);
    }
    std::size_t kept = i;
    if (i < count) {
        ++i;
        if (i < asked) {
            kept = WalkCompacting<true>(entries, i, asked, kept, visit);
            i = asked;
        }
        kept = WalkCompacting<false>(entries, i, count, kept, visit);
    }
    routineWaits_.resize(kept);
    TakeInJoiners(clock.frame, true);
}

ENGINE_EVERY_FRAME void RoutineScheduler::RunEndOfFramePass() {
    ++endOfFramePass_;
    walking_ = &endOfFrameWaits_;
    detail::RoutineState** const entries = endOfFrameWaits_.data();
    const std::size_t count = endOfFrameWaits_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineState* state = entries[i];
        if (state->kind == detail::WaitKind::EndOfFrame && state->pass < endOfFramePass_) {
            Resume(*state);
        }
        if (state->kind == detail::WaitKind::EndOfFrame || state->running > 0) {
            entries[kept++] = state;
        } else {
            state->inEndOfFrameWaits = false;
        }
    }
    EndWalk(endOfFrameWaits_, kept);
}

ENGINE_EVERY_FRAME void RoutineScheduler::Compact() {
    if (finishedSinceCompact_ == 0) {
        return;
    }
    finishedSinceCompact_ = 0;
    const auto done = [](const detail::RoutineState* state) { return state->done; };
    std::erase_if(routineWaits_, done);
    std::erase_if(routineJoiners_, done);
    std::erase_if(endOfFrameWaits_, done);
    std::erase_if(entries_, [](const std::shared_ptr<detail::RoutineState>& state) { return state->done; });
}

void RoutineScheduler::Clear() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {  // NOLINT(modernize-loop-convert): see StopAll
        const std::shared_ptr<detail::RoutineState> state = entries_[i];
        Stop(*state);
    }
    routineWaits_.clear();
    routineJoiners_.clear();
    endOfFrameWaits_.clear();
    joining_.clear();
    entries_.clear();
    finishedSinceCompact_ = 0;
}

}  // namespace Engine
