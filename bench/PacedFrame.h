#pragma once
// Paced frames, as the real-time runner gives them: each iteration sleeps one frame period
// (60 Hz) and then runs the frame, and the time reported is the CPU time of the frame alone, so a
// frame pays for the caches the sleep let go cold, as on a device. Use with `->UseManualTime()`
// and a fixed iteration count: each iteration takes a frame period.
//
// The thread's CPU clock is a system call, and on this kind of machine one read of it after a
// sleep costs more than a microsecond, part of which fell inside the span it measured. So the
// frame is timed by the steady clock (read in user space), between two reads of the thread's
// clock: a frame the system took the core from shows a longer span on the steady clock than the
// thread ran, and is then counted at the thread's clock instead. Either way no time the thread
// did not run is counted, and the thread's clock reads no longer fall inside the frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

namespace Bench {

inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The CPU time of one call of `frame`, as above.
template <class Frame>
double FrameSeconds(Frame&& frame) {
    const double threadBefore = ThreadSeconds();
    const auto before = std::chrono::steady_clock::now();
    frame();
    const auto after = std::chrono::steady_clock::now();
    const double threadAfter = ThreadSeconds();
    return std::min(std::chrono::duration<double>(after - before).count(), threadAfter - threadBefore);
}

// The time reported is the mean frame; the median frame, in microseconds, is a counter beside it
// ("median_us"): on a machine shared with other work, a few frames whose caches another process
// emptied, or that an interrupt landed in, weigh on the mean and not on the median.
template <class Frame>
void RunPaced(benchmark::State& state, Frame&& frame) {
    constexpr auto kPeriod = std::chrono::microseconds(16667);
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        std::this_thread::sleep_for(kPeriod);
        const double seconds = FrameSeconds(frame);
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    if (!frames.empty()) {
        const auto middle = frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2);
        std::nth_element(frames.begin(), middle, frames.end());
        state.counters["median_us"] = *middle * 1e6;
    }
}

// 180 paced frames: three seconds of a 60 Hz run.
constexpr int kPacedFrames = 180;

}  // namespace Bench
