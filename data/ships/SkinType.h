#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ships/E_SkinRarity.h"
#include "data/stuff/Stuff.h"

namespace Ornavel {

// The catalogue record of one skin: the same for every player, shared by every owned skin of
// this type.
struct SkinType {
    SkinType() = default;
    SkinType(int id, E_SkinRarity rarity, int group, int shipTypeId,
             std::vector<std::shared_ptr<Stuff>> priceSell)
        : Id(id), Rarity(rarity), Group(group), ShipTypeId(shipTypeId), PriceSell(std::move(priceSell)) {}

    int Id = 0;
    E_SkinRarity Rarity = E_SkinRarity::Normal;
    // The catalogue's group number, kept as received.
    int Group = 0;
    int ShipTypeId = 0;
    // Empty when the skin cannot be sold.
    std::vector<std::shared_ptr<Stuff>> PriceSell;

    // "[SkinType] Id: {0}, Rarity: {1}, Group: {2}, ShipTypeId: {3}, PriceSell: {4}", {4} being the
    // number of sell lines.
    std::string ToString() const;
};

}  // namespace Ornavel
