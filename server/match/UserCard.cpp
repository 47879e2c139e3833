// The player's own card, put together from the account, the collection and the rank season.
#include <algorithm>

#include "network/response/UserGalleryBody.h"
#include "platform/JsonRecord.h"
#include "server/core/Accounts.h"
#include "server/core/Router.h"
#include "server/core/World.h"
#include "server/inventory/Gallery.h"
#include "server/match/Cards.h"
#include "server/shop/ShipRules.h"
#include "server/shop/ShopWorld.h"
#include "server/progress/Progress.h"

namespace Ornavel::Server::Match {

using Network::Response::PlayerInfo;

namespace {

template <class Item>
int TypeOf(const std::vector<Item>& items, int id) {
    for (const auto& item : items)
        if (item.id == id) return item.type_id;
    return 0;
}

}  // namespace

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

    Network::Response::UserGalleryData gallery;
    if (auto error = Platform::Json::ReadValue(GalleryOf(player), gallery))
        throw StoreError("the player's collection does not read: " + *error);
    for (const auto& ship : gallery.ships)
        if (ship.id == gallery.curr_ship_id) card.ship = ship;
    for (const auto& skin : gallery.skins)
        if (skin.id == card.ship.skin_id) card.skin = skin;
    card.ship.level = std::max(1, card.ship.level);
    const auto* type = call.world.Get<ShopWorld>().Ship(card.ship.type_id);
    card.max_hp = (type ? Shop::ShipHp(*type, card.ship.level) : 100) + card.level;
    card.season = Progress::SeasonStanding(player, userId);
    card.frame_type_id = TypeOf(gallery.frames, gallery.curr_frame_id);
    card.emotion_type_id = TypeOf(gallery.emotions, gallery.curr_emotion_id);
    card.shell_type_id = TypeOf(gallery.shells, gallery.curr_shell_id);
    card.location_type_id = TypeOf(gallery.locations, gallery.curr_location_id);
    return card;
}

}  // namespace Ornavel::Server::Match
