#pragma once
// A calendar date and time of day in 100-nanosecond ticks since 0001-01-01 00:00:00, with a
// kind that says whether it is UTC, the device's local time, or unspecified. Comparison and
// difference look at the ticks only, never at the kind, as the managed runtime does.
//
// The minimum value (tick 0) is the "unset" date: records that have no date hold it, and
// `IsUnset()` tests for it. Conversions between UTC and local time keep an unset date unset so
// the sentinel survives a change of kind whatever the device's zone.
//
// Nothing here throws: arithmetic past either end saturates at MinValue/MaxValue, invalid
// components construct the unset date, and texts that do not parse give an empty optional.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/TimeSpan.h"

namespace Base {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside 0..MaxTicks are clamped into range.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Invalid components (month 13, Feb 30, hour 24 ...) give the unset date.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UtcNow();
    static DateTime Now();  // local kind

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    constexpr bool IsUnset() const { return ticks_ == 0; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfYear() const;
    Base::DayOfWeek DayOfWeek() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    // The double forms round to whole milliseconds, half away from zero, like the managed
    // runtime's; NaN adds nothing.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Keeps the time of day; a day past the end of the target month becomes its last day
    // (Jan 31 + 1 month is Feb 28 or 29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const {
        return AddTicks(span.Ticks() == INT64_MIN ? INT64_MAX : -span.Ticks());
    }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const {
        return ticks_ <=> other.ticks_;
    }

    // Local offset from the C library for the process's TZ. An unspecified date is taken as
    // local by ToUniversalTime and as UTC by ToLocalTime; the result carries the target kind.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    // Milliseconds since 1970-01-01 00:00 UTC; the result is a UTC date. A local date is
    // converted to UTC first.
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    std::int64_t ToUnixMilliseconds() const;

    // The stored form of end times: whole seconds since 0001-01-01 00:00 UTC (ticks / 10^7).
    // A stored 0 or less reads as the unset date.
    static DateTime FromStoredSeconds(std::int64_t seconds);
    std::int64_t ToStoredSeconds() const;

    // A date text of the server or of a store receipt, always returned as UTC:
    //   ISO 8601 "2024-03-05", "2024-03-05T14:30", "2024-03-05 14:30:15.250" with optional
    //   "Z"/"UTC"/"GMT" or an offset "+03:00", "+0300", "+03";
    //   en-US "3/5/2024", "3/5/2024 2:30:15 PM" with the same optional zone;
    //   the HTTP date forms of ParseHttpDate.
    // A text with a zone is converted by it; a text without one is device local time.
    static std::optional<DateTime> Parse(std::string_view text);

    // An HTTP "Date" header: "Sun, 06 Nov 1994 08:49:37 GMT", and the obsolete
    // "Sunday, 06-Nov-94 08:49:37 GMT" and "Sun Nov  6 08:49:37 1994" forms; a UTC date.
    static std::optional<DateTime> ParseHttpDate(std::string_view text);

    // "M/d/yyyy h:mm:ss tt", the en-US general form.
    std::string ToString() const;
    // A custom pattern with the managed runtime's specifiers (d..dddd, M..MMMM, y..yyyyy, h hh
    // H HH m mm s ss, f../F.. up to seven, t tt, z zz zzz, K, ':' and '/'), quoted literals,
    // '\' escapes and '%' before a lone specifier; a single letter is a standard form (d D f F
    // g G m M o O r R s t T u y Y). Names are the en-US ones. Any other character is copied as
    // it stands, so a pattern from downloaded texts cannot fail.
    std::string ToString(std::string_view format) const;

private:
    std::int64_t ToUtcTicksForInstant() const;

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Base
