/*
 * Turns a boost kind into its name for text output.
 */
#include "data/match/E_BoostType.h"

namespace Ornavel::Game {

std::string ToString(E_BoostType type) {
    switch (type) {
        case E_BoostType::Catch:
            return "Catch";
        case E_BoostType::Clean:
            return "Clean";
        case E_BoostType::Shuffle:
            return "Shuffle";
        case E_BoostType::Hint:
            return "Hint";
    }
    // Reached only by values without a case, so 9 gives "9" instead of an empty text.
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Ornavel::Game
