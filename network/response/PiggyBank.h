/*
 * Holds the player's piggy bank and the reply that brings it, at `data.piggy_bank`. The bank can
 * also be turned into text.
 */
#pragma once
#include <string>

#include "network/response/Body.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// The player's current piggy bank.
struct PiggyBank {
    int id = 0;
    int type_id = 0;
    std::string date_start{};
    std::string date_end{};
    // The record carries no upper limit beside this amount.
    int current_value = 0;
    bool is_buy = false;

    bool operator==(const PiggyBank&) const = default;

    // Its field list is written by hand, apart from the JSON list below, so a new member has to be
    // added to both.
    std::string ToString() const;
};
ORNAVEL_JSON_RECORD(PiggyBank, id, type_id, date_start, date_end, current_value, is_buy)

struct PiggyBankData {
    PiggyBank piggy_bank{};

    bool operator==(const PiggyBankData&) const = default;
};
ORNAVEL_JSON_RECORD(PiggyBankData, piggy_bank)

// The reply of `user/piggy_bank/current`.
struct PiggyBankBody : Body {
    PiggyBankData data{};

    bool operator==(const PiggyBankBody&) const = default;
};
ORNAVEL_JSON_RECORD(PiggyBankBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
