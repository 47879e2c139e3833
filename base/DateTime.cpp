/*
 * Implements an instant as a count of 100-nanosecond ticks since 0001-01-01 plus a kind that says
 * whether the ticks are UTC or local wall time. Arithmetic saturates at the ends of the range
 * instead of failing. Parsing tries ISO, then US, then HTTP forms; the first two read through
 * Scanner and meet in Assemble, and all results are UTC. Formatting expands a one-letter standard
 * format into a full pattern and then walks that pattern run by run. Local conversions ask the C
 * library for the zone's offset, so their results depend on the time zone of the process.
 */
#include "base/DateTime.h"

#include "base/PatternLiteral.h"

#include <date/date.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <locale>
#include <span>
#include <sstream>

namespace Base {
namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr std::int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
constexpr std::int64_t kTicksPerMillisecond = TimeSpan::TicksPerMillisecond;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kDaysTo1970 = 719'162;

// Indexed by month - 1. The short forms are cut from the first three letters, as "Sep" from
// "September", so the names must stay at least that long.
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
// Starts with Sunday because it is indexed by DayOfWeek(), where Sunday is 0.
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// The tick constructor passes through here, so a result outside the range becomes the nearest end
// of it and the tick count stays non-negative, which the divisions and remainders below rely on.
std::int64_t ClampTicks(std::int64_t ticks) {
    if (ticks < 0)
        return 0;
    if (ticks > DateTime::MaxTicks)
        return DateTime::MaxTicks;
    return ticks;
}

// Addition overflows only when both operands have the same sign, so the sign of b alone tells
// which end was passed. ClampTicks later brings the extreme value back into the calendar's range.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return result;
}

// The division drops the time of day, and the subtraction moves the day count to the 1970 epoch of
// the date library: ticks 0 become day -719162, which is 0001-01-01. It needs non-negative ticks,
// since division of a negative count would round towards zero and give the wrong day.
date::year_month_day CivilFromTicks(std::int64_t ticks) {
    return date::year_month_day{date::sys_days{date::days{ticks / kTicksPerDay - kDaysTo1970}}};
}

// The inverse of CivilFromTicks for midnight: 1970-01-01 is day 0 for the library and gives 719162
// days of ticks. The date must be valid already; callers check it or build it from valid parts.
std::int64_t TicksFromCivil(int year, int month, int day) {
    const date::sys_days days{date::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day)};
    return (days.time_since_epoch().count() + kDaysTo1970) * kTicksPerDay;
}

// The day is compared with the length of that very month, so 2024-02-29 passes and 2023-02-29 does
// not.
bool ValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month);
}

// The local zone's offset from UTC, in seconds, at a UTC instant.
std::int64_t LocalOffsetSecondsAt(std::int64_t utcTicks) {
    const std::int64_t fromEpoch = utcTicks - DateTime::UnixEpochTicks;
    std::int64_t seconds = fromEpoch / kTicksPerSecond;
    // Integer division rounds towards zero, but time_t needs the second that contains the instant.
    // Half a second before 1970 divides to 0 with a negative remainder, and this step makes it -1.
    if (fromEpoch % kTicksPerSecond < 0)
        --seconds;
    const auto t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // When the C library cannot convert the instant the offset counts as 0, so local time then
    // equals UTC.
    if (localtime_r(&t, &parts) == nullptr)
        return 0;
    // Seconds east of UTC, with daylight saving included when it applies at that instant.
    return parts.tm_gmtoff;
}

// Close to either end of the calendar the offset can push the result out of range, so it is
// clamped there.
std::int64_t UtcToLocalTicks(std::int64_t utcTicks) {
    return ClampTicks(SaturatingAdd(utcTicks, LocalOffsetSecondsAt(utcTicks) * kTicksPerSecond));
}

std::int64_t LocalToUtcTicks(std::int64_t localTicks) {
    // The offset depends on the instant we are looking for; two guesses settle it except in a
    // skipped hour, where the first guess is kept.
    const std::int64_t first = LocalOffsetSecondsAt(localTicks);
    // Treats the local reading as if it were UTC to get a first offset. Take a zone that goes from
    // +1 to +2 at 01:00 UTC: local 03:30 that day gives +2, the guess is 01:30 UTC, the offset
    // there is +2 again, and the guess stands.
    const std::int64_t guess = localTicks - first * kTicksPerSecond;
    const std::int64_t second = LocalOffsetSecondsAt(guess);
    if (second == first)
        return ClampTicks(guess);
    // The two offsets differ near a change of the clock. In the same zone, local 01:30 first gives
    // +2 and a guess of 23:30 UTC the day before, where the offset is +1; with +1 the answer is
    // 00:30 UTC, and the check below confirms it.
    const std::int64_t other = localTicks - second * kTicksPerSecond;
    // Local 02:30 does not exist on that day: the second try lands on 01:30 UTC, where the offset
    // is +2 and not the +1 it was computed with, so the first guess of 00:30 UTC is returned.
    return ClampTicks(LocalOffsetSecondsAt(other) == second ? other : guess);
}

// Rounds the amount to whole milliseconds, halves away from zero, before adding: 1.0006 seconds
// are 1000.6 ms, become 1001.1 after adding 0.5, and are cut to 1001. The kind of the value is
// kept.
DateTime AddRounded(const DateTime& value, double amount, std::int64_t millisecondsPerUnit) {
    // NaN would pass both limit tests below, as its comparisons are false, and converting it to an
    // integer is undefined.
    if (std::isnan(amount))
        return value;
    const double millis = amount * static_cast<double>(millisecondsPerUnit);
    const double rounded = millis + (millis >= 0 ? 0.5 : -0.5);
    // The limit lies just beyond the length of the whole calendar in milliseconds, so an amount
    // that reaches it leaves the range from whatever date it starts. Testing it first also keeps
    // the cast below within what an int64 can hold.
    constexpr double kLimit = static_cast<double>(DateTime::MaxTicks / kTicksPerMillisecond) + 1;
    if (rounded >= kLimit)
        return DateTime(DateTime::MaxTicks, value.Kind());
    if (rounded <= -kLimit)
        return DateTime(0, value.Kind());
    return value.AddTicks(static_cast<std::int64_t>(rounded) * kTicksPerMillisecond);
}

// A small cursor over a date text.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches no digit, sign or separator, so the parsers can look ahead
    // without a bounds test of their own.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    std::size_t Position() const { return pos_; }
    void Rewind(std::size_t pos) { pos_ = pos; }

    bool Accept(char c) {
        if (Peek() != c)
            return false;
        ++pos_;
        return true;
    }
    // Only the text is folded to upper case, so `word` must be given in capitals: "pm" in the text
    // matches "PM". On a mismatch the position does not move, which lets callers try one word
    // after another.
    bool AcceptWord(std::string_view word) {
        if (text_.size() - pos_ < word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = text_[pos_ + i];
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            if (c != word[i])
                return false;
        }
        pos_ += word.size();
        return true;
    }
    void SkipSpaces() {
        while (Peek() == ' ' || Peek() == '\t')
            ++pos_;
    }
    // Between min and max decimal digits.
    bool Number(int minDigits, int maxDigits, int& value) {
        // Reading stops at maxDigits even when more digits follow: "2024" with a maximum of 2
        // gives 20 and leaves "24", on which the caller's next separator test fails. Digits read
        // before a failure stay consumed, so callers give up or rewind.
        int count = 0;
        value = 0;
        while (count < maxDigits && Peek() >= '0' && Peek() <= '9') {
            value = value * 10 + (Peek() - '0');
            ++pos_;
            ++count;
        }
        return count >= minDigits;
    }

private:
    // A view and not a copy, so the text must outlive the scanner.
    std::string_view text_;
    // Stays at or below the length of the text; the unsigned subtraction in AcceptWord depends on
    // that.
    std::size_t pos_ = 0;
};

// The defaults mean midnight, which is what a text with a date and no time gets.
struct ParsedClock {
    int hour = 0, minute = 0, second = 0;
    std::int64_t fractionTicks = 0;
};

// Adds the digits by place value, starting at a tenth of a second: ".25" gives 2 * 1000000 + 5 *
// 100000 = 2500000 ticks. The scale reaches 1 after seven digits. A point without a digit after it
// is refused.
bool ParseFraction(Scanner& in, std::int64_t& ticks) {
    ticks = 0;
    int digits = 0;
    std::int64_t scale = kTicksPerSecond;
    while (in.Peek() >= '0' && in.Peek() <= '9') {
        // Digits past the tick resolution are read and dropped.
        if (scale > 1) {
            scale /= 10;
            ticks += (in.Peek() - '0') * scale;
        }
        in.Accept(in.Peek());
        ++digits;
    }
    return digits > 0;
}

// The hour may have one digit, but minutes and seconds need two. Seconds are optional, and a
// fraction is accepted only after them.
bool ParseClock(Scanner& in, ParsedClock& clock, bool allowDesignator) {
    if (!in.Number(1, 2, clock.hour) || !in.Accept(':') || !in.Number(2, 2, clock.minute))
        return false;
    if (in.Accept(':')) {
        if (!in.Number(2, 2, clock.second))
            return false;
        if (in.Accept('.') && !ParseFraction(in, clock.fractionTicks))
            return false;
    }
    if (allowDesignator) {
        const std::size_t mark = in.Position();
        in.SkipSpaces();
        const bool am = in.AcceptWord("AM");
        const bool pm = !am && in.AcceptWord("PM");
        if (am || pm) {
            // The twelve-hour clock is turned into hours from 0: 12 becomes 0 first, and PM then
            // adds 12, so 12 AM is 0, 12 PM is 12 and 5 PM is 17. Hours above 12 contradict a
            // designator and are refused.
            if (clock.hour > 12)
                return false;
            if (clock.hour == 12)
                clock.hour = 0;
            if (pm)
                clock.hour += 12;
        } else {
            // The spaces were skipped just to look for AM or PM; going back leaves the text as it
            // was for the zone parser.
            in.Rewind(mark);
        }
    }
    // The ranges are tested after the designator has been applied. Both 24:00 and a second of 60
    // are refused.
    return clock.hour <= 23 && clock.minute <= 59 && clock.second <= 59;
}

// An optional zone at the end: nothing, "Z", "UTC", "GMT", or an offset. Returns false on a
// malformed zone; `offsetSeconds` is empty when there is none.
bool ParseZone(Scanner& in, std::optional<std::int64_t>& offsetSeconds) {
    in.SkipSpaces();
    if (in.AtEnd())
        return true;
    if (in.AcceptWord("Z") || in.AcceptWord("UTC") || in.AcceptWord("GMT")) {
        // A zone name alone means offset 0. When text follows it, parsing goes on to a signed
        // offset, so "UTC+02:00" is read as two hours ahead.
        offsetSeconds = 0;
        if (in.AtEnd())
            return true;
    }
    const char sign = in.Peek();
    if (sign != '+' && sign != '-')
        return false;
    in.Accept(sign);
    int hours = 0;
    int minutes = 0;
    if (!in.Number(2, 2, hours))
        return false;
    // The minutes may follow a colon, follow directly or be absent: "+02:00", "+0200" and "+02"
    // mean the same. Text left after them is caught by the callers' AtEnd test.
    if (in.Accept(':')) {
        if (!in.Number(2, 2, minutes))
            return false;
    } else if (!in.AtEnd() && !in.Number(2, 2, minutes)) {
        return false;
    }
    if (hours > 14 || minutes > 59)
        return false;
    // The sign applies to hours and minutes together: "-05:30" gives -(5 * 3600 + 30 * 60) =
    // -19800 seconds.
    const std::int64_t offset = (hours * 3600 + minutes * 60) * (sign == '-' ? -1 : 1);
    offsetSeconds = offsetSeconds.value_or(0) + offset;
    return true;
}

// Joins the parsed parts into a UTC instant. It checks the date itself but relies on ParseClock
// for the ranges of the clock.
std::optional<DateTime> Assemble(int year, int month, int day, const ParsedClock& clock,
                                 std::optional<std::int64_t> offsetSeconds) {
    if (!ValidDate(year, month, day))
        return std::nullopt;
    const std::int64_t wall = TicksFromCivil(year, month, day) +
                              (clock.hour * 3600LL + clock.minute * 60LL + clock.second) * kTicksPerSecond +
                              clock.fractionTicks;
    std::int64_t utc = 0;
    if (offsetSeconds) {
        // An offset says how far the wall time is ahead of UTC, so it is subtracted: 01:00 at
        // +02:00 is 23:00 UTC the day before. A result outside the calendar is refused here and
        // not clamped, since the text named an exact instant.
        utc = wall - *offsetSeconds * kTicksPerSecond;
        if (utc < 0 || utc > DateTime::MaxTicks)
            return std::nullopt;
    } else {
        // Without a zone the text is taken as local time of this process, so the same text can
        // give different instants on machines in different zones.
        utc = LocalToUtcTicks(wall);
    }
    return DateTime(utc, DateTimeKind::Utc);
}

// The year needs four digits, while month and day may have one. A 'T' or a space promises a clock,
// so a date followed by a space and something else fails. The AtEnd test refuses text left over
// after the zone.
std::optional<DateTime> ParseIso(std::string_view text) {
    Scanner in(text);
    int year = 0, month = 0, day = 0;
    if (!in.Number(4, 4, year) || !in.Accept('-') || !in.Number(1, 2, month) || !in.Accept('-') ||
        !in.Number(1, 2, day)) {
        return std::nullopt;
    }
    ParsedClock clock;
    if (in.Accept('T') || in.Accept(' ')) {
        in.SkipSpaces();
        if (!ParseClock(in, clock, false))
            return std::nullopt;
    }
    std::optional<std::int64_t> offset;
    if (!ParseZone(in, offset) || !in.AtEnd())
        return std::nullopt;
    return Assemble(year, month, day, clock, offset);
}

// The month comes first, so "4/7/2024" is 7 April. Unlike the ISO form, it takes just a space
// before the clock and allows AM or PM after it.
std::optional<DateTime> ParseUs(std::string_view text) {
    Scanner in(text);
    int year = 0, month = 0, day = 0;
    if (!in.Number(1, 2, month) || !in.Accept('/') || !in.Number(1, 2, day) || !in.Accept('/') ||
        !in.Number(4, 4, year)) {
        return std::nullopt;
    }
    ParsedClock clock;
    if (in.Accept(' ')) {
        in.SkipSpaces();
        if (!ParseClock(in, clock, true))
            return std::nullopt;
    }
    std::optional<std::int64_t> offset;
    if (!ParseZone(in, offset) || !in.AtEnd())
        return std::nullopt;
    return Assemble(year, month, day, clock, offset);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n')) {
        text.remove_prefix(1);
    }
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// The width is a minimum and does not count the sign: -5 with width 3 gives "-005", and 2024 with
// width 3 stays whole.
void AppendNumber(std::string& out, std::int64_t value, int width) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0)
        out += '-';
    if (static_cast<int>(digits.size()) < width)
        out.append(width - digits.size(), '0');
    out += digits;
}

// The length is the number of 'z' letters: for two hours ahead, 1 gives "+2", 2 gives "+02" and 3
// or more gives "+02:00". The short forms drop the minutes. Working on the magnitude keeps the
// sign out of the divisions, so -19800 becomes "-05:30".
void AppendOffset(std::string& out, std::int64_t offsetSeconds, int length) {
    out += offsetSeconds < 0 ? '-' : '+';
    const std::int64_t magnitude = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    AppendNumber(out, magnitude / 3600, length == 1 ? 1 : 2);
    if (length >= 3) {
        out += ':';
        AppendNumber(out, magnitude / 60 % 60, 2);
    }
}

// Quoted parts such as 'T' and 'GMT' are copied as they stand, where bare letters could be read as
// pattern fields. An unknown letter gives an empty view, which tells ToString to treat the format
// as a custom pattern.
std::string_view StandardPattern(char c) {
    switch (c) {
        case 'd':
            return "M/d/yyyy";
        case 'D':
            return "dddd, MMMM d, yyyy";
        case 'f':
            return "dddd, MMMM d, yyyy h:mm tt";
        case 'F':
            return "dddd, MMMM d, yyyy h:mm:ss tt";
        case 'g':
            return "M/d/yyyy h:mm tt";
        case 'G':
            return "M/d/yyyy h:mm:ss tt";
        case 'm':
        case 'M':
            return "MMMM d";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "h:mm tt";
        case 'T':
            return "h:mm:ss tt";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y':
            return "MMMM yyyy";
        default:
            return {};
    }
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ClampTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // Parts out of range raise no error: the constructor returns before it computes any ticks.
    // Callers that must tell a bad date from a good one have to check it first.
    if (!ValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999) {
        return;
    }
    ticks_ = TicksFromCivil(year, month, day) + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond +
             millisecond * kTicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The clock's own unit differs between platforms; the cast brings it to ten million ticks per
    // second before the epoch's ticks are added.
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(now);
    return DateTime(UnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

bool DateTime::IsLeapYear(int year) {
    return date::year{year}.is_leap();
}

// A month outside 1 to 12 has 0 days, so no day can pass a comparison with it. February follows
// the year: 29 for 2024 and 28 for 2023.
int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        return 0;
    const auto last = date::year{year} / static_cast<unsigned>(month) / date::last;
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int DateTime::Year() const {
    return static_cast<int>(CivilFromTicks(ticks_).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilFromTicks(ticks_).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilFromTicks(ticks_).day()));
}
// The clock parts come straight from the ticks without a calendar conversion: whole hours since
// the start, modulo 24. They read the value in its own kind, with no zone applied.
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / kTicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000);
}

int DateTime::DayOfYear() const {
    const auto ymd = CivilFromTicks(ticks_);
    // The difference between this day's number and that of 1 January, plus 1 because the count
    // starts at 1: 1 February gives 31 + 1 = 32.
    return static_cast<int>(ticks_ / kTicksPerDay -
                            TicksFromCivil(static_cast<int>(ymd.year()), 1, 1) / kTicksPerDay) +
           1;
}

// The library counts from Sunday as 0, and the cast depends on the enum using the same numbers.
Base::DayOfWeek DateTime::DayOfWeek() const {
    const date::weekday weekday{date::sys_days{date::days{ticks_ / kTicksPerDay - kDaysTo1970}}};
    return static_cast<Base::DayOfWeek>(weekday.c_encoding());
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_);
}

TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks_ % kTicksPerDay);
}

// Saturates twice: SaturatingAdd catches an overflow of the integer, and the constructor then
// clamps to the calendar.
DateTime DateTime::AddTicks(std::int64_t ticks) const {
    return DateTime(SaturatingAdd(ticks_, ticks), kind_);
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddRounded(*this, value, 1);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddRounded(*this, value, 1000);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddRounded(*this, value, 60'000);
}
DateTime DateTime::AddHours(double value) const {
    return AddRounded(*this, value, 3'600'000);
}
DateTime DateTime::AddDays(double value) const {
    return AddRounded(*this, value, 86'400'000);
}

DateTime DateTime::AddMonths(int months) const {
    const auto ymd = CivilFromTicks(ticks_);
    // Counts months from year 0 so that adding is plain arithmetic: January 2024 is 2024 * 12 + 0
    // = 24288, and one month more gives 24289, which is 2024 with a remainder of 1, February. The
    // 64-bit type keeps a large `months` from overflowing.
    const std::int64_t index = static_cast<std::int64_t>(static_cast<int>(ymd.year())) * 12 +
                               (static_cast<unsigned>(ymd.month()) - 1) + months;
    // Year 1 starts at index 12 and year 10000 would start at 120000, so results outside these
    // bounds become the first or the last instant.
    if (index < 12)
        return DateTime(0, kind_);
    if (index >= 10000 * 12)
        return DateTime(MaxTicks, kind_);
    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    // A day the target month does not have falls back to its last day: 31 January 2024 plus one
    // month is 29 February. The time of day is kept.
    const int day = std::min(static_cast<int>(static_cast<unsigned>(ymd.day())), DaysInMonth(year, month));
    return DateTime(TicksFromCivil(year, month, day) + ticks_ % kTicksPerDay, kind_);
}

// The two limits come first so that years * 12 cannot overflow an int. AddMonths shortens the day
// where needed, so 29 February 2024 plus one year is 28 February 2025.
DateTime DateTime::AddYears(int years) const {
    if (years > 10000)
        return DateTime(MaxTicks, kind_);
    if (years < -10000)
        return DateTime(0, kind_);
    return AddMonths(years * 12);
}

// A value that is not marked Utc is read as local time, whether or not it is marked Local. An
// unset value keeps its ticks and changes its kind alone, so the zone offset cannot turn it into a
// date that looks real.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc || IsUnset())
        return DateTime(ticks_, DateTimeKind::Utc);
    return DateTime(LocalToUtcTicks(ticks_), DateTimeKind::Utc);
}

// The mirror case: a value not marked Local is read as UTC, so one with neither mark is shifted by
// this method and by ToUniversalTime too.
DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local || IsUnset())
        return DateTime(ticks_, DateTimeKind::Local);
    return DateTime(UtcToLocalTicks(ticks_), DateTimeKind::Local);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    // The bounds are worked out in milliseconds and tested before the multiplication, which could
    // overflow for a large input.
    constexpr std::int64_t kMin = -UnixEpochTicks / kTicksPerMillisecond;
    constexpr std::int64_t kMax = (MaxTicks - UnixEpochTicks) / kTicksPerMillisecond;
    if (milliseconds < kMin)
        return DateTime(0, DateTimeKind::Utc);
    if (milliseconds > kMax)
        return DateTime(MaxTicks, DateTimeKind::Utc);
    return DateTime(UnixEpochTicks + milliseconds * kTicksPerMillisecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    const std::int64_t fromEpoch = ToUtcTicksForInstant() - UnixEpochTicks;
    // Rounds down and not towards zero, so instants before 1970 fall in the right millisecond: one
    // tick before the epoch gives -1.
    std::int64_t millis = fromEpoch / kTicksPerMillisecond;
    if (fromEpoch % kTicksPerMillisecond < 0)
        --millis;
    return millis;
}

// These seconds count from 0001-01-01 and not from 1970. Zero and negative numbers give MinValue,
// and the upper limit is tested before multiplying.
DateTime DateTime::FromStoredSeconds(std::int64_t seconds) {
    if (seconds <= 0)
        return MinValue();
    if (seconds > MaxTicks / kTicksPerSecond)
        return DateTime(MaxTicks, DateTimeKind::Utc);
    return DateTime(seconds * kTicksPerSecond, DateTimeKind::Utc);
}

// The counterpart of FromStoredSeconds; a fraction of a second is dropped, so a round trip can
// lose up to almost a second.
std::int64_t DateTime::ToStoredSeconds() const {
    return ToUtcTicksForInstant() / kTicksPerSecond;
}

// Converts just values marked Local. Other values give their ticks as they are, unlike
// ToUniversalTime, which would shift one without a mark.
std::int64_t DateTime::ToUtcTicksForInstant() const {
    return kind_ == DateTimeKind::Local ? ToUniversalTime().Ticks() : ticks_;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    // The forms exclude one another early: ISO needs four digits and '-', while the US form needs
    // one or two digits and '/'. A text that starts with a weekday fails both at the first
    // character and goes on to the HTTP forms.
    if (auto iso = ParseIso(text))
        return iso;
    if (auto us = ParseUs(text))
        return us;
    return ParseHttpDate(text);
}

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view text) {
    text = Trim(text);
    // The weekday name is checked for letters only: a header whose weekday disagrees with its
    // date still carries the server's clock.
    std::size_t nameEnd = 0;
    while (nameEnd < text.size() && ((text[nameEnd] >= 'A' && text[nameEnd] <= 'Z') ||
                                     (text[nameEnd] >= 'a' && text[nameEnd] <= 'z'))) {
        ++nameEnd;
    }
    if (nameEnd < 3)
        return std::nullopt;
    std::string_view rest = text.substr(nameEnd);
    // RFC 1123 and the obsolete RFC 850 form follow "Name, "; the asctime form "Name ".
    static constexpr const char* kCommaForms[] = {"%d %b %Y %H:%M:%S GMT", "%d-%b-%y %H:%M:%S GMT"};
    static constexpr const char* kAscTimeForm[] = {"%a %b %e %H:%M:%S %Y"};
    std::span<const char* const> formats = kAscTimeForm;
    if (rest.substr(0, 2) == ", ") {
        rest.remove_prefix(2);
        formats = kCommaForms;
    } else if (rest.substr(0, 1) == " ") {
        // The asctime format reads the weekday itself through %a, so it gets the whole text back,
        // while the comma forms start after the name.
        rest = text;
    } else {
        return std::nullopt;
    }
    // The date library reads %S into an uninitialised long double and converts it even when no
    // digit follows the ':' (undefined behaviour on "08:49: GMT"). Every ':' of a valid date is
    // followed by a digit, so other texts are refused before they reach it.
    for (std::size_t colon = rest.find(':'); colon != std::string_view::npos;
         colon = rest.find(':', colon + 1)) {
        if (colon + 1 >= rest.size() || rest[colon + 1] < '0' || rest[colon + 1] > '9')
            return std::nullopt;
    }
    for (const char* format : formats) {
        // Each format gets a new stream, because a failed try leaves the old one in an error state
        // and partly read. The classic locale makes the month names English whatever locale the
        // process uses.
        std::istringstream in{std::string(rest)};
        in.imbue(std::locale::classic());
        date::sys_seconds when{};
        in >> date::parse(format, when);
        if (in.fail())
            continue;
        in >> std::ws;
        // The whole text must be used up apart from trailing white space; otherwise the next
        // format is tried.
        if (!in.eof())
            continue;
        const std::int64_t ticks = UnixEpochTicks + when.time_since_epoch().count() * kTicksPerSecond;
        if (ticks < 0 || ticks > MaxTicks)
            return std::nullopt;
        return DateTime(ticks, DateTimeKind::Utc);
    }
    return std::nullopt;
}

std::string DateTime::ToString() const {
    return ToString("G");
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty())
        format = "G";
    if (format.size() == 1) {
        // The standard patterns are longer than one character, so the nested ToString call skips
        // this branch and the recursion ends after one step.
        const std::string_view standard = StandardPattern(format[0]);
        if (!standard.empty()) {
            // The RFC and sortable-UTC forms print UTC; the round-trip form prints as it stands.
            if ((format[0] == 'r' || format[0] == 'R' || format[0] == 'u') && kind_ == DateTimeKind::Local) {
                return ToUniversalTime().ToString(standard);
            }
            return ToString(standard);
        }
    }

    const auto ymd = CivilFromTicks(ticks_);
    const int year = static_cast<int>(ymd.year());
    const int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const int hour = Hour();
    const std::int64_t fraction = ticks_ % kTicksPerSecond;

    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        std::size_t run = 1;
        // The length of a run of equal letters selects the form of a field: "d" is 7, "dd" is 07,
        // "ddd" is Tue and "dddd" is Tuesday.
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        const int count = static_cast<int>(run);
        switch (c) {
            case 'd':
                if (count <= 2) {
                    AppendNumber(out, day, count);
                } else {
                    const char* name = kDayNames[static_cast<int>(DayOfWeek())];
                    out += count == 3 ? std::string(name, 3) : std::string(name);
                }
                break;
            case 'M':
                if (count <= 2) {
                    AppendNumber(out, month, count);
                } else {
                    const char* name = kMonthNames[month - 1];
                    out += count == 3 ? std::string(name, 3) : std::string(name);
                }
                break;
            case 'y':
                if (count <= 2) {
                    // One or two letters print the year within its century: 2005 gives "5" for "y"
                    // and "05" for "yy".
                    AppendNumber(out, year % 100, count);
                } else {
                    AppendNumber(out, year, count);
                }
                break;
            case 'h':
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, count >= 2 ? 2 : 1);
                break;
            case 'H':
                AppendNumber(out, hour, count >= 2 ? 2 : 1);
                break;
            case 'm':
                AppendNumber(out, Minute(), count >= 2 ? 2 : 1);
                break;
            case 's':
                AppendNumber(out, Second(), count >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                std::string digits;
                // The fraction is padded to seven digits before it is cut, so the leading zeros
                // count: 0.05 seconds are 500000 ticks, written "0500000", and "fff" prints "050".
                // The digits are cut off and not rounded.
                AppendNumber(digits, fraction, 7);
                digits.resize(std::min(count, 7));
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0')
                        digits.pop_back();
                    // An empty F field takes a '.' just before it with it.
                    if (digits.empty() && !out.empty() && out.back() == '.')
                        out.pop_back();
                }
                out += digits;
                break;
            }
            case 't':
                out += hour < 12 ? (count == 1 ? "A" : "AM") : (count == 1 ? "P" : "PM");
                break;
            case 'z': {
                // The offset is looked up at the instant itself, so a summer date shows summer
                // time even when printed in winter. A value that is not Utc goes through
                // ToUniversalTime first.
                const std::int64_t offset =
                    kind_ == DateTimeKind::Utc ? 0 : LocalOffsetSecondsAt(ToUniversalTime().Ticks());
                AppendOffset(out, offset, count);
                break;
            }
            case 'K':
                for (int k = 0; k < count; ++k) {
                    // Shows what the value knows about its zone: "Z" for UTC, the offset for local
                    // time and nothing when the kind is neither.
                    if (kind_ == DateTimeKind::Utc) {
                        out += 'Z';
                    } else if (kind_ == DateTimeKind::Local) {
                        AppendOffset(out, LocalOffsetSecondsAt(ToUniversalTime().Ticks()), 3);
                    }
                }
                break;
            case '\'':
            case '"':
            case '\\':
                // The helper returns the position where reading goes on, so `continue` must skip
                // the `i += run` at the end of the loop.
                i = Detail::AppendPatternLiteral(out, format, i);
                continue;
            case '%':
                // "%d" is the day alone rather than the short-date standard form.
                ++i;
                continue;
            default:
                // Characters that are no field, such as '/', ':' or a space, are copied for the
                // whole run, because the index moves past all of them at once.
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace Base
