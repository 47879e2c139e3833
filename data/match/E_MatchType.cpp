/*
 * Gives the text form of a match type, including the negative Tutorial value.
 */
#include "data/match/E_MatchType.h"

namespace Ornavel {

std::string ToString(E_MatchType type) {
    switch (type) {
        case E_MatchType::Tutorial:
            return "Tutorial";
        case E_MatchType::Training:
            return "Training";
        case E_MatchType::PVP:
            return "PVP";
        case E_MatchType::BattleEvent_Category1:
            return "BattleEvent_Category1";
        case E_MatchType::Friendly:
            return "Friendly";
    }
    // A number without an enumerator keeps its sign: -2 gives "-2".
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Ornavel
