/*
 * Turns four of the settings groups into log text. Each method chains its fields into a temporary
 * RecordText, which writes the tag in brackets and then "name: value" pairs, and returns the
 * finished string by value. The names are literals typed beside the members, so a field added to
 * the header stays out of the log until it is added here too.
 */
#include "network/response/SettingsInfoBody.h"

#include "network/response/RecordText.h"

namespace Ornavel::Network::Response {

// Flags print as True or False, and reward prints as "[Array]" followed by each item's own
// ReceivedItem::ToString. With an empty reward the line ends in "reward: [Array]".
std::string RateAppSettings::ToString() const {
    return RecordText("RateAppSettings")
        .Add("enable", enable)
        .Add("show_native_only_enable", show_native_only_enable)
        .Add("first_cond_winstreak", first_cond_winstreak)
        .Add("first_cond_matches", first_cond_matches)
        .Add("first_cond_session_matches", first_cond_session_matches)
        .Add("second_cond_winstreak", second_cond_winstreak)
        .Add("second_cond_session_legendary_skin_from_chest", second_cond_session_legendary_skin_from_chest)
        .Add("second_cond_success_ship_upgrade", second_cond_success_ship_upgrade)
        .Add("cooldown_matches", cooldown_matches)
        .Add("reward", reward)
        .Str();
}

// With true, 5 and 60 the result is "[BattleEventSettings] enable: True,
// min_matches_before_registration: 5, time_before_matches_end: 60".
std::string BattleEventSettings::ToString() const {
    return RecordText("BattleEventSettings")
        .Add("enable", enable)
        .Add("min_matches_before_registration", min_matches_before_registration)
        .Add("time_before_matches_end", time_before_matches_end)
        .Str();
}

// The gift items bring their own ", " separators into the middle of this line, so it cannot be
// split back into fields on commas.
std::string AuthorizationSettings::ToString() const {
    return RecordText("AuthorizationSettings")
        .Add("enable", enable)
        .Add("silent_enable", silent_enable)
        .Add("cond_first_show_authwindow_matches", cond_first_show_authwindow_matches)
        .Add("cond_repeat_show_authwindow_matches", cond_repeat_show_authwindow_matches)
        .Add("gift_received_items", gift_received_items)
        .Add("inputnickname_at_start_enable", inputnickname_at_start_enable)
        .Add("cond_first_show_nicknamewindow_matches", cond_first_show_nicknamewindow_matches)
        .Str();
}

// The single float, discount30_total_inapp_price, is written in its shortest round-trip form, so
// 4.99f reads 4.99.
std::string SaleSettings::ToString() const {
    return RecordText("SaleSettings")
        .Add("battle_season_pass_create_user_time", battle_season_pass_create_user_time)
        .Add("battle_season_pass_duration_time", battle_season_pass_duration_time)
        .Add("discount30_total_inapp_price", discount30_total_inapp_price)
        .Add("discount30_create_user_time", discount30_create_user_time)
        .Add("discount30x2_user_in_game_time", discount30x2_user_in_game_time)
        .Add("discount30x2_duration_time", discount30x2_duration_time)
        .Add("discount50x2_user_out_game_time", discount50x2_user_out_game_time)
        .Add("discount50x2_duration_time", discount50x2_duration_time)
        .Add("discount80x2_user_out_game_time", discount80x2_user_out_game_time)
        .Add("discount80x2_duration_time", discount80x2_duration_time)
        .Str();
}

}  // namespace Ornavel::Network::Response
