#pragma once
#include <vector>

#include "network/response/Body.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// The player's progress in one achievement and how many of its levels were already rewarded.
struct Achievement {
    int id = 0;
    int type_id = 0;
    int current_value = 0;
    int received_reward_count = 0;

    bool operator==(const Achievement&) const = default;
};
ORNAVEL_JSON_RECORD(Achievement, id, type_id, current_value, received_reward_count)

struct AchievementsData {
    std::vector<Achievement> achievements{};

    bool operator==(const AchievementsData&) const = default;
};
ORNAVEL_JSON_RECORD(AchievementsData, achievements)

// The reply of `user/achievements`.
struct AchievementsBody : Body {
    AchievementsData data{};

    bool operator==(const AchievementsBody&) const = default;
};
ORNAVEL_JSON_RECORD(AchievementsBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
