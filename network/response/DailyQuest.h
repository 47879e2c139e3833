/*
 * Holds the replies that list the daily quests and that return one changed quest. Both carry the
 * same DailyQuest record, so a quest from a change can take the place of a listed one without
 * conversion.
 */
#pragma once
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// A quest with its progress, rewards and state flags.
struct DailyQuest {
    int id = 0;
    int type = 0;
    int group_id = 0;
    // Progress is the pair of this target and `current_value`: 10 and 3 mean 3 of 10. Nothing here
    // caps the second at the first.
    int task_value = 0;
    int current_value = 0;
    std::vector<ReceivedItem> received_items{};
    bool is_premium = false;
    // A missing key reads as false, so a quest counts as unlocked unless the reply says otherwise.
    bool is_locked = false;
    bool is_reward_received = false;
    bool change_available = false;

    bool operator==(const DailyQuest&) const = default;
};
ORNAVEL_JSON_RECORD(DailyQuest, id, type, group_id, task_value, current_value, received_items, is_premium,
                    is_locked, is_reward_received, change_available)

struct DailyQuestsData {
    std::vector<DailyQuest> daily_quests{};

    bool operator==(const DailyQuestsData&) const = default;
};
ORNAVEL_JSON_RECORD(DailyQuestsData, daily_quests)

// The reply of `user/daily_quests`.
struct DailyQuestsBody : Body {
    DailyQuestsData data{};

    bool operator==(const DailyQuestsBody&) const = default;
};
ORNAVEL_JSON_RECORD(DailyQuestsBody, code, message, salt2, data)

struct DailyQuestData {
    // The key is singular here and `daily_quests` in the list reply, so each reply needs its own
    // wrapper.
    DailyQuest daily_quest{};

    bool operator==(const DailyQuestData&) const = default;
};
ORNAVEL_JSON_RECORD(DailyQuestData, daily_quest)

// The reply of `user/daily_quests/change`: the quest that replaced the old one.
struct DailyQuestBody : Body {
    DailyQuestData data{};

    bool operator==(const DailyQuestBody&) const = default;
};
ORNAVEL_JSON_RECORD(DailyQuestBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
