#include "game/board/Pos2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

using Ornavel::Game::Pos2;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Arithmetic at the ends of the 32-bit range wraps around instead of overflowing (the sanitizer
// build halts on a signed overflow), so that an offset added to nonePos leaves it off the board.
TEST(Pos2, ArithmeticWrapsAroundAtTheEndsOfTheRange) {
    struct Case {
        const char* name;
        Pos2 result;
        Pos2 expected;
    };
    const Case cases[] = {
        {"nonePos + offset", Pos2::nonePos + Pos2(3, -1), Pos2(kMin + 3, kMax)},
        {"nonePos - offset", Pos2::nonePos - Pos2::onePos, Pos2(kMax, kMax)},
        {"offset - nonePos", Pos2(1, 0) - Pos2::nonePos, Pos2(kMin + 1, kMin)},
        {"-nonePos", -Pos2::nonePos, Pos2::nonePos},
        {"nonePos * 3", Pos2::nonePos * 3, Pos2::nonePos},
        {"nonePos * -1", Pos2::nonePos * -1, Pos2::nonePos},
        {"nonePos / -1", Pos2::nonePos / -1, Pos2::nonePos},
        {"nonePos / 2", Pos2::nonePos / 2, Pos2(kMin / 2, kMin / 2)},
        {"largest + one", Pos2(kMax, 0) + Pos2::onePos, Pos2(kMin, 1)},
        {"ordinary", (Pos2(2, 3) + Pos2(-1, 4)) * 2 - Pos2(1, 1), Pos2(1, 13)},
        {"truncating division", Pos2(7, -7) / 2, Pos2(3, -3)},
        {"Pars", Pos2::Pars(13, 8), Pos2(1, 5)},
        {"Pars of the smallest index by -1", Pos2::Pars(kMin, -1), Pos2(kMin, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name << ": " << c.result.ToString();
}

TEST(Pos2, DivisionByZeroThrows) {
    EXPECT_THROW(Pos2::onePos / 0, std::domain_error);
    EXPECT_THROW(Pos2::Pars(5, 0), std::domain_error);
}

}  // namespace
