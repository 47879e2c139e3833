/*
 * Names chip kinds for text output and tells whether a number cast to the enumeration is one of
 * its members.
 */
#include "data/match/E_ChipType.h"

#include <string>

namespace Ornavel::Game {

std::string ToString(E_ChipType type) {
    switch (type) {
        case E_ChipType::None:
            return "None";
        case E_ChipType::Wheel:
            return "Wheel";
        case E_ChipType::Bomb:
            return "Bomb";
        case E_ChipType::Blades:
            return "Blades";
        case E_ChipType::Cannon:
            return "Cannon";
        case E_ChipType::Barrel:
            return "Barrel";
        case E_ChipType::Revolver:
            return "Revolver";
        case E_ChipType::Shield:
            return "Shield";
        case E_ChipType::Parrot:
            return "Parrot";
        case E_ChipType::ScatterBuff:
            return "ScatterBuff";
        case E_ChipType::SpyglassBuff:
            return "SpyglassBuff";
        case E_ChipType::HeartBuff:
            return "HeartBuff";
        case E_ChipType::OctopusBuff:
            return "OctopusBuff";
        case E_ChipType::ParrotBuff:
            return "ParrotBuff";
        case E_ChipType::Boot:
            return "Boot";
        case E_ChipType::Tincan:
            return "Tincan";
    }
    // An enumeration with a fixed underlying type can hold numbers that have no enumerator; 15
    // comes out as "15".
    return std::to_string(static_cast<std::int32_t>(type));
}

// The range test works because the enumerators run without a gap from None (-1) to Tincan (14).
// None therefore counts as defined, while -2 and 15 do not. Adding a chip after Tincan means
// raising the upper bound.
bool IsDefined(E_ChipType type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= -1 && value <= 14;
}

}  // namespace Ornavel::Game
