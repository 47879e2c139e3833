/*
 * Holds the replies to creating and upgrading a ship. Both derive from Body and put their values
 * straight into `data`: whole ship and skin records for a creation, but only two level numbers for
 * an upgrade.
 */
#pragma once
#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// The new ship and the default skin it wears.
struct CreateShipData {
    Ship ship{};
    Skin skin{};

    bool operator==(const CreateShipData&) const = default;
};
ORNAVEL_JSON_RECORD(CreateShipData, ship, skin)

// The reply of `ship/create`.
struct CreateShipBody : Body {
    CreateShipData data{};

    bool operator==(const CreateShipBody&) const = default;
};
ORNAVEL_JSON_RECORD(CreateShipBody, code, message, salt2, data)

struct UpgradeShipData {
    // Having both levels lets a caller work out the gain without the old ship record: 4 before and
    // 5 after is one level.
    int before_ship_level = 0;
    int after_ship_level = 0;

    bool operator==(const UpgradeShipData&) const = default;
};
ORNAVEL_JSON_RECORD(UpgradeShipData, before_ship_level, after_ship_level)

// The reply of `ship/upgrade`.
struct UpgradeShipBody : Body {
    UpgradeShipData data{};

    bool operator==(const UpgradeShipBody&) const = default;
};
ORNAVEL_JSON_RECORD(UpgradeShipBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
