#pragma once
// The account module's part of the world (server/world/settings.json): the server settings that
// `settings/info` hands out, and the account rules (what a new account starts with, daily
// limits, rewards of invites).
#include <optional>
#include <string>
#include <vector>

#include "network/response/ReceivedItem.h"
#include "network/response/SettingsInfoBody.h"
#include "platform/JsonRecord.h"
#include "server/core/World.h"

namespace Ornavel::Server {

struct AccountRules {
    // Granted by user/create (and by the creation through a platform account).
    std::vector<Network::Response::ReceivedItem> starting_items{};
    // Rewarded ads a player may report per day and kind (user/ads_watched); over it, 685.
    int ads_watched_daily_limit = 0;
    // Granted once to the invited player and to the inviting one (user/invite_code).
    std::vector<Network::Response::ReceivedItem> invite_reward{};
    std::vector<Network::Response::ReceivedItem> inviter_reward{};
};
ORNAVEL_JSON_RECORD(AccountRules, starting_items, ads_watched_daily_limit, invite_reward, inviter_reward)

struct SettingsWorld {
    Network::Response::SettingsInfoData info{};
    AccountRules accounts{};

    std::optional<std::string> Check(const World& world) const;
};
ORNAVEL_JSON_RECORD(SettingsWorld, info, accounts)

}  // namespace Ornavel::Server
