/*
 * Works out what a ship costs to build and to upgrade, and how its values grow with its level. The
 * functions keep no state and read only the type, level and catalogue they are given, so a route
 * can ask for a price before it charges anything.
 */
#include "server/shop/ShipRules.h"

#include <cmath>

namespace Ornavel::Server::Shop {

std::vector<Response::Stuff> CreatePrice(const Response::ShipType& type) {
    std::vector<Response::Stuff> price = type.price_create;
    // If no line matches create_extra_id, the price is the build lines alone; the world check
    // refuses such a ship type.
    for (const auto& line : type.price_extra)
        if (line.id == type.create_extra_id)
            price.push_back(line);
    return price;
}

std::vector<Response::Stuff> UpgradePrice(const Response::ShipType& type, int level) {
    std::vector<Response::Stuff> price;
    for (const auto& line : type.price_create) {
        // A count of 25 at level 3 gives 7.5 and so 7. A count of 3 at level 3 gives 0.9, which
        // falls to 0 and is dropped.
        const float scaled = static_cast<float>(line.count * level) * 0.1f;
        const int count = static_cast<int>(std::floor(scaled));
        if (count > 0)
            price.push_back({.id = line.id, .count = count});
    }
    return price;
}

std::optional<Response::Stuff> ExtraLine(const ShopWorld& world, const Response::ShipType& type, int level,
                                         int extraId) {
    const int group = static_cast<int>(level < kFolioExtraFromLevel ? StuffGroup::Drafts : StuffGroup::Folios);
    for (const auto& line : type.price_extra) {
        if (line.id != extraId)
            continue;
        const auto* stuff = world.Stuff(line.id);
        if (stuff != nullptr && stuff->group_id == group)
            return line;
    }
    return std::nullopt;
}

float ShipStat(float base, int level) {
    if (level < 2)
        return base;
    const float l = static_cast<float>(level);
    // One operation per step fixes the order of the float roundings; regrouping them could change
    // the last digit. Base 1000 at level 10 goes 0.01, 0.012, 12, 120 and ends at 1120.
    float t = l * 0.001f;
    t = t + 0.002f;
    t = t * base;
    t = t * l;
    return t + base;
}

int ShipHp(const Response::ShipType& type, int level) {
    return static_cast<int>(std::lround(ShipStat(static_cast<float>(type.hp), level)));
}

int ShipSeats(const Response::ShipType& type, int level) {
    // Each five levels add 25 seats: level 4 adds none, level 12 adds 50, and from level 30 on the
    // bonus stays at 150.
    const int band = level >= 30 ? 6 : level < 5 ? 0 : level / 5;
    return type.seats + 25 * band;
}

}  // namespace Ornavel::Server::Shop
