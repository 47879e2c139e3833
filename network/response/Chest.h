#pragma once
#include <vector>

#include "network/response/Body.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// How many chests of one type the player holds.
struct Chest {
    int type_id = 0;
    int count = 0;

    bool operator==(const Chest&) const = default;
};
ORNAVEL_JSON_RECORD(Chest, type_id, count)

struct UserChestsData {
    std::vector<Chest> chests{};

    bool operator==(const UserChestsData&) const = default;
};
ORNAVEL_JSON_RECORD(UserChestsData, chests)

// The reply of `user/chests`.
struct UserChestsBody : Body {
    UserChestsData data{};

    bool operator==(const UserChestsBody&) const = default;
};
ORNAVEL_JSON_RECORD(UserChestsBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
