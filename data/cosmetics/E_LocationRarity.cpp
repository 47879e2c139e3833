/*
 * Turns a location rarity into its name for text output.
 */
#include "data/cosmetics/E_LocationRarity.h"

namespace Ornavel {

std::string ToString(E_LocationRarity rarity) {
    switch (rarity) {
        case E_LocationRarity::Normal:
            return "Normal";
        case E_LocationRarity::Rare:
            return "Rare";
        case E_LocationRarity::Epic:
            return "Epic";
        case E_LocationRarity::Legendary:
            return "Legendary";
    }
    // Reached when no case matched, so an unknown number is shown in decimal digits.
    return std::to_string(static_cast<std::int32_t>(rarity));
}

}  // namespace Ornavel
