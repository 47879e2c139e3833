#pragma once
// The one place that gives a player received items of any kind (currencies, stuff, ships, skins,
// chests, cosmetics, points); returns them as the reply's `received_items` JSON.
#include <vector>

#include <nlohmann/json.hpp>

#include "network/response/ReceivedItem.h"
#include "server/core/Router.h"

namespace Ornavel::Server {

nlohmann::json Grant(Call& call, const std::vector<Network::Response::ReceivedItem>& items);

}  // namespace Ornavel::Server
