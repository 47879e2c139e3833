#pragma once
// The process's audio output: a HeadlessAudioOutput until the desktop window installs its own.
// Main thread only. `Reset` puts a fresh headless output back (tests, shutdown).
#include <memory>

#include "engine/audio/HeadlessAudioOutput.h"
#include "engine/audio/IAudioOutput.h"

namespace Engine {

class AudioOutput {
public:
    static IAudioOutput& Get();
    // Null is refused (the current output stays).
    static void Set(std::shared_ptr<IAudioOutput> output);
    // The current output when it is the headless one, else null.
    static HeadlessAudioOutput* Headless();
    static void Reset();
};

}  // namespace Engine
