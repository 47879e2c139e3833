/*
 * Reads settings.json into the server's world and tells whether its values can be used.
 * LoadAccountWorld hands the record over, and SettingsWorld::Check names the first bad value it
 * meets, using CheckItems for the item lists and IsVersion for the app versions.
 */
#include "server/account/AccountWorld.h"

#include "server/core/Modules.h"

namespace Ornavel::Server {
namespace {

// An empty list passes, so a setting may grant nothing. The message carries the place and the
// zero-based index, such as "accounts.invite_reward[1] count is not positive".
std::optional<std::string> CheckItems(const std::vector<Network::Response::ReceivedItem>& items, const std::string& where) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].type <= 0)
            return "settings.json: " + where + "[" + std::to_string(i) + "] has no received-item type";
        if (items[i].count <= 0)
            return "settings.json: " + where + "[" + std::to_string(i) + "] count is not positive";
    }
    return std::nullopt;
}

// Accepts numbers parted by single dots. `digit` is true just after a digit, so a dot needs one
// before it and the text must end on one: "1.20.3" passes, while ".1", "1..2" and "1." fail.
bool IsVersion(const std::string& text) {
    if (text.empty())
        return false;
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '.' || !digit)
            return false;
        else
            digit = false;
    }
    return digit;
}

}  // namespace

std::optional<std::string> SettingsWorld::Check(const World&) const {
    if (!IsVersion(info.app_android_version))
        return "settings.json: info.app_android_version \"" + info.app_android_version + "\" is not a version";
    if (!IsVersion(info.app_ios_version))
        return "settings.json: info.app_ios_version \"" + info.app_ios_version + "\" is not a version";
    if (info.bundle_version < 0)
        return "settings.json: info.bundle_version is negative";
    if (auto problem = CheckItems(info.rate_app_settings.reward, "info.rate_app_settings.reward"))
        return problem;
    if (auto problem = CheckItems(info.authorization_settings.gift_received_items,
                                  "info.authorization_settings.gift_received_items"))
        return problem;
    if (auto problem = CheckItems(accounts.starting_items, "accounts.starting_items"))
        return problem;
    if (auto problem = CheckItems(accounts.invite_reward, "accounts.invite_reward"))
        return problem;
    if (auto problem = CheckItems(accounts.inviter_reward, "accounts.inviter_reward"))
        return problem;
    // Zero is refused along with negatives, so the member's default of 0 does not pass.
    if (accounts.ads_watched_daily_limit <= 0)
        return "settings.json: accounts.ads_watched_daily_limit is not positive";
    return std::nullopt;
}

void LoadAccountWorld(World& world) {
    world.Put(world.ReadRecord<SettingsWorld>("settings.json"));
}

}  // namespace Ornavel::Server
