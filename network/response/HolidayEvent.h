/*
 * Holds the reply describing the current holiday event: its dates, reward, product swaps and
 * daily-quest multiplier. The event sits at `data.holiday_event`, and keys the server omits leave
 * the initial values below.
 */
#pragma once
#include <string>
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// A product and the product that replaces it while the event runs.
struct HolidayEventProduct {
    int id = 0;
    // With `id` 12 and `swap_id` 40, product 40 stands in for product 12.
    int swap_id = 0;

    bool operator==(const HolidayEventProduct&) const = default;
};
ORNAVEL_JSON_RECORD(HolidayEventProduct, id, swap_id)

struct HolidayEvent {
    int id = 0;
    std::string date_start{};
    std::string date_end{};
    // A list despite the singular key, since the reward may consist of several items.
    std::vector<ReceivedItem> reward{};
    bool is_reward_received = false;
    std::vector<HolidayEventProduct> products{};
    std::vector<int> special_product_ids{};
    // Starts at 0 and not at the neutral factor 1, so 0 also stands for a key the reply left out.
    float daily_quest_multiplier = 0;
    int discount_type = 0;
    bool is_themed = false;

    bool operator==(const HolidayEvent&) const = default;
};
ORNAVEL_JSON_RECORD(HolidayEvent, id, date_start, date_end, reward, is_reward_received, products,
                    special_product_ids, daily_quest_multiplier, discount_type, is_themed)

struct HolidayEventData {
    HolidayEvent holiday_event{};

    bool operator==(const HolidayEventData&) const = default;
};
ORNAVEL_JSON_RECORD(HolidayEventData, holiday_event)

// The reply of `user/holiday_event/current`.
struct HolidayEventBody : Body {
    HolidayEventData data{};

    bool operator==(const HolidayEventBody&) const = default;
};
ORNAVEL_JSON_RECORD(HolidayEventBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
