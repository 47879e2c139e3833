/*
 * Builds the generator's table from the seed and serves the ranges too wide for a single draw. The
 * constructor spreads 55 values over slots 1 to 55, mixes them in four passes and places the two
 * cursors that Next() advances before reading, so slot 0 is never used.
 */
#include "game/rules/PredictableRandom.h"

#include <limits>
#include <stdexcept>

namespace Ornavel::Game {
namespace {

constexpr std::int32_t kMSeed = 161803398;

}  // namespace

PredictableRandom::PredictableRandom(std::int32_t seed) {
    // |INT32_MIN| does not fit; the generator's contract maps it to the largest value.
    const std::int32_t subtraction =
        seed == std::numeric_limits<std::int32_t>::min() ? kMBig : (seed < 0 ? -seed : seed);
    std::int32_t mj = Sub(kMSeed, subtraction);
    seedArray_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i from 1 to 54 reaches each slot from 1 to 54 once: 21,
        // 42, 8 and so on.
        const int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = Sub(mj, mk);
        if (mk < 0)
            mk = Add(mk, kMBig);
        mj = seedArray_[ii];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i) {
            seedArray_[i] = Sub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
            if (seedArray_[i] < 0)
                seedArray_[i] = Add(seedArray_[i], kMBig);
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

std::int32_t PredictableRandom::NextWide(std::int32_t minValue, std::int32_t maxValue) {
    if (minValue > maxValue)
        throw std::invalid_argument("PredictableRandom Next: minValue is greater than maxValue");
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    std::int32_t r1 = Next();
    const std::int32_t r2 = Next();
    if (r2 % 2 == 0)
        r1 = -r1;
    // With r1 signed by the parity of r2, the sum runs from 0 to 4294967292, so d stays below 1
    // and the result below maxValue.
    const double d = (static_cast<double>(r1) + 2147483646.0) / 4294967293.0;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(d * static_cast<double>(range)) + minValue);
}

}  // namespace Ornavel::Game
