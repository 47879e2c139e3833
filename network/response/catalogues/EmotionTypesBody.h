/*
 * Defines the nested records of one catalogue reply: entries sit in a list, the list in a data
 * object, and that object in a body beside the code, message and salt2 that come from the shared
 * base.
 */
#pragma once
#include <vector>

#include "network/response/Body.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

struct EmotionType {
    int id = 0;
    int rarity = 0;
    int group_id = 0;

    bool operator==(const EmotionType&) const = default;
};
ORNAVEL_JSON_RECORD(EmotionType, id, rarity, group_id)

struct EmotionTypesData {
    std::vector<EmotionType> emotion_types{};

    bool operator==(const EmotionTypesData&) const = default;
};
ORNAVEL_JSON_RECORD(EmotionTypesData, emotion_types)

// The reply of `emotion/type_list`.
struct EmotionTypesBody : Body {
    EmotionTypesData data{};

    bool operator==(const EmotionTypesBody&) const = default;
};
ORNAVEL_JSON_RECORD(EmotionTypesBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
