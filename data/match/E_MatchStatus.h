#pragma once
#include <cstdint>
#include <string>

namespace Ornavel {

// The server's `match_status` number, taken unchanged.
enum class E_MatchStatus : std::int32_t {
    SearchOpponent = 1,
    Started = 2,
    Ended = 3,
    Disconnection = 4,
    Canceled = 5,
    Cheater = 6,
};

std::string ToString(E_MatchStatus status);

}  // namespace Ornavel
