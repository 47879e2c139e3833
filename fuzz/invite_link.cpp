// Received invite links: the query of the address, decoded pair by pair, and the check of the
// invite code taken from it. A code that passes is short and of the allowed characters only, so
// it can go into a preference and a request as it is.
#include <string>

#include "FuzzCheck.h"
#include "account/DynamicLinkManager.h"

using Ornavel::Network::DynamicLinkManager;

namespace {

bool Allowed(const std::string_view code) {
    for (const char c : code) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view url = Fuzz::Text(data, size);
    const auto pairs = DynamicLinkManager::ParseQuery(url);
    // Each pair comes from at least one byte of the query; decoding never grows a text.
    FUZZ_CHECK(pairs.size() <= size);
    for (const auto& [name, value] : pairs) {
        FUZZ_CHECK(name.size() + value.size() <= size);
        if (DynamicLinkManager::IsValidInviteCode(value)) {
            FUZZ_CHECK(!value.empty() && value.size() <= DynamicLinkManager::kMaxInviteCodeLength);
            FUZZ_CHECK(Allowed(value));
        }
    }
    if (DynamicLinkManager::IsValidInviteCode(url))
        FUZZ_CHECK(Allowed(url));
    return 0;
}
