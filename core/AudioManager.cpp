#include "core/AudioManager.h"

#include "engine/SceneManager.h"

namespace Ornavel::Core {

void AudioManager::Awake() {
    SingletonComponent::Awake();
    Engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

bool AudioManager::IsChannel(E_AudioChanel audioChanel) {
    const int index = static_cast<int>(audioChanel);
    return index >= 0 && index < kChannels;
}

void AudioManager::SetVolume(E_AudioChanel audioChanel, float value) {
    if (IsChannel(audioChanel)) {
        audioVolumes_[static_cast<int>(audioChanel)] = value;
    }
}

float AudioManager::GetVolume(E_AudioChanel audioChanel) const {
    return IsChannel(audioChanel) ? audioVolumes_[static_cast<int>(audioChanel)] : 0.0f;
}

void AudioManager::SetMute(E_AudioChanel audioChanel, bool value) {
    if (IsChannel(audioChanel)) {
        audioMutes_[static_cast<int>(audioChanel)] = value;
    }
}

bool AudioManager::GetMute(E_AudioChanel audioChanel) const {
    return IsChannel(audioChanel) && audioMutes_[static_cast<int>(audioChanel)];
}

}  // namespace Ornavel::Core
