/*
 * Numbers the six states a chip can be in and declares their text form.
 */
#pragma once
#include <cstdint>
#include <string>

namespace Ornavel::Game {

enum class E_ChipStatus : std::int32_t {
    Normal = 0,
    Select = 1,
    Hint = 2,
    Delete = 3,
    Move = 4,
    Swap = 5,
};

std::string ToString(E_ChipStatus status);

}  // namespace Ornavel::Game
