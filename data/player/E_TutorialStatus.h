#pragma once
#include <cstdint>
#include <string>

namespace Ornavel {

// The player's tutorial status as the server stores it; the numbers travel unchanged.
enum class E_TutorialStatus : std::int32_t {
    NotCompleted = 0,
    InProcess = 1,
    Completed = 2,
    // Counts as done; the client never sets it.
    Skipped = 3,
};

// The member's name; a value outside the enumeration gives its number.
std::string ToString(E_TutorialStatus status);

}  // namespace Ornavel
