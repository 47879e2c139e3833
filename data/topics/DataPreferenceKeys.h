#pragma once
// Every preference key of the data store, in one table, so that two records can never disagree
// on a key and a search finds every reader and writer. The keys are the device's stored names:
// changing one loses what players have stored under it.
//
// Per-item keys join a prefix and an id written in decimal. Keys made from the running battle
// pass or battle event take an empty id part while none is held, so that state shares one key.
#include <optional>
#include <string>
#include <string_view>

namespace Ornavel {

class DataPreferenceKeys {
public:
    // The account, the application data, the rate-app counters and the window pacing.
    static constexpr std::string_view kUserKey = "user_key";
    static constexpr std::string_view kUserId = "user_id";
    static constexpr std::string_view kInviteCode = "invite_code";
    static constexpr std::string_view kNoticeToken = "notice_token";
    static constexpr std::string_view kBundleVersion = "bundle_version";
    static constexpr std::string_view kPrevLaunchAppVersion = "prev_launch_app_version";
    static constexpr std::string_view kRateAppShowCount = "rate_app_show_count";
    static constexpr std::string_view kRateAppCloseCount = "rate_app_close_count";
    // The misspelling is the stored name.
    static constexpr std::string_view kIsDontShowAgainAuthorizationWindow =
        "is_dont_swhow_again_authorization_window";
    static constexpr std::string_view kAuthorizationWindowShowCount = "authorization_window_show_count";
    static constexpr std::string_view kNicknameWindowShowCount = "nickname_window_show_count";

    // Cosmetics.
    static constexpr std::string_view kIsFirstRecivedEmotion = "is_first_recived_emotion";

    // Special-offer window counters.
    static constexpr std::string_view kSpecialProductShowCount = "special_product_show_count";
    static constexpr std::string_view kLastChanceSpecialProductShownCount =
        "last_chance_special_product_shown_count";
    static constexpr std::string_view kLastSpecialProductId = "last_special_product_id";
    static constexpr std::string_view kLastLastChanceSpecialProductId = "last_last_chance_special_product_id";

    // The personal hard-currency sale.
    static constexpr std::string_view kLimitedHardCurrencySale = "limited_hard_currency_sale";
    static constexpr std::string_view kLimitedHardCurrencySaleEndTime = "limited_hard_currency_sale_end_time";

    // "New" marks: stuff and chests by type id, the others by instance id.
    static std::string StuffIsNew(int stuffTypeId);
    static std::string ChestIsNew(int chestTypeId);
    static std::string SkinIsNew(int skinId);
    static std::string EmotionIsNew(int emotionId);
    static std::string FrameIsNew(int frameId);
    static std::string ShellIsNew(int shellId);
    static std::string LocationIsNew(int locationId);

    // "ship_type_id_{0}_remember_stuff_type_id".
    static std::string ShipRememberStuffTypeId(int shipTypeId);
    // "piggy_bank_{0}_last_chance_shown" and "piggy_bank_{0}_can_buy_shown".
    static std::string PiggyBankLastChanceShown(int piggyBankId);
    static std::string PiggyBankCanBuyShown(int piggyBankId);
    // "player_" + alias + "_complained"; every card without an alias shares one key.
    static std::string PlayerComplained(std::string_view alias);
    // "battle_season_start_showed_" + the id of the held pass definition.
    static std::string BattleSeasonStartShowed(std::optional<int> battleSeasonInfoId);
    // "battle_season_id_{0}_sale_end_time" with the id of the held pass state.
    static std::string BattleSeasonSaleEndTime(std::optional<int> battleSeasonId);
    // "battle_event_selected_bot_id_" + the type id of the held battle event.
    static std::string BattleEventSelectedBotId(std::optional<int> battleEventTypeId);
};

}  // namespace Ornavel
