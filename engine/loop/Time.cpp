/*
 * Guards the two clock settings, accumulates frame time on a scaled and an unscaled clock, and
 * puts the clock state back to its starting values.
 */
#include "engine/loop/Time.h"

#include <cmath>
#include <string>

#include "base/Log.h"
#include "engine/loop/EveryFrame.h"

namespace Engine {

void Time::SetTimeScale(float scale) {
    // NaN fails both kinds of comparison, so the finite test has to catch it.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Base::Log::Warning("Time", "SetTimeScale: refused " + std::to_string(scale));
        return;
    }
    timeScale_ = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Base::Log::Warning("Time", "SetFixedDeltaTime: refused " + std::to_string(seconds));
        return;
    }
    fixedDeltaTime_ = seconds;
}

ENGINE_EVERY_FRAME void Time::Advance(float unscaledSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledSeconds;
    // 0.5 s at scale 2 adds 1.0 here and 0.5 to unscaledTime_.
    time_ += deltaTime_;
}

void Time::Reset() {
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    time_ = 0.0;
    unscaledTime_ = 0.0;
    timeScale_ = 1.0f;
    fixedDeltaTime_ = 0.02f;
    frameCount_ = 0;
}

}  // namespace Engine
