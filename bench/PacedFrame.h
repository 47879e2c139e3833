#pragma once
// Paced frames, as the real-time runner gives them: each iteration sleeps one frame period
// (60 Hz) and then runs the frame, and the time reported is the CPU time of the frame alone (the
// thread's own clock), so a frame pays for the caches the sleep let go cold, as on a device. Use
// with `->UseManualTime()` and a fixed iteration count: each iteration takes a frame period.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace Bench {

inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Frame>
void RunPaced(benchmark::State& state, Frame&& frame) {
    constexpr auto kPeriod = std::chrono::microseconds(16667);
    for (auto _ : state) {
        std::this_thread::sleep_for(kPeriod);
        const double before = ThreadSeconds();
        frame();
        state.SetIterationTime(ThreadSeconds() - before);
    }
}

// 180 paced frames: three seconds of a 60 Hz run.
constexpr int kPacedFrames = 180;

}  // namespace Bench
