/*
 * Maps each setting to one key of the preference store, with a getter that supplies a default for
 * a key not yet written and a setter that writes straight through. Flags and times pass through
 * small helpers that fix their stored form, while texts, volumes and counters go to the store
 * directly. The accessors need an open store: Boot::Run opens it before the scenes are loaded and
 * takes it away after the last frame. Nothing is cached, so a value set here is what the next
 * getter reads from the store.
 */
#include "core/boot/AppSettings.h"

#include <cstdint>

#include "core/boot/Preferences.h"

namespace Ornavel::Core {
namespace {

// These names are the stored format. Renaming one orphans the value already on a device, and its
// getter falls back to the default.
constexpr const char* kLanguage = "settings_language";
constexpr const char* kTotalVolume = "settings_total_volume";
constexpr const char* kSoundVolume = "settings_sound_volume";
constexpr const char* kMusicVolume = "settings_music_volume";
constexpr const char* kVoiceVolume = "settings_voice_volume";
constexpr const char* kTotalMute = "settings_total_mute";
constexpr const char* kSoundMute = "settings_sound_mute";
constexpr const char* kMusicMute = "settings_music_mute";
constexpr const char* kVoiceMute = "settings_voice_mute";
constexpr const char* kNotification = "settings_notification";
constexpr const char* kAppStartCount = "settings_start_count";
constexpr const char* kMenuStartCount = "menu_start_count";
constexpr const char* kPrivacyPolicyAccepted = "is_privacy_policy_accepted";
constexpr const char* kRequestedAuthorizationTracking = "is_requested_authorization_tracking";
constexpr const char* kUserLastOpenedGameTime = "user_last_opened_game_time";
constexpr const char* kUserLastClosedGameTime = "user_last_closed_game_time";

// The default covers a key that was never written, so each caller picks what an untouched switch
// means.
bool ReadBool(const char* key, bool defaultValue) {
    return Preferences::Store().GetBool(key, defaultValue);
}
void WriteBool(const char* key, bool value) {
    Preferences::Store().SetBool(key, value);
}
// The 0 given for a missing key is what turns into the minimum date, so "never recorded" needs no
// flag of its own.
Base::DateTime ReadTime(const char* key) {
    return Base::DateTime::FromStoredSeconds(Preferences::Store().GetInt64(key, 0));
}
void WriteTime(const char* key, Base::DateTime value) {
    Preferences::Store().SetInt64(key, value.ToStoredSeconds());
}

}  // namespace

const Base::OrderedMap<std::string, std::string>& AppSettings::LANGUAGES() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const Base::OrderedMap<std::string, std::string> languages{
        {"EN", "English"},  {"RU", "Русский"}, {"ES-EU", "Español (Europa)"},
        {"FR", "Français"}, {"DE", "Deutsch"}, {"IT", "Italiano"},
    };
    return languages;
}

// Each code returned here is also a key of LANGUAGES; a new case needs its entry there too, or a
// lookup of the code would find nothing.
std::string AppSettings::GetDefaultLanguage(Engine::SystemLanguage systemLanguage) {
    switch (systemLanguage) {
        case Engine::SystemLanguage::French:
            return "FR";
        case Engine::SystemLanguage::German:
            return "DE";
        case Engine::SystemLanguage::Italian:
            return "IT";
        case Engine::SystemLanguage::Russian:
            return "RU";
        case Engine::SystemLanguage::Spanish:
            return "ES-EU";
        default:
            return "EN";
    }
}

// Does not turn to GetDefaultLanguage by itself; while no language is stored, choosing one is left
// to the caller.
std::string AppSettings::Language() {
    return Preferences::Store().GetString(kLanguage, "");
}
// The code is stored as given, without a check against LANGUAGES.
void AppSettings::SetLanguage(std::string_view value) {
    Preferences::Store().SetString(kLanguage, value);
}

// The four volumes are independent keys: the total is not multiplied into the others here, so a
// reader of one channel gets its raw setting.
float AppSettings::TotalVolume() {
    return Preferences::Store().GetFloat(kTotalVolume, TOTAL_VOLUME_DEFAULT);
}
// No range is enforced on any of the volume setters; what is passed is what is read back.
void AppSettings::SetTotalVolume(float value) {
    Preferences::Store().SetFloat(kTotalVolume, value);
}
float AppSettings::SoundVolume() {
    return Preferences::Store().GetFloat(kSoundVolume, SOUND_VOLUME_DEFAULT);
}
void AppSettings::SetSoundVolume(float value) {
    Preferences::Store().SetFloat(kSoundVolume, value);
}
float AppSettings::MusicVolume() {
    return Preferences::Store().GetFloat(kMusicVolume, MUSIC_VOLUME_DEFAULT);
}
void AppSettings::SetMusicVolume(float value) {
    Preferences::Store().SetFloat(kMusicVolume, value);
}
float AppSettings::VoiceVolume() {
    return Preferences::Store().GetFloat(kVoiceVolume, VOICE_VOLUME_DEFAULT);
}
void AppSettings::SetVoiceVolume(float value) {
    Preferences::Store().SetFloat(kVoiceVolume, value);
}

// Mute flags sit beside the volumes instead of setting them to 0, so unmuting brings back the
// earlier level.
bool AppSettings::TotalMute() {
    return ReadBool(kTotalMute, false);
}
void AppSettings::SetTotalMute(bool value) {
    WriteBool(kTotalMute, value);
}
bool AppSettings::SoundMute() {
    return ReadBool(kSoundMute, false);
}
void AppSettings::SetSoundMute(bool value) {
    WriteBool(kSoundMute, value);
}
bool AppSettings::MusicMute() {
    return ReadBool(kMusicMute, false);
}
void AppSettings::SetMusicMute(bool value) {
    WriteBool(kMusicMute, value);
}
bool AppSettings::VoiceMute() {
    return ReadBool(kVoiceMute, false);
}
void AppSettings::SetVoiceMute(bool value) {
    WriteBool(kVoiceMute, value);
}

bool AppSettings::Notification() {
    return ReadBool(kNotification, true);
}
void AppSettings::SetNotification(bool value) {
    WriteBool(kNotification, value);
}

// The setter replaces the count, so counting a start means reading, adding one and writing back.
// IsFirstStartApp holds for 0 and 1, so it is still true after the first start has been counted
// and turns false at 2.
int AppSettings::AppStartCount() {
    return Preferences::Store().GetInt(kAppStartCount, 0);
}
void AppSettings::SetAppStartCount(int value) {
    Preferences::Store().SetInt(kAppStartCount, value);
}
int AppSettings::MenuStartCount() {
    return Preferences::Store().GetInt(kMenuStartCount, 0);
}
void AppSettings::SetMenuStartCount(int value) {
    Preferences::Store().SetInt(kMenuStartCount, value);
}

// Unanswered reads as not accepted, so consent has to be written explicitly.
bool AppSettings::IsPrivacyPolicyAccepted() {
    return ReadBool(kPrivacyPolicyAccepted, false);
}
void AppSettings::SetIsPrivacyPolicyAccepted(bool value) {
    WriteBool(kPrivacyPolicyAccepted, value);
}
bool AppSettings::IsRequestedAuthorizationTracking() {
    return ReadBool(kRequestedAuthorizationTracking, false);
}
void AppSettings::SetIsRequestedAuthorizationTracking(bool value) {
    WriteBool(kRequestedAuthorizationTracking, value);
}

// Before the first write this is the minimum date, so check for it before working out how long the
// player was away.
Base::DateTime AppSettings::UserLastOpenedGameTime() {
    return ReadTime(kUserLastOpenedGameTime);
}
void AppSettings::SetUserLastOpenedGameTime(Base::DateTime value) {
    WriteTime(kUserLastOpenedGameTime, value);
}
Base::DateTime AppSettings::UserLastClosedGameTime() {
    return ReadTime(kUserLastClosedGameTime);
}
void AppSettings::SetUserLastClosedGameTime(Base::DateTime value) {
    WriteTime(kUserLastClosedGameTime, value);
}

}  // namespace Ornavel::Core
