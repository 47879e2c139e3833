#pragma once
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// A stuff kind in use and the uses it has left.
struct UsedStuff {
    int id = 0;
    int left_count = 0;

    bool operator==(const UsedStuff&) const = default;
};
ORNAVEL_JSON_RECORD(UsedStuff, id, left_count)

struct StuffsData {
    std::vector<Stuff> stuffs{};
    std::vector<UsedStuff> used_stuffs{};

    bool operator==(const StuffsData&) const = default;
};
ORNAVEL_JSON_RECORD(StuffsData, stuffs, used_stuffs)

// The reply of `user/stuffs`.
struct StuffsBody : Body {
    StuffsData data{};

    bool operator==(const StuffsBody&) const = default;
};
ORNAVEL_JSON_RECORD(StuffsBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
