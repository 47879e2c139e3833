/*
 * Models the description of a battle event: its attack allowances and price, the personal and team
 * reward steps, and the bots that can be fought. BattleEventType gathers these parts by value, and
 * the data and body records wrap it in the usual reply envelope. Lists keep the order in which
 * they were received, since nothing here sorts the steps by their points.
 */
#pragma once
#include <string>
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// A personal reward step of a battle event.
struct BattleEventReward {
    int id = 0;
    int target_points = 0;
    std::vector<ReceivedItem> received_items{};

    bool operator==(const BattleEventReward&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventReward, id, target_points, received_items)

// A team win reward step.
struct BattleEventTeamReward {
    // Unlike a personal step this one has no id, so it has to be told apart by its target points
    // or its position in the list.
    int target_points = 0;
    std::vector<ReceivedItem> received_items{};

    bool operator==(const BattleEventTeamReward&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventTeamReward, target_points, received_items)

// A bot opponent of the event and the points a win against it gives.
struct BattleEventBotSetting {
    int id = 0;
    int level = 0;
    int hp = 0;
    std::string country{};
    std::string nickname{};
    // Ship and skin are given as catalogue type ids, not as owned items, so a bot's equipment has
    // no Ship or Skin record here.
    int ship_type_id = 0;
    int skin_type_id = 0;
    int reward_points = 0;

    bool operator==(const BattleEventBotSetting&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventBotSetting, id, level, hp, country, nickname, ship_type_id, skin_type_id,
                    reward_points)

struct BattleEventType {
    int id = 0;
    int category = 0;
    int theme = 0;
    // Free attacks and attacks for watching ads are separate daily allowances; with 3 and 2 a
    // player has up to 5 before attack_price matters.
    int attack_free_per_day = 0;
    int attack_ads_per_day = 0;
    // A price may combine several stuff kinds, one entry for each; an empty list names no cost.
    std::vector<Stuff> attack_price{};
    std::vector<BattleEventReward> rewards{};
    // A flat list of items without target points of its own, unlike rewards; the points interval
    // is held in extra_point_step.
    std::vector<ReceivedItem> extra_rewards{};
    // Starts at 0, so code that divides points by this step has to handle zero first.
    int extra_point_step = 0;
    std::vector<BattleEventTeamReward> team_win_rewards{};
    std::vector<BattleEventBotSetting> bot_settings{};

    bool operator==(const BattleEventType&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventType, id, category, theme, attack_free_per_day, attack_ads_per_day,
                    attack_price, rewards, extra_rewards, extra_point_step, team_win_rewards, bot_settings)

struct BattleEventTypeData {
    BattleEventType battle_event_type{};

    bool operator==(const BattleEventTypeData&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventTypeData, battle_event_type)

// The reply of `battle_event/type`.
struct BattleEventTypeBody : Body {
    BattleEventTypeData data{};

    bool operator==(const BattleEventTypeBody&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventTypeBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
