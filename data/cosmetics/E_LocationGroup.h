#pragma once
#include <cstdint>

namespace Ornavel {

// What a location type is drawn for; the numbers are the server's.
enum class E_LocationGroup : std::int32_t {
    // The group opponent search draws from.
    PVP = 1,
    BattleEvent = 2,
};

}  // namespace Ornavel
