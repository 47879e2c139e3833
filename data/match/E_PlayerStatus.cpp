/*
 * Gives the text form of one side's state after a round.
 */
#include "data/match/E_PlayerStatus.h"

namespace Ornavel {

std::string ToString(E_PlayerStatus status) {
    switch (status) {
        case E_PlayerStatus::Live:
            return "Live";
        case E_PlayerStatus::Win:
            return "Win";
        case E_PlayerStatus::Loss:
            return "Loss";
        case E_PlayerStatus::Draw:
            return "Draw";
    }
    // Values outside 0 to 3 end here, so 4 gives "4".
    return std::to_string(static_cast<std::int32_t>(status));
}

}  // namespace Ornavel
