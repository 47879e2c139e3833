// The player's own card for a match: the public card, with the hit points its ship sails with.
#include <algorithm>

#include "server/account/PlayerCard.h"
#include "server/core/Router.h"
#include "server/core/World.h"
#include "server/match/Cards.h"
#include "server/shop/ShipRules.h"
#include "server/shop/ShopWorld.h"

namespace Ornavel::Server::Match {

Network::Response::PlayerInfo UserCard(Call& call, std::int64_t userId) {
    Network::Response::PlayerInfo card = PlayerCardOf(call, userId);
    card.is_bot = false;
    card.level = std::max(1, card.level);
    card.ship.level = std::max(1, card.ship.level);
    // The ship's hit points at its level plus the player's level, as the client counts them.
    const auto* type = call.world.Get<ShopWorld>().Ship(card.ship.type_id);
    card.max_hp = (type ? Shop::ShipHp(*type, card.ship.level) : 100) + card.level;
    return card;
}

}  // namespace Ornavel::Server::Match
