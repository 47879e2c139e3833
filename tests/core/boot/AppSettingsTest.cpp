/*
 * Checks how settings are stored and read back through the preferences: booleans as one and zero,
 * volumes as fractions, times as whole seconds, and languages as codes. Each test that touches
 * storage opens its own PreferencesScope first, and AppSettings works on the store that scope
 * provides. Tests write raw values to check the readers and read raw values to check the writers,
 * so a matching mistake on both sides cannot hide.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/boot/AppSettings.h"

namespace CoreTest {
namespace {

using Ornavel::Core::AppSettings;

struct BoolKey {
    const char* key;
    std::function<bool()> read;
    // What the getter returns while its key is absent.
    bool missing;
};

TEST(AppSettings, OnlyAStoredOneReadsAsTrueAndMissingKeysReadTheirDefaults) {
    PreferencesScope preferences;
    const std::vector<BoolKey> keys{
        {"settings_total_mute", AppSettings::TotalMute, false},
        {"settings_sound_mute", AppSettings::SoundMute, false},
        {"settings_music_mute", AppSettings::MusicMute, false},
        {"settings_voice_mute", AppSettings::VoiceMute, false},
        {"settings_notification", AppSettings::Notification, true},
        {"is_privacy_policy_accepted", AppSettings::IsPrivacyPolicyAccepted, false},
        {"is_requested_authorization_tracking", AppSettings::IsRequestedAuthorizationTracking, false},
    };
    for (const BoolKey& key : keys) {
        SCOPED_TRACE(key.key);
        // This must come before the loop below, which creates the key and so ends the missing
        // case.
        EXPECT_EQ(key.read(), key.missing);
        // 2 and -1 catch a reader that takes any nonzero value as true. For the notification key,
        // whose default is true, they also show that an odd stored value does not fall back to the
        // default.
        for (const int stored : {2, -1, 0}) {
            preferences.Store().SetInt(key.key, stored);
            EXPECT_FALSE(key.read()) << "stored " << stored;
        }
        preferences.Store().SetInt(key.key, 1);
        EXPECT_TRUE(key.read());
    }
}

TEST(AppSettings, SettersWriteOneAndZeroUnderTheirKeys) {
    PreferencesScope preferences;
    AppSettings::SetSoundMute(true);
    AppSettings::SetNotification(false);
    // The default of -9 is a value no setter writes, so a missing key cannot pass for a stored
    // zero.
    EXPECT_EQ(preferences.Store().GetInt("settings_sound_mute", -9), 1);
    EXPECT_EQ(preferences.Store().GetInt("settings_notification", -9), 0);

    AppSettings::SetLanguage("RU");
    AppSettings::SetAppStartCount(3);
    // Reopening makes the getters read what was really saved, not values still held in memory.
    preferences.Reopen();
    EXPECT_EQ(AppSettings::Language(), "RU");
    EXPECT_EQ(AppSettings::AppStartCount(), 3);
    EXPECT_FALSE(AppSettings::IsFirstStartApp());
    // The menu's first start is tracked apart from the app's, so a start count of 3 for the app
    // leaves it true.
    EXPECT_TRUE(AppSettings::IsFirstStartMenu());
}

TEST(AppSettings, VolumesDefaultToOneHalf) {
    PreferencesScope preferences;
    EXPECT_EQ(AppSettings::TotalVolume(), 0.5f);
    EXPECT_EQ(AppSettings::SoundVolume(), 0.5f);
    EXPECT_EQ(AppSettings::MusicVolume(), 0.5f);
    EXPECT_EQ(AppSettings::VoiceVolume(), 0.5f);
    AppSettings::SetMusicVolume(0.25f);
    EXPECT_EQ(AppSettings::MusicVolume(), 0.25f);
}

TEST(AppSettings, TimeKeysHoldWholeSecondsAndZeroOrLessReadsAsTheMinimumDate) {
    PreferencesScope preferences;
    // A missing key reads as the minimum date, like the zero and negative values further down.
    EXPECT_EQ(AppSettings::UserLastClosedGameTime(), Base::DateTime::MinValue());

    // The 987 milliseconds are there to be lost: the stored whole seconds bring back 14:30:15.000,
    // still marked as UTC.
    const Base::DateTime moment(2024, 3, 5, 14, 30, 15, 987, Base::DateTimeKind::Utc);
    AppSettings::SetUserLastClosedGameTime(moment);
    preferences.Reopen();
    const Base::DateTime read = AppSettings::UserLastClosedGameTime();
    EXPECT_EQ(read, Base::DateTime(2024, 3, 5, 14, 30, 15, 0, Base::DateTimeKind::Utc));
    EXPECT_EQ(read.Kind(), Base::DateTimeKind::Utc);
    // Whole seconds since 0001-01-01 UTC: the tick count divided by 10^7.
    EXPECT_EQ(preferences.Store().GetInt64("user_last_closed_game_time"),
              moment.Ticks() / Base::TimeSpan::TicksPerSecond);

    for (const std::int64_t stored : {std::int64_t{0}, std::int64_t{-5}}) {
        preferences.Store().SetInt64("user_last_opened_game_time", stored);
        EXPECT_EQ(AppSettings::UserLastOpenedGameTime(), Base::DateTime::MinValue()) << stored;
    }
}

TEST(AppSettings, LanguagesInListOrderAndTheDefaultOfEverySystemLanguage) {
    std::vector<std::string> codes;
    for (const auto& [code, name] : AppSettings::LANGUAGES()) {
        codes.push_back(code);
    }
    // Vectors compare element by element, so the order of the languages is checked as well as
    // their presence.
    EXPECT_EQ(codes, (std::vector<std::string>{"EN", "RU", "ES-EU", "FR", "DE", "IT"}));
    EXPECT_EQ(*AppSettings::LANGUAGES().Get("ES-EU"), "Español (Europa)");

    using Engine::SystemLanguage;
    const std::vector<std::pair<SystemLanguage, const char*>> table{
        {SystemLanguage::English, "EN"},    {SystemLanguage::French, "FR"},
        {SystemLanguage::German, "DE"},     {SystemLanguage::Italian, "IT"},
        {SystemLanguage::Russian, "RU"},    {SystemLanguage::Spanish, "ES-EU"},
        {SystemLanguage::Portuguese, "EN"}, {SystemLanguage::Ukrainian, "EN"},
        {SystemLanguage::Unknown, "EN"},
    };
    // Portuguese, Ukrainian and Unknown have no entry in the list of languages and fall back to
    // EN.
    for (const auto& [language, code] : table) {
        EXPECT_EQ(AppSettings::GetDefaultLanguage(language), code) << static_cast<int>(language);
    }
}

}  // namespace
}  // namespace CoreTest
