/*
 * Turns a frame rarity into its name for text output.
 */
#include "data/cosmetics/E_FrameRarity.h"

namespace Ornavel {

std::string ToString(E_FrameRarity rarity) {
    switch (rarity) {
        case E_FrameRarity::Normal:
            return "Normal";
        case E_FrameRarity::Rare:
            return "Rare";
        case E_FrameRarity::Epic:
            return "Epic";
        case E_FrameRarity::Legendary:
            return "Legendary";
    }
    // Reached when no case matched: the number 5, for example, gives "5".
    return std::to_string(static_cast<std::int32_t>(rarity));
}

}  // namespace Ornavel
