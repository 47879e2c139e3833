#pragma once
#include <string>
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// One level of an achievement, with the ids of the same achievement in the two platforms' game
// services.
struct AchievementTask {
    int task_value = 0;
    std::vector<ReceivedItem> received_items{};
    std::string google_id{};
    std::string apple_id{};

    bool operator==(const AchievementTask&) const = default;
};
ORNAVEL_JSON_RECORD(AchievementTask, task_value, received_items, google_id, apple_id)

struct AchievementType {
    int id = 0;
    std::vector<AchievementTask> tasks{};

    bool operator==(const AchievementType&) const = default;
};
ORNAVEL_JSON_RECORD(AchievementType, id, tasks)

struct AchievementTypesData {
    std::vector<AchievementType> achievement_types{};

    bool operator==(const AchievementTypesData&) const = default;
};
ORNAVEL_JSON_RECORD(AchievementTypesData, achievement_types)

// The reply of `achievements/type_list`.
struct AchievementTypesBody : Body {
    AchievementTypesData data{};

    bool operator==(const AchievementTypesBody&) const = default;
};
ORNAVEL_JSON_RECORD(AchievementTypesBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
