/*
 * Models the location catalogue reply as three nested value records whose defaulted equality
 * compares member by member, so two replies with the same locations in a different order, or with
 * different base fields, are not equal.
 */
#pragma once
#include <vector>

#include "network/response/Body.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

struct LocationType {
    int id = 0;
    int rarity = 0;
    int group_id = 0;

    bool operator==(const LocationType&) const = default;
};
ORNAVEL_JSON_RECORD(LocationType, id, rarity, group_id)

struct LocationTypesData {
    std::vector<LocationType> location_types{};

    bool operator==(const LocationTypesData&) const = default;
};
ORNAVEL_JSON_RECORD(LocationTypesData, location_types)

// The reply of `location/type_list`.
struct LocationTypesBody : Body {
    LocationTypesData data{};

    bool operator==(const LocationTypesBody&) const = default;
};
ORNAVEL_JSON_RECORD(LocationTypesBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
