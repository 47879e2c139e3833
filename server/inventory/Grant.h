#pragma once
// The one way a reward reaches a player: every module (match rewards, quests, passes, events,
// chests, the store) hands its received items to `Grant`, which adds each to the player and
// answers the list as the client books it: skins, frames, emotions, shells and locations with the
// id of the owned item made for them, a skin with its properties, a ship reward with the ship and
// skin as they stand after it.
//
// The inventory kinds (stuff and currencies, chests, skins, cosmetics, ships, piggy-bank progress)
// are handled here; experience goes to the account's `exp`, and rank points, the pass, battle
// points, battle-event points, pass levels and the pass's last chance to the progress module
// (server/progress/Progress.h). A module may take over a kind that is not the inventory's with
// SetGrantHandler. Pirate and unknown kinds are answered as they came and change nothing.
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "network/response/ReceivedItem.h"
#include "server/core/Router.h"
#include "server/shop/ShopWorld.h"

namespace Ornavel::Server {

// Grants the items and returns them as the reply's `received_items` array.
nlohmann::json Grant(Call& call, const std::vector<Response::ReceivedItem>& items);

// The same, answering the records (for a module that puts them into a larger reply record).
std::vector<Response::ReceivedItem> GrantItems(Call& call, const std::vector<Response::ReceivedItem>& items);

// A module's grant of its own kind; it may change the item it answers (e.g. fill in a count).
using GrantHandler = std::function<void(Call&, Response::ReceivedItem&)>;
// Registers the handler of a kind that the inventory does not keep (e.g. Exp, to raise the level
// with it). Called while the routes are registered, before the server serves; a later call
// replaces the handler, an empty one restores the default.
void SetGrantHandler(ItemKind kind, GrantHandler handler);

}  // namespace Ornavel::Server
