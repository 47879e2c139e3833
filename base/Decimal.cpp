/*
 * Fixed-point decimal arithmetic on a signed 64-bit count of 10^-8 units. Operations that could
 * leave that range work in 128-bit integers and pass through one clamp on the way back, so results
 * too large or too small become MaxValue or MinValue instead of wrapping. Parsing is the
 * exception: text out of range gives an empty optional. Products, quotients, converted doubles and
 * parsed text all round half away from zero, by working on the magnitude and restoring the sign
 * last.
 */
#include "base/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Base {
namespace {

using Wide = __int128;

Decimal Saturate(Wide units) {
    if (units > INT64_MAX)
        return Decimal::MaxValue();
    if (units < INT64_MIN)
        return Decimal::MinValue();
    return Decimal::FromUnits(static_cast<std::int64_t>(units));
}

// numerator / denominator rounded half away from zero; denominator > 0.
Wide DivideRounded(Wide numerator, Wide denominator) {
    const bool negative = numerator < 0;
    const Wide magnitude = negative ? -numerator : numerator;
    Wide quotient = magnitude / denominator;
    if ((magnitude % denominator) * 2 >= denominator)
        ++quotient;
    return negative ? -quotient : quotient;
}

// The exponent must stay at 38 or below, since 10^39 does not fit in 128 bits.
Wide Power10(int exponent) {
    Wide result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// A double rounded to `significant` digits, as a count of 10^-8 units.
Decimal FromSignificantDigits(double value, int significant) {
    if (std::isnan(value))
        return Decimal();
    // The limit lies well past the largest value, about 9.2 * 10^10. It also catches the
    // infinities, whose text has no 'e' for the scan below to find.
    if (value >= 1e12)
        return Decimal::MaxValue();
    if (value <= -1e12)
        return Decimal::MinValue();
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // "-d.ddddde-XX": mantissa digits and a decimal exponent.
    const bool negative = text.front() == '-';
    const std::size_t e = text.find('e');
    Wide mantissa = 0;
    int digits = 0;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (text[i] == '.')
            continue;
        mantissa = mantissa * 10 + (text[i] - '0');
        ++digits;
    }
    // Copied into a string because atoi needs a terminating zero, which the buffer lacks.
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    // value = mantissa * 10^(exponent - (digits - 1)); units = value * 10^8.
    const int shift = exponent - (digits - 1) + Decimal::Decimals;
    // Example: 0.1f at 7 digits prints as 1.000000e-01, so mantissa is 1000000, shift is -1 - 6 +
    // 8 = 1 and units is 10000000, exactly 0.1. A shift of -36 or lower leaves 0, as a mantissa of
    // at most 15 digits would round to 0 anyway, and Power10 stays in range.
    Wide units = 0;
    if (shift >= 0) {
        units = mantissa * Power10(shift);
    } else if (shift > -36) {
        units = DivideRounded(mantissa, Power10(-shift));
    }
    return Saturate(negative ? -units : units);
}

}  // namespace

Decimal Decimal::FromInt64(std::int64_t value) {
    return Saturate(static_cast<Wide>(value) * UnitsPerOne);
}

Decimal Decimal::FromDouble(double value) {
    return FromSignificantDigits(value, 15);
}

// Seven digits drop the noise that widening a float to double exposes.
Decimal Decimal::FromFloat(float value) {
    return FromSignificantDigits(static_cast<double>(value), 7);
}

// Accepts surrounding spaces, one sign and forms such as ".5" and "5."; a lone "." or a sign
// without digits fails, as do exponents and group separators.
std::optional<Decimal> Decimal::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    Wide units = 0;
    int integerDigits = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    bool inFraction = false;
    for (const char c : text) {
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        if (!inFraction) {
            ++integerDigits;
            units = units * 10 + (c - '0') * Wide{UnitsPerOne};
            // Stops long digit runs before they overflow 128 bits; the exact range check comes
            // after rounding and sign.
            if (units > Wide{INT64_MAX} * 10)
                return std::nullopt;
        } else if (fractionDigits < Decimals) {
            units += (c - '0') * Power10(Decimals - 1 - fractionDigits);
            // The ninth fraction digit alone decides rounding, so "0.123456785" gives 12345679
            // units. Later digits are only checked to be digits.
            ++fractionDigits;
        } else if (fractionDigits++ == Decimals) {
            roundUp = c >= '5';
        }
    }
    if (integerDigits == 0 && fractionDigits == 0)
        return std::nullopt;
    if (roundUp)
        ++units;
    if (negative)
        units = -units;
    if (units > INT64_MAX || units < INT64_MIN)
        return std::nullopt;
    return FromUnits(static_cast<std::int64_t>(units));
}

double Decimal::ToDouble() const {
    // Below 2^53 units the count converts exactly, so one division gives the nearest double.
    return static_cast<double>(units_) / static_cast<double>(UnitsPerOne);
}

Decimal Decimal::Round(int decimals, Math::MidpointRounding mode) const {
    if (decimals >= Decimals)
        return *this;
    if (decimals < 0)
        decimals = 0;
    const Wide step = Power10(Decimals - decimals);
    const Wide value = units_;
    const bool negative = value < 0;
    const Wide magnitude = negative ? -value : value;
    Wide quotient = magnitude / step;
    const Wide twiceRemainder = (magnitude % step) * 2;
    // On an exact tie, modes other than AwayFromZero pick the even quotient: 2.5 to 0 decimals
    // gives 2, 3.5 gives 4, while AwayFromZero gives 3 for 2.5.
    if (twiceRemainder > step ||
        (twiceRemainder == step && (mode == Math::MidpointRounding::AwayFromZero || quotient % 2 == 1))) {
        ++quotient;
    }
    return Saturate((negative ? -quotient : quotient) * step);
}

Decimal Decimal::Floor() const {
    Wide whole = units_ / UnitsPerOne;
    // Division truncates toward zero, so a negative remainder means one step further down: -1.5
    // gives -1, then -2.
    if (units_ % UnitsPerOne < 0)
        --whole;
    return Saturate(whole * UnitsPerOne);
}

Decimal Decimal::Ceiling() const {
    Wide whole = units_ / UnitsPerOne;
    if (units_ % UnitsPerOne > 0)
        ++whole;
    return Saturate(whole * UnitsPerOne);
}

std::string Decimal::ToString() const {
    const bool negative = units_ < 0;
    // Adding 1 before negating avoids overflow at INT64_MIN, whose magnitude fits only the
    // unsigned type.
    const auto magnitude =
        negative ? static_cast<std::uint64_t>(-(units_ + 1)) + 1 : static_cast<std::uint64_t>(units_);
    std::string out = negative ? "-" : "";
    out += std::to_string(magnitude / UnitsPerOne);
    std::string fraction = std::to_string(magnitude % UnitsPerOne);
    // Restores leading zeros: for 1.05 the remainder 5000000 becomes "05000000", then trims to
    // "05".
    fraction.insert(0, Decimals - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        out += '.' + fraction;
    return out;
}

Decimal Decimal::operator-() const {
    return Saturate(-static_cast<Wide>(units_));
}

Decimal Decimal::operator+(Decimal other) const {
    return Saturate(static_cast<Wide>(units_) + other.units_);
}

Decimal Decimal::operator-(Decimal other) const {
    return Saturate(static_cast<Wide>(units_) - other.units_);
}

Decimal Decimal::operator*(Decimal other) const {
    // |a * b| < 2^126, so the product of two units fits before scaling back.
    return Saturate(DivideRounded(static_cast<Wide>(units_) * other.units_, UnitsPerOne));
}

std::optional<Decimal> Decimal::TryDivide(Decimal other) const {
    if (other.units_ == 0)
        return std::nullopt;
    // Scaling up before dividing keeps eight decimals: 1 / 3 is 10^16 / (3 * 10^8) = 33333333
    // units.
    Wide numerator = static_cast<Wide>(units_) * UnitsPerOne;
    Wide denominator = other.units_;
    // DivideRounded needs a positive denominator, so the sign moves to the numerator.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    return Saturate(DivideRounded(numerator, denominator));
}

Decimal Decimal::operator/(Decimal other) const {
    if (auto result = TryDivide(other))
        return *result;
    // Reached only for a zero divisor: 0 / 0 gives 0, and otherwise the dividend's sign picks the
    // limit.
    if (units_ == 0)
        return Decimal();
    return units_ > 0 ? MaxValue() : MinValue();
}

}  // namespace Base
