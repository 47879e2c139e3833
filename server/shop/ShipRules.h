#pragma once
// The prices of building and upgrading a ship, as the client shows them.
#include <optional>
#include <vector>

#include "server/shop/ShopWorld.h"

namespace Ornavel::Server::Shop {

// Upgrades below this level take a draft as their extra line, from it on a folio.
inline constexpr int kFolioExtraFromLevel = 15;

// Every build line plus the build extra (the price_extra line of create_extra_id).
std::vector<Response::Stuff> CreatePrice(const Response::ShipType& type);
// The upgrade from `level`: each build line at floor(count x level x 0.1), taken in single
// precision as the client computes it; lines that come to 0 are left out.
std::vector<Response::Stuff> UpgradePrice(const Response::ShipType& type, int level);
// The extra line of kind `extraId` that an upgrade from `level` may take: a draft line below
// level 15, a folio line from it; none when the kind is not such a line of the ship.
std::optional<Response::Stuff> ExtraLine(const ShopWorld& world, const Response::ShipType& type, int level,
                                         int extraId);

// A ship's level-dependent values, computed as the client computes them: the growth law of the
// float stats (b + (0.001 L + 0.002) b L in single precision, b below level 2), hit points by that
// law rounded half away from zero, and seats by level band.
float ShipStat(float base, int level);
int ShipHp(const Response::ShipType& type, int level);
int ShipSeats(const Response::ShipType& type, int level);

}  // namespace Ornavel::Server::Shop
