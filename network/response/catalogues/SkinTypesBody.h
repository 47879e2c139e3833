#pragma once
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

struct SkinType {
    int id = 0;
    int rarity = 0;
    int group_id = 0;
    int type_ship_id = 0;
    std::vector<Stuff> price_sell{};

    bool operator==(const SkinType&) const = default;
};
ORNAVEL_JSON_RECORD(SkinType, id, rarity, group_id, type_ship_id, price_sell)

// The lower-case t is the record's established name; its key is still `skin_types`.
struct SkintypesData {
    std::vector<SkinType> skin_types{};

    bool operator==(const SkintypesData&) const = default;
};
ORNAVEL_JSON_RECORD(SkintypesData, skin_types)

// The reply of `skin/type_list`.
struct SkinTypesBody : Body {
    SkintypesData data{};

    bool operator==(const SkinTypesBody&) const = default;
};
ORNAVEL_JSON_RECORD(SkinTypesBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
