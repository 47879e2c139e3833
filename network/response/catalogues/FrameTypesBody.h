/*
 * Holds the frame catalogue reply as plain value records, each followed by a macro naming the
 * fields of its JSON form; a member added to a struct but left out of its macro has no part in
 * that form.
 */
#pragma once
#include <vector>

#include "network/response/Body.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

struct FrameType {
    int id = 0;
    int rarity = 0;
    int group_id = 0;

    bool operator==(const FrameType&) const = default;
};
ORNAVEL_JSON_RECORD(FrameType, id, rarity, group_id)

struct FrameTypesData {
    std::vector<FrameType> frame_types{};

    bool operator==(const FrameTypesData&) const = default;
};
ORNAVEL_JSON_RECORD(FrameTypesData, frame_types)

// The reply of `frame/type_list`.
struct FrameTypesBody : Body {
    FrameTypesData data{};

    bool operator==(const FrameTypesBody&) const = default;
};
ORNAVEL_JSON_RECORD(FrameTypesBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
