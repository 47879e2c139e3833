#pragma once
#include <cstdint>
#include <string>

namespace Ornavel::Game {

// The four in-round boosts; the numbers are the boost kinds of the player's stock.
enum class E_BoostType : std::int32_t {
    Catch = 1,
    Clean = 2,
    Shuffle = 3,
    Hint = 4,
};

std::string ToString(E_BoostType type);

}  // namespace Ornavel::Game
