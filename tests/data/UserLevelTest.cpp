// The experience table: its rows, its shape, and the level of any total.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "base/Format.h"
#include "data/player/UserLevel.h"

namespace {

using Ornavel::UserLevel;

// Each row is level, first total and the total at which the next level begins, so neighbours share
// a number: level 1 ends at 8 and level 2 starts there.
TEST(UserLevel, RowsAtTheStartTheMiddleAndTheEndOfTheTable) {
    const std::vector<UserLevel> rows{
        {1, 0, 8},
        {2, 8, 17},
        {10, 165, 224},
        {11, 224, 308},
        {110, 997792, 1023065},
        {111, 1023065, 1049338},
        {150, 2590944, 2635825},
        {180, 3938840, 4006632},
        {219, 6851276, 6942829},
        {220, 6942829, 7035983},
    };
    for (const UserLevel& row : rows) {
        const UserLevel* stored = UserLevel::UserLevels().Get(row.level);
        ASSERT_NE(stored, nullptr) << row.level;
        EXPECT_EQ(*stored, row) << row.level;
    }
}

TEST(UserLevel, LevelsOneTo220JoinWithoutGapOrOverlap) {
    const auto& levels = UserLevel::UserLevels();
    ASSERT_EQ(levels.Count(), 220u);
    int expectedLevel = UserLevel::MIN_LEVEL;
    // Starting from 0 also requires level 1 to begin at a total of 0.
    int previousMax = 0;
    for (const auto& [level, row] : levels) {
        // The map key and the level stored in the row are separate values and must agree;
        // iteration must also run in rising order.
        EXPECT_EQ(level, expectedLevel);
        EXPECT_EQ(row.level, expectedLevel);
        EXPECT_EQ(row.minExp, previousMax) << level;
        EXPECT_LT(row.minExp, row.maxExp) << level;
        previousMax = row.maxExp;
        ++expectedLevel;
    }
    // The counter has moved one past the last row, to 221.
    EXPECT_EQ(expectedLevel - 1, UserLevel::MAX_LEVEL);
}

// The lower bound belongs to the row and the upper one does not: 7 is level 1, 8 is level 2.
// Totals below zero count as level 1.
TEST(UserLevel, GetUserLevelFindsTheRowOfATotal) {
    const std::vector<std::pair<int, int>> cases{
        {INT_MIN, 1},
        {-5, 1},
        {0, 1},
        {7, 1},
        {8, 2},
        {16, 2},
        {17, 3},
        {26, 3},
        {27, 4},
        {37, 4},
        {1023064, 110},
        {1023065, 111},
        {6942828, 219},
        {6942829, 220},
        {7035982, 220},
        // At and past the end of the table the player stays at the last level.
        {7035983, 220},
        {INT_MAX, 220},
    };
    for (const auto& [exp, level] : cases) {
        const UserLevel row = UserLevel::GetUserLevel(exp);
        EXPECT_EQ(row.level, level) << exp;
        EXPECT_EQ(row, *UserLevel::UserLevels().Get(level)) << exp;
    }
}

}  // namespace
