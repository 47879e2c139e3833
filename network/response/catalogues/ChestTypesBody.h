/*
 * Models the chest catalogue reply, a list of chest kinds wrapped in the Body envelope, with a log
 * text for each kind.
 */
#pragma once
#include <string>
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

struct ChestType {
    int id = 0;
    // A stored value that is not applied here: chest_types stays in its received order.
    int sort = 0;
    // Stuff amounts, so one chest may ask for several kinds of key.
    std::vector<Stuff> keys{};

    bool operator==(const ChestType&) const = default;

    std::string ToString() const;
};
ORNAVEL_JSON_RECORD(ChestType, id, sort, keys)

struct ChestTypesData {
    std::vector<ChestType> chest_types{};

    bool operator==(const ChestTypesData&) const = default;
};
ORNAVEL_JSON_RECORD(ChestTypesData, chest_types)

// The reply of `chest/type_list`.
struct ChestTypesBody : Body {
    ChestTypesData data{};

    bool operator==(const ChestTypesBody&) const = default;
};
ORNAVEL_JSON_RECORD(ChestTypesBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
