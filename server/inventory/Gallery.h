#pragma once
// The player's collection as `user/gallery` answers it, and the possessions a new account starts
// with.
#include <nlohmann/json.hpp>

#include "server/core/Router.h"

namespace Ornavel::Server {

// The `data` of `user/gallery` (ships, skins, cosmetics and the current choice of each).
nlohmann::json GalleryOf(Call& call);

namespace Inventory {
// Gives the account of `call.userId` what a new player owns: the first ship with its default skin,
// the default frame, emotions, shell and locations chosen as current, the starting currencies and
// stuff, an active newbie potion and a first chest (server/world/new_account.json). `user/create`
// calls it once the account exists; a second call for the same account changes nothing.
void SetUpNewAccount(Call& call);
}  // namespace Inventory

}  // namespace Ornavel::Server
