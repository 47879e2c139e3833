#pragma once
// Where sounds go: the engine's audio sources tell the output to start, stop, pause and re-level
// voices, and the output plays them (the headless output records them; a desktop output plays
// the files). One voice per played clip, named by an id that is never reused. Called from the
// sources' hooks on the main thread; an output must not call back into the engine.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/AudioClip.h"

namespace Engine {

struct AudioPlayback {
    std::uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    // The name of the source's object.
    std::string source;
    // The effective volume: source volume × one-shot scale × listener volume, 0 when muted.
    float volume = 1.0f;
    // Seconds into the clip where it starts.
    float startPosition = 0.0f;
    bool loop = false;
    bool oneShot = false;
};

class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    virtual void Start(const AudioPlayback& playback) = 0;
    virtual void Stop(std::uint64_t id) = 0;
    virtual void SetPaused(std::uint64_t id, bool paused) = 0;
    virtual void SetVolume(std::uint64_t id, float volume) = 0;
    // The clip's length in seconds, 0 when unknown; an output that decodes files knows more
    // than the registered length.
    virtual float LengthOf(const AudioClip& clip) const { return clip.Length(); }
};

}  // namespace Engine
