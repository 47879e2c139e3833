#pragma once
#include <cstdint>
#include <string>

namespace Ornavel {

// The rarity of a frame type; the numbers are the server's.
enum class E_FrameRarity : std::int32_t {
    Normal = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
};

// The enumeration's name; a value outside the enumeration gives its number as text.
std::string ToString(E_FrameRarity rarity);

}  // namespace Ornavel
