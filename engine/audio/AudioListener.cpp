/*
 * Clamps the process-wide volume, turning NaN, which would pass both range comparisons, into 0.
 */
#include "engine/audio/AudioListener.h"

#include <cmath>

namespace Engine {

void AudioListener::SetVolume(float volume) {
    if (std::isnan(volume)) {
        volume = 0.0f;
    }
    volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

void AudioListener::ResetGlobals() {
    volume_ = 1.0f;
    paused_ = false;
}

}  // namespace Engine
