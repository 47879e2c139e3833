#pragma once
// The frame clock. `Loop::Step(dt)` advances it once at the start of every frame; everything
// else only reads it (the time scale and fixed step are settings any phase may change, taking
// effect from the next frame). The frame time is taken as given: there is no maximum delta, so a
// frame of 2.5 s reports a delta of 2.5 s (times the scale). A scale of 0 freezes the scaled
// clock while the unscaled one goes on.
#include <cstdint>

namespace Engine {

class Time {
public:
    static float DeltaTime() { return deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    // Scaled seconds since the engine started (the sum of the scaled frame times).
    static double GameTime() { return time_; }
    static double UnscaledTime() { return unscaledTime_; }
    static float TimeScale() { return timeScale_; }
    // A negative or non-finite scale is refused with a warning.
    static void SetTimeScale(float scale);
    // The physics step length: a constant per run that a few animations add once per frame.
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds);
    // The number of the current frame; 0 before the first, 1 during the first.
    static std::int64_t FrameCount() { return frameCount_; }

private:
    friend class Loop;

    static void Advance(float unscaledSeconds);
    static void Reset();

    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline std::int64_t frameCount_ = 0;
};

}  // namespace Engine
