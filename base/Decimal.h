#pragma once
// Fixed-point decimal for prices: a signed 64-bit count of 10^-8 units, so values up to about
// ±92 billion are held exactly to eight decimals. Every operation saturates at MinValue/MaxValue
// instead of overflowing; division by zero gives MaxValue or MinValue by the dividend's sign
// (zero for 0/0), and TryDivide reports it instead. Results round half away from zero at the
// eighth decimal. Unlike the runtime's decimal no trailing-zero scale is kept: 4.990 prints as
// "4.99".
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Math.h"

namespace Base {

class Decimal {
public:
    static constexpr int Decimals = 8;
    static constexpr std::int64_t UnitsPerOne = 100'000'000;

    constexpr Decimal() = default;
    constexpr Decimal(int value) : units_(static_cast<std::int64_t>(value) * UnitsPerOne) {}

    static constexpr Decimal FromUnits(std::int64_t units) {
        Decimal d;
        d.units_ = units;
        return d;
    }
    static constexpr Decimal MaxValue() { return FromUnits(INT64_MAX); }
    static constexpr Decimal MinValue() { return FromUnits(INT64_MIN); }
    static Decimal FromInt64(std::int64_t value);
    // As the runtime converts: a double is first rounded to 15 significant digits and a float
    // to 7, so 0.1 and 4.99f become exactly 0.1 and 4.99. NaN gives zero.
    static Decimal FromDouble(double value);
    static Decimal FromFloat(float value);
    // "[+|-]digits[.digits]" with optional surrounding spaces; extra decimals are rounded.
    static std::optional<Decimal> Parse(std::string_view text);

    constexpr std::int64_t Units() const { return units_; }
    double ToDouble() const;
    // Toward zero, as a cast does.
    std::int64_t ToInt64() const { return units_ / UnitsPerOne; }

    Decimal Round(int decimals = 0, Math::MidpointRounding mode = Math::MidpointRounding::ToEven) const;
    Decimal Floor() const;
    Decimal Ceiling() const;

    // The shortest exact text: "0.99", "-1.5", "100".
    std::string ToString() const;

    Decimal operator-() const;
    Decimal operator+(Decimal other) const;
    Decimal operator-(Decimal other) const;
    Decimal operator*(Decimal other) const;
    Decimal operator/(Decimal other) const;
    std::optional<Decimal> TryDivide(Decimal other) const;
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    Decimal& operator*=(Decimal other) { return *this = *this * other; }
    Decimal& operator/=(Decimal other) { return *this = *this / other; }

    constexpr auto operator<=>(const Decimal&) const = default;

private:
    std::int64_t units_ = 0;
};

}  // namespace Base
