/*
 * Starts voices on the current output and keeps their clocks here, because the output reports
 * nothing back except a clip's length. Play and PlayOneShot start voices under fresh ids; Update
 * then sends changed volumes, settles the pause state, advances positions and stops voices that
 * reach a known end. The main clip is a single id, while one-shots live in a list with their own
 * elapsed times.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"

namespace Engine {

namespace {

// Counting starts at 1 because 0 means no voice, and the counter is shared by all sources so their
// ids cannot collide at the output.
std::uint64_t NextVoice() {
    static std::uint64_t voice = 0;
    return ++voice;
}

}  // namespace

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) {
        volume = 0.0f;
    }
    volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    PushLevels();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    PushLevels();
}

float AudioSource::Effective(float scale) const {
    return mute_ ? 0.0f : volume_ * scale * AudioListener::Volume();
}

// Sends a level only when it differs from the last one sent, so Update can call this each frame,
// which is how listener volume changes reach voices already playing. With source 0.5 and listener
// 0.8, the main voice gets 0.4 and a one-shot of scale 0.5 gets 0.2.
void AudioSource::PushLevels() {
    IAudioOutput& output = AudioOutput::Get();
    if (voice_ != 0 && Effective(1.0f) != sentVolume_) {
        sentVolume_ = Effective(1.0f);
        output.SetVolume(voice_, sentVolume_);
    }
    for (OneShot& shot : oneShots_) {
        const float level = Effective(shot.scale);
        if (level != shot.sentVolume) {
            shot.sentVolume = level;
            output.SetVolume(shot.voice, level);
        }
    }
}

void AudioSource::Play() {
    if (!clip_) {
        return;
    }
    StopMain();
    IAudioOutput& output = AudioOutput::Get();
    voiceLength_ = output.LengthOf(*clip_);
    // A start at or past a known end wraps when looping and otherwise restarts: time 7 in a
    // 5-second clip becomes 2 or 0.
    if (voiceLength_ > 0.0f && time_ >= voiceLength_) {
        time_ = loop_ ? std::fmod(time_, voiceLength_) : 0.0f;
    }
    voice_ = NextVoice();
    paused_ = false;
    outputPaused_ = false;
    sentVolume_ = Effective(1.0f);
    AudioPlayback playback;
    playback.id = voice_;
    playback.clip = clip_;
    playback.source = GetGameObject() != nullptr ? GetGameObject()->Name() : std::string();
    playback.volume = sentVolume_;
    playback.startPosition = time_;
    playback.loop = loop_;
    output.Start(playback);
    // Only outputPaused_ is set, not paused_, so Update releases the voice once the listener
    // resumes.
    if (AudioListener::Pause()) {
        outputPaused_ = true;
        output.SetPaused(voice_, true);
    }
}

// Leaves time_ alone because Play calls this before starting from that position; Stop and the
// clip's end reset it themselves.
void AudioSource::StopMain() {
    if (voice_ != 0) {
        AudioOutput::Get().Stop(voice_);
        voice_ = 0;
    }
    paused_ = false;
    outputPaused_ = false;
}

void AudioSource::Stop() {
    StopMain();
    time_ = 0.0f;
    IAudioOutput& output = AudioOutput::Get();
    for (const OneShot& shot : oneShots_) {
        output.Stop(shot.voice);
    }
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (voice_ == 0 || paused_) {
        return;
    }
    paused_ = true;
    if (!outputPaused_) {
        outputPaused_ = true;
        AudioOutput::Get().SetPaused(voice_, true);
    }
}

void AudioSource::UnPause() {
    if (voice_ == 0 || !paused_) {
        return;
    }
    paused_ = false;
    // While the listener is paused the voice stays held; clearing paused_ is enough for Update to
    // release it later.
    if (outputPaused_ && !AudioListener::Pause()) {
        outputPaused_ = false;
        AudioOutput::Get().SetPaused(voice_, false);
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        return;
    }
    IAudioOutput& output = AudioOutput::Get();
    OneShot shot;
    shot.voice = NextVoice();
    shot.length = output.LengthOf(*clip);
    shot.scale = volumeScale < 0.0f ? 0.0f : volumeScale;
    shot.sentVolume = Effective(shot.scale);
    AudioPlayback playback;
    playback.id = shot.voice;
    playback.clip = std::move(clip);
    playback.source = GetGameObject() != nullptr ? GetGameObject()->Name() : std::string();
    playback.volume = shot.sentVolume;
    playback.oneShot = true;
    output.Start(playback);
    // Without a length there is no end to wait for; keeping it would grow the list forever.
    if (shot.length > 0.0f) {
        oneShots_.push_back(shot);
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    IAudioOutput& output = AudioOutput::Get();
    const bool listenerPaused = AudioListener::Pause();
    const float delta = Time::UnscaledDeltaTime();
    PushLevels();
    if (voice_ != 0) {
        const bool hold = paused_ || listenerPaused;
        if (hold != outputPaused_) {
            outputPaused_ = hold;
            output.SetPaused(voice_, hold);
        }
        if (!hold) {
            time_ += delta;
            if (voiceLength_ > 0.0f && time_ >= voiceLength_) {
                if (loop_) {
                    // The remainder keeps the overshoot, so loops do not drift: 5.02 in a 5-second
                    // clip continues at 0.02.
                    time_ = std::fmod(time_, voiceLength_);
                } else {
                    StopMain();
                    time_ = 0.0f;
                }
            }
        }
    }
    if (listenerPaused) {
        return;
    }
    for (OneShot& shot : oneShots_) {
        shot.elapsed += delta;
        if (shot.elapsed >= shot.length) {
            output.Stop(shot.voice);
        }
    }
    // Erasing waits until the loop above is done, since removing elements inside it would
    // invalidate its iterators.
    std::erase_if(oneShots_, [](const OneShot& shot) { return shot.elapsed >= shot.length; });
}

}  // namespace Engine
