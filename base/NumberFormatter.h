#pragma once
// Number texts in the fixed "en-US" culture, with the managed runtime's format strings:
//   standard "D[n]", "E[n]", "F[n]", "G[n]", "N[n]", "R", "X[n]" (n up to 99);
//   custom patterns of '0', '#', '.', ',', '%', quoted literals, '\' escapes and up to three
//   ';' sections (positive;negative;zero); any other character is copied.
// Rounding is half away from zero on the decimal value: a double is first reduced to 15
// significant digits and a float to 7 (as the runtime does for these formats), so 2.675 with
// "F2" gives "2.68"; integers and Decimals are exact. The empty format prints a float or double
// in its shortest round-trip form ("0.1", "12.5", "1E+21"), switching to exponent form past 15
// digits (7 for a float) or below 1e-5. A result that rounds to zero carries no minus sign.
// An unknown standard format gives an empty optional, so the caller can leave it as written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Decimal.h"

namespace Base {

class NumberFormatter {
public:
    static std::optional<std::string> Format(std::int64_t value, std::string_view format);
    static std::optional<std::string> Format(std::uint64_t value, std::string_view format);
    static std::optional<std::string> Format(double value, std::string_view format);
    static std::optional<std::string> Format(float value, std::string_view format);
    static std::optional<std::string> Format(Decimal value, std::string_view format);
};

}  // namespace Base
