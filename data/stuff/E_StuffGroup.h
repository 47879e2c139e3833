#pragma once
#include <cstdint>
#include <string>

namespace Ornavel {

// The group of a stuff kind, as the stuff catalogue gives it.
enum class E_StuffGroup : std::int32_t {
    Resources = 1,
    Boosters = 2,
    Drafts = 3,
    Folios = 4,
    Potions = 5,
    DraftsChoice = 6,
    FolioChoice = 7,
    ChestChoice = 8,
    Keys = 9,
};

// The enumeration's name; a value outside the enumeration gives its number as text.
std::string ToString(E_StuffGroup group);

}  // namespace Ornavel
