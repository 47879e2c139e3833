#pragma once
#include <cstdint>
#include <string>

namespace Ornavel {

// The rarity of a shell type; the numbers are the server's.
enum class E_ShellRarity : std::int32_t {
    Normal = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
};

// The enumeration's name; a value outside the enumeration gives its number as text.
std::string ToString(E_ShellRarity rarity);

}  // namespace Ornavel
