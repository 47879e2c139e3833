#pragma once
// The rule for bundle names that arrive from outside (the downloaded manifest, callers passing
// manifest names on). A name becomes part of a download address, so only a plain relative path
// is accepted: the characters a-z 0-9 _ . / -, segments split by "/" that are neither empty nor
// "." nor "..", so no leading or trailing "/" and no way out of the bundle folder. A scheme
// (":"), a query ("?") and a fragment ("#") are outside the character set. Cache files are never
// named after a bundle name (BundleCache), so the rule guards the address only.
#include <string_view>

namespace Ornavel::Core {

class BundleName {
public:
    static bool IsValid(std::string_view name);
};

}  // namespace Ornavel::Core
