#include "game/rules/PredictableRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

using Ornavel::Game::PredictableRandom;

// Expected values were computed once, by hand, with a separate Python script written from the
// textbook description of Knuth's subtractive generator (55-entry table filled with lag 21,
// four warm-up passes with lag 31, 32-bit wrap-around emulated); they were not taken from this
// implementation.
TEST(PredictableRandom, FirstRawValuesMatchTheReference) {
    struct Case {
        std::int32_t seed;
        std::int32_t first[3];
    };
    const Case cases[] = {
        {0, {1559595546, 1755192844, 1649316166}},
        {1, {534011718, 237820880, 1002897798}},
        {-1, {534011718, 237820880, 1002897798}},
        {1000, {325467165, 506683626, 1623525913}},
        {2147483647, {1559595546, 1755192844, 1649316172}},
        {-2147483648, {1559595546, 1755192844, 1649316172}},
        // Match id 2147484, round 0: 2147484000 wraps to -2147483296.
        {-2147483296, {762266478, 1776807752, 908896758}},
    };
    for (const Case& c : cases) {
        PredictableRandom random(c.seed);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(random.Next(), c.first[i]) << "seed " << c.seed << ", value " << i;
    }
}

// Far down the stream every index has wrapped many times and the table holds nothing of the
// seed's first values. Recorded from the earlier, branching form of the step, which the golden
// values above pinned down; the branch-free step must give the same stream.
TEST(PredictableRandom, MillionthValueAndStreamChecksum) {
    struct Case {
        std::int32_t seed;
        std::int32_t millionth;
        std::uint64_t checksum;  // h = h * 1000003 + value, over the first million values
    };
    const Case cases[] = {
        {0, 1281148686, 14770502150154719371u},       {1000, 239724155, 3454681470813253961u},
        {-2147483648, 8181137, 1218519324176299240u}, {-2147483296, 1398070847, 7890550956214960631u},
        {17000, 756800835, 17685793034805129694u},
    };
    for (const Case& c : cases) {
        PredictableRandom random(c.seed);
        std::uint64_t checksum = 0;
        std::int32_t value = 0;
        for (int i = 0; i < 1'000'000; ++i) {
            value = random.Next();
            checksum = checksum * 1000003u + static_cast<std::uint32_t>(value);
        }
        EXPECT_EQ(value, c.millionth) << "seed " << c.seed;
        EXPECT_EQ(checksum, c.checksum) << "seed " << c.seed;
    }
}

TEST(PredictableRandom, DrawsOfSevenKindsForSeed1000) {
    PredictableRandom random(1000);
    const int expected[] = {1, 1, 5, 0, 4, 3, 6, 0, 4, 0, 0, 1};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(random.Next(0, 7), expected[i]) << "draw " << i;
}

TEST(PredictableRandom, SampleIsOneStepTimesTheReciprocalOfTheModulus) {
    PredictableRandom random(1000);
    // 325467165 * 4.656612875245797e-10 in double precision (reference script).
    EXPECT_EQ(random.Sample(), 0.15155745910087481);
}

TEST(PredictableRandom, RangesBeyond31BitsTakeTwoSteps) {
    PredictableRandom random(1000);
    // From the reference script: r1 = 325467165 negated because r2 = 506683626 is even.
    EXPECT_EQ(random.Next(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()),
              -325467167);
    EXPECT_EQ(random.Next(), 1623525913);  // the third raw value: exactly two steps were taken
}

TEST(PredictableRandom, RangeBounds) {
    PredictableRandom random(1000);
    EXPECT_EQ(random.Next(5, 5), 5);  // still spends a step
    EXPECT_EQ(random.Next(), 506683626);
    EXPECT_THROW(random.Next(3, 2), std::invalid_argument);
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t value = random.Next(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
    }
}

}  // namespace
