#pragma once
// The ear of the scene, and the global audio settings the game reads and writes as "total
// volume" and "total mute": `Volume` scales every source (0..1) and `Pause` holds every source
// where it is. The settings are process-wide, main thread only; sources apply them in their
// next update. The component marks the listening object and has no state of its own.
#include "engine/scene/Behaviour.h"

namespace Engine {

class AudioListener : public Behaviour {
public:
    static float Volume() { return volume_; }
    // Clamped to 0..1.
    static void SetVolume(float volume);
    static bool Pause() { return paused_; }
    static void SetPause(bool paused) { paused_ = paused; }
    // Volume 1, not paused: the start values, for tests and shutdown.
    static void ResetGlobals();

private:
    static inline float volume_ = 1.0f;
    static inline bool paused_ = false;
};

}  // namespace Engine
