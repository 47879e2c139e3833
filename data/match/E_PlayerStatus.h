#pragma once
#include <cstdint>
#include <string>

namespace Ornavel {

// One side's state after a round: Live while the match goes on, else that side's outcome.
enum class E_PlayerStatus : std::int32_t {
    Live = 0,
    Win = 1,
    Loss = 2,
    Draw = 3,
};

std::string ToString(E_PlayerStatus status);

}  // namespace Ornavel
