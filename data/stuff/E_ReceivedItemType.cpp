/*
 * Gives the text of a reward kind, which the reward records put into their own ToString results.
 */
#include "data/stuff/E_ReceivedItemType.h"

namespace Ornavel {

std::string ToString(E_ReceivedItemType type) {
    // There is no default case, so a compiler that checks switches over enumerations can report an
    // enumerator added without a name here.
    switch (type) {
        case E_ReceivedItemType::Stuff:
            return "Stuff";
        case E_ReceivedItemType::Chest:
            return "Chest";
        case E_ReceivedItemType::Skin:
            return "Skin";
        case E_ReceivedItemType::Pirate:
            return "Pirate";
        case E_ReceivedItemType::Exp:
            return "Exp";
        case E_ReceivedItemType::RankPoints:
            return "RankPoints";
        case E_ReceivedItemType::BattleSeasonPass:
            return "BattleSeasonPass";
        case E_ReceivedItemType::BattlePoints:
            return "BattlePoints";
        case E_ReceivedItemType::Frame:
            return "Frame";
        case E_ReceivedItemType::Emotion:
            return "Emotion";
        case E_ReceivedItemType::Shell:
            return "Shell";
        case E_ReceivedItemType::Location:
            return "Location";
        case E_ReceivedItemType::BattleSeasonLastChance:
            return "BattleSeasonLastChance";
        case E_ReceivedItemType::PiggyBank:
            return "PiggyBank";
        case E_ReceivedItemType::BattleEventPoints:
            return "BattleEventPoints";
        case E_ReceivedItemType::ShipToLevel:
            return "ShipToLevel";
        case E_ReceivedItemType::ShipAddLevel:
            return "ShipAddLevel";
        case E_ReceivedItemType::BattleSeasonAddLevel:
            return "BattleSeasonAddLevel";
    }
    // Reached for numbers that match no enumerator, which a cast from a raw integer can produce:
    // 19 gives "19". The cast is needed because a scoped enumeration doesn't convert to an integer
    // by itself.
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Ornavel
