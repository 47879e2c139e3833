/*
 * Describes the piggy-bank catalogue reply as an entry record, a list wrapper and a body built on
 * the shared reply base, with a text form for the single entry.
 */
#pragma once
#include <string>
#include <vector>

#include "network/response/Body.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

struct PiggyBankType {
    int id = 0;
    int min_task_value = 0;
    int max_task_value = 0;
    int step_task_value = 0;
    int product_id = 0;

    bool operator==(const PiggyBankType&) const = default;

    std::string ToString() const;
};
// The field list is written by hand here and again in ToString, so a new member has to be added in
// both places.
ORNAVEL_JSON_RECORD(PiggyBankType, id, min_task_value, max_task_value, step_task_value, product_id)

struct PiggyBankTypesData {
    std::vector<PiggyBankType> piggy_bank_types{};

    bool operator==(const PiggyBankTypesData&) const = default;
};
ORNAVEL_JSON_RECORD(PiggyBankTypesData, piggy_bank_types)

// The reply of `user/piggy_bank/type_list`.
struct PiggyBankTypesBody : Body {
    PiggyBankTypesData data{};

    bool operator==(const PiggyBankTypesBody&) const = default;
};
ORNAVEL_JSON_RECORD(PiggyBankTypesBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
