/*
 * Turns a chip status into its enumerator's name, and a number outside the enum into its decimal
 * text. The switch has no default, so compilers can flag a missing case.
 */
#include "game/board/E_ChipStatus.h"

namespace Ornavel::Game {

std::string ToString(E_ChipStatus status) {
    switch (status) {
        case E_ChipStatus::Normal:
            return "Normal";
        case E_ChipStatus::Select:
            return "Select";
        case E_ChipStatus::Hint:
            return "Hint";
        case E_ChipStatus::Delete:
            return "Delete";
        case E_ChipStatus::Move:
            return "Move";
        case E_ChipStatus::Swap:
            return "Swap";
    }
    return std::to_string(static_cast<std::int32_t>(status));
}

}  // namespace Ornavel::Game
