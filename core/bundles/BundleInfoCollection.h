#pragma once
// The optional size list of a bundle server ("info.json"): each bundle's name and size in bytes,
// read from JSON with these member names.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/JsonRecord.h"

namespace Ornavel::Core {

struct BundleInfo {
    std::string name{};
    std::int64_t size = 0;

    bool operator==(const BundleInfo&) const = default;
};
ORNAVEL_JSON_RECORD(BundleInfo, name, size)

struct BundleInfoCollection {
    std::vector<BundleInfo> items{};

    bool operator==(const BundleInfoCollection&) const = default;
};
ORNAVEL_JSON_RECORD(BundleInfoCollection, items)

}  // namespace Ornavel::Core
