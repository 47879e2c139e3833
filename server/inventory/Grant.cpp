/*
 * Adds a list of rewards to a player and answers each with what it became. GrantItems sorts by
 * kind: inventory kinds are handled in its switch, other kinds go to a registered handler if there
 * is one, and the rest to GrantProgress. Items are worked through in list order, and a refusal
 * thrown midway ends the loop without undoing here what earlier items wrote. The handler table is
 * shared by the whole process and guarded by one mutex.
 */
#include "server/inventory/Grant.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/JsonRecord.h"
#include "server/core/Refusal.h"
#include "server/core/Accounts.h"
#include "server/inventory/Inventory.h"
#include "server/progress/Progress.h"
#include "server/shop/PiggyBanks.h"

namespace Ornavel::Server {
namespace {

// Built on first use, so it exists however early a module registers. Hold HandlersLock while
// touching it.
std::map<int, GrantHandler>& Handlers() {
    static std::map<int, GrantHandler> handlers;
    return handlers;
}

std::mutex& HandlersLock() {
    static std::mutex mutex;
    return mutex;
}

// Returns a copy, so the lock is released before the handler runs. A handler may then grant
// further items itself without blocking on the mutex, which is not recursive. An empty function
// means that no handler is registered.
GrantHandler HandlerOf(ItemKind kind) {
    std::lock_guard lock(HandlersLock());
    auto found = Handlers().find(static_cast<int>(kind));
    return found == Handlers().end() ? GrantHandler{} : found->second;
}

// For a ship already owned at level 7, a count of 5 leaves ShipToLevel at 7, as it never lowers
// below the present level, while ShipAddLevel gives 12; both are capped at `levelMax`. A count
// below 1 is taken as 1. For a ship not yet owned, both kinds use the count as the level to build
// at.
void GrantShip(Call& call, Response::ReceivedItem& item) {
    const ShopWorld& world = Inventory::Catalogue(call);
    const int count = std::max(1, item.count);
    if (auto ship = Inventory::ShipOfType(call, item.type_id)) {
        const int wanted = static_cast<ItemKind>(item.type) == ItemKind::ShipToLevel ? std::max(ship->level, count)
                                                                                     : ship->level + count;
        ship->level = std::min(wanted, world.levelMax);
        Inventory::SetShipLevel(call, ship->id, ship->level);
        item.ship = *ship;
        // `skin_id` may point to no skin of this player; the answer then carries an empty skin.
        item.skin = Inventory::SkinById(call, ship->skin_id).value_or(Response::Skin{});
        return;
    }
    // Not built yet: the reward builds it at the level it names.
    auto [ship, skin] = Inventory::BuildShip(call, item.type_id, count);
    item.ship = ship;
    item.skin = skin;
}

// The kinds the progress module keeps, and experience, which the account keeps.
void GrantProgress(Call& call, Response::ReceivedItem& item, std::vector<Response::ReceivedItem>& granted) {
    // Unlike GrantShip, this adds the item to `granted` itself, because the last-chance kind
    // answers more than one entry.
    const std::int64_t user = call.userId;
    switch (static_cast<ItemKind>(item.type)) {
    case ItemKind::Exp:
        Progress::AddExp(call, user, item.count);
        break;
    case ItemKind::RankPoints:
        Progress::AddRankPoints(call, user, item.count);
        break;
    case ItemKind::BattleSeasonPass:
        Progress::ActivateBattlePass(call, user);
        break;
    case ItemKind::BattlePoints:
        Progress::AddBattlePoints(call, user, item.count);
        break;
    case ItemKind::BattleEventPoints:
        Progress::AddBattleEventPoints(call, user, item.count);
        break;
    case ItemKind::BattleSeasonAddLevel:
        Progress::AddBattleSeasonLevels(call, user, item.count);
        break;
    case ItemKind::BattleSeasonLastChance: {
        granted.push_back(item);
        // The offer's rewards follow the item that bought them.
        std::vector<Response::ReceivedItem> rewards;
        if (!Platform::Json::ReadValue(Progress::GrantBattleSeasonLastChance(call, user), rewards))
            granted.insert(granted.end(), rewards.begin(), rewards.end());
        // Returns rather than breaks, since the item was already added above and would otherwise
        // be listed twice.
        return;
    }
    default:
        // Pirate and kinds this server does not know: answered as they came, nothing kept.
        break;
    }
    granted.push_back(item);
}

}  // namespace

void SetGrantHandler(ItemKind kind, GrantHandler handler) {
    std::lock_guard lock(HandlersLock());
    Handlers()[static_cast<int>(kind)] = std::move(handler);
}

std::vector<Response::ReceivedItem> GrantItems(Call& call, const std::vector<Response::ReceivedItem>& items) {
    std::vector<Response::ReceivedItem> granted;
    granted.reserve(items.size());
    for (const Response::ReceivedItem& asked : items) {
        // Works on a copy, because ids, counts and ship data are filled in for the answer while
        // the caller's list stays as it was.
        Response::ReceivedItem item = asked;
        const ItemKind kind = static_cast<ItemKind>(item.type);
        switch (kind) {
        case ItemKind::Stuff:
            if (Inventory::Catalogue(call).Stuff(item.type_id) == nullptr)
                throw Refused(Code::SOMETHING_NOT_FOUND, "stuff " + std::to_string(item.type_id) + " does not exist");
            // A negative count takes the stuff away through AddStuff and is refused when the
            // player has too little.
            Inventory::AddStuff(call, item.type_id, item.count);
            granted.push_back(item);
            break;
        case ItemKind::Chest:
            if (Inventory::Catalogue(call).Chest(item.type_id) == nullptr)
                throw Refused(Code::SOMETHING_NOT_FOUND, "chest " + std::to_string(item.type_id) + " does not exist");
            // Negative counts are raised to 0, so a reward cannot remove chests.
            Inventory::AddChests(call, item.type_id, std::max(0, item.count));
            granted.push_back(item);
            break;
        case ItemKind::Skin:
            // One owned skin each: a count of n grants n skins, each with its own id.
            for (int n = 0; n < std::max(1, item.count); ++n) {
                const Response::Skin skin = Inventory::AddSkin(call, item.type_id);
                Response::ReceivedItem one = item;
                one.count = 1;
                one.id = skin.id;
                one.properties = skin.properties;
                granted.push_back(one);
            }
            break;
        case ItemKind::Frame:
        case ItemKind::Emotion:
        case ItemKind::Shell:
        case ItemKind::Location:
            // A player holds one item of each type: a second grant names the one already owned.
            item.count = 1;
            item.id = Inventory::AddCosmetic(call, kind, item.type_id);
            granted.push_back(item);
            break;
        case ItemKind::ShipToLevel:
        case ItemKind::ShipAddLevel:
            GrantShip(call, item);
            granted.push_back(item);
            break;
        case ItemKind::PiggyBank:
            Shop::AddPiggyBankProgress(call, std::max(1, item.count));
            granted.push_back(item);
            break;
        default:
            // Handlers are looked up only here, so one registered for a kind with its own case
            // above is not called.
            if (GrantHandler handler = HandlerOf(kind)) {
                handler(call, item);
                // Added after the handler ran, so that its changes to the item reach the answer.
                granted.push_back(item);
                break;
            }
            GrantProgress(call, item, granted);
            break;
        }
    }
    return granted;
}

nlohmann::json Grant(Call& call, const std::vector<Response::ReceivedItem>& items) {
    return nlohmann::json(Platform::Json::ToValue(GrantItems(call, items)));
}

}  // namespace Ornavel::Server
