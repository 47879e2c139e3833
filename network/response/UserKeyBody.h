/*
 * Models the reply shared by two operations that return a user key: ukey sits under data as plain
 * text and stays empty until filled.
 */
#pragma once
#include <string>

#include "network/response/Body.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

struct UserKeyData {
    std::string ukey{};

    bool operator==(const UserKeyData&) const = default;
};
ORNAVEL_JSON_RECORD(UserKeyData, ukey)

// The reply of `user/generate_key` and `social/user`.
struct UserKeyBody : Body {
    UserKeyData data{};

    bool operator==(const UserKeyBody&) const = default;
};
ORNAVEL_JSON_RECORD(UserKeyBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
