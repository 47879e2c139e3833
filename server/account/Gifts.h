#pragma once
// Gifts waiting for a player: items kept on the server until the player's next `user/gifts`, which
// grants them and hands them over once. `from_type` tells the client what a gift is for (its reward
// window is titled by it): 1 for linking a platform account, 2 for a friend who came by the
// player's invite code.
#include <cstdint>
#include <vector>

#include "network/response/ReceivedItem.h"
#include "server/core/Store.h"

namespace Ornavel::Server::Gifts {

inline constexpr int kFromAccountLink = 1;
inline constexpr int kFromInvite = 2;

void Migrate(Store& store);
void Add(Store& store, std::int64_t userId, int fromType, const std::vector<Network::Response::ReceivedItem>& items);

}  // namespace Ornavel::Server::Gifts
