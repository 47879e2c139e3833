#pragma once
#include <cstdint>

namespace Ornavel::Game::Battle {

// The damage look of a battle ship's skin; a greater value is a worse state.
enum class E_ShipState : std::int32_t {
    HP_100 = 0,
    HP_70 = 1,
    HP_30 = 2,
};

}  // namespace Ornavel::Game::Battle
