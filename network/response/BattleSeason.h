/*
 * Holds the reply records of the battle season: the player's state, the season's reward steps, the
 * closing summary and the offer that follows. Each reply wraps its payload twice, first in `data`
 * and then under a key naming the payload, as in `data.battle_season`. BattleSeasonReward is
 * shared by the season description and the last-chance offer, so a change to it alters both
 * replies.
 */
#pragma once
#include <string>
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// The player's state in the battle season (the reward pass).
struct BattleSeason {
    int id = 0;
    bool premium_available = false;
    int points = 0;
    // Lists single ids instead of a highest step reached, so gaps between received rewards can be
    // represented.
    std::vector<int> received_reward_ids{};

    bool operator==(const BattleSeason&) const = default;
};
ORNAVEL_JSON_RECORD(BattleSeason, id, premium_available, points, received_reward_ids)

struct BattleSeasonData {
    BattleSeason battle_season{};

    bool operator==(const BattleSeasonData&) const = default;
};
ORNAVEL_JSON_RECORD(BattleSeasonData, battle_season)

// The reply of `user/battle_season/current`.
struct BattleSeasonBody : Body {
    BattleSeasonData data{};

    bool operator==(const BattleSeasonBody&) const = default;
};
ORNAVEL_JSON_RECORD(BattleSeasonBody, code, message, salt2, data)

// One step of the reward pass, free or premium.
struct BattleSeasonReward {
    int id = 0;
    // Free and premium steps share one `rewards` list, and this flag is what tells them apart.
    bool is_premium = false;
    int target_points = 0;
    // One step can grant several items, so the number of items is not the number of steps.
    std::vector<ReceivedItem> received_items{};

    bool operator==(const BattleSeasonReward&) const = default;
};
ORNAVEL_JSON_RECORD(BattleSeasonReward, id, is_premium, target_points, received_items)

struct BattleSeasonInfo {
    int id = 0;
    // Keeps the order of the reply; nothing here sorts the steps by `target_points`.
    std::vector<BattleSeasonReward> rewards{};
    // Season dates are plain text here, empty when the key is missing; callers have to parse them
    // before comparing moments in time.
    std::string date_start{};
    std::string date_end{};

    bool operator==(const BattleSeasonInfo&) const = default;
};
ORNAVEL_JSON_RECORD(BattleSeasonInfo, id, rewards, date_start, date_end)

struct BattleSeasonInfoData {
    BattleSeasonInfo battle_season_info{};

    bool operator==(const BattleSeasonInfoData&) const = default;
};
ORNAVEL_JSON_RECORD(BattleSeasonInfoData, battle_season_info)

// The reply of `battle_season/info`.
struct BattleSeasonInfoBody : Body {
    BattleSeasonInfoData data{};

    bool operator==(const BattleSeasonInfoBody&) const = default;
};
ORNAVEL_JSON_RECORD(BattleSeasonInfoBody, code, message, salt2, data)

// The summary of an ended battle season and the rewards granted at its close.
struct BattleSeasonFinish {
    int id = 0;
    int points = 0;
    int over_points = 0;
    int rewards_count = 0;
    // Read as its own number and not computed from `received_items`. Two rewards of three items
    // each would make 2 here but 6 items there, unless equal items were merged.
    int received_rewards_count = 0;
    std::vector<ReceivedItem> received_items{};

    bool operator==(const BattleSeasonFinish&) const = default;
};
ORNAVEL_JSON_RECORD(BattleSeasonFinish, id, points, over_points, rewards_count, received_rewards_count,
                    received_items)

struct BattleSeasonFinishData {
    BattleSeasonFinish battle_season_finish{};

    bool operator==(const BattleSeasonFinishData&) const = default;
};
ORNAVEL_JSON_RECORD(BattleSeasonFinishData, battle_season_finish)

// The reply of `user/battle_season/finish`.
struct BattleSeasonFinishBody : Body {
    BattleSeasonFinishData data{};

    bool operator==(const BattleSeasonFinishBody&) const = default;
};
ORNAVEL_JSON_RECORD(BattleSeasonFinishBody, code, message, salt2, data)

// The offer after a battle season: the rewards still to be had and the product that buys them.
struct BattleSeasonLastChance {
    // The season's id has a longer key here; the state, info and finish records call it `id`.
    int battle_season_id = 0;
    // Full steps and not just ids, so the offer can be described without the season info reply.
    std::vector<BattleSeasonReward> rewards{};
    // Only the product's id is carried; its price and store ids are not part of this record. 0
    // also stands for a missing key.
    int product_id = 0;
    // The offer has an end but no start date in this record.
    std::string date_end{};

    bool operator==(const BattleSeasonLastChance&) const = default;
};
ORNAVEL_JSON_RECORD(BattleSeasonLastChance, battle_season_id, rewards, product_id, date_end)

struct BattleSeasonLastChanceData {
    BattleSeasonLastChance battle_season_last_chance{};

    bool operator==(const BattleSeasonLastChanceData&) const = default;
};
ORNAVEL_JSON_RECORD(BattleSeasonLastChanceData, battle_season_last_chance)

// The reply of `user/battle_season/last_chance`.
struct BattleSeasonLastChanceBody : Body {
    BattleSeasonLastChanceData data{};

    bool operator==(const BattleSeasonLastChanceBody&) const = default;
};
ORNAVEL_JSON_RECORD(BattleSeasonLastChanceBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
