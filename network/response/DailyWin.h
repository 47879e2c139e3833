#pragma once
#include "network/response/Body.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// Today's wins (`wons` is the server's spelling) and the daily-wins steps already rewarded.
struct DailyWin {
    int wons = 0;
    int received_reward_count = 0;

    bool operator==(const DailyWin&) const = default;
};
ORNAVEL_JSON_RECORD(DailyWin, wons, received_reward_count)

struct DailyWinData {
    DailyWin daily_won{};

    bool operator==(const DailyWinData&) const = default;
};
ORNAVEL_JSON_RECORD(DailyWinData, daily_won)

// The reply of `user/daily_wons/current`.
struct DailyWinBody : Body {
    DailyWinData data{};

    bool operator==(const DailyWinBody&) const = default;
};
ORNAVEL_JSON_RECORD(DailyWinBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
