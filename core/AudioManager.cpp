/*
 * Gives each sound channel its own audio source on one persistent object and routes play, volume
 * and mute calls to it. Awake fills the source array; the channel methods then reach a source
 * through GetSource, and a null result turns the call into no action or a default answer. Volume
 * exists twice, as the stored channel setting and as the source's current level, and a music
 * change lets the second leave the first and return to it.
 */
#include "core/AudioManager.h"

#include <utility>

#include "engine/assets/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/loop/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace Ornavel::Core {

void AudioManager::Awake() {
    SingletonComponent::Awake();
    Engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    GetGameObject()->AddComponent<Engine::AudioListener>();
    // The loop index doubles as the channel number, so audioSources_[1] is the Music source;
    // GetSource relies on this order.
    for (int i = 0; i < kChannels; ++i) {
        audioSources_[i] = GetGameObject()->AddComponent<Engine::AudioSource>();
    }
}

bool AudioManager::IsChannel(E_AudioChanel audioChanel) {
    const int index = static_cast<int>(audioChanel);
    return index >= 0 && index < kChannels;
}

Engine::AudioSource* AudioManager::GetSource(E_AudioChanel audioChanel) const {
    return IsChannel(audioChanel) ? audioSources_[static_cast<int>(audioChanel)].Get() : nullptr;
}

// The setting is stored even when the channel has no source. ChangeMusicRoutine fades up to this
// stored value, since the source's own level may be partway through a fade.
void AudioManager::SetVolume(E_AudioChanel audioChanel, float value) {
    if (!IsChannel(audioChanel)) {
        return;
    }
    audioVolumes_[static_cast<int>(audioChanel)] = value;
    if (Engine::AudioSource* source = GetSource(audioChanel)) {
        source->SetVolume(value);
    }
}

float AudioManager::GetVolume(E_AudioChanel audioChanel) const {
    return IsChannel(audioChanel) ? audioVolumes_[static_cast<int>(audioChanel)] : 0.0f;
}

void AudioManager::SetMute(E_AudioChanel audioChanel, bool value) {
    if (Engine::AudioSource* source = GetSource(audioChanel)) {
        source->SetMute(value);
    }
}

bool AudioManager::GetMute(E_AudioChanel audioChanel) const {
    const Engine::AudioSource* source = GetSource(audioChanel);
    return source != nullptr && source->Mute();
}

float AudioManager::TotalVolume() const {
    return Engine::AudioListener::Volume();
}

void AudioManager::SetTotalVolume(float value) {
    Engine::AudioListener::SetVolume(value);
}

bool AudioManager::TotalMute() const {
    return Engine::AudioListener::Pause();
}

// Uses the listener's pause flag and does not write its volume, so the total volume setting
// survives muting.
void AudioManager::SetTotalMute(bool value) {
    Engine::AudioListener::SetPause(value);
}

void AudioManager::PlaySound(std::string_view path) {
    if (auto clip = Engine::Resources::Load<Engine::AudioClip>(path)) {
        PlaySound(std::move(clip));
    }
}

void AudioManager::PlaySound(std::shared_ptr<const Engine::AudioClip> audioClip) {
    Engine::AudioSource* source = GetSource(E_AudioChanel::Sound);
    if (source != nullptr && audioClip) {
        source->PlayOneShot(std::move(audioClip));
    }
}

void AudioManager::PlayVoice(std::string_view path) {
    if (auto clip = Engine::Resources::Load<Engine::AudioClip>(path)) {
        PlayVoice(std::move(clip));
    }
}

// A missing source or an empty clip returns before anything changes, so a voice already running
// goes on.
void AudioManager::PlayVoice(std::shared_ptr<const Engine::AudioClip> audioClip) {
    Engine::AudioSource* source = GetSource(E_AudioChanel::Voice);
    if (source == nullptr || !audioClip) {
        return;
    }
    source->SetClip(std::move(audioClip));
    source->SetLoop(false);
    // Play starts from the source's position, which a replaced voice clip may have left behind.
    source->SetTime(0.0f);
    source->Play();
}

void AudioManager::StopVoice() {
    if (Engine::AudioSource* source = GetSource(E_AudioChanel::Voice)) {
        source->Stop();
    }
}

bool AudioManager::IsPlayVoice() const {
    const Engine::AudioSource* source = GetSource(E_AudioChanel::Voice);
    return source != nullptr && source->IsPlaying();
}

void AudioManager::PlayMusic(std::string_view path, bool loop, float offset) {
    if (auto clip = Engine::Resources::Load<Engine::AudioClip>(path)) {
        PlayMusic(std::move(clip), loop, offset);
    }
}

// Sets clip, loop flag and position before Play and leaves the volume alone. ChangeMusicRoutine
// depends on that: it calls this at the bottom of its fade and raises the volume itself.
void AudioManager::PlayMusic(std::shared_ptr<const Engine::AudioClip> audioClip, bool loop, float offset) {
    Engine::AudioSource* source = GetSource(E_AudioChanel::Music);
    if (source == nullptr || !audioClip) {
        return;
    }
    source->SetClip(std::move(audioClip));
    source->SetLoop(loop);
    source->SetTime(offset);
    source->Play();
}

void AudioManager::ChangeMusic(std::string_view path, bool loop) {
    if (auto clip = Engine::Resources::Load<Engine::AudioClip>(path)) {
        ChangeMusic(std::move(clip), loop);
    }
}

// An empty clip is refused before the running change is stopped, so that fade carries on.
// Otherwise the old routine must end first, or two would write the same volume.
void AudioManager::ChangeMusic(std::shared_ptr<const Engine::AudioClip> audioClip, bool loop) {
    if (!audioClip) {
        return;
    }
    // The source keeps the volume the stopped change had reached; the new one fades on from it.
    if (changeMusicRoutine_) {
        StopRoutine(*changeMusicRoutine_);
        changeMusicRoutine_.reset();
    }
    changeMusicRoutine_ = StartRoutine(ChangeMusicRoutine(std::move(audioClip), loop));
}

Engine::Routine AudioManager::ChangeMusicRoutine(std::shared_ptr<const Engine::AudioClip> audioClip,
                                                 bool loop) {
    // The source is looked up at every step rather than held across frames.
    auto source = [this] { return GetSource(E_AudioChanel::Music); };
    while (source() != nullptr && source()->Volume() > 0.0f) {
        source()->SetVolume(source()->Volume() - Engine::Time::UnscaledDeltaTime());
        co_await Engine::NextFrame();
    }
    PlayMusic(audioClip, loop, 0.0f);
    // Read only after the fade-out, so a SetVolume made during that phase decides the level to
    // reach.
    const float target = GetVolume(E_AudioChanel::Music);
    while (source() != nullptr && source()->Volume() < target) {
        source()->SetVolume(source()->Volume() + Engine::Time::UnscaledDeltaTime());
        co_await Engine::NextFrame();
    }
    // The last step can overshoot: 0.49 plus 0.02 passes a target of 0.5. This lands exactly on
    // it.
    if (source() != nullptr) {
        source()->SetVolume(target);
    }
    // Clears the handle so the next ChangeMusic does not try to stop a finished routine.
    changeMusicRoutine_.reset();
}

bool AudioManager::IsPlayMusic() const {
    const Engine::AudioSource* source = GetSource(E_AudioChanel::Music);
    return source != nullptr && source->IsPlaying();
}

bool AudioManager::IsPlayMusic(std::string_view name) const {
    const Engine::AudioSource* source = GetSource(E_AudioChanel::Music);
    // The clip is tested before its name is read. The match is exact and on the clip's name, not
    // its resource path.
    return source != nullptr && source->IsPlaying() && source->Clip() && source->Clip()->Name() == name;
}

void AudioManager::StopMusic() {
    if (Engine::AudioSource* source = GetSource(E_AudioChanel::Music)) {
        source->Stop();
    }
}

void AudioManager::PauseMusic(bool pause) {
    Engine::AudioSource* source = GetSource(E_AudioChanel::Music);
    if (source == nullptr) {
        return;
    }
    if (pause) {
        source->Pause();
    } else {
        source->UnPause();
    }
}

float AudioManager::GetMusicTime() const {
    const Engine::AudioSource* source = GetSource(E_AudioChanel::Music);
    return source != nullptr ? source->Time() : 0.0f;
}

}  // namespace Ornavel::Core
