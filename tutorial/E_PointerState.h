#pragma once
#include <cstdint>

namespace Ornavel::Tutorial {

// What a pointing hand of a hint does when its view shows.
enum class E_PointerState : std::int32_t {
    Indicate = 0,
    MoveChest = 1,
    SwapChipToLeft = 2,
    SwapChipToRight = 3,
    SwapChipToUp = 4,
    SwapChipToDown = 5,
    Hide = 6,
};

}  // namespace Ornavel::Tutorial
