#pragma once

#include "data/cosmetics/E_LocationRarity.h"

namespace Ornavel {

// The catalogue record of one location type, shared by the catalogue and every owned location of it.
struct LocationType {
    LocationType() = default;
    LocationType(int id, E_LocationRarity rarity, int group) : Id(id), Rarity(rarity), Group(group) {}

    int Id = 0;
    E_LocationRarity Rarity = E_LocationRarity::Normal;
    // An `E_LocationGroup` number, kept as received.
    int Group = 0;
};

}  // namespace Ornavel
