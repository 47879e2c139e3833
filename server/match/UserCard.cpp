// The player's own card, put together from the account, the inventory and the rank season.
#include "server/core/Accounts.h"
#include "server/core/Router.h"
#include "server/inventory/Inventory.h"
#include "server/match/Cards.h"
#include "server/match/ShipLaw.h"
#include "server/progress/Progress.h"

namespace Ornavel::Server::Match {

using Network::Response::PlayerInfo;

Network::Response::PlayerInfo UserCard(Call& call, std::int64_t userId) {
    Call player{call.params, call.store, call.world, call.clock, userId};
    const auto info = Accounts::Info(call.store, userId);
    PlayerInfo card;
    card.is_bot = false;
    card.alias = info.alias;
    card.country = info.country;
    card.nickname = info.nickname;
    card.level = std::max(1, info.level);
    card.statistics.total_won = info.total_won;
    card.statistics.total_lost = info.total_lost;
    card.statistics.total_draw = info.total_draw;
    card.statistics.attack_max = info.attack_max;
    card.statistics.defense_max = info.defense_max;
    if (auto ship = Inventory::CurrentShip(player)) {
        card.ship = *ship;
        if (auto skin = Inventory::SkinById(player, ship->skin_id)) card.skin = *skin;
    }
    int baseHp = 100;
    if (const auto* type = Inventory::Catalogue(player).Ship(card.ship.type_id)) baseHp = type->hp;
    card.max_hp = ShipHp(baseHp, std::max(1, card.ship.level)) + card.level;
    card.season = Progress::SeasonStanding(player, userId);
    const Inventory::Current current = Inventory::Currents(player);
    card.frame_type_id = Inventory::CosmeticType(player, ItemKind::Frame, current.frame).value_or(0);
    card.emotion_type_id = Inventory::CosmeticType(player, ItemKind::Emotion, current.emotion).value_or(0);
    card.shell_type_id = Inventory::CosmeticType(player, ItemKind::Shell, current.shell).value_or(0);
    card.location_type_id =
        Inventory::CosmeticType(player, ItemKind::Location, current.location).value_or(0);
    return card;
}

}  // namespace Ornavel::Server::Match
