#pragma once
// Internal to the engine: the started routines in start order, resumed by the routine phase and
// the end-of-frame phase. Started and stopped through `Behaviour`; game code never includes this
// header. Entries live until the free phase after they are done, so passes never see a hole.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace Engine {

class Behaviour;

namespace detail {

struct RoutineState {
    Behaviour* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    std::int64_t frame = 0;
    std::uint64_t pass = 0;
    PollFunction poll = nullptr;
    const void* pollContext = nullptr;
    // How many resumes of this routine are on the stack; its frame is destroyed only at zero.
    int running = 0;
    bool stopped = false;
    bool done = false;
    // Whether the owner still counts this routine among those to stop; cleared once, when it is
    // stopped or finishes, so a stop that must wait for the routine's next suspension does not
    // leave the owner thinking there is more to stop.
    bool counted = true;
    // The closure of a coroutine lambda, kept until the routine's frame is gone.
    std::shared_ptr<void> closure;
};

}  // namespace detail

class RoutineScheduler {
public:
    static RoutineScheduler& Get();

    std::shared_ptr<detail::RoutineState> Start(Behaviour* owner, Routine::Handle root,
                                                std::shared_ptr<void> closure);
    void Stop(detail::RoutineState& state);
    void StopAll(const Behaviour* owner);

    void RunRoutinePass();
    void RunEndOfFramePass();
    // Forgets finished entries; called in the free phase.
    void Compact();
    // Stops everything (engine reset).
    void Clear();
    std::size_t Count() const { return entries_.size(); }

    void Suspend(detail::RoutineState& state, std::coroutine_handle<> leaf, detail::WaitKind kind,
                 double seconds, detail::PollFunction poll, const void* context);

private:
    void Resume(detail::RoutineState& state);
    void AfterRun(detail::RoutineState& state);
    void Finish(detail::RoutineState& state);
    static void Uncount(detail::RoutineState& state);

    std::vector<std::shared_ptr<detail::RoutineState>> entries_;
    std::uint64_t routinePass_ = 0;
    std::uint64_t endOfFramePass_ = 0;
};

}  // namespace Engine
