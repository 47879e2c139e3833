/*
 * Checks rounding and saturating conversion of floating-point values. One table of ties drives
 * five calls, so the whole-number and int variants must agree on both tie rules; the later tests
 * cover rounding to a number of decimals and values outside the range of int.
 */
#include "base/Math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

namespace M = Base::Math;

TEST(Math, RoundingTies) {
    struct Case {
        double value;
        double toEven;
        double awayFromZero;
    };
    const Case cases[] = {
        {0.5, 0, 1}, {1.5, 2, 2}, {2.5, 2, 3},    {-2.5, -2, -3}, {-0.5, 0, -1},
        {3.5, 4, 4}, {2.4, 2, 2}, {-2.6, -3, -3}, {7, 7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(M::Round(c.value), c.toEven) << c.value;
        EXPECT_EQ(M::Round(c.value, M::MidpointRounding::AwayFromZero), c.awayFromZero) << c.value;
        EXPECT_EQ(M::RoundAwayFromZero(c.value), c.awayFromZero) << c.value;
        EXPECT_EQ(M::RoundToInt(c.value), static_cast<int>(c.toEven)) << c.value;
        EXPECT_EQ(M::RoundAwayFromZeroToInt(c.value), static_cast<int>(c.awayFromZero)) << c.value;
    }
    // Just below 2^52, where adding 0.5 would itself round.
    EXPECT_EQ(M::Round(4503599627370495.5), 4503599627370496.0);
    // Doubles between 2^51 and 2^52 are 0.5 apart, so this is a true tie and goes down to the even
    // neighbour.
    EXPECT_EQ(M::Round(4503599627370494.5), 4503599627370494.0);
    EXPECT_EQ(M::Round(2.5f), 2.0f);
    EXPECT_TRUE(std::isnan(M::Round(std::nan(""))));
}

TEST(Math, RoundToDigits) {
    // Screen aspects: 1080x1920 is exactly 0.5625 and ties to even.
    EXPECT_EQ(M::Round(1080.0 / 1920.0, 3), 0.562);
    EXPECT_EQ(M::Round(1440.0 / 3200.0, 3), 0.45);
    EXPECT_EQ(M::Round(1536.0 / 2048.0, 3), 0.75);
    // 0.5625 is 562.5 thousandths, the same tie as above, here taken up to 563.
    EXPECT_EQ(M::Round(0.5625, 3, M::MidpointRounding::AwayFromZero), 0.563);
    EXPECT_EQ(M::Round(1.23456, 0), 1.0);
    // A digit count of 99 acts as 15.
    EXPECT_EQ(M::Round(1.23456, 99), M::Round(1.23456, 15));
    EXPECT_EQ(M::Round(1e17 + 0.0, 2), 1e17);
}

// A plain cast of 1e20 or NaN to int is undefined in C++, so these conversions must settle on a
// limit or 0.
TEST(Math, IntegerConversionsSaturate) {
    EXPECT_EQ(M::CeilToInt(1.2), 2);
    EXPECT_EQ(M::CeilToInt(-1.2), -1);
    EXPECT_EQ(M::FloorToInt(-1.2), -2);
    EXPECT_EQ(M::FloorToInt(1.9), 1);
    EXPECT_EQ(M::TruncateToInt(-1.9), -1);
    EXPECT_EQ(M::FloorToInt(1e20), INT_MAX);
    EXPECT_EQ(M::CeilToInt(-1e20), INT_MIN);
    EXPECT_EQ(M::RoundToInt(std::nan("")), 0);
    EXPECT_EQ(M::RoundToInt(INFINITY), INT_MAX);
    EXPECT_EQ(M::Clamp(5, 0, 3), 3);
    EXPECT_EQ(M::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(M::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(M::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(M::Clamp01(0.25f), 0.25f);
}

}  // namespace
