/*
 * Passes two values straight through to the preference store and keeps no copy in memory, so a
 * read after `SetInviteCode` goes back to the store. A bundle version that was never written reads
 * as 0.
 */
#include "data/DataManager.h"

#include "core/Preferences.h"

namespace Ornavel {
namespace {

constexpr const char* kInviteCode = "invite_code";
constexpr const char* kBundleVersion = "bundle_version";

}  // namespace

std::string DataManager::InviteCode() const {
    return Core::Preferences::Store().GetString(kInviteCode, "");
}

void DataManager::SetInviteCode(std::string_view value) {
    Core::Preferences::Store().SetString(kInviteCode, value);
}

int DataManager::BundleVersion() const {
    return Core::Preferences::Store().GetInt(kBundleVersion, 0);
}

}  // namespace Ornavel
