#pragma once
// Plays clips on its object: one main clip (`Play`, with loop, start position `time`, pause) and
// any number of overlapping one-shots (`PlayOneShot`). The heard volume is the source volume
// (times a one-shot's scale) times the listener volume, and 0 while muted; a muted source keeps
// playing silently, so unmuting is heard at once. Positions advance in this behaviour's Update on
// unscaled time (sound does not slow with the game) unless the listener is paused; a clip of
// unknown length plays until stopped, and a one-shot of unknown length is left to the output.
// Disabling the source or deactivating its object stops it. A behaviour owned by its object; the
// voices go to the AudioOutput.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class AudioSource : public Behaviour {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // Takes effect at the next Play.
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float Volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    // Seconds into the main clip: where Play starts, and while playing where it is.
    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds > 0.0f ? seconds : 0.0f; }

    // Plays the clip from `time` (restarting a clip that plays); nothing without a clip.
    void Play();
    // Stops the clip and every one-shot; the position returns to 0.
    void Stop();
    void Pause();
    void UnPause();
    // The main clip plays and is not paused.
    bool IsPlaying() const { return voice_ != 0 && !paused_; }
    // A clip once, overlapping everything else this source plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // One-shots of known length still playing.
    int OneShotCount() const { return static_cast<int>(oneShots_.size()); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct OneShot {
        std::uint64_t voice = 0;
        float length = 0.0f;
        float elapsed = 0.0f;
        float scale = 1.0f;
        float sentVolume = 0.0f;
    };

    float Effective(float scale) const;
    void StopMain();
    void PushLevels();

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float time_ = 0.0f;

    std::uint64_t voice_ = 0;
    float voiceLength_ = 0.0f;
    bool paused_ = false;
    bool outputPaused_ = false;
    float sentVolume_ = 0.0f;
    std::vector<OneShot> oneShots_;
};

}  // namespace Engine
