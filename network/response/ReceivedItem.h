#pragma once
#include <string>
#include <vector>

#include "network/response/Body.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// A player's ship; `id` 0 means no ship, which is how a reward without one reads.
struct Ship {
    int id = 0;
    int type_id = 0;
    int level = 0;
    int skin_id = 0;
    int type_skin_id = 0;

    bool operator==(const Ship&) const = default;
};
ORNAVEL_JSON_RECORD(Ship, id, type_id, level, skin_id, type_skin_id)

// A player's skin; `id` 0 means no skin.
struct Skin {
    int id = 0;
    int type_id = 0;
    std::vector<int> properties{};

    bool operator==(const Skin&) const = default;
};
ORNAVEL_JSON_RECORD(Skin, id, type_id, properties)

// One granted item. `ship` and `skin` are only filled for the ship rewards; for every other kind
// they read as the empty records.
struct ReceivedItem {
    int type = 0;
    int type_id = 0;
    int count = 0;
    int id = 0;
    std::vector<int> properties{};
    Ship ship{};
    Skin skin{};

    bool operator==(const ReceivedItem&) const = default;

    // Log text: "[ReceivedItem] type: ..., type_id: ..., ..." in declaration order.
    std::string ToString() const;
};
ORNAVEL_JSON_RECORD(ReceivedItem, type, type_id, count, id, properties, ship, skin)

// An amount of one stuff kind; every price is a list of these.
struct Stuff {
    int id = 0;
    int count = 0;

    bool operator==(const Stuff&) const = default;
};
ORNAVEL_JSON_RECORD(Stuff, id, count)

struct Frame {
    int id = 0;
    int type_id = 0;

    bool operator==(const Frame&) const = default;
};
ORNAVEL_JSON_RECORD(Frame, id, type_id)

struct Emotion {
    int id = 0;
    int type_id = 0;

    bool operator==(const Emotion&) const = default;
};
ORNAVEL_JSON_RECORD(Emotion, id, type_id)

struct Shell {
    int id = 0;
    int type_id = 0;

    bool operator==(const Shell&) const = default;
};
ORNAVEL_JSON_RECORD(Shell, id, type_id)

struct Location {
    int id = 0;
    int type_id = 0;

    bool operator==(const Location&) const = default;
};
ORNAVEL_JSON_RECORD(Location, id, type_id)

struct ReceivedItemsData {
    std::vector<ReceivedItem> received_items{};

    bool operator==(const ReceivedItemsData&) const = default;
};
ORNAVEL_JSON_RECORD(ReceivedItemsData, received_items)

// The reply of every reward claim, of opening a chest, buying a product, opening a choice item and
// answering the rate-app prompt.
struct ReceivedItemsBody : Body {
    ReceivedItemsData data{};

    bool operator==(const ReceivedItemsBody&) const = default;
};
ORNAVEL_JSON_RECORD(ReceivedItemsBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
