#pragma once
#include <cstdint>
#include <string>

namespace Ornavel {

// Also the `type` of the new-match request. Tutorial and Training are played on the device
// against a bot; PVP and BattleEvent_Category1 are decided by the game server.
enum class E_MatchType : std::int32_t {
    Tutorial = -1,
    Training = 0,
    PVP = 1,
    BattleEvent_Category1 = 2,
    Friendly = 3,
};

std::string ToString(E_MatchType type);

}  // namespace Ornavel
