#pragma once

#include "data/cosmetics/E_FrameRarity.h"

namespace Ornavel {

// The catalogue record of one frame type, shared by the catalogue and every owned frame of it.
struct FrameType {
    FrameType() = default;
    FrameType(int id, E_FrameRarity rarity, int group) : Id(id), Rarity(rarity), Group(group) {}

    int Id = 0;
    E_FrameRarity Rarity = E_FrameRarity::Normal;
    // The collection number, kept as received.
    int Group = 0;
};

}  // namespace Ornavel
