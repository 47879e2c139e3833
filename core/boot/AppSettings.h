#pragma once
// The device preferences of boot and settings, read from and written to the preference store
// on every access (no copy in memory), and the table of supported languages. Booleans are
// stored as 1 and 0; any stored value other than 1 reads as false (the notification switch
// reads as on while it was never written). The two time keys hold whole seconds since
// 0001-01-01 00:00 UTC; a missing key or a stored 0 or less reads as the minimum date.
// Main thread only.
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "engine/loop/Application.h"

namespace Ornavel::Core {

class AppSettings {
public:
    static constexpr float TOTAL_VOLUME_DEFAULT = 0.5f;
    static constexpr float SOUND_VOLUME_DEFAULT = 0.5f;
    static constexpr float MUSIC_VOLUME_DEFAULT = 0.5f;
    static constexpr float VOICE_VOLUME_DEFAULT = 0.5f;

    // Language code to display name, in the order the language lists show them. The code is
    // also the name of the language's built-in text resource.
    static const Base::OrderedMap<std::string, std::string>& LANGUAGES();
    // The code for a system language: English, French, German, Italian, Russian and Spanish
    // have their own, every other language gives "EN".
    static std::string GetDefaultLanguage(Engine::SystemLanguage systemLanguage);

    static std::string Language();
    static void SetLanguage(std::string_view value);

    static float TotalVolume();
    static void SetTotalVolume(float value);
    static float SoundVolume();
    static void SetSoundVolume(float value);
    static float MusicVolume();
    static void SetMusicVolume(float value);
    static float VoiceVolume();
    static void SetVoiceVolume(float value);

    static bool TotalMute();
    static void SetTotalMute(bool value);
    static bool SoundMute();
    static void SetSoundMute(bool value);
    static bool MusicMute();
    static void SetMusicMute(bool value);
    static bool VoiceMute();
    static void SetVoiceMute(bool value);

    static bool Notification();
    static void SetNotification(bool value);

    static int AppStartCount();
    static void SetAppStartCount(int value);
    static int MenuStartCount();
    static void SetMenuStartCount(int value);
    static bool IsFirstStartApp() { return AppStartCount() < 2; }
    static bool IsFirstStartMenu() { return MenuStartCount() < 2; }

    static bool IsPrivacyPolicyAccepted();
    static void SetIsPrivacyPolicyAccepted(bool value);
    static bool IsRequestedAuthorizationTracking();
    static void SetIsRequestedAuthorizationTracking(bool value);

    static Base::DateTime UserLastOpenedGameTime();
    static void SetUserLastOpenedGameTime(Base::DateTime value);
    static Base::DateTime UserLastClosedGameTime();
    static void SetUserLastClosedGameTime(Base::DateTime value);
};

}  // namespace Ornavel::Core
