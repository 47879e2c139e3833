#pragma once
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// The server spells the daily-wins keys with "won"; the record keeps its wire names.
struct DailyWinType {
    int id = 0;
    int target_wons = 0;
    std::vector<ReceivedItem> received_items{};

    bool operator==(const DailyWinType&) const = default;
};
ORNAVEL_JSON_RECORD(DailyWinType, id, target_wons, received_items)

struct DailyWinTypesData {
    std::vector<DailyWinType> daily_won_types{};

    bool operator==(const DailyWinTypesData&) const = default;
};
ORNAVEL_JSON_RECORD(DailyWinTypesData, daily_won_types)

// The reply of `daily_wons/type_list`.
struct DailyWinTypesBody : Body {
    DailyWinTypesData data{};

    bool operator==(const DailyWinTypesBody&) const = default;
};
ORNAVEL_JSON_RECORD(DailyWinTypesBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
