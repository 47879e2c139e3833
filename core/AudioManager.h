#pragma once
// Plays the client's sounds on three channels (sound effects, one music track, one voice
// clip). Lives for the process, marked to survive scene unloads.
//
// So far it keeps the channel volumes and mutes and the global volume and pause that boot and
// the settings window set; playback joins once the engine's audio sources are available.
#include <array>

#include "core/SingletonComponent.h"

namespace Ornavel::Core {

class AudioManager : public SingletonComponent<AudioManager> {
public:
    enum class E_AudioChanel { Sound = 0, Music = 1, Voice = 2, Count = 3 };

    void SetVolume(E_AudioChanel audioChanel, float value);
    float GetVolume(E_AudioChanel audioChanel) const;
    void SetMute(E_AudioChanel audioChanel, bool value);
    bool GetMute(E_AudioChanel audioChanel) const;

    // The global listener volume and pause.
    float TotalVolume() const { return totalVolume_; }
    void SetTotalVolume(float value) { totalVolume_ = value; }
    bool TotalMute() const { return totalMute_; }
    void SetTotalMute(bool value) { totalMute_ = value; }

protected:
    void Awake() override;

private:
    static constexpr int kChannels = static_cast<int>(E_AudioChanel::Count);
    // False for Count and any value outside the enumeration.
    static bool IsChannel(E_AudioChanel audioChanel);

    std::array<float, kChannels> audioVolumes_{};
    std::array<bool, kChannels> audioMutes_{};
    float totalVolume_ = 1.0f;
    bool totalMute_ = false;
};

}  // namespace Ornavel::Core
