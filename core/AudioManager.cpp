#include "core/AudioManager.h"

#include "engine/SceneManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace Ornavel::Core {

void AudioManager::Awake() {
    SingletonComponent::Awake();
    Engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    GetGameObject()->AddComponent<Engine::AudioListener>();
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

void AudioManager::SetTotalMute(bool value) {
    Engine::AudioListener::SetPause(value);
}

}  // namespace Ornavel::Core
