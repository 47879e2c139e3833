/*
 * Formats a position as text: x 3 and y 5 give "Pos2 (3, 5)".
 */
#include "game/board/Pos2.h"

namespace Ornavel::Game {

std::string Pos2::ToString() const {
    return "Pos2 (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace Ornavel::Game
