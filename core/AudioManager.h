#pragma once
// Plays the client's sounds on three channels: overlapping sound effects, one music track that
// fades when it changes, and one voice clip at a time. Lives for the process, marked to survive
// scene unloads.
//
// At creation it adds the audio listener and one audio source per channel to its own object.
// Clips are loaded by resource path ("Sounds/Click", "Music/Menu"); the path overloads do nothing
// when there is no clip at the path. The music change is a routine on the manager that runs on
// unscaled time, so it keeps its pace whatever the game speed.
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "core/scenes/SingletonComponent.h"
#include "engine/assets/AudioClip.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"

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

    // Once on the Sound channel, overlapping whatever plays there.
    void PlaySound(std::string_view path);
    void PlaySound(std::shared_ptr<const Engine::AudioClip> audioClip);

    // Replaces a running voice clip.
    void PlayVoice(std::string_view path);
    void PlayVoice(std::shared_ptr<const Engine::AudioClip> audioClip);
    void StopVoice();
    bool IsPlayVoice() const;

    // Starts at once, `offset` seconds into the clip.
    void PlayMusic(std::string_view path, bool loop, float offset);
    void PlayMusic(std::shared_ptr<const Engine::AudioClip> audioClip, bool loop, float offset);
    // Fades the playing music out, starts the clip from its beginning and fades it in to the
    // channel volume. A change made while another runs continues from the volume reached.
    void ChangeMusic(std::string_view path, bool loop);
    void ChangeMusic(std::shared_ptr<const Engine::AudioClip> audioClip, bool loop);
    bool IsPlayMusic() const;
    // Playing, and its clip has this name.
    bool IsPlayMusic(std::string_view name) const;
    void StopMusic();
    // True pauses; false plays on from where it was paused.
    void PauseMusic(bool pause);
    float GetMusicTime() const;

    // The channel's source on the manager's object; null before Awake.
    Engine::AudioSource* GetSource(E_AudioChanel audioChanel) const;

protected:
    void Awake() override;

private:
    static constexpr int kChannels = static_cast<int>(E_AudioChanel::Count);
    // False for Count and any value outside the enumeration.
    static bool IsChannel(E_AudioChanel audioChanel);

    Engine::Routine ChangeMusicRoutine(std::shared_ptr<const Engine::AudioClip> audioClip, bool loop);

    std::array<Engine::Ref<Engine::AudioSource>, kChannels> audioSources_{};
    // The configured volume per channel; a music fade changes the source, not this value.
    std::array<float, kChannels> audioVolumes_{};
    std::optional<Engine::RoutineHandle> changeMusicRoutine_;
};

}  // namespace Ornavel::Core
