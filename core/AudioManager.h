#pragma once
// Plays the client's sounds on three channels (sound effects, one music track, one voice
// clip). Lives for the process, marked to survive scene unloads.
//
// At creation it adds the audio listener and one audio source per channel to its own object.
// So far it carries the channel volumes and mutes and the global volume and pause that boot
// and the settings window set; playing clips joins later.
#include <array>

#include "core/SingletonComponent.h"
#include "engine/Ref.h"

namespace Engine {
class AudioSource;
}

namespace Ornavel::Core {

class AudioManager : public SingletonComponent<AudioManager> {
public:
    enum class E_AudioChanel { Sound = 0, Music = 1, Voice = 2, Count = 3 };

    void SetVolume(E_AudioChanel audioChanel, float value);
    float GetVolume(E_AudioChanel audioChanel) const;
    void SetMute(E_AudioChanel audioChanel, bool value);
    bool GetMute(E_AudioChanel audioChanel) const;

    // The engine's global listener volume and pause.
    float TotalVolume() const;
    void SetTotalVolume(float value);
    bool TotalMute() const;
    void SetTotalMute(bool value);

    // The channel's source on the manager's object; null before Awake.
    Engine::AudioSource* GetSource(E_AudioChanel audioChanel) const;

protected:
    void Awake() override;

private:
    static constexpr int kChannels = static_cast<int>(E_AudioChanel::Count);
    // False for Count and any value outside the enumeration.
    static bool IsChannel(E_AudioChanel audioChanel);

    std::array<Engine::Ref<Engine::AudioSource>, kChannels> audioSources_{};
    // The configured volume per channel; a music fade changes the source, not this value.
    std::array<float, kChannels> audioVolumes_{};
};

}  // namespace Ornavel::Core
