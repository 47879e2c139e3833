// Every preference-backed member of the data store against the real preference store: its key,
// its stored type, its default, and what the next run of the application reads back.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "data/ships/Skin.h"
#include "data/stuff/Stuff.h"
#include "data/topics/DataPreferenceKeys.h"

namespace DataTest {
namespace {

using Base::DateTime;
using Ornavel::DataManager;
using Ornavel::DataPreferenceKeys;
using Ornavel::E_HardCurrencyDiscountType;

// Pairs preference keys with the getter and setter that should use them, in one table for each
// stored shape, so that a short loop can drive a whole group. The tests then cross the two sides:
// a store setter is checked against the raw preference, and a raw preference against the store
// getter. The lambdas hold a reference to the process's one DataManager, not to the preference
// store, so they still work after the preference file is closed and opened again. The last two
// tests cover how keys are built and whether records that write their own marks use those same
// keys.
struct IntKey {
    const char* key;
    std::function<int()> read;
    std::function<void(int)> write;
};

struct TextKey {
    const char* key;
    std::function<std::string()> read;
    std::function<void(const std::string&)> write;
};

// Stored as an int, not as a type of its own: true is written as 1 and false as 0.
struct BoolKey {
    const char* key;
    std::function<bool()> read;
    std::function<void(bool)> write;
};

// Stored as a 64-bit count of whole seconds, with an unset DateTime standing for a missing key.
struct EndTimeKey {
    const char* key;
    std::function<DateTime()> read;
    std::function<void(DateTime)> write;
};

// The discount type is an enum in the store, so its lambdas cast it and let it share the int
// loops. The casts also carry numbers such as 50 or -8, which must come back unchanged.
std::vector<IntKey> IntKeys() {
    DataManager& s = *DataManager::Instance();
    return {
        {"user_id", [&s] { return s.UserId(); }, [&s](int v) { s.SetUserId(v); }},
        {"bundle_version", [&s] { return s.BundleVersion(); }, [&s](int v) { s.SetBundleVersion(v); }},
        {"rate_app_show_count", [&s] { return s.RateAppShowCount(); },
         [&s](int v) { s.SetRateAppShowCount(v); }},
        {"rate_app_close_count", [&s] { return s.RateAppCloseCount(); },
         [&s](int v) { s.SetRateAppCloseCount(v); }},
        {"authorization_window_show_count", [&s] { return s.AuthorizationWindowShowCount(); },
         [&s](int v) { s.SetAuthorizationWindowShowCount(v); }},
        {"nickname_window_show_count", [&s] { return s.NicknameWindowShowCount(); },
         [&s](int v) { s.SetNicknameWindowShowCount(v); }},
        {"special_product_show_count", [&s] { return s.SpecialProductShowCount(); },
         [&s](int v) { s.SetSpecialProductShowCount(v); }},
        {"last_chance_special_product_shown_count", [&s] { return s.LastChanceSpecialProductShownCount(); },
         [&s](int v) { s.SetLastChanceSpecialProductShownCount(v); }},
        {"last_special_product_id", [&s] { return s.LastSpecialProductId(); },
         [&s](int v) { s.SetLastSpecialProductId(v); }},
        {"last_last_chance_special_product_id", [&s] { return s.LastLastChanceSpecialProductId(); },
         [&s](int v) { s.SetLastLastChanceSpecialProductId(v); }},
        {"limited_hard_currency_sale", [&s] { return static_cast<int>(s.LimitedHardCurrencySale()); },
         [&s](int v) { s.SetLimitedHardCurrencySale(static_cast<E_HardCurrencyDiscountType>(v)); }},
    };
}

// The user key and the notice token are held as Base::Secret. Their lambdas wrap and reveal the
// text, so the loops can compare it like the plain strings.
std::vector<TextKey> TextKeys() {
    DataManager& s = *DataManager::Instance();
    return {
        {"user_key", [&s] { return s.UserKey().Reveal(); },
         [&s](const std::string& v) { s.SetUserKey(Base::Secret(v)); }},
        {"invite_code", [&s] { return s.InviteCode(); }, [&s](const std::string& v) { s.SetInviteCode(v); }},
        {"notice_token", [&s] { return s.NoticeToken().Reveal(); },
         [&s](const std::string& v) { s.SetNoticeToken(Base::Secret(v)); }},
        {"prev_launch_app_version", [&s] { return s.PrevLaunchAppVersion(); },
         [&s](const std::string& v) { s.SetPrevLaunchAppVersion(v); }},
    };
}

std::vector<BoolKey> BoolKeys() {
    DataManager& s = *DataManager::Instance();
    return {
        {"is_dont_swhow_again_authorization_window", [&s] { return s.IsDontShowAgainAuthorizationWindow(); },
         [&s](bool v) { s.SetIsDontShowAgainAuthorizationWindow(v); }},
        // No battle pass is held, so the mark's key has an empty id part.
        {"battle_season_start_showed_", [&s] { return s.IsBattleSeasonStartShowed(); },
         [&s](bool v) { s.SetIsBattleSeasonStartShowed(v); }},
    };
}

// The battle pass entry has an empty id between its two underscores, because the tests hold no
// pass. With pass 21 the key would be battle_season_id_21_sale_end_time and this entry would no
// longer match.
std::vector<EndTimeKey> EndTimeKeys() {
    DataManager& s = *DataManager::Instance();
    return {
        {"limited_hard_currency_sale_end_time", [&s] { return s.LimitedHardCurrencySaleEndTime(); },
         [&s](DateTime v) { s.SetLimitedHardCurrencySaleEndTime(v); }},
        {"battle_season_id__sale_end_time", [&s] { return s.BattleSeasonPassSaleEndTime(); },
         [&s](DateTime v) { s.SetBattleSeasonPassSaleEndTime(v); }},
    };
}

class DataManagerPreferences : public DataStoreFixture {};

TEST_F(DataManagerPreferences, MissingKeysReadTheirDefaults) {
    for (const IntKey& k : IntKeys()) {
        EXPECT_EQ(k.read(), 0) << k.key;
    }
    for (const TextKey& k : TextKeys()) {
        EXPECT_EQ(k.read(), "") << k.key;
    }
    for (const BoolKey& k : BoolKeys()) {
        EXPECT_FALSE(k.read()) << k.key;
    }
    for (const EndTimeKey& k : EndTimeKeys()) {
        EXPECT_TRUE(k.read().IsUnset()) << k.key;
    }
    // Reading never creates a key.
    for (const char* key : {"user_id", "user_key", "is_dont_swhow_again_authorization_window",
                            "battle_season_id__sale_end_time"}) {
        // A getter that saved its default while reading would show up here. One key from each of
        // the four tables is sampled.
        EXPECT_FALSE(Preferences().HasKey(key)) << key;
    }
}

TEST_F(DataManagerPreferences, WritesLandUnderTheirKeysWithTheirTypesAndSurviveARestart) {
    // Consecutive values make a mix-up between two int keys visible: user_id gets 40,
    // bundle_version 41, and so on up to 50 for limited_hard_currency_sale.
    int next = 40;
    for (const IntKey& k : IntKeys()) {
        k.write(next++);
    }
    for (const TextKey& k : TextKeys()) {
        // The slash and the quotes must survive being saved and loaded, and the key inside the
        // text keeps the values distinct. For invite_code the text is v/"invite_code".
        k.write(std::string("v/\"") + k.key + "\"");
    }
    for (const BoolKey& k : BoolKeys()) {
        k.write(true);
    }
    for (const EndTimeKey& k : EndTimeKeys()) {
        k.write(DateTime(2024, 3, 5, 14, 30, 15, 0, Base::DateTimeKind::Utc));
    }

    // From here the values come from a newly opened store on the same file, so a write that never
    // reached the file would fail the checks below.
    OpenPreferences();
    // The tables are rebuilt in the same order, so counting from 40 again gives each key the value
    // it was written with.
    next = 40;
    for (const IntKey& k : IntKeys()) {
        SCOPED_TRACE(k.key);
        // The fallback of -1 lies outside the written range of 40 to 50, so a missing key can't
        // pass for a stored one. The counter moves on in the getter check below, after both checks
        // have used the same number.
        EXPECT_EQ(Preferences().GetInt(k.key, -1), next);
        EXPECT_EQ(k.read(), next++);
    }
    for (const TextKey& k : TextKeys()) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(Preferences().GetString(k.key, "?"), std::string("v/\"") + k.key + "\"");
        EXPECT_EQ(k.read(), std::string("v/\"") + k.key + "\"");
    }
    for (const BoolKey& k : BoolKeys()) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(Preferences().GetInt(k.key, -1), 1);
        EXPECT_TRUE(k.read());
        k.write(false);
        // Writing false must store 0 and not remove the key, since a removed key would give the
        // fallback of -1.
        EXPECT_EQ(Preferences().GetInt(k.key, -1), 0);
        EXPECT_FALSE(k.read());
    }
    for (const EndTimeKey& k : EndTimeKeys()) {
        SCOPED_TRACE(k.key);
        // Whole seconds from 0001-01-01 00:00 to 2024-03-05 14:30:15, UTC.
        EXPECT_EQ(Preferences().GetInt64(k.key, -1), 63845245815);
        EXPECT_EQ(k.read(), DateTime(2024, 3, 5, 14, 30, 15));
        // The stored number carries no kind, so the getter has to mark the time as UTC itself.
        EXPECT_EQ(k.read().Kind(), Base::DateTimeKind::Utc);
    }
}

TEST_F(DataManagerPreferences, StoredValuesReadByTheGameRules) {
    for (const BoolKey& k : BoolKeys()) {
        SCOPED_TRACE(k.key);
        // Only exactly 1 reads as true. The usual rule that a nonzero int is true would wrongly
        // accept 2 and -1.
        for (const int stored : {2, -1, 0}) {
            Preferences().SetInt(k.key, stored);
            EXPECT_FALSE(k.read()) << "stored " << stored;
        }
        Preferences().SetInt(k.key, 1);
        EXPECT_TRUE(k.read());
    }
    for (const EndTimeKey& k : EndTimeKeys()) {
        SCOPED_TRACE(k.key);
        Preferences().SetInt64(k.key, 64029150245);
        EXPECT_EQ(k.read(), DateTime(2030, 1, 2, 3, 4, 5));
        // Zero and negative counts read as an unset time and not as a date at or before the start
        // of the calendar.
        for (const std::int64_t stored : {0LL, -5LL}) {
            Preferences().SetInt64(k.key, stored);
            EXPECT_TRUE(k.read().IsUnset()) << "stored " << stored;
        }
    }
    for (const IntKey& k : IntKeys()) {
        // Ints have no lower limit: -8 comes back as -8 even for the show counts and the discount
        // type.
        Preferences().SetInt(k.key, -8);
        EXPECT_EQ(k.read(), -8) << k.key;
    }
}

// Needs no store, as the keys are pure text. An empty alias or a missing id leaves its place empty
// but keeps the separators, which gives player__complained and battle_season_id__sale_end_time.
TEST(DataPreferenceKeys, PerItemKeysJoinPrefixAndDecimalId) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {DataPreferenceKeys::StuffIsNew(12), "stuff_is_new_12"},
        {DataPreferenceKeys::ChestIsNew(3), "chest_is_new_3"},
        {DataPreferenceKeys::SkinIsNew(9052), "skin_is_new_9052"},
        {DataPreferenceKeys::EmotionIsNew(7), "emotion_is_new_7"},
        {DataPreferenceKeys::FrameIsNew(8), "frame_is_new_8"},
        {DataPreferenceKeys::ShellIsNew(-1), "shell_is_new_-1"},
        {DataPreferenceKeys::LocationIsNew(10), "location_is_new_10"},
        {DataPreferenceKeys::ShipRememberStuffTypeId(5), "ship_type_id_5_remember_stuff_type_id"},
        {DataPreferenceKeys::PiggyBankLastChanceShown(4), "piggy_bank_4_last_chance_shown"},
        {DataPreferenceKeys::PiggyBankCanBuyShown(4), "piggy_bank_4_can_buy_shown"},
        {DataPreferenceKeys::PlayerComplained("al1as"), "player_al1as_complained"},
        {DataPreferenceKeys::PlayerComplained(""), "player__complained"},
        {DataPreferenceKeys::BattleSeasonStartShowed(21), "battle_season_start_showed_21"},
        {DataPreferenceKeys::BattleSeasonStartShowed(std::nullopt), "battle_season_start_showed_"},
        {DataPreferenceKeys::BattleSeasonSaleEndTime(21), "battle_season_id_21_sale_end_time"},
        {DataPreferenceKeys::BattleSeasonSaleEndTime(std::nullopt), "battle_season_id__sale_end_time"},
        {DataPreferenceKeys::BattleEventSelectedBotId(2), "battle_event_selected_bot_id_2"},
        {DataPreferenceKeys::BattleEventSelectedBotId(std::nullopt), "battle_event_selected_bot_id_"},
    };
    for (const auto& [made, expected] : cases) {
        EXPECT_EQ(made, expected);
    }
}

// The records that keep their own marks must use the keys of the table, or a mark written by
// one reader is lost to the other.
TEST_F(DataManagerPreferences, RecordMarksUseTheKeysOfTheTable) {
    // The record writes the mark itself, and the check looks it up through the key table. Wood is
    // type id 2, so both must arrive at stuff_is_new_2.
    Ornavel::Stuff(Ornavel::E_StuffTypeId::Wood, 1).SetIsNew(true);
    EXPECT_EQ(Preferences().GetInt(DataPreferenceKeys::StuffIsNew(2), -1), 1);

    Ornavel::Skin(9052, std::make_shared<Ornavel::SkinType>(), {}).SetIsNew(true);
    EXPECT_EQ(Preferences().GetInt(DataPreferenceKeys::SkinIsNew(9052), -1), 1);
}

}  // namespace
}  // namespace DataTest
