#pragma once
// What a player owns of the items the shop deals in: ships and their levels, skins, stuff (the
// wallet keeps the currencies, Accounts), active potions, chests, the four cosmetic kinds and the
// current choice of each. Every other module reads and changes a player's items through here (or
// through Grant for rewards), so the shop's rules hold whatever route asks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "network/response/ReceivedItem.h"
#include "network/response/StuffsBody.h"
#include "server/core/Router.h"
#include "server/core/Store.h"
#include "server/shop/ShopWorld.h"

namespace Ornavel::Server::Inventory {

// Creates the inventory's tables once; RegisterShopRoutes calls it.
void Migrate(Store& store);

const ShopWorld& Catalogue(const Call& call);

// An amount as the protocol's 32-bit count carries it (larger amounts read as the largest).
inline int ClampedCount(std::int64_t amount) {
    return amount > 2147483647 ? 2147483647 : amount < 0 ? 0 : static_cast<int>(amount);
}

// ---- stuff and currencies ----
// The owned amount of any stuff kind, currencies included.
std::int64_t StuffCount(Call& call, int stuffTypeId);
// Adds (or with a negative amount takes) stuff of any kind.
void AddStuff(Call& call, int stuffTypeId, std::int64_t amount);
// Takes `amount`; refuses with 301 (DEFICIENT_OF_RESOURCE) when the player holds less.
void TakeStuff(Call& call, int stuffTypeId, std::int64_t amount);
// Pays every line of a price `times` over; refuses with 301 before taking anything when short.
void Pay(Call& call, const std::vector<Response::Stuff>& price, std::int64_t times = 1);
void Credit(Call& call, const std::vector<Response::Stuff>& lines, std::int64_t times = 1);

// Active potions and the matches each has left.
std::vector<Response::UsedStuff> UsedStuffs(Call& call);
// One finished match of every active potion; those that reach 0 are removed. The match module
// calls it when a (non-training) match ends.
void SpendUsedStuffs(Call& call);

// ---- ships and skins ----
std::optional<Response::Ship> ShipById(Call& call, int shipId);
std::optional<Response::Ship> ShipOfType(Call& call, int shipTypeId);
std::vector<Response::Ship> Ships(Call& call);
// The ship the player sails with, and the skin it wears.
std::optional<Response::Ship> CurrentShip(Call& call);
std::optional<Response::Skin> SkinById(Call& call, int skinId);
std::vector<Response::Skin> Skins(Call& call);
// Builds a ship of that type at `level` wearing a new default skin (no payment); the ship and skin.
std::pair<Response::Ship, Response::Skin> BuildShip(Call& call, int shipTypeId, int level);
void SetShipLevel(Call& call, int shipId, int level);
// A new skin of that type, with the type's properties.
Response::Skin AddSkin(Call& call, int skinTypeId);

// ---- chests ----
std::int64_t ChestCount(Call& call, int chestTypeId);
void AddChests(Call& call, int chestTypeId, std::int64_t count);

// ---- cosmetics (kinds 9 frame, 10 emotion, 11 shell, 12 location) ----
// The owned item of that type, adding it when the player has none (a player holds one of each
// type); its id.
int AddCosmetic(Call& call, ItemKind kind, int typeId);
// The owned item's type, none when the player does not own that item id.
std::optional<int> CosmeticType(Call& call, ItemKind kind, int itemId);
struct Cosmetic {
    int id = 0;
    int type_id = 0;
};
std::vector<Cosmetic> Cosmetics(Call& call, ItemKind kind);

// The player's current choices (owned item ids; 0 when none).
struct Current {
    int ship = 0;
    int frame = 0;
    int emotion = 0;
    int shell = 0;
    int location = 0;
};
Current Currents(Call& call);
void SetCurrentShip(Call& call, int shipId);
void SetCurrentCosmetic(Call& call, ItemKind kind, int itemId);
// The type of each current cosmetic, as a player card shows them (0 when none).
struct CurrentTypes {
    int frame = 0;
    int emotion = 0;
    int shell = 0;
    int location = 0;
};
CurrentTypes CurrentCosmeticTypes(Call& call);

}  // namespace Ornavel::Server::Inventory
