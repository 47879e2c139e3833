/*
 * Turns integers, doubles, floats and Decimals into text by a format such as "F2", "N0" or
 * "#,##0.0". The Format overloads pack the value into a Source, and FormatSource picks the path:
 * NaN and infinities first, then the empty format, then a letter with an optional precision, and
 * otherwise a custom pattern. Apart from D and X, which print an integer's bits or magnitude
 * directly, the paths work on a Number, a string of decimal digits with a scale, so rounding and
 * layout handle characters and not binary fractions. An empty result means the letter or its
 * precision does not apply.
 */
#include "base/NumberFormatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Base {
namespace {

// For fixed and custom formats a double is first rounded to 15 significant digits, which hides its
// binary tail: 0.1 in "F20" is 0.1 followed by nineteen zeros. The same limits also help set where
// the shortest form turns to an exponent.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;
constexpr int kMaxPrecision = 99;

// A decimal value as 0.d1d2d3... x 10^scale: `digits` has no leading or trailing zeros and is
// empty for zero.
struct Number {
    bool negative = false;
    std::string digits;
    // Where the point stands, counted from the first digit: 12.5 is "125" with scale 2, and 0.05
    // is "5" with scale -1.
    int scale = 0;
};

enum class Kind { Integer, Double, Float, Decimal };

struct Source {
    Kind kind = Kind::Integer;
    std::uint64_t magnitude = 0;  // integers
    bool negative = false;        // integers
    double real = 0;              // doubles and floats
    Decimal decimal;
};

// Restores the form the rest relies on after digits were built or rounded. Dropping a leading zero
// moves the point, so the scale falls with it; dropping a trailing zero does not. "0050" with
// scale 2 becomes "5" with scale 0, still 0.5.
void Normalize(Number& number) {
    std::size_t lead = 0;
    while (lead < number.digits.size() && number.digits[lead] == '0')
        ++lead;
    number.digits.erase(0, lead);
    number.scale -= static_cast<int>(lead);
    while (!number.digits.empty() && number.digits.back() == '0')
        number.digits.pop_back();
    if (number.digits.empty())
        number.scale = 0;
}

// Reads the integer as a count of 10^-decimals units: 499000000 with 8 decimals has nine digits,
// so the scale is 1 and the digits "499" stand for 4.99.
Number FromMagnitude(std::uint64_t magnitude, bool negative, int decimals) {
    Number number;
    number.negative = negative;
    number.digits = std::to_string(magnitude);
    number.scale = static_cast<int>(number.digits.size()) - decimals;
    Normalize(number);
    return number;
}

// Digits of a finite double: `significant` of them correctly rounded, or the shortest that
// reads back as the same value (as a float when `asFloat`) when `significant` is 0.
Number FromReal(double value, int significant, bool asFloat) {
    char buffer[128];
    std::to_chars_result result{};
    if (significant > 0) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                               significant - 1);
    } else if (asFloat) {
        // The cast matters: 4.99f has the shortest form 4.99 as a float, but as a double its
        // digits start 4.9899997.
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                               std::chars_format::scientific);
    } else {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    }
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    Number number;
    number.negative = text.front() == '-';
    const std::size_t e = text.find('e');
    for (std::size_t i = number.negative ? 1 : 0; i < e; ++i) {
        if (text[i] != '.')
            number.digits += text[i];
    }
    // Scientific text has one digit before the point while a Number has none, hence the extra 1:
    // 1.25e+02 gives "125" with scale 3.
    number.scale = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    Normalize(number);
    return number;
}

Number FromDecimal(Decimal value) {
    const std::int64_t units = value.Units();
    const bool negative = units < 0;
    // Adding 1 before the negation keeps the lowest int64 from overflowing; the 1 is put back once
    // the value is unsigned.
    const auto magnitude =
        negative ? static_cast<std::uint64_t>(-(units + 1)) + 1 : static_cast<std::uint64_t>(units);
    return FromMagnitude(magnitude, negative, Decimal::Decimals);
}

// The digits the fixed and custom formats round from.
Number Exact(const Source& source) {
    switch (source.kind) {
        case Kind::Integer:
            return FromMagnitude(source.magnitude, source.negative, 0);
        case Kind::Double:
            return FromReal(source.real, kDoubleDigits, false);
        case Kind::Float:
            return FromReal(source.real, kFloatDigits, true);
        case Kind::Decimal:
            return FromDecimal(source.decimal);
    }
    return {};
}

// Keeps the digits before position `position` (counted from the first digit), rounding half
// away from zero.
void RoundAt(Number& number, int position) {
    if (number.digits.empty())
        return;
    // The first digit lies more than one place below the last kept one, so the value cannot reach
    // half a unit: 0.004 to one decimal has position -1 and becomes zero.
    if (position < 0) {
        number.digits.clear();
        number.scale = 0;
        return;
    }
    if (position >= static_cast<int>(number.digits.size()))
        return;
    // Only the first dropped digit decides. Position 0 is allowed: 0.06 to one decimal keeps no
    // digit, rounds up, and the inserted '1' makes 0.1.
    const bool up = number.digits[position] >= '5';
    number.digits.resize(position);
    if (up) {
        // Carries through nines: 9.996 to two decimals leaves "999", which turns to "000", gains a
        // leading '1' and a scale of 2, and is normalized to "1", that is 10.
        int i = position - 1;
        while (i >= 0 && number.digits[i] == '9') {
            number.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++number.digits[i];
        } else {
            number.digits.insert(number.digits.begin(), '1');
            ++number.scale;
        }
    }
    Normalize(number);
}

char DigitAt(const Number& number, int index) {
    return index >= 0 && index < static_cast<int>(number.digits.size()) ? number.digits[index] : '0';
}

std::string GroupThousands(const std::string& integer) {
    std::string out;
    const int length = static_cast<int>(integer.size());
    for (int i = 0; i < length; ++i) {
        out += integer[i];
        const int remaining = length - 1 - i;
        if (remaining > 0 && remaining % 3 == 0)
            out += ',';
    }
    return out;
}

std::string Fixed(Number number, int decimals, bool group) {
    RoundAt(number, number.scale + decimals);
    std::string integer;
    for (int i = 0; i < number.scale; ++i)
        integer += DigitAt(number, i);
    // Appended rather than assigned: GCC 12 at -O3 reports a false -Wrestrict overlap on the
    // assignment of a literal to this string (GCC bug 105329).
    if (integer.empty())
        integer.push_back('0');
    // The sign is decided after rounding, so -0.004 with two decimals is "0.00".
    std::string out = number.negative && !number.digits.empty() ? "-" : "";
    out += group ? GroupThousands(integer) : integer;
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k)
            out += DigitAt(number, number.scale + k);
    }
    return out;
}

std::string Exponent(int exponent, char symbol, int minDigits) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, minDigits - digits.size(), '0');
    return std::string(1, symbol) + (exponent < 0 ? '-' : '+') + digits;
}

std::string Scientific(Number number, int decimals, char symbol) {
    RoundAt(number, decimals + 1);
    std::string out = number.negative && !number.digits.empty() ? "-" : "";
    out += DigitAt(number, 0);
    if (decimals > 0) {
        out += '.';
        for (int k = 1; k <= decimals; ++k)
            out += DigitAt(number, k);
    }
    return out + Exponent(number.digits.empty() ? 0 : number.scale - 1, symbol, 3);
}

// The general form: plain digits, or d.dddE+XX once the exponent leaves the range that
// `maxDigits` allows; a `maxDigits` of 0 never switches (integers and Decimals).
std::string General(const Number& number, int maxDigits, char symbol) {
    // Zero returns before the sign is looked at, so a negative zero prints as "0".
    if (number.digits.empty())
        return "0";
    int position = number.scale;
    bool scientific = false;
    // Scale -3 is the smallest plain one: 0.0001 stays as it is, and 0.00001 becomes "1E-05".
    if (maxDigits > 0 && (position > maxDigits || position < -3)) {
        position = 1;
        scientific = true;
    }
    std::string out = number.negative ? "-" : "";
    const int count = static_cast<int>(number.digits.size());
    if (position > 0) {
        for (int i = 0; i < position; ++i)
            out += DigitAt(number, i);
    } else {
        out += '0';
    }
    if (position < count) {
        out += '.';
        // A negative position gives the number of zeros between the point and the first digit:
        // 0.0012 has scale -2 and so gets two.
        for (int i = position; i < 0; ++i)
            out += '0';
        for (int i = position < 0 ? 0 : position; i < count; ++i)
            out += number.digits[i];
    }
    if (scientific)
        out += Exponent(number.scale - 1, symbol, 2);
    return out;
}

std::string Special(double value) {
    if (std::isnan(value))
        return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// Sections of a custom pattern split at ';' outside quotes and escapes.
std::vector<std::string_view> Sections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const std::size_t close = format.find(c, i + 1);
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// What a section asks for, measured before output starts. "#0.0#" has two placeholders on each
// side, of which one integer and one fraction digit must appear.
struct Layout {
    int integerPlaceholders = 0;
    int fractionPlaceholders = 0;
    int minInteger = 0;
    int minFraction = 0;
    bool group = false;
    int scaleAdjust = 0;
};

Layout Analyse(std::string_view section) {
    int digitCount = 0;
    int decimalPos = -1;
    int firstZero = -1;
    int lastZero = 0;
    int thousandPos = -1;
    int thousandCount = 0;
    Layout layout;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '#') {
            ++digitCount;
        } else if (c == '0') {
            if (firstZero < 0)
                firstZero = digitCount;
            ++digitCount;
            lastZero = digitCount;
        } else if (c == '.') {
            if (decimalPos < 0)
                decimalPos = digitCount;
        } else if (c == ',') {
            // Commas before the first placeholder or after the point have no effect. Adjacent ones
            // are counted as a run; when a new run starts, the earlier one stood between digits
            // and so means grouping.
            if (digitCount > 0 && decimalPos < 0) {
                if (thousandPos >= 0) {
                    if (thousandPos == digitCount) {
                        ++thousandCount;
                        continue;
                    }
                    layout.group = true;
                }
                thousandPos = digitCount;
                thousandCount = 1;
            }
        } else if (c == '%') {
            layout.scaleAdjust += 2;
        } else if (section.substr(i, kPerMille.size()) == kPerMille) {
            layout.scaleAdjust += 3;
            i += kPerMille.size() - 1;
        } else if (c == '\'' || c == '"') {
            const std::size_t close = section.find(c, i + 1);
            i = close == std::string_view::npos ? section.size() : close;
        } else if (c == '\\') {
            ++i;
        }
    }
    if (decimalPos < 0)
        decimalPos = digitCount;
    if (thousandPos >= 0) {
        // Commas right before the decimal point divide by a thousand each; elsewhere they group.
        if (thousandPos == decimalPos) {
            // "0,," has both commas at the end, so 5000000 is shown as "5".
            layout.scaleAdjust -= thousandCount * 3;
        } else {
            layout.group = true;
        }
    }
    layout.integerPlaceholders = decimalPos;
    layout.fractionPlaceholders = digitCount - decimalPos;
    // From the leftmost '0' on, integer places are always filled, even if a '#' follows; a first
    // '0' in the fraction asks for none.
    layout.minInteger = firstZero >= 0 && firstZero < decimalPos ? decimalPos - firstZero : 0;
    layout.minFraction = lastZero > decimalPos ? lastZero - decimalPos : 0;
    return layout;
}

std::string Custom(Number number, std::string_view format) {
    const std::vector<std::string_view> sections = Sections(format);
    auto usable = [&](std::size_t index) { return index < sections.size() && !sections[index].empty(); };

    std::size_t chosen = 0;
    if (number.digits.empty()) {
        if (usable(2))
            chosen = 2;
    } else if (number.negative && usable(1)) {
        chosen = 1;
    }
    Layout layout = Analyse(sections[chosen]);
    if (!number.digits.empty()) {
        // Scaling comes before rounding so that the decimals count in the shown value: 0.125 with
        // "0%" rounds 12.5 to 13 and gives "13%".
        number.scale += layout.scaleAdjust;
        RoundAt(number, number.scale + layout.fractionPlaceholders);
        // A value that rounds away to nothing counts as zero after all: 0.04 with "0.0;-0.0;zero"
        // gives "zero". The new section needs its own layout.
        if (number.digits.empty() && chosen != 2 && usable(2)) {
            chosen = 2;
            layout = Analyse(sections[chosen]);
        }
    }
    const std::string_view section = sections[chosen];

    std::string integer;
    for (int i = 0; i < number.scale; ++i)
        integer += DigitAt(number, i);
    if (static_cast<int>(integer.size()) < layout.minInteger) {
        integer.insert(0, layout.minInteger - integer.size(), '0');
    }
    std::string fraction;
    for (int k = 0; k < layout.fractionPlaceholders; ++k)
        fraction += DigitAt(number, number.scale + k);
    // Drops zeros that only '#' asked for: 1.5 with "0.0##" goes from "500" to "5".
    while (static_cast<int>(fraction.size()) > layout.minFraction && fraction.back() == '0')
        fraction.pop_back();

    // A negative section brings its own marks, so the minus is added only for the first section
    // and only if digits remain.
    std::string out = number.negative && chosen == 0 && !number.digits.empty() ? "-" : "";
    const int length = static_cast<int>(integer.size());
    const int placeholders = layout.integerPlaceholders;
    auto emitInteger = [&](int from, int to) {
        for (int t = from; t < to; ++t) {
            out += integer[t];
            const int remaining = length - 1 - t;
            if (layout.group && remaining > 0 && remaining % 3 == 0)
                out += ',';
        }
    };

    int integerSeen = 0;
    int fractionSeen = 0;
    bool pointSeen = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '#' || c == '0') {
            if (!pointSeen) {
                // Placeholders are right-aligned to the digits; the first takes any surplus.
                const int index = length - placeholders + integerSeen;
                // 12345 with "00-00" has index 1 at the first placeholder, which writes "12"; the
                // others write "3", "4" and "5", giving "123-45". A negative index means more
                // placeholders than digits and writes nothing.
                if (integerSeen == 0 && index > 0) {
                    emitInteger(0, index + 1);
                } else if (index >= 0) {
                    emitInteger(index, index + 1);
                }
                ++integerSeen;
            } else {
                if (fractionSeen < static_cast<int>(fraction.size()))
                    out += fraction[fractionSeen];
                ++fractionSeen;
            }
        } else if (c == '.') {
            if (pointSeen)
                continue;
            pointSeen = true;
            // With no placeholder to carry them, the integer digits go out here: 12.5 with ".00"
            // gives "12.50".
            if (placeholders == 0)
                emitInteger(0, length);
            // No point is left standing alone: 3 with "0.##" gives "3".
            if (!fraction.empty())
                out += '.';
        } else if (c == ',') {
            continue;
        } else if (c == '\'' || c == '"') {
            const std::size_t close = section.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? section.size() : close;
            out.append(section.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '\\') {
            if (i + 1 < section.size())
                out += section[++i];
        } else {
            out += c;
        }
    }
    return out;
}

// "F2" -> ('F', 2); "F" -> ('F', -1); a custom pattern -> nothing.
std::optional<std::pair<char, int>> Standard(std::string_view format) {
    if (format.empty())
        return std::nullopt;
    const char letter = format[0];
    // Any ASCII letter counts, known or not; FormatSource refuses the unknown ones, so "Q" never
    // becomes a custom pattern.
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')))
        return std::nullopt;
    // Nine digits at most fit an int; anything longer is treated as a custom pattern.
    if (format.size() > 10)
        return std::nullopt;
    int precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (const char c : format.substr(1)) {
            if (c < '0' || c > '9')
                return std::nullopt;
            precision = precision * 10 + (c - '0');
        }
    }
    return std::make_pair(letter, precision);
}

// Shortest round-trip digits; the exponent form starts past 15 integer digits for a double
// and 7 for a float, or past the digit count when that is larger.
std::string Shortest(const Source& source, char symbol) {
    const bool asFloat = source.kind == Kind::Float;
    const Number number = FromReal(source.real, 0, asFloat);
    const int digits = static_cast<int>(number.digits.size());
    // 1234567890123456 has 16 digits and a scale of 16, so it stays plain, while 1E+15 has one
    // digit, a scale of 16 and a limit of 15, so it takes the exponent.
    return General(number, std::max(digits, asFloat ? kFloatDigits : kDoubleDigits), symbol);
}

std::optional<std::string> FormatSource(const Source& source, std::string_view format) {
    const bool real = source.kind == Kind::Double || source.kind == Kind::Float;
    // Comes before the format is parsed, so even an unknown letter gives these texts.
    if (real && !std::isfinite(source.real))
        return Special(source.real);

    if (format.empty()) {
        if (real)
            return Shortest(source, 'E');
        return General(Exact(source), 0, 'E');
    }
    const auto standard = Standard(format);
    if (!standard)
        return Custom(Exact(source), format);
    const auto [letter, requested] = *standard;
    if (requested > kMaxPrecision)
        return std::nullopt;
    switch (letter) {
        case 'D':
        case 'd': {
            if (source.kind != Kind::Integer)
                return std::nullopt;
            std::string digits = std::to_string(source.magnitude);
            // The sign is not part of the width: -7 with "D4" is "-0007".
            if (static_cast<int>(digits.size()) < requested)
                digits.insert(0, requested - digits.size(), '0');
            return (source.negative ? "-" : "") + digits;
        }
        case 'X':
        case 'x': {
            if (source.kind != Kind::Integer)
                return std::nullopt;
            // Negative values print their 64-bit two's complement.
            const std::uint64_t bits = source.negative ? ~source.magnitude + 1 : source.magnitude;
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
            std::string digits(buffer, result.ptr);
            if (letter == 'X') {
                for (char& c : digits)
                    c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
            }
            if (static_cast<int>(digits.size()) < requested)
                digits.insert(0, requested - digits.size(), '0');
            return digits;
        }
        case 'F':
        case 'f':
            return Fixed(Exact(source), requested < 0 ? 2 : requested, false);
        case 'N':
        case 'n':
            return Fixed(Exact(source), requested < 0 ? 2 : requested, true);
        case 'E':
        case 'e':
            return Scientific(Exact(source), requested < 0 ? 6 : requested, letter);
        case 'G':
        case 'g': {
            const char symbol = letter == 'G' ? 'E' : 'e';
            if (requested <= 0) {
                if (real)
                    return Shortest(source, symbol);
                return General(Exact(source), 0, symbol);
            }
            // Reals get their digits rounded here, so RoundAt changes only integers and Decimals:
            // 1234 with "G2" keeps "12" and, at scale 4, prints "1.2E+03".
            Number number = real ? FromReal(source.real, std::min(requested, 17), false) : Exact(source);
            RoundAt(number, requested);
            return General(number, requested, symbol);
        }
        case 'R':
        case 'r':
            if (!real)
                return std::nullopt;
            return Shortest(source, 'E');
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> NumberFormatter::Format(std::int64_t value, std::string_view format) {
    Source source;
    source.negative = value < 0;
    source.magnitude =
        source.negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    return FormatSource(source, format);
}

std::optional<std::string> NumberFormatter::Format(std::uint64_t value, std::string_view format) {
    Source source;
    source.magnitude = value;
    return FormatSource(source, format);
}

std::optional<std::string> NumberFormatter::Format(double value, std::string_view format) {
    Source source;
    source.kind = Kind::Double;
    source.real = value;
    return FormatSource(source, format);
}

std::optional<std::string> NumberFormatter::Format(float value, std::string_view format) {
    Source source;
    // The kind is what keeps a float apart once it is stored as a double: it selects seven digits
    // and the float's own shortest form.
    source.kind = Kind::Float;
    source.real = value;
    return FormatSource(source, format);
}

std::optional<std::string> NumberFormatter::Format(Decimal value, std::string_view format) {
    Source source;
    source.kind = Kind::Decimal;
    source.decimal = value;
    return FormatSource(source, format);
}

}  // namespace Base
