/*
 * Rounds doubles to whole numbers or to a number of decimals, and turns the results into ints. The
 * int forms share one path: a rounding step that leaves a whole double, then ToIntSaturated, which
 * brings it into range. NaN and infinities pass the rounding step unchanged and are settled there.
 */
#include "base/Math.h"

#include <climits>
#include <cmath>

namespace Base::Math {
namespace {

double RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which this program never changes from
    // round-to-nearest-even; computing it explicitly keeps this independent of that.
    const double floor = std::floor(value);
    // For -2.5 the floor is -3 and diff is 0.5; -3 is odd, so the result is -2.
    const double diff = value - floor;
    if (diff < 0.5)
        return floor;
    if (diff > 0.5)
        return floor + 1.0;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

int ToIntSaturated(double value) {
    if (std::isnan(value))
        return 0;
    // Both limits are exact as doubles, so the cast below only sees values strictly between them.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

double Round(double value, MidpointRounding mode) {
    if (!std::isfinite(value))
        return value;
    return mode == MidpointRounding::ToEven ? RoundHalfEven(value) : std::round(value);
}

float Round(float value, MidpointRounding mode) {
    return static_cast<float>(Round(static_cast<double>(value), mode));
}

double Round(double value, int digits, MidpointRounding mode) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Keeps the index inside the sixteen-entry table, so a negative count rounds to whole numbers.
    digits = Clamp(digits, 0, 15);
    // Doubles this large have no fraction left to round.
    if (!std::isfinite(value) || std::fabs(value) >= 1e16)
        return value;
    const double power = kPowers[digits];
    return Round(value * power, mode) / power;
}

double RoundAwayFromZero(double value) {
    return Round(value, MidpointRounding::AwayFromZero);
}

int RoundToInt(double value) {
    return ToIntSaturated(Round(value, MidpointRounding::ToEven));
}
int RoundAwayFromZeroToInt(double value) {
    return ToIntSaturated(RoundAwayFromZero(value));
}
int CeilToInt(double value) {
    return ToIntSaturated(std::ceil(value));
}
int FloorToInt(double value) {
    return ToIntSaturated(std::floor(value));
}
int TruncateToInt(double value) {
    return ToIntSaturated(std::trunc(value));
}

}  // namespace Base::Math
