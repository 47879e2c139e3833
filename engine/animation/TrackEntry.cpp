/*
 * Maps the seconds an entry has played to a time in its clip, 0 for non-positive durations.
 */
#include "engine/animation/TrackEntry.h"

#include <cmath>

namespace Engine {

float TrackEntry::AnimationTime() const {
    if (duration_ <= 0.0f) {
        return 0.0f;
    }
    if (loop_) {
        return std::fmod(trackTime_, duration_);
    }
    return trackTime_ < duration_ ? trackTime_ : duration_;
}

}  // namespace Engine
