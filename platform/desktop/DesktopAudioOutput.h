#pragma once
// The audio output of the desktop client: plays the engine's voices on the sound device through
// SDL's audio. Each clip's file (WAV or OGG under the resources folder, by the clip's resource
// path) is decoded once, to the device's format, on the main thread when it is first played or
// measured; the mixing runs on SDL's audio thread, which adds every unpaused voice at its volume
// and ends each voice that is not looped at the clip's end. A clip without a file, or whose file
// does not decode, plays nothing and is named in one warning per path.
//
// Open it once per process and hand it to `Engine::AudioOutput::Set`; SDL stays behind this
// header. The driver is SDL's choice unless SDL_AUDIODRIVER names one ("dummy", "disk" for tests).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/IAudioOutput.h"

namespace Platform {

class DesktopAudioOutput : public Engine::IAudioOutput {
public:
    // Null, with the reason, when no sound device can be opened.
    static std::shared_ptr<DesktopAudioOutput> Open(std::string& error);

    ~DesktopAudioOutput() override;
    DesktopAudioOutput(const DesktopAudioOutput&) = delete;
    DesktopAudioOutput& operator=(const DesktopAudioOutput&) = delete;

    void Start(const Engine::AudioPlayback& playback) override;
    void Stop(std::uint64_t id) override;
    void SetPaused(std::uint64_t id, bool paused) override;
    void SetVolume(std::uint64_t id, float volume) override;
    // The decoded length; the registered one when the clip has no playable file.
    float LengthOf(const Engine::AudioClip& clip) const override;

    // The voices being mixed (started, not stopped, not at their end).
    int VoiceCount() const;
    // Sample frames per second of the device.
    int Frequency() const;

private:
    struct Impl;
    explicit DesktopAudioOutput(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
