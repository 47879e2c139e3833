#pragma once
#include <cstdint>
#include <string>

namespace Ornavel::Game {

// The numbers travel in the round form and key the chip templates ("Chips/Chip_" + number).
enum class E_ChipType : std::int32_t {
    None = -1,
    Wheel = 0,
    Bomb = 1,
    Blades = 2,
    Cannon = 3,
    Barrel = 4,
    Revolver = 5,
    Shield = 6,
    Parrot = 7,
    ScatterBuff = 8,
    SpyglassBuff = 9,
    HeartBuff = 10,
    OctopusBuff = 11,
    ParrotBuff = 12,
    Boot = 13,
    Tincan = 14,
};

// The enumeration's name; a value outside the enumeration gives its number as text.
std::string ToString(E_ChipType type);

bool IsDefined(E_ChipType type);

}  // namespace Ornavel::Game
