/*
 * Carries the shell catalogue reply from entry to list to body; the entry starts with zeros
 * throughout and the list starts empty, so a default-built body compares equal to another one
 * until something is filled in.
 */
#pragma once
#include <vector>

#include "network/response/Body.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

struct ShellType {
    int id = 0;
    int rarity = 0;
    int group_id = 0;

    bool operator==(const ShellType&) const = default;
};
ORNAVEL_JSON_RECORD(ShellType, id, rarity, group_id)

struct ShellTypesData {
    std::vector<ShellType> shell_types{};

    bool operator==(const ShellTypesData&) const = default;
};
ORNAVEL_JSON_RECORD(ShellTypesData, shell_types)

// The reply of `shell/type_list`.
struct ShellTypesBody : Body {
    ShellTypesData data{};

    bool operator==(const ShellTypesBody&) const = default;
};
ORNAVEL_JSON_RECORD(ShellTypesBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
