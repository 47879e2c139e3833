#pragma once
// The public card of a player (`Response.PlayerInfo`) as profiles and matches show it: the
// account's alias, nickname, level and match totals, the current ship, skin and cosmetics of the
// inventory, and the standing in the rank season.
#include <cstdint>

#include "network/response/PlayerInfo.h"
#include "server/core/Router.h"

namespace Ornavel::Server {

Network::Response::PlayerInfo PlayerCardOf(Call& call, std::int64_t userId);

}  // namespace Ornavel::Server
