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

    // The next raw value, 0 to 2147483646. Branch-free: whether the difference is negative is
    // a coin toss, which a branch would mispredict on every other draw.
    std::int32_t Next() {
        inext_ = Advance(inext_);
        inextp_ = Advance(inextp_);
        std::uint32_t r =
            static_cast<std::uint32_t>(seedArray_[inext_]) - static_cast<std::uint32_t>(seedArray_[inextp_]);
        r -= static_cast<std::uint32_t>(r == static_cast<std::uint32_t>(kMBig));
        // All ones when r is negative as a signed value, else zero.
        const std::uint32_t negative = 0u - (r >> 31);
        r += negative & static_cast<std::uint32_t>(kMBig);
        seedArray_[inext_] = static_cast<std::int32_t>(r);
        return static_cast<std::int32_t>(r);
    }

    // An integer from minValue to maxValue - 1 (minValue when they are equal); one generator
    // step whenever the range fits in 31 bits, two otherwise. Throws std::invalid_argument when
    // minValue is greater than maxValue.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue) {
        const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
        if (range < 0 || range > kMBig)
            return NextWide(minValue, maxValue);
        return static_cast<std::int32_t>(Sample() * static_cast<double>(range)) + minValue;
    }

    // A number in [0, 1): one step times the double nearest to 1 / 2147483647.
    double Sample() { return static_cast<double>(Next()) * 4.656612875245797e-10; }

private:
    static constexpr std::int32_t kMBig = 2147483647;

    // The next index of the table, 1 after 55.
    static int Advance(int index) {
        const int next = index + 1;
        return next - (55 & -static_cast<int>(next == 56));
    }

    static std::int32_t Sub(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
    }
    static std::int32_t Add(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    }

    // Ranges beyond 31 bits, and the argument check.
    std::int32_t NextWide(std::int32_t minValue, std::int32_t maxValue);

    std::array<std::int32_t, 56> seedArray_{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace Ornavel::Game
