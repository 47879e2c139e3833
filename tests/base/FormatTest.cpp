/*
 * Fixes the exact text that templates such as {0:0.00} produce for numbers, strings, dates and
 * time spans. One-argument cases go as tables through ExpectAll, which hands the argument to
 * FormatWith in a vector; other tests call Format with its arguments inline. A placeholder that
 * cannot be honoured is copied out as written. Compile-time checks near the end keep Secret from
 * being formatted, streamed or converted to a string.
 */
#include "base/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Base::Decimal;
using Base::Format;
using Base::FormatArg;

Decimal D(const char* text) {
    return *Decimal::Parse(text);
}

// Temporaries written in a table live until the ExpectAll call ends, so a string argument stays
// readable throughout.
struct Case {
    const char* text;
    FormatArg arg;
    const char* expected;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(Base::FormatWith(c.text, std::vector<FormatArg>{c.arg}), c.expected) << c.text;
    }
}

// Floating-point values print the shortest digits that read back as the same value: 0.1f gives
// 0.1, while 0.1 + 0.2 needs 17 digits. Size alone does not choose the exponent form: 1e7f becomes
// 1E+07, yet the larger 16777216.0f, with eight significant digits, is written out. Negative zero
// loses its sign.
TEST(Format, DefaultFormsOfEachType) {
    ExpectAll({
        {"{0}", 17, "17"},
        {"{0}", -3, "-3"},
        {"{0}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"{0}", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {"{0}", 7u, "7"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 4.99f, "4.99"},
        {"{0}", 12.5, "12.5"},
        {"{0}", -60.0, "-60"},
        {"{0}", 0.1 + 0.2, "0.30000000000000004"},
        {"{0}", 1.0 / 3.0, "0.3333333333333333"},
        {"{0}", 1e14, "100000000000000"},
        {"{0}", 1e15, "1E+15"},
        {"{0}", 1e21, "1E+21"},
        {"{0}", 1.5e-7, "1.5E-07"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 0.00001, "1E-05"},
        {"{0}", 16777216.0f, "16777216"},
        {"{0}", 1e7f, "1E+07"},
        {"{0}", 3.4028235e38f, "3.4028235E+38"},
        {"{0}", -0.0, "0"},
        {"{0}", std::nan(""), "NaN"},
        {"{0}", -std::numeric_limits<double>::infinity(), "-Infinity"},
        {"{0}", D("4.99"), "4.99"},
        {"{0}", D("-1.50"), "-1.5"},
        {"{0}", true, "True"},
        {"{0}", false, "False"},
        {"{0}", "text", "text"},
        {"{0}", std::string("str"), "str"},
        {"{0}", std::string_view("view"), "view"},
        {"{0}", 'x', "x"},
        {"{0}", static_cast<const char*>(nullptr), ""},
        {"{0:F2}", "texts ignore formats", "texts ignore formats"},
        {"{0:0.00}", true, "True"},
    });
}

// Rounding works on decimal digits, not on the stored binary value: the double 1.005 lies slightly
// below that figure, yet gives 1.01. The sign goes when no digit survives, so -0.4 prints 0.
TEST(Format, CustomZeroPatternsRoundHalfAwayFromZero) {
    // Sections after semicolons serve negative and zero values. 0.4 rounds to zero and so takes
    // the zero section; an empty negative section falls back to the first, with a minus sign. Each
    // trailing comma divides by 1000, so 1234567890 with two commas is 1234.56789 and prints 1235,
    // and % multiplies by 100.
    ExpectAll({
        {"{0:00}", 5, "05"},
        {"{0:00}", 123, "123"},
        {"{0:00}", -5, "-05"},
        {"{0:00}", 0, "00"},
        {"{0:0}", 12.5, "13"},
        {"{0:0}", 0.5, "1"},
        {"{0:0}", 1.5, "2"},
        {"{0:0}", 2.5, "3"},
        {"{0:0}", -2.5, "-3"},
        {"{0:0}", -0.4, "0"},
        {"{0:0}", 0.35f * 100.0f, "35"},
        {"{0:0.00}", 1.005, "1.01"},
        {"{0:0.00}", 2.675, "2.68"},
        {"{0:0.00}", 0.0, "0.00"},
        {"{0:0.00}", -1.234, "-1.23"},
        {"{0:0.00}", 1234.5, "1234.50"},
        {"{0:0.00}", 7, "7.00"},
        {"{0:0.00}", D("4.995"), "5.00"},
        {"{0:0.00}", D("-0.004"), "0.00"},
        {"{0:0.##}", 1.5, "1.5"},
        {"{0:0.##}", 2.0, "2"},
        {"{0:#.#}", 0, ""},
        {"{0:#,##0.00}", 1234567.891, "1,234,567.89"},
        {"{0:#,#}", -1234567, "-1,234,567"},
        {"{0:0,,}", 1234567890, "1235"},
        {"{0:0%}", 0.35, "35%"},
        {"{0:0.0%}", 0.1234, "12.3%"},
        {"{0:0;(0);zero}", -5, "(5)"},
        {"{0:0;(0);zero}", 5, "5"},
        {"{0:0;(0);zero}", 0, "zero"},
        {"{0:0;(0);zero}", 0.4, "zero"},
        {"{0:0;;zero}", -5, "-5"},
        {"{0:(###) ###-####}", 5551234567LL, "(555) 123-4567"},
        {"{0:000-000}", 12, "000-012"},
        {"{0:'#'0}", 5, "#5"},
        {"{0:\\#0\\%}", 5, "#5%"},
        {"{0:x0y}", 5, "x5y"},
        {"{0:.00}", 12.345, "12.35"},
        {"{0:.00}", 0.5, ".50"},
    });
}

TEST(Format, StandardNumericFormats) {
    // 1.05f is a little under 1.05, so this is about 4.999995, and rounding to one place restores
    // 5.0.
    const float bonus = (1.05f - 1.0f) * 100.0f;  // a ship bonus modifier of 1.05
    // F and N round ties away from zero and carry into new digits: 9.96 becomes 10.0 and 999.5
    // becomes 1,000. E pads its exponent to three digits, G to two.
    ExpectAll({
        {"+{0:F1}%", bonus, "+5.0%"},
        {"{0:F1}", 0.25, "0.3"},
        {"{0:F1}", -0.25, "-0.3"},
        {"{0:F0}", 0.5, "1"},
        {"{0:F0}", 1.5, "2"},
        {"{0:F0}", 2.5, "3"},
        {"{0:F0}", -2.5, "-3"},
        {"{0:F1}", -0.04, "0.0"},
        {"{0:F2}", 1234.5678, "1234.57"},
        {"{0:F2}", 5, "5.00"},
        {"{0:F2}", D("2.345"), "2.35"},
        {"{0:F}", 1.0, "1.00"},
        {"{0:F3}", 1e20, "100000000000000000000.000"},
        {"{0:F2}", 0.000001, "0.00"},
        {"{0:F1}", 9.96, "10.0"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N0}", -1234567, "-1,234,567"},
        {"{0:N0}", 999.5, "1,000"},
        {"{0:N0}", 100, "100"},
        {"{0:N0}", 0, "0"},
        {"{0:N2}", 1234.5, "1,234.50"},
        {"{0:N}", D("1234567.891"), "1,234,567.89"},
        {"{0:D3}", 7, "007"},
        {"{0:D}", -42, "-42"},
        {"{0:X}", 255, "FF"},
        {"{0:x4}", 255, "00ff"},
        {"{0:E2}", 12345.678, "1.23E+004"},
        {"{0:e1}", -0.00015, "-1.5e-004"},
        {"{0:G}", 12345, "12345"},
        {"{0:G3}", 12345, "1.23E+04"},
        {"{0:G3}", 0.5, "0.5"},
        {"{0:R}", 0.1, "0.1"},
    });
}

TEST(Format, DatesAndSpans) {
    const Base::DateTime date(2024, 3, 5, 14, 7, 9, 0, Base::DateTimeKind::Utc);
    EXPECT_EQ(Format("{0:dd.MM.yyyy}", date), "05.03.2024");
    // Only the first colon ends the index; later ones belong to the format. Case matters, as MM is
    // the month and mm the minutes.
    EXPECT_EQ(Format("{0:HH:mm:ss dd-MM-yyyy}", date), "14:07:09 05-03-2024");
    EXPECT_EQ(Format("v1.0 {0}", date), "v1.0 3/5/2024 2:07:09 PM");
    EXPECT_EQ(Format("{0}", Base::TimeSpan(1, 2, 3)), "01:02:03");
    EXPECT_EQ(Format("{0:mm\\:ss}", Base::TimeSpan(1, 2, 3)), "02:03");
}

TEST(Format, PlaceholdersEscapesAndAlignment) {
    EXPECT_EQ(Format("Score {0}: {1:00} of {2}", "Jack", 7, 10), "Score Jack: 07 of 10");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("{0:00}:{1:00}:{2:00}", 100, 2, 5), "100:02:05");
    // Doubled braces pair up from the left: {{{0}}} is a literal brace, the value 1 and a literal
    // closing brace.
    EXPECT_EQ(Format("{{0}} {{{0}}}", 1), "{0} {1}");
    EXPECT_EQ(Format("a}}b{{c"), "a}b{c");
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    EXPECT_EQ(Format("[{0 , 6:F1}]", 3.14159), "[   3.1]");
    EXPECT_EQ(Format("[{0,2}]", "long"), "[long]");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    EXPECT_EQ(Format(""), "");
    EXPECT_EQ(Format("{0}{0}", 1), "11");
}

TEST(Format, MalformedTemplatesAreLeftAsWritten) {
    struct Malformed {
        const char* text;
        const char* expected;
    };
    // After a failed placeholder, scanning goes on inside it: in {0{0} the first {0 is copied as
    // text and the inner {0} becomes 7. An empty format after the colon means the default form.
    const Malformed cases[] = {
        {"{", "{"},         {"}", "}"},
        {"{0", "{0"},       {"{x}", "{x}"},
        {"{5}", "{5}"},     {"{1}", "{1}"},
        {"{0:}", "7"},      {"{-1}", "{-1}"},
        {"{ 0}", "{ 0}"},   {"{0,}", "{0,}"},
        {"{0,x}", "{0,x}"}, {"{0,99999}", "{0,99999}"},
        {"{0:Q}", "{0:Q}"}, {"{0:F100}", "{0:F100}"},
        {"{0:D2}", "07"},   {"{12345678}", "{12345678}"},
        {"{0{0}", "{07"},   {"{0:0{0}}", "{0:07}"},
        {"end {", "end {"}, {"{0} and {1} and {0:0.0}", "7 and {1} and 7.0"},
        {"{0}}", "7}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.text, 7), c.expected) << c.text;
    EXPECT_EQ(Format("{0:D2}", 1.5), "{0:D2}");  // D is for integers only
    EXPECT_EQ(Format("{0:X}", D("1")), "{0:X}");
    EXPECT_EQ(Base::FormatWith("{0}", {}), "{0}");
}

TEST(Format, RuntimeArgumentLists) {
    const std::vector<FormatArg> args{"Jack", 3, 2.5, Decimal(4), true};
    EXPECT_EQ(Base::FormatWith("{1} {0} {2:F1} {3:0.00} {4} {5}", args), "3 Jack 2.5 4.00 True {5}");
}

// True when the call compiles. Only a rule in the signature of Format can make it false; an error
// inside the function body would stop the build instead.
template <class T>
concept Formattable = requires(const T& value) {
    Base::Format("{0}", value);
};
template <class T>
concept Streamable = requires(std::ostream& out, const T& value) {
    out << value;
};

TEST(Format, SecretsHaveNoTextForm) {
    // The positive half matters: without it, a probe that failed for every type would still pass
    // the negative check.
    static_assert(Formattable<int> && Formattable<std::string>);
    static_assert(!Formattable<Base::Secret>);
    static_assert(!std::is_constructible_v<FormatArg, Base::Secret>);
    static_assert(!Streamable<Base::Secret>);
    static_assert(!std::is_convertible_v<Base::Secret, std::string>);
    static_assert(!std::is_convertible_v<Base::Secret, std::string_view>);
    static_assert(!std::is_convertible_v<std::string, Base::Secret>);
    const Base::Secret key("k-123");
    EXPECT_EQ(key.Reveal(), "k-123");
    EXPECT_FALSE(key.Empty());
    EXPECT_TRUE(Base::Secret().Empty());
}

TEST(Format, WireTexts) {
    EXPECT_EQ(Base::ToString(17), "17");
    EXPECT_EQ(Base::ToString(-3), "-3");
    // This value has no positive counterpart in long long, so negating it before printing would
    // overflow.
    EXPECT_EQ(Base::ToString(std::numeric_limits<long long>::min()), "-9223372036854775808");
    EXPECT_EQ(Base::ToString(42u), "42");
    EXPECT_EQ(Base::ToString(true), "True");
    EXPECT_EQ(Base::ToString(false), "False");
    EXPECT_EQ(Base::ToString(0.1f), "0.1");
    EXPECT_EQ(Base::ToString(1.5), "1.5");
    EXPECT_EQ(Base::ToString(-0.25f), "-0.25");
    EXPECT_EQ(Base::ToString(100.0), "100");
    EXPECT_EQ(Base::ToString(D("0.99")), "0.99");
}

}  // namespace
