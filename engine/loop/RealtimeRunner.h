#pragma once
// Runs the engine against the real clock for the executable: each frame's time is the measured
// time since the previous frame (taken as given, however long), and frames are paced to
// `Application::TargetFrameRate`, the time between them spent in `Loop::WaitUntil` (the
// platform's idle wait, else sleep), which starts the next frame early when a transfer has
// finished; vertical sync is never waited for. Stops after the
// frame in which `Application::Quit` was called, or when `keepRunning` returns false.
#include <functional>

namespace Engine {

class RealtimeRunner {
public:
    RealtimeRunner();

    // Returns the number of frames run.
    long long Run(const std::function<bool()>& keepRunning = {});
};

}  // namespace Engine
