/*
 * Holds the reply that lists the player's gifts, each with its source type and items.
 */
#pragma once
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

struct Gift {
    // Kept as a plain number, so a value the client does not know still survives reading.
    int from_type = 0;
    // One gift may hold several items.
    std::vector<ReceivedItem> received_items{};

    bool operator==(const Gift&) const = default;
};
ORNAVEL_JSON_RECORD(Gift, from_type, received_items)

struct UserGiftsData {
    std::vector<Gift> gifts{};

    bool operator==(const UserGiftsData&) const = default;
};
ORNAVEL_JSON_RECORD(UserGiftsData, gifts)

// The reply of `user/gifts`.
struct UserGiftsBody : Body {
    UserGiftsData data{};

    bool operator==(const UserGiftsBody&) const = default;
};
ORNAVEL_JSON_RECORD(UserGiftsBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
