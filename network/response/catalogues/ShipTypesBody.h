/*
 * Gives the ship catalogue reply its value records, where an entry joins combat figures, a level
 * floor, linked ids and two price lists, and the body wraps the list of entries.
 */
#pragma once
#include <string>
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

struct ShipType {
    int id = 0;
    std::string name{};
    int hp = 0;
    // Equality on these floats is exact, so values that differ only by rounding make two ships
    // unequal.
    float attack = 0;
    float defense = 0;
    float dodge = 0;
    int seats = 0;
    int min_user_level = 0;
    int def_type_skin_id = 0;
    int create_extra_id = 0;
    // A price is a list of Stuff rather than one amount, and an empty list is the default.
    std::vector<Stuff> price_create{};
    std::vector<Stuff> price_extra{};

    bool operator==(const ShipType&) const = default;
};
ORNAVEL_JSON_RECORD(ShipType, id, name, hp, attack, defense, dodge, seats, min_user_level, def_type_skin_id,
                    create_extra_id, price_create, price_extra)

struct ShipTypesData {
    std::vector<ShipType> ship_types{};

    bool operator==(const ShipTypesData&) const = default;
};
ORNAVEL_JSON_RECORD(ShipTypesData, ship_types)

// The reply of `ship/type_list`.
struct ShipTypesBody : Body {
    ShipTypesData data{};

    bool operator==(const ShipTypesBody&) const = default;
};
ORNAVEL_JSON_RECORD(ShipTypesBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
