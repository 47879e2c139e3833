#pragma once
#include <string>
#include <vector>

#include "network/response/Body.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// One row of the world rating.
struct UserPlace {
    int place = 0;
    std::string alias{};
    std::string nickname{};
    int level = 0;
    int rank_points = 0;
    bool online = false;
    bool premium_available = false;

    bool operator==(const UserPlace&) const = default;
};
ORNAVEL_JSON_RECORD(UserPlace, place, alias, nickname, level, rank_points, online, premium_available)

// The top of the list and the rows around the player.
struct UserPlacesData {
    std::vector<UserPlace> places{};
    std::vector<UserPlace> beside_places{};

    bool operator==(const UserPlacesData&) const = default;
};
ORNAVEL_JSON_RECORD(UserPlacesData, places, beside_places)

// The reply of `ranking/world_user_places`.
struct UserPlacesBody : Body {
    UserPlacesData data{};

    bool operator==(const UserPlacesBody&) const = default;
};
ORNAVEL_JSON_RECORD(UserPlacesBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
