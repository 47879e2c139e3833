#include "engine/loop/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "base/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/loop/Time.h"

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

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

namespace detail {

// Here rather than beside the awaiters, so every suspension reaches the scheduler in one call.
void SuspendOn(RoutineState* state, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
               PollFunction poll, const void* context) {
    RoutineScheduler::Get().Suspend(*state, leaf, kind, seconds, poll, context);
}

void SuspendForNextFrameSlow(RoutineState* state, std::coroutine_handle<> leaf) noexcept {
    RoutineScheduler::Get().Suspend(*state, leaf, WaitKind::NextFrame, 0.0, nullptr, nullptr);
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
        Enlist(routineWaits_, state);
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
    state.done = true;
    ++finishedSinceCompact_;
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
    Uncount(state);
    if (state.running == 0) {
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

// Each pass walks its list as it stood when the pass began and closes it up behind itself,
// dropping the routines that now wait for the other phase or are done. A routine whose resume is
// still on the stack stays: it will suspend again.
void RoutineScheduler::RunRoutinePass() {
    ++routinePass_;
    // The clock does not move during the pass.
    const std::int64_t frame = Time::FrameCount();
    const double gameTime = Time::GameTime() + kTimeTolerance;
    const double unscaledTime = Time::UnscaledTime() + kTimeTolerance;
    walking_ = &routineWaits_;
    detail::RoutineState** const entries = routineWaits_.data();
    const std::size_t count = routineWaits_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineState* state = entries[i];
        // Each routine's state lies apart from the next one's, among its owner's objects: asked
        // for ahead, the loads overlap instead of waiting one after another.
        if (i + kAhead < count) {
            __builtin_prefetch(entries[i + kAhead], 1, 3);
        }
        // The common case in few steps: a routine waiting a frame, resumed, waits a frame again.
        if (state->kind == detail::WaitKind::NextFrame && frame > state->frame) {
            // A waiting routine is not running: its resumes have all returned.
            state->kind = detail::WaitKind::None;
            state->running = 1;
            state->leaf.resume();
            state->running = 0;
            if (state->kind == detail::WaitKind::NextFrame && !state->stopped) [[likely]] {
                entries[kept++] = state;
                continue;
            }
            AfterRun(*state);
        } else {
            // A wait kind is set only while the routine is suspended, neither stopped nor done.
            bool ready = false;
            switch (state->kind) {
                case detail::WaitKind::Seconds:
                    ready = frame > state->frame && gameTime >= state->until;
                    break;
                case detail::WaitKind::RealtimeSeconds:
                    ready = frame > state->frame && unscaledTime >= state->until;
                    break;
                case detail::WaitKind::Poll:
                    // The predicate may have stopped this very routine.
                    ready = state->pass < routinePass_ && state->poll(state->pollContext) && !state->stopped;
                    break;
                default:
                    break;
            }
            if (ready) {
                Resume(*state);
            }
        }
        if (WaitsForRoutinePhase(state->kind) || state->running > 0) {
            entries[kept++] = state;
        } else {
            state->inRoutineWaits = false;
        }
    }
    EndWalk(routineWaits_, kept);
}

void RoutineScheduler::RunEndOfFramePass() {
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

void RoutineScheduler::Compact() {
    if (finishedSinceCompact_ == 0) {
        return;
    }
    finishedSinceCompact_ = 0;
    const auto done = [](const detail::RoutineState* state) { return state->done; };
    std::erase_if(routineWaits_, done);
    std::erase_if(endOfFrameWaits_, done);
    std::erase_if(entries_, [](const std::shared_ptr<detail::RoutineState>& state) { return state->done; });
}

void RoutineScheduler::Clear() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {  // NOLINT(modernize-loop-convert): see StopAll
        const std::shared_ptr<detail::RoutineState> state = entries_[i];
        Stop(*state);
    }
    routineWaits_.clear();
    endOfFrameWaits_.clear();
    joining_.clear();
    entries_.clear();
    finishedSinceCompact_ = 0;
}

}  // namespace Engine
