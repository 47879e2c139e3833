/*
 * Pins the behaviour of a decimal number kept as a signed 64-bit count of hundred-millionths, so
 * 1.5 is 150,000,000 units. Text that does not parse or does not fit gives an empty optional,
 * whereas conversions and arithmetic clamp to the smallest or largest value. The helper D builds
 * values through Parse, so the later tests lean on the parsing checked in the first one.
 */
#include "base/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "base/Format.h"

namespace {

using Base::Decimal;
using Base::Math::MidpointRounding;

// The text must be one that Parse accepts: the optional is dereferenced unchecked, and
// dereferencing an empty one is undefined.
Decimal D(const char* text) {
    return *Decimal::Parse(text);
}

TEST(Decimal, ParsesAndPrints) {
    // An empty units means Parse must refuse the text; printed is then null, because the loop
    // moves on before reading it.
    struct Case {
        const char* text;
        std::optional<std::int64_t> units;
        const char* printed;
    };
    // A ninth decimal of 5 rounds up: 0.123456785 becomes 12,345,679 units, while 0.123456784999
    // has a ninth digit of 4 and stays at 12,345,678. The negative limit reaches one unit further
    // than the positive one, so the same digits parse with a minus sign and fail without it.
    const Case cases[] = {
        {"0.99", 99'000'000, "0.99"},
        {"-1.5", -150'000'000, "-1.5"},
        {"+2", 200'000'000, "2"},
        {" 100 ", 10'000'000'000, "100"},
        {"4.990", 499'000'000, "4.99"},
        {".5", 50'000'000, "0.5"},
        {"1.", 100'000'000, "1"},
        {"-0", 0, "0"},
        {"0.00000001", 1, "0.00000001"},
        {"0.123456789", 12'345'679, "0.12345679"},
        {"0.123456785", 12'345'679, "0.12345679"},
        {"0.123456784999", 12'345'678, "0.12345678"},
        {"92233720368.54775807", INT64_MAX, "92233720368.54775807"},
        {"-92233720368.54775808", INT64_MIN, "-92233720368.54775808"},
        {"92233720368.54775808", std::nullopt, nullptr},
        {"99999999999999999999999", std::nullopt, nullptr},
        {"", std::nullopt, nullptr},
        {"-", std::nullopt, nullptr},
        {".", std::nullopt, nullptr},
        {"abc", std::nullopt, nullptr},
        {"1.2.3", std::nullopt, nullptr},
        {"1e3", std::nullopt, nullptr},
        {"--1", std::nullopt, nullptr},
        {"1,5", std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        const auto parsed = Decimal::Parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.units.has_value()) << c.text;
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->Units(), *c.units) << c.text;
        EXPECT_EQ(parsed->ToString(), c.printed) << c.text;
    }
}

TEST(Decimal, ConvertsFromBinaryFloatingPointByDecimalDigits) {
    EXPECT_EQ(Decimal::FromDouble(0.1), D("0.1"));
    EXPECT_EQ(Decimal::FromDouble(4.99), D("4.99"));
    EXPECT_EQ(Decimal::FromDouble(-2.675), D("-2.675"));
    EXPECT_EQ(Decimal::FromDouble(1.0 / 3.0), D("0.33333333"));
    EXPECT_EQ(Decimal::FromDouble(123456789.123456789), D("123456789.123457"));  // 15 digits
    // 4.99f holds about 4.98999977, which eight decimals would expose; the float conversion must
    // keep fewer digits than the 15 allowed for a double.
    EXPECT_EQ(Decimal::FromFloat(4.99f), D("4.99"));
    EXPECT_EQ(Decimal::FromFloat(0.35f), D("0.35"));
    EXPECT_EQ(Decimal::FromFloat(0.5f), D("0.5"));
    // 1e-9 is a tenth of a unit and vanishes, while 5e-9 is half a unit and rounds up to one. NaN
    // becomes zero.
    EXPECT_EQ(Decimal::FromDouble(1e-9), Decimal());
    EXPECT_EQ(Decimal::FromDouble(5e-9), D("0.00000001"));
    EXPECT_EQ(Decimal::FromDouble(std::nan("")), Decimal());
    EXPECT_EQ(Decimal::FromDouble(1e300), Decimal::MaxValue());
    EXPECT_EQ(Decimal::FromDouble(-INFINITY), Decimal::MinValue());
    EXPECT_EQ(Decimal::FromInt64(INT64_MAX), Decimal::MaxValue());
    EXPECT_EQ(Decimal::FromInt64(-12), Decimal(-12));
    EXPECT_DOUBLE_EQ(D("4.99").ToDouble(), 4.99);
    EXPECT_DOUBLE_EQ(D("-1234.5678").ToDouble(), -1234.5678);
    // Cuts toward zero; flooring would give -2.
    EXPECT_EQ(D("-1.9").ToInt64(), -1);
}

TEST(Decimal, ArithmeticForPrices) {
    // A local price of 4.99 at half off shows the crossed-out price 9.98.
    const Decimal oldPrice = D("4.99") / (Decimal(1) - Decimal::FromFloat(0.5f));
    EXPECT_EQ(oldPrice, D("9.98"));
    EXPECT_EQ(Base::Format("{0:0.00} {1}", oldPrice, "USD"), "9.98 USD");
    EXPECT_EQ(Base::Format("{0:0.00}", D("4.99") / (Decimal(1) - Decimal::FromFloat(0.35f))), "7.68");

    struct Case {
        Decimal actual, expected;
    };
    // 1,000,000 squared is 10^12, beyond the limit of about 9.22 * 10^10, so it clamps. Negating
    // the minimum would need one unit more than the maximum holds. Division by zero follows the
    // sign of the numerator, and 0 / 0 gives 0.
    const Case cases[] = {
        {D("0.1") + D("0.2"), D("0.3")},
        {D("1") - D("1.00000001"), D("-0.00000001")},
        {D("0.1") * D("0.2"), D("0.02")},
        {D("1.5") * D("-2"), D("-3")},
        {D("0.00000001") * D("0.5"), D("0.00000001")},  // half a unit rounds away from zero
        {D("-0.00000001") * D("0.5"), D("-0.00000001")},
        {D("0.00000001") * D("0.49"), D("0")},
        {Decimal(1) / Decimal(3), D("0.33333333")},
        {Decimal(2) / Decimal(3), D("0.66666667")},
        {Decimal(-2) / Decimal(3), D("-0.66666667")},
        {Decimal(2) / Decimal(-3), D("-0.66666667")},
        {D("1000000") * D("1000000"), Decimal::MaxValue()},
        {Decimal::MaxValue() + D("0.00000001"), Decimal::MaxValue()},
        {Decimal::MinValue() - D("0.00000001"), Decimal::MinValue()},
        {Decimal::MinValue() * Decimal(-1), Decimal::MaxValue()},
        {-Decimal::MinValue(), Decimal::MaxValue()},
        {Decimal(1) / Decimal(), Decimal::MaxValue()},
        {Decimal(-1) / Decimal(), Decimal::MinValue()},
        {Decimal() / Decimal(), Decimal()},
        {Decimal::MaxValue() / D("0.5"), Decimal::MaxValue()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.ToString(), c.expected.ToString());
    // TryDivide reports a zero divisor with an empty optional where operator/ clamps.
    EXPECT_FALSE(Decimal(1).TryDivide(Decimal()).has_value());
    EXPECT_EQ(Decimal(1).TryDivide(Decimal(4)), D("0.25"));

    EXPECT_LT(D("-1.5"), D("-1.4"));
    EXPECT_GT(D("0.00000001"), Decimal());
    EXPECT_EQ(D("2.50"), D("2.5"));
}

TEST(Decimal, Rounding) {
    struct Case {
        const char* value;
        int decimals;
        MidpointRounding mode;
        const char* expected;
    };
    // 1.005 is 100.5 steps of 0.01: ToEven takes 100 and prints 1, AwayFromZero takes 101.
    // 2.5000001 lies above the midpoint, so ToEven has no tie to settle. A negative count of
    // decimals acts as 0, and the maximum cannot be rounded up, so it stays as it is.
    const Case cases[] = {
        {"0.5", 0, MidpointRounding::ToEven, "0"},
        {"1.5", 0, MidpointRounding::ToEven, "2"},
        {"2.5", 0, MidpointRounding::ToEven, "2"},
        {"-2.5", 0, MidpointRounding::ToEven, "-2"},
        {"2.5000001", 0, MidpointRounding::ToEven, "3"},
        {"0.5", 0, MidpointRounding::AwayFromZero, "1"},
        {"2.5", 0, MidpointRounding::AwayFromZero, "3"},
        {"-2.5", 0, MidpointRounding::AwayFromZero, "-3"},
        {"2.4999999", 0, MidpointRounding::AwayFromZero, "2"},
        {"1.005", 2, MidpointRounding::ToEven, "1"},
        {"1.015", 2, MidpointRounding::ToEven, "1.02"},
        {"1.005", 2, MidpointRounding::AwayFromZero, "1.01"},
        {"1.23456789", 8, MidpointRounding::ToEven, "1.23456789"},
        {"1.23456789", -1, MidpointRounding::ToEven, "1"},
        {"92233720368.54775807", 0, MidpointRounding::AwayFromZero, "92233720368.54775807"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(D(c.value).Round(c.decimals, c.mode).ToString(), c.expected)
            << c.value << " to " << c.decimals;
    }
    EXPECT_EQ(D("-1.5").Floor(), Decimal(-2));
    EXPECT_EQ(D("-1.5").Ceiling(), Decimal(-1));
    EXPECT_EQ(D("1.2").Ceiling(), Decimal(2));
    EXPECT_EQ(D("3").Floor(), Decimal(3));
    EXPECT_EQ(Decimal::MaxValue().Ceiling(), Decimal::MaxValue());
}

}  // namespace
