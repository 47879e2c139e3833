#pragma once
#include <cstdint>
#include <string>

namespace Ornavel {

// The kind of a granted reward; the numbers are the server's.
enum class E_ReceivedItemType : std::int32_t {
    Stuff = 1,
    Chest = 2,
    Skin = 3,
    Pirate = 4,
    Exp = 5,
    RankPoints = 6,
    BattleSeasonPass = 7,
    BattlePoints = 8,
    Frame = 9,
    Emotion = 10,
    Shell = 11,
    Location = 12,
    BattleSeasonLastChance = 13,
    PiggyBank = 14,
    BattleEventPoints = 15,
    ShipToLevel = 16,
    ShipAddLevel = 17,
    BattleSeasonAddLevel = 18,
};

// The enumeration's name; a value outside the enumeration gives its number as text.
std::string ToString(E_ReceivedItemType type);

}  // namespace Ornavel
