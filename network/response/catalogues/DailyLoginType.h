#pragma once
#include <string>
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// One day of a daily-login calendar.
struct DailyLoginReward {
    int id = 0;
    std::vector<ReceivedItem> received_items{};

    bool operator==(const DailyLoginReward&) const = default;
};
ORNAVEL_JSON_RECORD(DailyLoginReward, id, received_items)

struct DailyLoginType {
    int id = 0;
    std::vector<DailyLoginReward> rewards{};

    bool operator==(const DailyLoginType&) const = default;
};
ORNAVEL_JSON_RECORD(DailyLoginType, id, rewards)

struct DailyLoginTypesData {
    std::vector<DailyLoginType> daily_login_types{};

    bool operator==(const DailyLoginTypesData&) const = default;
};
ORNAVEL_JSON_RECORD(DailyLoginTypesData, daily_login_types)

// The reply of `daily_login/type_list`.
struct DailyLoginTypesBody : Body {
    DailyLoginTypesData data{};

    bool operator==(const DailyLoginTypesBody&) const = default;
};
ORNAVEL_JSON_RECORD(DailyLoginTypesBody, code, message, salt2, data)

// The reply of `user/daily_login/current` carries the calendars themselves, in the same shape as
// the type list.
struct DailyLoginData {
    std::vector<DailyLoginType> daily_login_types{};

    bool operator==(const DailyLoginData&) const = default;
};
ORNAVEL_JSON_RECORD(DailyLoginData, daily_login_types)

struct DailyLoginBody : Body {
    DailyLoginData data{};

    bool operator==(const DailyLoginBody&) const = default;
};
ORNAVEL_JSON_RECORD(DailyLoginBody, code, message, salt2, data)

// A calendar's state. No reply of the protocol carries it; it is kept for the model's mapping.
struct DailyLogin {
    int type_id = 0;
    std::vector<int> received_reward_ids{};
    std::vector<int> ads_reward_ids{};
    std::string date_start{};

    bool operator==(const DailyLogin&) const = default;
};
ORNAVEL_JSON_RECORD(DailyLogin, type_id, received_reward_ids, ads_reward_ids, date_start)

}  // namespace Ornavel::Network::Response
