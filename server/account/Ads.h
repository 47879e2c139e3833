#pragma once
// Rewarded ads the players reported watching (`user/ads_watched`), counted per day (UTC) and kind:
// 1 end-of-match reward doubled, 2 battle-event attacks cleared, 3 the first daily offer.
#include <cstdint>
#include <optional>

#include "server/core/Router.h"

namespace Ornavel::Server::Ads {

inline constexpr int kEndMatchRewardX2 = 1;
inline constexpr int kClearBattleEventAttacks = 2;
inline constexpr int kFirstDailyOffer = 3;

void Migrate(Store& store);
// Reports of that kind today; with `objectId`, only those for that object (a product, a match).
int WatchedToday(Call& call, int type, std::optional<int> objectId = std::nullopt);

}  // namespace Ornavel::Server::Ads
