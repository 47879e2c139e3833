#pragma once
// Rounding as the managed runtime names it. Its default `Math.Round` and `Mathf.RoundToInt`
// round a tie to the even neighbour (2.5 -> 2, 3.5 -> 4); number formats and prices round half
// away from zero. The integer forms saturate at the int range and read NaN as 0, where a plain
// cast would be undefined.
#include <algorithm>

namespace Base::Math {

enum class MidpointRounding { ToEven, AwayFromZero };

double Round(double value, MidpointRounding mode = MidpointRounding::ToEven);
float Round(float value, MidpointRounding mode = MidpointRounding::ToEven);
// To `digits` decimals (0..15) the way the runtime does it: scaled by 10^digits, rounded,
// scaled back, so 0.5625 to 3 digits is 0.562. Values of 1e16 or more are returned unchanged.
double Round(double value, int digits, MidpointRounding mode = MidpointRounding::ToEven);
double RoundAwayFromZero(double value);

int RoundToInt(double value);  // ties to even
int RoundAwayFromZeroToInt(double value);
int CeilToInt(double value);
int FloorToInt(double value);
// Truncates toward zero, as a cast does, without the undefined cases.
int TruncateToInt(double value);

template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value < low ? low : (high < value ? high : value);
}

inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

}  // namespace Base::Math
