/*
 * Models the account reply: UserInfoBody adds the Body envelope, UserInfoData wraps the record
 * under info, and UserInfo holds the player's details, running totals and tutorial state. The
 * records are plain values without logic, so any figure derived from the totals is worked out by
 * the code that reads them.
 */
#pragma once
#include <string>

#include "network/response/Body.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// Also sent as compact JSON text by `user/tutorial_settings`, e.g. {"status":2}.
struct TutorialSettings {
    // The struct wraps this single number so that it travels as a JSON object rather than a bare
    // value.
    int status = 0;

    bool operator==(const TutorialSettings&) const = default;
};
ORNAVEL_JSON_RECORD(TutorialSettings, status)

// The player's own account record. `chanel` is the server's spelling; the advertising rules look
// it up in the channel lists of the ads settings.
struct UserInfo {
    int id = 0;
    std::string country{};
    std::string nickname{};
    std::string alias{};
    std::string email{};
    bool is_cheat = false;
    // Nested by value, so a default account record already has a tutorial status of 0 and needs no
    // null check.
    TutorialSettings tutorial_settings{};
    std::string social_user_id{};
    int social_type = 0;
    int level = 0;
    int exp = 0;
    std::string date_create{};
    // Wins, losses and draws are counted apart with no sum stored: 12 won, 7 lost and 1 drawn
    // means adding them to get 20 matches.
    int total_won = 0;
    int total_lost = 0;
    int total_draw = 0;
    int total_session = 0;
    int total_session_today = 0;
    int spent_gold = 0;
    int spent_wood = 0;
    int spent_cotton = 0;
    int spent_iron = 0;
    // Compared exactly by the defaulted operator, as is total_hard_inapp_price, so a rounding
    // difference alone makes two account records unequal.
    float total_inapp_price = 0;
    int total_inapp = 0;
    float total_hard_inapp_price = 0;
    int total_hard_inapp = 0;
    int attack_max = 0;
    int defense_max = 0;
    int curr_season_matches = 0;
    int rank_points_max = 0;
    int showed_captcha = 0;
    int showed_captcha_today = 0;
    int done_captcha = 0;
    int done_captcha_today = 0;
    int test_group = 0;
    int rate_app_status = 0;
    int rate_app_matches = 0;
    // The member name doubles as the JSON key, so correcting the spelling here would stop the
    // field from matching the server's.
    std::string chanel{};

    bool operator==(const UserInfo&) const = default;
};
ORNAVEL_JSON_RECORD(UserInfo, id, country, nickname, alias, email, is_cheat, tutorial_settings,
                    social_user_id, social_type, level, exp, date_create, total_won, total_lost, total_draw,
                    total_session, total_session_today, spent_gold, spent_wood, spent_cotton, spent_iron,
                    total_inapp_price, total_inapp, total_hard_inapp_price, total_hard_inapp, attack_max,
                    defense_max, curr_season_matches, rank_points_max, showed_captcha, showed_captcha_today,
                    done_captcha, done_captcha_today, test_group, rate_app_status, rate_app_matches, chanel)

struct UserInfoData {
    UserInfo info{};

    bool operator==(const UserInfoData&) const = default;
};
ORNAVEL_JSON_RECORD(UserInfoData, info)

// The reply of `user/info`.
struct UserInfoBody : Body {
    UserInfoData data{};

    bool operator==(const UserInfoBody&) const = default;
};
ORNAVEL_JSON_RECORD(UserInfoBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
