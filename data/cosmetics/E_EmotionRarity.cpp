/*
 * Turns an emotion rarity into its name for text output.
 */
#include "data/cosmetics/E_EmotionRarity.h"

namespace Ornavel {

std::string ToString(E_EmotionRarity rarity) {
    switch (rarity) {
        case E_EmotionRarity::Normal:
            return "Normal";
        case E_EmotionRarity::Rare:
            return "Rare";
        case E_EmotionRarity::Epic:
            return "Epic";
        case E_EmotionRarity::Legendary:
            return "Legendary";
    }
    // Reached when no case matched, so an unknown number stays readable in the text.
    return std::to_string(static_cast<std::int32_t>(rarity));
}

}  // namespace Ornavel
