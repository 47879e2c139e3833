#include "data/DataExtensions.h"

#include <optional>

#include "base/DateTime.h"
#include "base/Log.h"

namespace Ornavel {
namespace {

namespace Response = Network::Response;

Base::DateTime ToRequiredDate(const std::string& text, std::string_view field) {
    if (std::optional<Base::DateTime> date = Base::DateTime::Parse(text)) {
        return *date;
    }
    Base::Log::Warning("DataExtensions", std::string(field) + ": unreadable date; left unset");
    return Base::DateTime::MinValue();
}

}  // namespace

std::vector<std::shared_ptr<ReceivedItem>> DataExtensions::ToReceivedItems(
    const std::vector<Response::ReceivedItem>& values) {
    std::vector<std::shared_ptr<ReceivedItem>> items;
    items.reserve(values.size());
    for (const Response::ReceivedItem& value : values) {
        items.push_back(ToReceivedItem(value));
    }
    return items;
}

// The kinds that carry a granted instance (3 skins, 9 to 12 cosmetics, 16 and 17 ships) are to
// be built as records of their own; until those records exist they keep the kind, type id and
// count, as every other kind does.
std::shared_ptr<ReceivedItem> DataExtensions::ToReceivedItem(const Response::ReceivedItem& value) {
    return std::make_shared<ReceivedItem>(static_cast<E_ReceivedItemType>(value.type), value.type_id,
                                          value.count);
}

std::shared_ptr<TutorialSettings> DataExtensions::ToTutorialSettings(
    const Response::TutorialSettings& value) {
    return std::make_shared<TutorialSettings>(static_cast<E_TutorialStatus>(value.status));
}

Response::TutorialSettings DataExtensions::ToTutorialSettings(const TutorialSettings& value) {
    Response::TutorialSettings result;
    result.status = static_cast<int>(value.Status);
    return result;
}

std::shared_ptr<UserInfo> DataExtensions::ToUserInfo(const Response::UserInfo& value) {
    return std::make_shared<UserInfo>(
        value.id, value.country, value.nickname, value.alias, value.email, value.is_cheat,
        ToTutorialSettings(value.tutorial_settings), value.social_user_id,
        static_cast<Network::E_SocialType>(value.social_type), value.level, value.exp, value.test_group,
        value.rate_app_status, value.rate_app_matches, value.chanel);
}

std::shared_ptr<BaseStatisticsData> DataExtensions::ToBaseStatisticsData(const Response::UserInfo& value) {
    return std::make_shared<BaseStatisticsData>(
        ToRequiredDate(value.date_create, "date_create"), value.total_won, value.total_lost, value.total_draw,
        value.total_session, value.total_session_today, value.spent_gold, value.spent_wood,
        value.spent_cotton, value.spent_iron, value.total_inapp_price, value.total_inapp,
        value.total_hard_inapp_price, value.total_hard_inapp, value.attack_max, value.defense_max,
        value.curr_season_matches, value.rank_points_max, value.showed_captcha, value.showed_captcha_today,
        value.done_captcha, value.done_captcha_today);
}

std::shared_ptr<BaseStatisticsData> DataExtensions::ToBaseStatisticsData(const Response::Statistics& value) {
    return std::make_shared<BaseStatisticsData>(value.total_won, value.total_lost, value.total_draw,
                                                value.attack_max, value.defense_max);
}

std::shared_ptr<SettingsInfo> DataExtensions::ToSettingsInfo(const Response::SettingsInfoData& value) {
    return std::make_shared<SettingsInfo>(
        value.app_android_version, value.bundle_version, value.system_message, value.match_enabled,
        value.api_enabled, value.piggy_bank_min_matches, ToRateAppSettings(value.rate_app_settings),
        ToBattleEventSettings(value.battle_event_settings),
        ToAuthorizationSettings(value.authorization_settings), ToSaleSettings(value.sale_settings),
        ToAdsSettings(value.ads_settings));
}

RateAppSettings DataExtensions::ToRateAppSettings(const Response::RateAppSettings& value) {
    return RateAppSettings(value.enable, value.show_native_only_enable, value.first_cond_winstreak,
                           value.first_cond_matches, value.first_cond_session_matches,
                           value.second_cond_winstreak, value.second_cond_session_legendary_skin_from_chest,
                           value.second_cond_success_ship_upgrade, value.cooldown_matches,
                           ToReceivedItems(value.reward));
}

BattleEventSettings DataExtensions::ToBattleEventSettings(const Response::BattleEventSettings& value) {
    return BattleEventSettings(value.enable, value.min_matches_before_registration,
                               value.time_before_matches_end);
}

AuthorizationSettings DataExtensions::ToAuthorizationSettings(const Response::AuthorizationSettings& value) {
    return AuthorizationSettings(
        value.enable, value.silent_enable, value.cond_first_show_authwindow_matches,
        value.cond_repeat_show_authwindow_matches, ToReceivedItems(value.gift_received_items),
        value.inputnickname_at_start_enable, value.cond_first_show_nicknamewindow_matches);
}

SaleSettings DataExtensions::ToSaleSettings(const Response::SaleSettings& value) {
    return SaleSettings(value.battle_season_pass_create_user_time, value.battle_season_pass_duration_time,
                        value.discount30_total_inapp_price, value.discount30_create_user_time,
                        value.discount30x2_user_in_game_time, value.discount30x2_duration_time,
                        value.discount50x2_user_out_game_time, value.discount50x2_duration_time,
                        value.discount80x2_user_out_game_time, value.discount80x2_duration_time);
}

// The reply reader already gives an absent list as an empty one, so the source needs no repair.
AdsSettings DataExtensions::ToAdsSettings(const Response::AdsSettings& value) {
    return AdsSettings(value.forced_interstitial_enable, value.forced_interstitial_in_game_time_min,
                       value.forced_interstitial_matches_min, value.forced_interstitial_channels,
                       value.forced_interstitial_rewarded_enable, value.forced_interstitial_every_n_matches,
                       value.banner_enable, value.banner_in_game_time_min, value.banner_matches_min,
                       value.banner_channels);
}

}  // namespace Ornavel
