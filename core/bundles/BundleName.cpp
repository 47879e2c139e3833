/*
 * Checks a name first character by character against a fixed set, then segment by segment between
 * slashes.
 */
#include "core/bundles/BundleName.h"

namespace Ornavel::Core {
namespace {

// Upper case letters, backslash and percent sign are refused too.
bool IsAllowedCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '/' || c == '-';
}

}  // namespace

bool BundleName::IsValid(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        if (!IsAllowedCharacter(c)) {
            return false;
        }
    }
    std::size_t start = 0;
    // The bound includes the end so a trailing slash is caught: "ui/" has size 3, and the second
    // pass starts at 3 with an empty segment.
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? name.size() : slash;
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

}  // namespace Ornavel::Core
