/*
 * Models the settings reply, in which general values such as versions and switches sit beside five
 * nested groups for rating prompts, battle events, authorization, sales and ads. SettingsInfoBody
 * holds SettingsInfoData, which holds the groups by value, so copying a reply copies every list
 * inside it. Every scalar starts at 0 or false and every list and string starts empty, which
 * leaves the features switched off in a default record. Four groups also have a ToString for
 * logging, defined in the source file.
 */
#pragma once
#include <string>
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// The conditions form two sets, told apart by the first_cond and second_cond prefixes; this record
// stores them and leaves their evaluation to its users.
struct RateAppSettings {
    bool enable = false;
    bool show_native_only_enable = false;
    int first_cond_winstreak = 0;
    int first_cond_matches = 0;
    int first_cond_session_matches = 0;
    int second_cond_winstreak = 0;
    int second_cond_session_legendary_skin_from_chest = 0;
    // A flag among counters: it takes true or false, where the conditions around it take a number
    // to compare against.
    bool second_cond_success_ship_upgrade = false;
    int cooldown_matches = 0;
    // Empty by default, so code that shows or grants the reward has to cope with no items at all.
    std::vector<ReceivedItem> reward{};

    bool operator==(const RateAppSettings&) const = default;

    std::string ToString() const;
};
// Three places follow the same field order: the declaration, this list and ToString. A new member
// needs an entry in each to be both read from JSON and logged.
ORNAVEL_JSON_RECORD(RateAppSettings, enable, show_native_only_enable, first_cond_winstreak,
                    first_cond_matches, first_cond_session_matches, second_cond_winstreak,
                    second_cond_session_legendary_skin_from_chest, second_cond_success_ship_upgrade,
                    cooldown_matches, reward)

struct BattleEventSettings {
    bool enable = false;
    int min_matches_before_registration = 0;
    // A bare number with no unit attached, so code comparing it with a clock has to settle the
    // unit first.
    int time_before_matches_end = 0;

    bool operator==(const BattleEventSettings&) const = default;

    std::string ToString() const;
};
ORNAVEL_JSON_RECORD(BattleEventSettings, enable, min_matches_before_registration, time_before_matches_end)

struct AuthorizationSettings {
    bool enable = false;
    bool silent_enable = false;
    int cond_first_show_authwindow_matches = 0;
    int cond_repeat_show_authwindow_matches = 0;
    // Uses the same item record as the reward claims, so each gift can carry a ship and skin as
    // well as a plain count.
    std::vector<ReceivedItem> gift_received_items{};
    bool inputnickname_at_start_enable = false;
    int cond_first_show_nicknamewindow_matches = 0;

    bool operator==(const AuthorizationSettings&) const = default;

    std::string ToString() const;
};
ORNAVEL_JSON_RECORD(AuthorizationSettings, enable, silent_enable, cond_first_show_authwindow_matches,
                    cond_repeat_show_authwindow_matches, gift_received_items, inputnickname_at_start_enable,
                    cond_first_show_nicknamewindow_matches)

struct SaleSettings {
    int battle_season_pass_create_user_time = 0;
    int battle_season_pass_duration_time = 0;
    // The one float in this group. The defaulted comparison is exact, so a value that differs in
    // its last bit makes the settings unequal.
    float discount30_total_inapp_price = 0;
    int discount30_create_user_time = 0;
    // From here the fields come in pairs, a user time and a duration: discount30x2 goes by time in
    // the game, discount50x2 and discount80x2 by time out of it.
    int discount30x2_user_in_game_time = 0;
    int discount30x2_duration_time = 0;
    int discount50x2_user_out_game_time = 0;
    int discount50x2_duration_time = 0;
    int discount80x2_user_out_game_time = 0;
    int discount80x2_duration_time = 0;

    bool operator==(const SaleSettings&) const = default;

    std::string ToString() const;
};
ORNAVEL_JSON_RECORD(SaleSettings, battle_season_pass_create_user_time, battle_season_pass_duration_time,
                    discount30_total_inapp_price, discount30_create_user_time, discount30x2_user_in_game_time,
                    discount30x2_duration_time, discount50x2_user_out_game_time, discount50x2_duration_time,
                    discount80x2_user_out_game_time, discount80x2_duration_time)

struct AdsSettings {
    // This group has no ToString, so RecordText would write it as compact JSON with these member
    // names as keys.
    bool forced_interstitial_enable = false;
    int forced_interstitial_in_game_time_min = 0;
    int forced_interstitial_matches_min = 0;
    // One of the lists in which the advertising rules look up UserInfo::chanel. Banners have a
    // separate list, so a channel may appear in one and not the other.
    std::vector<std::string> forced_interstitial_channels{};
    bool forced_interstitial_rewarded_enable = false;
    // Defaults to 0, so code that takes a remainder by it must rule out zero first; integer
    // division by zero is undefined in C++.
    int forced_interstitial_every_n_matches = 0;
    bool banner_enable = false;
    int banner_in_game_time_min = 0;
    int banner_matches_min = 0;
    std::vector<std::string> banner_channels{};

    bool operator==(const AdsSettings&) const = default;
};
ORNAVEL_JSON_RECORD(AdsSettings, forced_interstitial_enable, forced_interstitial_in_game_time_min,
                    forced_interstitial_matches_min, forced_interstitial_channels,
                    forced_interstitial_rewarded_enable, forced_interstitial_every_n_matches, banner_enable,
                    banner_in_game_time_min, banner_matches_min, banner_channels)

struct SettingsInfoData {
    std::string app_android_version{};
    std::string app_ios_version{};
    int bundle_version = 0;
    std::string system_message{};
    // Both switches start as false, so a record that was never filled reads as matches and API
    // turned off.
    bool match_enabled = false;
    bool api_enabled = false;
    int piggy_bank_min_matches = 0;
    RateAppSettings rate_app_settings{};
    BattleEventSettings battle_event_settings{};
    AuthorizationSettings authorization_settings{};
    SaleSettings sale_settings{};
    AdsSettings ads_settings{};

    bool operator==(const SettingsInfoData&) const = default;
};
ORNAVEL_JSON_RECORD(SettingsInfoData, app_android_version, app_ios_version, bundle_version, system_message,
                    match_enabled, api_enabled, piggy_bank_min_matches, rate_app_settings,
                    battle_event_settings, authorization_settings, sale_settings, ads_settings)

// The reply of `settings/info`.
struct SettingsInfoBody : Body {
    SettingsInfoData data{};

    bool operator==(const SettingsInfoBody&) const = default;
};
ORNAVEL_JSON_RECORD(SettingsInfoBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
