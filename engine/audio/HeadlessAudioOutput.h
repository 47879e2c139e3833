#pragma once
// The output of tests and headless runs: plays nothing and records every voice with what a
// test asserts: the clip, the source, the volume, where and when (unscaled time and frame) it
// started, whether it was a one-shot, and when it was stopped. Owned through AudioOutput.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/IAudioOutput.h"

namespace Engine {

struct AudioRecord {
    std::uint64_t id = 0;
    std::string clip;
    std::string clipPath;
    std::string source;
    float volume = 1.0f;
    float startPosition = 0.0f;
    double startTime = 0.0;
    std::int64_t startFrame = 0;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
    // Set when the voice was stopped (by the source, or at the clip's end).
    std::optional<double> stopTime;
};

class HeadlessAudioOutput : public IAudioOutput {
public:
    void Start(const AudioPlayback& playback) override;
    void Stop(std::uint64_t id) override;
    void SetPaused(std::uint64_t id, bool paused) override;
    void SetVolume(std::uint64_t id, float volume) override;

    // Every voice ever started, in order.
    const std::vector<AudioRecord>& Records() const { return records_; }
    // The voices started and not stopped.
    std::vector<AudioRecord> Playing() const;
    int CountPlayed(std::string_view clipName) const;
    const AudioRecord* Find(std::uint64_t id) const;
    const AudioRecord* Last() const { return records_.empty() ? nullptr : &records_.back(); }
    void Clear() { records_.clear(); }

private:
    AudioRecord* FindMutable(std::uint64_t id);

    std::vector<AudioRecord> records_;
};

}  // namespace Engine
