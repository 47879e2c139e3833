/*
 * Describes the item catalogue reply, from selectable rewards through per-item parameters and the
 * item itself up to the body. Each inner record and its JSON macro come before the record that
 * holds it, and only the three inner records have a text form.
 */
#pragma once
#include <string>
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// One reward a choice item offers, picked by `id`.
struct SelectReceivedItem {
    int id = 0;
    ReceivedItem received_item{};

    bool operator==(const SelectReceivedItem&) const = default;

    std::string ToString() const;
};
ORNAVEL_JSON_RECORD(SelectReceivedItem, id, received_item)

struct StuffParameters {
    int left_count_max = 0;
    float force = 0;
    std::vector<int> ship_type_ids{};
    // Left empty for an item that brings no choices.
    std::vector<SelectReceivedItem> select_received_items{};

    bool operator==(const StuffParameters&) const = default;

    std::string ToString() const;
};
ORNAVEL_JSON_RECORD(StuffParameters, left_count_max, force, ship_type_ids, select_received_items)

struct StuffType {
    int id = 0;
    std::vector<Stuff> price_buy{};
    std::vector<Stuff> price_sell{};
    bool is_active = false;
    int group_id = 0;
    int subgroup_id = 0;
    int sort = 0;
    // Held by value, so an item has a parameters record even when nothing fills it, with zero
    // numbers and empty lists.
    StuffParameters parameters{};

    bool operator==(const StuffType&) const = default;

    std::string ToString() const;
};
// Covers the JSON form only; ToString keeps its own list, so a new field goes into both.
ORNAVEL_JSON_RECORD(StuffType, id, price_buy, price_sell, is_active, group_id, subgroup_id, sort, parameters)

struct StuffTypesData {
    std::vector<StuffType> stuff_types{};

    bool operator==(const StuffTypesData&) const = default;
};
ORNAVEL_JSON_RECORD(StuffTypesData, stuff_types)

// The reply of `stuff/type_list`.
struct StuffTypesBody : Body {
    StuffTypesData data{};

    bool operator==(const StuffTypesBody&) const = default;
};
ORNAVEL_JSON_RECORD(StuffTypesBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
