#pragma once

#include "data/cosmetics/E_ShellRarity.h"

namespace Ornavel {

// The catalogue record of one shell type, shared by the catalogue and every owned shell of it.
struct ShellType {
    ShellType() = default;
    ShellType(int id, E_ShellRarity rarity, int group) : Id(id), Rarity(rarity), Group(group) {}

    int Id = 0;
    E_ShellRarity Rarity = E_ShellRarity::Normal;
    // The collection number, kept as received.
    int Group = 0;
};

}  // namespace Ornavel
