#pragma once
#include <cstdint>

namespace Ornavel {

// What a potion does; the stuff catalogue gives it as the potion kind's subgroup.
enum class E_PotionType : std::int32_t {
    Exp = 1,
    Bonus = 2,
};

}  // namespace Ornavel
