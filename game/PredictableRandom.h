#pragma once
#include <array>
#include <cstdint>

namespace Ornavel::Game {

// The seeded generator of a round's chip stream: Knuth's subtractive generator in one exact
// form. Both players' devices must step it identically, so every operation on the table and on
// the seed is 32-bit two's-complement arithmetic with wrap-around (done in unsigned integers,
// where wrapping is defined) and Sample() is one double-precision product.
class PredictableRandom {
public:
    explicit PredictableRandom(std::int32_t seed);

    // The next raw value, 0 to 2147483646.
    std::int32_t Next();

    // An integer from minValue to maxValue - 1 (minValue when they are equal); one generator
    // step whenever the range fits in 31 bits, two otherwise. Throws std::invalid_argument when
    // minValue is greater than maxValue.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);

    // A number in [0, 1): one step times the double nearest to 1 / 2147483647.
    double Sample();

private:
    std::array<std::int32_t, 56> seedArray_{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace Ornavel::Game
