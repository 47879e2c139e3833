/*
 * Builds, combines and prints intervals held as one signed 64-bit tick count. Component and double
 * inputs are converted to ticks with saturation, and the operators keep to the same limits.
 * Formatting splits the magnitude into days, hours, minutes, seconds and a fraction once, then
 * either writes a standard form or walks a custom pattern from left to right.
 */
#include "base/TimeSpan.h"

#include "base/PatternLiteral.h"

#include <cmath>

namespace Base {
namespace {

// Overflow needs two operands of the same sign, so the sign of b alone tells which limit was
// passed.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return result;
}

// Scales to milliseconds, shifts by half away from zero and lets the cast truncate: 1.5 ms becomes
// 2.0 and then 20,000 ticks, while -1.5 ms gives -20,000.
TimeSpan Interval(double value, double millisecondsPerUnit) {
    if (std::isnan(value))
        return TimeSpan::Zero();
    const double millis = value * millisecondsPerUnit;
    const double rounded = millis + (millis >= 0 ? 0.5 : -0.5);
    // Anything beyond the tick range saturates; the bound is exact in double.
    constexpr double kLimit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    // Both limit tests must precede the cast, since converting an out-of-range double to an
    // integer is undefined. They also catch the infinities.
    if (rounded >= kLimit)
        return TimeSpan::MaxValue();
    if (rounded <= -kLimit)
        return TimeSpan::MinValue();
    return TimeSpan(static_cast<std::int64_t>(rounded) * TimeSpan::TicksPerMillisecond);
}

// The width is a minimum, so longer numbers are never cut. Values must not be negative, or the
// zeros would land before the minus sign.
void AppendPadded(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(width - digits.size(), '0');
    out += digits;
}

// Pads to seven digits first so that leading zeros survive, then cuts without rounding: 1,234,567
// ticks at three digits give "123". Callers keep digits at seven or less, because resize would
// otherwise append null characters. With trim, a zero fraction yields nothing.
void AppendFraction(std::string& out, std::int64_t fractionTicks, int digits, bool trim) {
    std::string text;
    AppendPadded(text, fractionTicks, 7);
    text.resize(digits);
    if (trim) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
    }
    out += text;
}

}  // namespace

// Component constructors can exceed the tick range (INT_MAX days); they saturate.
TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // INT_MAX days is about 1.9e21 ticks, far past 64 bits, so the sum is formed in 128 bits and
    // clamped before narrowing. Parts may differ in sign: 1 hour and -30 minutes make 30 minutes.
    const __int128 millis = ((static_cast<__int128>(days) * 24 + hours) * 60 + minutes) * 60'000 +
                            static_cast<__int128>(seconds) * 1000 + milliseconds;
    const __int128 ticks = millis * TicksPerMillisecond;
    ticks_ = ticks > INT64_MAX ? INT64_MAX : ticks < INT64_MIN ? INT64_MIN : static_cast<std::int64_t>(ticks);
}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1000);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60'000);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3'600'000);
}
TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86'400'000);
}

TimeSpan TimeSpan::Duration() const {
    return ticks_ < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
    // INT64_MIN has no positive counterpart, so negating MinValue gives MaxValue. Duration relies
    // on this to stay non-negative.
    return TimeSpan(ticks_ == INT64_MIN ? INT64_MAX : -ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return TimeSpan(SaturatingAdd(ticks_, other.ticks_));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t result = 0;
    // Subtracts directly instead of adding the negation, which is one tick off for MinValue: -1
    // tick minus MinValue is exactly MaxValue. On overflow the operands differ in direction, so a
    // negative right side means the upper limit.
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result))
        return other.ticks_ < 0 ? MaxValue() : MinValue();
    return TimeSpan(result);
}

std::string TimeSpan::ToString() const {
    return ToString("c");
}

std::string TimeSpan::ToString(std::string_view format) const {
    // Work on the magnitude; INT64_MIN has none in int64, so it is nudged by one tick.
    const bool negative = ticks_ < 0;
    const std::int64_t magnitude = negative ? (ticks_ == INT64_MIN ? INT64_MAX : -ticks_) : ticks_;
    const std::int64_t days = magnitude / TicksPerDay;
    const std::int64_t hours = magnitude / TicksPerHour % 24;
    const std::int64_t minutes = magnitude / TicksPerMinute % 60;
    const std::int64_t seconds = magnitude / TicksPerSecond % 60;
    const std::int64_t fraction = magnitude % TicksPerSecond;

    std::string out;
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        if (negative)
            out += '-';
        if (days != 0)
            out += std::to_string(days) + '.';
        AppendPadded(out, hours, 2);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        // The fraction is all seven digits or absent: 1.5 seconds print as "00:00:01.5000000".
        if (fraction != 0) {
            out += '.';
            AppendPadded(out, fraction, 7);
        }
        return out;
    }
    if (format == "g" || format == "G") {
        // For 1.5 seconds "g" gives "0:00:01.5" and "G" gives "0:00:00:01.5000000", as the long
        // form keeps zero days and the full fraction.
        const bool longForm = format == "G";
        if (negative)
            out += '-';
        if (longForm || days != 0)
            out += std::to_string(days) + ':';
        AppendPadded(out, hours, longForm ? 2 : 1);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        if (longForm || fraction != 0) {
            out += '.';
            AppendFraction(out, fraction, 7, !longForm);
        }
        return out;
    }

    // Custom patterns write no sign, so a span and its negation print alike here.
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        switch (c) {
            case 'd':
                AppendPadded(out, days, static_cast<int>(run > 8 ? 8 : run));
                i += run;
                break;
            case 'h':
                AppendPadded(out, hours, run >= 2 ? 2 : 1);
                i += run;
                break;
            case 'm':
                AppendPadded(out, minutes, run >= 2 ? 2 : 1);
                i += run;
                break;
            case 's':
                AppendPadded(out, seconds, run >= 2 ? 2 : 1);
                i += run;
                break;
            case 'f':
            case 'F':
                // Trimming leaves a separator already copied from the pattern in place: one second
                // with "s.FF" prints "1.", with "s.ff" it prints "1.00".
                AppendFraction(out, fraction, static_cast<int>(run > 7 ? 7 : run), c == 'F');
                i += run;
                break;
            case '\'':
            case '"':
            case '\\':
                // The run length is ignored here, because the helper finds the end of the literal
                // itself. Its result may lie past the pattern, which the loop condition handles.
                i = Detail::AppendPatternLiteral(out, format, i);
                break;
            default:
                out += c;
                ++i;
                break;
        }
    }
    return out;
}

}  // namespace Base
