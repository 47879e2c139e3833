#pragma once
#include <string>

#include "data/cosmetics/E_EmotionRarity.h"

namespace Ornavel {

// The catalogue record of one emotion type, shared by the catalogue and every owned emotion of it.
struct EmotionType {
    EmotionType() = default;
    EmotionType(int id, E_EmotionRarity rarity, int group) : Id(id), Rarity(rarity), Group(group) {}

    int Id = 0;
    E_EmotionRarity Rarity = E_EmotionRarity::Normal;
    // The collection number, kept as received.
    int Group = 0;

    // "[EmotionType] Id: {0}, Rarity: {1}, Group: {2}".
    std::string ToString() const;
};

}  // namespace Ornavel
