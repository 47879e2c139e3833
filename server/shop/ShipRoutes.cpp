/*
 * Answers the player's requests about ships and skins: listing the types, building, choosing,
 * upgrading, dressing and selling. The handlers share one pattern: read the ids from the call,
 * look them up in the player's inventory and in the catalogue, throw a Refused with its code when
 * a rule fails, and only then pay or write. Inventory holds what the player owns, ShopWorld the
 * types and prices, and Progress is told about builds, successful upgrades and sales. The handlers
 * stay private here and are reached through the routes added at the end.
 */
#include <cmath>

#include "server/core/Accounts.h"
#include "server/core/Refusal.h"
#include "server/inventory/Inventory.h"
#include "server/inventory/Random.h"
#include "server/core/Json.h"
#include "server/shop/Routes.h"
#include "server/progress/Progress.h"
#include "server/shop/ShipRules.h"

namespace Ornavel::Server::Shop {
namespace {

nlohmann::json ShipTypes(Call& call) {
    return {{"ship_types", ToJson(Inventory::Catalogue(call).shipTypes)}};
}

// A player can hold one ship of each type, so a second build is refused. The level, too, is
// checked before the price is taken.
nlohmann::json CreateShip(Call& call) {
    const int typeId = call.params.Int("ship_type_id");
    const ShopWorld& world = Inventory::Catalogue(call);
    const Response::ShipType* type = world.Ship(typeId);
    if (type == nullptr)
        throw Refused(Code::NOT_FOUND_USER_SHIP_TYPE, "ship type " + std::to_string(typeId) + " does not exist");
    if (Inventory::ShipOfType(call, typeId))
        throw Refused(Code::TRY_RECREATE_TO_SHIP, "this ship is built already");
    if (Accounts::Get(call.store, call.userId, "level") < type->min_user_level)
        throw Refused(Code::USER_LEVEL_TOO_LOW, "the ship needs level " + std::to_string(type->min_user_level));
    // The checks above throw before this line, so a request they refuse is not charged.
    Inventory::Pay(call, CreatePrice(*type));
    auto [ship, skin] = Inventory::BuildShip(call, typeId, 1);
    Progress::OnShipCreated(call, call.userId, typeId);
    return {{"ship", ToJson(ship)}, {"skin", ToJson(skin)}};
}

// Shared by the handlers that work on one ship. It throws when the id finds no ship, so callers
// can use the result untested. They get a copy, which keeps its old level after the stored ship
// changes.
Response::Ship OwnedShip(Call& call, std::string_view field) {
    const int shipId = call.params.Int(field);
    auto ship = Inventory::ShipById(call, shipId);
    if (!ship)
        throw Refused(Code::ABSENCE_SHIP, "no ship " + std::to_string(shipId));
    return *ship;
}

nlohmann::json SetCurrent(Call& call) {
    Inventory::SetCurrentShip(call, OwnedShip(call, "ship_id").id);
    return nullptr;
}

// Pays for one attempt at the next level. The price is due whether or not the attempt succeeds; a
// failed one leaves the level as it was.
nlohmann::json Upgrade(Call& call) {
    const Response::Ship ship = OwnedShip(call, "ship_id");
    const int extraId = call.params.Int("extra_id");
    const ShopWorld& world = Inventory::Catalogue(call);
    const Response::ShipType* type = world.Ship(ship.type_id);
    if (type == nullptr)
        throw Refused(Code::NOT_FOUND_USER_SHIP_TYPE, "the ship's type is no longer offered");
    // The type's price lines and the chance both depend on the current level, so a ship at
    // level_max stops here before either is worked out.
    if (ship.level >= world.levelMax)
        throw Refused(Code::MAX_SHIP_LEVEL_EXCEEDED, "the ship is at its highest level");
    // The client names the extra it wants to spend, and ExtraLine accepts it only if it suits the
    // level: a ship at 14 still needs a draft, one at 15 a folio.
    const auto extra = ExtraLine(world, *type, ship.level, extraId);
    if (!extra)
        throw Refused(Code::INCORRECT_EXTRA_STUFF_FOR_UPGRADE,
                      "stuff " + std::to_string(extraId) + " is not an extra of this upgrade");
    std::vector<Response::Stuff> price = UpgradePrice(*type, ship.level);
    price.push_back(*extra);
    Inventory::Pay(call, price);
    // The comparison is strict: with a chance of 0.25 a roll of 0.2 succeeds and a roll of 0.25
    // fails.
    const bool success = Random::Unit() < world.UpgradeChanceAt(ship.level);
    const int after = success ? ship.level + 1 : ship.level;
    Inventory::SetShipLevel(call, ship.id, after);
    if (success)
        Progress::OnShipUpgraded(call, call.userId);
    // Two equal levels tell the client that the attempt failed. `ship` was read before the write,
    // so its level is still the one before.
    return {{"before_ship_level", ship.level}, {"after_ship_level", after}};
}

nlohmann::json SetSkin(Call& call) {
    const Response::Ship ship = OwnedShip(call, "ship_id");
    const int skinId = call.params.Int("skin_id");
    auto skin = Inventory::SkinById(call, skinId);
    if (!skin)
        throw Refused(Code::ABSENCE_SKIN, "no skin " + std::to_string(skinId));
    const SkinKind* kind = Inventory::Catalogue(call).Skin(skin->type_id);
    // A skin is tied to one ship type, so one made for another ship is refused with the same code
    // as a skin the player lacks.
    if (kind == nullptr || kind->type.type_ship_id != ship.type_id)
        throw Refused(Code::ABSENCE_SKIN, "skin " + std::to_string(skinId) + " does not fit this ship");
    // The ship row stores the id of the player's own skin, not the id of the skin's type.
    call.store.Exec("UPDATE inv_ships SET skin_id = ? WHERE user_id = ? AND id = ?", skin->id, call.userId, ship.id);
    return nullptr;
}

nlohmann::json SkinTypes(Call& call) {
    std::vector<Response::SkinType> types;
    for (const SkinKind& kind : Inventory::Catalogue(call).skinTypes)
        types.push_back(kind.type);
    return {{"skin_types", ToJson(types)}};
}

// Takes the skin away and credits its type's sell price. Default skins, worn skins and types
// without a sell price are refused before anything is written.
nlohmann::json SellSkin(Call& call) {
    const int skinId = call.params.Int("skin_id");
    auto skin = Inventory::SkinById(call, skinId);
    if (!skin)
        throw Refused(Code::ABSENCE_SKIN, "no skin " + std::to_string(skinId));
    const ShopWorld& world = Inventory::Catalogue(call);
    const SkinKind* kind = world.Skin(skin->type_id);
    if (kind == nullptr)
        throw Refused(Code::TYPE_SKIN_IS_NOT_SELL, "this skin's type is no longer offered");
    // If the skin's ship type is not in the catalogue there is no default skin to compare with,
    // and the sale goes on to the next check.
    const Response::ShipType* ship = world.Ship(kind->type.type_ship_id);
    if (ship != nullptr && ship->def_type_skin_id == kind->type.id)
        throw Refused(Code::TRY_SELL_DEFAULT_SKIN, "a ship's default skin cannot be sold");
    // Looks at all of the player's ships, not just the current one, so no ship is left pointing at
    // a deleted skin.
    if (call.store.QueryInt("SELECT 1 FROM inv_ships WHERE user_id = ? AND skin_id = ?", call.userId, skin->id))
        throw Refused(Code::TRY_SELL_CURRENT_SKIN, "the skin a ship wears cannot be sold");
    if (kind->type.price_sell.empty())
        throw Refused(Code::TYPE_SKIN_IS_NOT_SELL, "skins of this type are not bought back");
    call.store.Exec("DELETE FROM inv_skins WHERE user_id = ? AND id = ?", call.userId, skin->id);
    // `kind` points into the catalogue and not at the deleted row, so its price can still be read
    // here.
    Inventory::Credit(call, kind->type.price_sell);
    Progress::OnSkinSold(call, call.userId);
    return nullptr;
}

}  // namespace

// The names in braces are the fields each route signs, and they are the same ones its handler
// reads. A handler that takes a new parameter needs it added here too.
void AddShipRoutes(Router& router) {
    router.Add(MakeRoute(Method::Get, "ship/type_list", {}, ShipTypes));
    router.Add(MakeRoute(Method::Post, "ship/create", {"ship_type_id"}, CreateShip));
    router.Add(MakeRoute(Method::Post, "ship/current", {"ship_id"}, SetCurrent));
    router.Add(MakeRoute(Method::Post, "ship/upgrade", {"ship_id", "extra_id"}, Upgrade));
    router.Add(MakeRoute(Method::Post, "ship/skin/current", {"ship_id", "skin_id"}, SetSkin));
    router.Add(MakeRoute(Method::Get, "skin/type_list", {}, SkinTypes));
    router.Add(MakeRoute(Method::Post, "skin/sell", {"skin_id"}, SellSkin));
}

}  // namespace Ornavel::Server::Shop
