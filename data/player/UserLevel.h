#pragma once
#include "base/OrderedMap.h"

namespace Ornavel {

// One row of the experience table: the half-open range [minExp, maxExp) of total experience
// that makes a level. A small value record, copied rather than shared. The table must agree
// with the server's, because the client recomputes the level locally after every experience
// reward.
struct UserLevel {
    static constexpr int MIN_LEVEL = 1;
    static constexpr int MAX_LEVEL = 220;

    UserLevel(int level, int minExp, int maxExp) : level(level), minExp(minExp), maxExp(maxExp) {}

    // Levels 1 to 220 in ascending order, built on first use and never changed.
    static const Base::OrderedMap<int, UserLevel>& UserLevels();

    // The row of a total experience: the first row whose maxExp is greater than `exp`, so a
    // total equal to a level's maxExp already belongs to the next level and a negative total
    // gives level 1. Totals at or past the end of the table give the last level, 220: a
    // player who earned that much is never moved back to level 1.
    static UserLevel GetUserLevel(int exp);

    int level;
    int minExp;
    int maxExp;

    bool operator==(const UserLevel&) const = default;
};

}  // namespace Ornavel
