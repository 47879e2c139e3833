#pragma once
// Internal to the engine: the started routines in start order, resumed by the routine phase and
// the end-of-frame phase. Started and stopped through `Behaviour`; game code never includes this
// header. Entries live until the free phase after they are done, so passes never see a hole.
// Each phase walks a list of its own, in start order, of the routines that wait for it; a
// routine joins a list when it suspends on that phase (the routine phase's through a side list
// its passes take in) and leaves it the first time that phase's pass finds it waiting for
// something else (or done).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/loop/Routine.h"

namespace Engine {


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
    void AfterRunSlow(detail::RoutineState& state);
    void Finish(detail::RoutineState& state);
    static void Uncount(detail::RoutineState& state);
    // What a routine pass reads of the clock, once.
    struct PassClock;
    bool VisitRoutineWait(detail::RoutineState& state, const PassClock& clock);
    void Enlist(std::vector<detail::RoutineState*>& waits, detail::RoutineState& state);
    void EndWalk(std::vector<detail::RoutineState*>& waits, std::size_t kept);
    void TakeInJoiners(std::int64_t frame, bool all);

    // Owns every routine's state (handles share it) until the free phase after it is done.
    std::vector<std::shared_ptr<detail::RoutineState>> entries_;
    // The routines each pass may resume. Raw pointers are safe: `entries_` keeps the states alive,
    // and `Compact` takes finished ones out of these lists before it lets them go.
    std::vector<detail::RoutineState*> routineWaits_;
    std::vector<detail::RoutineState*> endOfFrameWaits_;
    // The routines that joined the routine phase since its last pass, in the order they joined.
    // A pass takes them into its list before it walks, except those that began a one-frame wait
    // in the pass's own frame, and the rest once it is over.
    std::vector<detail::RoutineState*> routineJoiners_;
    // The end-of-frame list while its pass walks it (so it must not move), and the routines
    // waiting to join it.
    std::vector<detail::RoutineState*>* walking_ = nullptr;
    std::vector<detail::RoutineState*> joining_;
    std::uint64_t nextOrder_ = 0;
    std::size_t finishedSinceCompact_ = 0;
    std::uint64_t routinePass_ = 0;
    std::uint64_t endOfFramePass_ = 0;
};

}  // namespace Engine
