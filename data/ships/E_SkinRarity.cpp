/*
 * Turns a skin rarity into its enumerator name, or into its number when it has none.
 */
#include "data/ships/E_SkinRarity.h"

namespace Ornavel {

std::string ToString(E_SkinRarity rarity) {
    switch (rarity) {
        case E_SkinRarity::Normal:
            return "Normal";
        case E_SkinRarity::Rare:
            return "Rare";
        case E_SkinRarity::Epic:
            return "Epic";
        case E_SkinRarity::Legendary:
            return "Legendary";
        case E_SkinRarity::LegendaryUltraRare:
            return "LegendaryUltraRare";
    }
    // Reached by values outside the named ones, which a cast from an integer can produce.
    return std::to_string(static_cast<std::int32_t>(rarity));
}

}  // namespace Ornavel
