/*
 * Holds the public description of a player or bot and the reply that brings a profile. The same
 * PlayerInfo also describes both sides in the match opponent reply, so a changed field affects
 * both. Its ship, skin, season and statistics are held by value, so copying a card copies them
 * too.
 */
#pragma once
#include <string>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "network/response/Season.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// Settings that matter only for a bot's card.
struct BotSettings {
    int hp = 0;

    bool operator==(const BotSettings&) const = default;
};
ORNAVEL_JSON_RECORD(BotSettings, hp)

struct Statistics {
    int total_won = 0;
    int total_lost = 0;
    // No total of matches is sent; it is the sum of the three counts, so 10 won, 4 lost and 1
    // drawn make 15.
    int total_draw = 0;
    int attack_max = 0;
    int defense_max = 0;

    bool operator==(const Statistics&) const = default;
};
ORNAVEL_JSON_RECORD(Statistics, total_won, total_lost, total_draw, attack_max, defense_max)

// The public card of a player or a bot, in a match and in a profile.
struct PlayerInfo {
    bool is_bot = false;
    // Present in every card, also a human's, where a missing key leaves `hp` at 0; check `is_bot`
    // before using it.
    BotSettings bot_settings{};
    std::string alias{};
    std::string country{};
    std::string nickname{};
    int level = 0;
    int max_hp = 0;
    bool premium_available = false;
    Ship ship{};
    Skin skin{};
    Season season{};
    Statistics statistics{};
    int frame_type_id = 0;
    int emotion_type_id = 0;
    int shell_type_id = 0;
    int location_type_id = 0;

    bool operator==(const PlayerInfo&) const = default;
};
ORNAVEL_JSON_RECORD(PlayerInfo, is_bot, bot_settings, alias, country, nickname, level, max_hp,
                    premium_available, ship, skin, season, statistics, frame_type_id, emotion_type_id,
                    shell_type_id, location_type_id)

struct UserProfileData {
    PlayerInfo profile{};

    bool operator==(const UserProfileData&) const = default;
};
ORNAVEL_JSON_RECORD(UserProfileData, profile)

// The reply of `user/profile`.
struct UserProfileBody : Body {
    UserProfileData data{};

    bool operator==(const UserProfileBody&) const = default;
};
ORNAVEL_JSON_RECORD(UserProfileBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
