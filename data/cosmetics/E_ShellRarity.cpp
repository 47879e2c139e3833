/*
 * Turns a shell rarity into its name for text output.
 */
#include "data/cosmetics/E_ShellRarity.h"

namespace Ornavel {

std::string ToString(E_ShellRarity rarity) {
    switch (rarity) {
        case E_ShellRarity::Normal:
            return "Normal";
        case E_ShellRarity::Rare:
            return "Rare";
        case E_ShellRarity::Epic:
            return "Epic";
        case E_ShellRarity::Legendary:
            return "Legendary";
    }
    // Reached when no case matched: the number 7, for example, gives "7".
    return std::to_string(static_cast<std::int32_t>(rarity));
}

}  // namespace Ornavel
