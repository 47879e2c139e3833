#pragma once
#include <cstdint>

namespace Ornavel {

// The grade of a skin property: the colour of its badge and of its name.
enum class E_SkinPropertyRarity : std::int32_t {
    Rarity_0 = 0,
    Rarity_1 = 1,
    Rarity_2 = 2,
    Rarity_3 = 3,
    Rarity_4 = 4,
    Rarity_5 = 5,
};

}  // namespace Ornavel
