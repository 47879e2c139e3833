/*
 * Pins down date arithmetic, zone conversion, parsing and formatting for DateTime and TimeSpan,
 * using GoogleTest tables of inputs and expected results. Expected dates are mostly built from UTC
 * components and compared by tick count, where one tick is 100 ns. Equality between dates ignores
 * Kind, so tests that care about the kind assert it separately. The time zone is state shared by
 * the whole process: tests whose results depend on local time hold a ZoneGuard from their first
 * line, and such tests can't run on parallel threads of one process.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using Base::DateTime;
using Base::DateTimeKind;
using Base::TimeSpan;

// Omitted time parts mean midnight. Out-of-range parts are passed on unchecked, which
// InvalidComponentsGiveTheUnsetDate relies on to reach the constructor's own validation.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

// Sets the process zone for one test and puts the previous one back.
class ZoneGuard {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may dangle or show the new value once the variable changes.
    explicit ZoneGuard(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
        setenv("TZ", zone, 1);
        // The C library caches the zone it read from TZ, so the new value is only sure to be
        // picked up after tzset; the destructor needs the same call after restoring.
        tzset();
    }
    ~ZoneGuard() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            // A variable that was absent must be removed, not set to an empty string: an empty TZ
            // means UTC on POSIX systems, while an absent one means the system's default zone.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set at construction, which is different from holding an empty string.
    std::optional<std::string> previous_;
};

// Month and year steps clamp the day to the length of the target month: Jan 31 + 1 month gives Feb
// 28 or 29, never a spill into March. Month counts carry through years in both directions: Jan
// 2024 - 13 months goes back 12 to Jan 2023, then one more to Dec 2022. Fractional amounts are
// rounded to whole milliseconds, so 0.0015 s is 1.5 ms and becomes 2 ms.
TEST(DateTime, CalendarArithmeticAcrossBoundaries) {
    struct Case {
        const char* what;
        DateTime actual, expected;
    };
    // Carries a time of day so that the first case also proves that clamping the day leaves the
    // time alone.
    const DateTime jan31 = Utc(2023, 1, 31, 10, 20, 30);
    const Case cases[] = {
        {"Jan 31 + 1 month, common year", jan31.AddMonths(1), Utc(2023, 2, 28, 10, 20, 30)},
        {"Jan 31 + 1 month, leap year", Utc(2024, 1, 31).AddMonths(1), Utc(2024, 2, 29)},
        {"Mar 31 - 1 month", Utc(2024, 3, 31).AddMonths(-1), Utc(2024, 2, 29)},
        {"Nov 30 + 3 months crosses the year", Utc(2023, 11, 30).AddMonths(3), Utc(2024, 2, 29)},
        {"Jan 15 - 13 months", Utc(2024, 1, 15).AddMonths(-13), Utc(2022, 12, 15)},
        {"Feb 29 + 1 year", Utc(2024, 2, 29).AddYears(1), Utc(2025, 2, 28)},
        {"Feb 29 + 4 years", Utc(2024, 2, 29).AddYears(4), Utc(2028, 2, 29)},
        {"Dec 31 23:59:59 + 1 s", Utc(2023, 12, 31, 23, 59, 59).AddSeconds(1), Utc(2024, 1, 1)},
        {"Feb 28 + 1 day in a leap year", Utc(2024, 2, 28).AddDays(1), Utc(2024, 2, 29)},
        {"Feb 28 + 1 day in 1900 (not leap)", Utc(1900, 2, 28).AddDays(1), Utc(1900, 3, 1)},
        {"Feb 28 + 1 day in 2000 (leap)", Utc(2000, 2, 28).AddDays(1), Utc(2000, 2, 29)},
        {"Mar 1 - 1 hour", Utc(2024, 3, 1).AddHours(-1), Utc(2024, 2, 29, 23)},
        {"fractional days", Utc(2024, 1, 1).AddDays(1.5), Utc(2024, 1, 2, 12)},
        {"minutes", Utc(2024, 1, 1).AddMinutes(-1), Utc(2023, 12, 31, 23, 59)},
        {"milliseconds", Utc(2024, 1, 1).AddMilliseconds(1500), Utc(2024, 1, 1, 0, 0, 1, 500)},
        {"seconds round to whole ms", Utc(2024, 1, 1).AddSeconds(0.0015), Utc(2024, 1, 1, 0, 0, 0, 2)},
        {"span added", Utc(2024, 1, 1) + TimeSpan(1, 2, 3, 4), Utc(2024, 1, 2, 2, 3, 4)},
        {"span subtracted", Utc(2024, 1, 1) - TimeSpan(0, 0, 1), Utc(2023, 12, 31, 23, 59, 59)},
        {"date part", Utc(2024, 5, 6, 7, 8, 9, 10).Date(), Utc(2024, 5, 6)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.Ticks(), c.expected.Ticks()) << c.what;
    // The loop compares ticks only, so a lost kind would go unnoticed there.
    EXPECT_EQ(jan31.AddMonths(1).Kind(), DateTimeKind::Utc);
}

// Results outside years 1 to 9999 stick to the nearest end instead of wrapping or failing.
TEST(DateTime, ArithmeticSaturatesAtTheEnds) {
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    // The plain sum would exceed a signed 64-bit integer, which is undefined behaviour in C++, so
    // the limit has to be checked before adding, not afterwards.
    EXPECT_EQ(DateTime::MaxValue().AddTicks(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(Utc(9999, 12, 1).AddMonths(1), DateTime::MaxValue());
    EXPECT_EQ(Utc(1, 1, 1).AddMonths(-1), DateTime::MinValue());
    EXPECT_EQ(Utc(2024, 1, 1).AddYears(1'000'000), DateTime::MaxValue());
    // 1e300 days can't be converted to a 64-bit tick count, so the range must be tested while the
    // value is still a double. NaN fails every ordered comparison and needs its own handling: it
    // counts as adding nothing.
    EXPECT_EQ(Utc(2024, 1, 1).AddDays(1e300), DateTime::MaxValue());
    EXPECT_EQ(Utc(2024, 1, 1).AddDays(std::nan("")), Utc(2024, 1, 1));
}

// Construction reports bad components by yielding the minimum date, which doubles as the unset
// marker. Midnight on 0001-01-01 therefore can't be told apart from an unset date.
TEST(DateTime, InvalidComponentsGiveTheUnsetDate) {
    EXPECT_TRUE(DateTime().IsUnset());
    EXPECT_TRUE(DateTime::MinValue().IsUnset());
    EXPECT_FALSE(Utc(2024, 1, 1).IsUnset());
    // Each entry has one component a single step outside its range, such as hour 24 or millisecond
    // 1000. Feb 29, 2023 is only wrong because of its year, so the day check must know about leap
    // years.
    for (const DateTime& d :
         {Utc(2023, 2, 29), Utc(2024, 13, 1), Utc(2024, 4, 31), Utc(0, 1, 1), Utc(10000, 1, 1),
          Utc(2024, 1, 1, 24), Utc(2024, 1, 1, 0, 60), Utc(2024, 1, 1, 0, 0, 0, 1000)}) {
        EXPECT_TRUE(d.IsUnset()) << d.Ticks();
    }
}

TEST(DateTime, ComponentsAndDayOfWeek) {
    const DateTime d = Utc(2024, 2, 29, 13, 45, 30, 250);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 250);
    // 31 days of January plus 29 of February; the count starts at 1, not 0.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(Utc(2023, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 45, 30, 250));

    struct Case {
        DateTime date;
        Base::DayOfWeek expected;
    };
    // The first and last supported days guard the ends of the weekday calculation, and Feb 29,
    // 2000 guards the 400-year leap rule.
    const Case days[] = {
        {Utc(1, 1, 1), Base::DayOfWeek::Monday},      {Utc(1970, 1, 1), Base::DayOfWeek::Thursday},
        {Utc(1994, 11, 6), Base::DayOfWeek::Sunday},  {Utc(2000, 2, 29), Base::DayOfWeek::Tuesday},
        {Utc(2024, 1, 1), Base::DayOfWeek::Monday},   {Utc(2024, 3, 2), Base::DayOfWeek::Saturday},
        {Utc(9999, 12, 31), Base::DayOfWeek::Friday},
    };
    for (const auto& c : days) {
        EXPECT_EQ(c.date.DayOfWeek(), c.expected) << c.date.ToString("yyyy-MM-dd");
    }
    // Fixes the numbering as well as the names, for code that casts the enum to an integer.
    EXPECT_EQ(static_cast<int>(Base::DayOfWeek::Sunday), 0);
}

TEST(DateTime, DifferenceAndComparisonIgnoreKind) {
    const DateTime a = Utc(2024, 1, 1);
    const DateTime b = Utc(2024, 1, 2, 6);
    EXPECT_EQ(b - a, TimeSpan(1, 6, 0, 0));
    EXPECT_EQ((a - b).TotalHours(), -30.0);
    EXPECT_LT(a, b);
    // SpecifyKind changes the label without shifting the clock, and equality looks at ticks alone,
    // so the two dates compare equal.
    EXPECT_EQ(a, a.SpecifyKind(DateTimeKind::Local));
    EXPECT_EQ(DateTime::MaxValue().Ticks(), DateTime::MaxTicks);
    // A millisecond is 10,000 ticks, and MaxTicks is the last tick of the range, so the final
    // millisecond begins 9,999 ticks before it.
    EXPECT_EQ(Utc(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::MaxTicks - 9'999);
}

TEST(DateTime, UnixAndStoredSeconds) {
    EXPECT_EQ(Utc(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(Utc(2024, 1, 1).Ticks(), 638'396'640'000'000'000);
    EXPECT_EQ(Utc(1994, 11, 6, 8, 49, 37).ToUnixMilliseconds(), 784'111'777'000);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(784'111'777'123), Utc(1994, 11, 6, 8, 49, 37, 123));
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).Kind(), DateTimeKind::Utc);
    // Instants before 1970 count backwards: -1 is the last millisecond of 1969, and the next group
    // checks the same value in the other direction.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1), Utc(1969, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(Utc(1969, 12, 31, 23, 59, 59, 999).ToUnixMilliseconds(), -1);
    // Multiplying these extremes by 10,000 ticks would overflow, so the input must be clamped
    // before it is scaled.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MIN), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MAX), DateTime::MaxValue());

    // Stored seconds count from 0001-01-01, not from 1970: 638,396,640,000,000,000 ticks /
    // 10,000,000 = 63,839,664,000. Parts of a second are dropped, so 999 ms gives the same number.
    EXPECT_EQ(Utc(2024, 1, 1).ToStoredSeconds(), 63'839'664'000);
    EXPECT_EQ(Utc(2024, 1, 1, 0, 0, 0, 999).ToStoredSeconds(), 63'839'664'000);
    EXPECT_EQ(DateTime::FromStoredSeconds(63'839'664'000), Utc(2024, 1, 1));
    EXPECT_EQ(DateTime::FromStoredSeconds(63'839'664'000).Kind(), DateTimeKind::Utc);
    // Zero and negative stored values both read back as unset, while an oversized one clamps to
    // the maximum date.
    EXPECT_TRUE(DateTime::FromStoredSeconds(0).IsUnset());
    EXPECT_TRUE(DateTime::FromStoredSeconds(-5).IsUnset());
    EXPECT_EQ(DateTime::FromStoredSeconds(INT64_MAX), DateTime::MaxValue());
}

TEST(DateTime, LocalConversionFollowsTheProcessZone) {
    // POSIX zone strings count the offset as positive west of Greenwich, so -3 here means UTC+3;
    // the text in angle brackets is only the zone's name.
    ZoneGuard zone("<+03>-3");
    const DateTime utc = Utc(2024, 6, 1, 22, 30);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // 22:30 + 3 h passes midnight, so this also checks that the date moves forward with the hour.
    EXPECT_EQ(local.Ticks(), DateTime(2024, 6, 2, 1, 30).Ticks());
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // An unspecified date is local to ToUniversalTime and UTC to ToLocalTime.
    EXPECT_EQ(DateTime(2024, 6, 2, 1, 30).ToUniversalTime(), utc);
    EXPECT_EQ(DateTime(2024, 6, 1, 22, 30).ToLocalTime(), local);
    // The stored and unix forms of a local date are those of its instant.
    EXPECT_EQ(local.ToStoredSeconds(), utc.ToStoredSeconds());
    EXPECT_EQ(local.ToUnixMilliseconds(), utc.ToUnixMilliseconds());
    EXPECT_TRUE(DateTime::MinValue().ToUniversalTime().IsUnset());
    // Shifting the minimum by +3 h would give 03:00 on the first day, which no longer reads as
    // unset, so the marker must be exempt from conversion.
    EXPECT_TRUE(DateTime::MinValue().ToLocalTime().IsUnset());
    EXPECT_EQ(local.ToString("zzz"), "+03:00");
    EXPECT_EQ(local.ToString("K"), "+03:00");

    // Subtraction ignores Kind, so the difference between the two clock readings is the zone
    // offset itself. The tolerance of 0.01 h, 36 seconds, absorbs the time between the two calls.
    const TimeSpan drift = DateTime::Now() - DateTime::UtcNow();
    EXPECT_NEAR(drift.TotalHours(), 3.0, 0.01);
}

// Complements the UTC+3 test. East of UTC, conversion to universal time subtracts, and clamping at
// the minimum could hide a missing exemption; here it would add 5 h and turn the unset marker into
// an ordinary date.
TEST(DateTime, UnsetSurvivesAZoneWestOfUtc) {
    ZoneGuard zone("<-05>5");
    EXPECT_TRUE(DateTime::MinValue().ToUniversalTime().IsUnset());
    EXPECT_EQ(DateTime(2024, 1, 1, 19, 0).ToUniversalTime(), Utc(2024, 1, 2));
}

TEST(DateTime, ParsesServerTexts) {
    // Texts without a zone are read as local time, so their expected UTC values hold only while
    // this zone is in force.
    ZoneGuard zone("<+03>-3");
    struct Case {
        const char* text;
        DateTime expected;
    };
    // An explicit offset is subtracted to reach UTC: 14:30:15 at -05:30 becomes 20:00:15. Seven
    // fraction digits are exact ticks and further digits are cut, not rounded, so .123456789 gives
    // 1,234,567 ticks. Slash dates put the month first, and 12 AM is hour 0: 12:05 AM local on
    // March 5 is 21:05 UTC on March 4.
    const Case cases[] = {
        {"2024-03-05T14:30:15Z", Utc(2024, 3, 5, 14, 30, 15)},
        {"2024-03-05T14:30:15z", Utc(2024, 3, 5, 14, 30, 15)},
        {"2024-03-05 14:30:15 UTC", Utc(2024, 3, 5, 14, 30, 15)},
        {"2024-03-05T14:30:15.250Z", Utc(2024, 3, 5, 14, 30, 15, 250)},
        {"2024-03-05T14:30:15.1234567Z", Utc(2024, 3, 5, 14, 30, 15).AddTicks(1'234'567)},
        {"2024-03-05T14:30:15.123456789Z", Utc(2024, 3, 5, 14, 30, 15).AddTicks(1'234'567)},
        {"2024-03-05T14:30:15+02:00", Utc(2024, 3, 5, 12, 30, 15)},
        {"2024-03-05T14:30:15-0530", Utc(2024, 3, 5, 20, 0, 15)},
        {"2024-03-05T01:00:00+05", Utc(2024, 3, 4, 20)},
        {"2024-01-01T00:30:00+01:00", Utc(2023, 12, 31, 23, 30)},
        // Without a zone: device local time (UTC+3 here).
        {"2024-03-05 14:30:15", Utc(2024, 3, 5, 11, 30, 15)},
        {"2024-03-05T14:30", Utc(2024, 3, 5, 11, 30)},
        {"2024-03-05", Utc(2024, 3, 4, 21)},
        {"  2024-03-05T14:30:15Z \r\n", Utc(2024, 3, 5, 14, 30, 15)},
        {"2024-2-29", Utc(2024, 2, 28, 21)},
        // en-US texts.
        {"3/5/2024 2:30:15 PM", Utc(2024, 3, 5, 11, 30, 15)},
        {"3/5/2024 12:05:00 AM", Utc(2024, 3, 4, 21, 5)},
        {"3/5/2024 12:05:00 PM", Utc(2024, 3, 5, 9, 5)},
        {"03/05/2024 14:30:15", Utc(2024, 3, 5, 11, 30, 15)},
        {"3/5/2024", Utc(2024, 3, 4, 21)},
        {"3/5/2024 2:30:15 PM +00:00", Utc(2024, 3, 5, 14, 30, 15)},
        {"Tue, 05 Mar 2024 14:30:15 GMT", Utc(2024, 3, 5, 14, 30, 15)},
    };
    for (const auto& c : cases) {
        const auto parsed = DateTime::Parse(c.text);
        // Must be an ASSERT, since the following lines dereference the optional. A failure ends
        // the test, leaving later rows unchecked.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.expected.Ticks()) << c.text << " gave " << parsed->ToString("o");
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc) << c.text;
    }
}

TEST(DateTime, RejectsMalformedTexts) {
    // Parsing is strict where arithmetic saturates: 0001-01-01T00:00:00+01:00 falls an hour before
    // the first date and is refused, not clamped. The whole text must be consumed apart from
    // surrounding whitespace, an hour of 13 can't be combined with PM, and the form with a weekday
    // name needs its zone even though numeric forms may omit it.
    const char* texts[] = {
        "",
        "   ",
        "garbage",
        "2024",
        "2024-03",
        "2024-13-01",
        "2023-02-29",
        "2024-03-05T",
        "2024-03-05T25:00:00Z",
        "2024-03-05T14:60:00Z",
        "2024-03-05T14:30:61Z",
        "2024-03-05T14:30:15.Z",
        "2024-03-05T14:30:15+2",
        "2024-03-05T14:30:15+15:00",
        "2024-03-05T14:30:15Q",
        "2024-03-05T14:30:15Z trailing",
        "0001-01-01T00:00:00+01:00",
        "9999-12-31T23:00:00-02:00",
        "13/5/2024",
        "3/5/2024 13:00:00 PM",
        "Tue, 05 Xyz 2024 14:30:15 GMT",
        "Tue, 05 Mar 2024 14:30:15",
    };
    for (const char* text : texts)
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
}

// Covers the three HTTP date layouts: the usual one, the older one with a two-digit year, and the
// C asctime layout, which names no zone but is still taken as UTC. No ZoneGuard is needed because
// none of these results depends on local time.
TEST(DateTime, ParsesHttpDateHeaders) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", Utc(1994, 11, 6, 8, 49, 37)},
        {"Sunday, 06-Nov-94 08:49:37 GMT", Utc(1994, 11, 6, 8, 49, 37)},
        {"Sun Nov  6 08:49:37 1994", Utc(1994, 11, 6, 8, 49, 37)},
        {"Thu, 29 Feb 2024 23:59:59 GMT", Utc(2024, 2, 29, 23, 59, 59)},
        {"Sun, 06 Nov 1994 08:49:37 GMT\r\n", Utc(1994, 11, 6, 8, 49, 37)},
        {"sun, 6 nov 1994 08:49:37 GMT", Utc(1994, 11, 6, 8, 49, 37)},
        {"Tue, 06 Nov 1994 08:49:37 GMT", Utc(1994, 11, 6, 8, 49, 37)},  // wrong weekday, date kept
        {"Sun, 06 Nov 1994 08:49:37 PST", std::nullopt},
        {"Sun,06 Nov 1994 08:49:37 GMT", std::nullopt},
        {"06 Nov 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994", std::nullopt},
        // Seconds missing after the second ':' (undefined behaviour inside the date library).
        {"Sun, 06 Nov 1994 08:49: GMT", std::nullopt},
        {"Sun Nov  7 08:49:", std::nullopt},
        {"Sunday, 06-Nov-94 08:49:x7 GMT", std::nullopt},
        {"Thu, 30 Feb 2024 00:00:00 GMT", std::nullopt},
        {"1994-11-06T08:49:37Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = DateTime::ParseHttpDate(c.text);
        // Checks that both optionals agree before either is read, so a parsed value guarantees an
        // expected value to dereference.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->Ticks(), c.expected->Ticks()) << c.text;
            EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc);
        }
    }
}

TEST(DateTime, FormatsCustomAndStandardPatterns) {
    // The single-digit parts reveal missing or unwanted padding, the afternoon hour separates
    // 12-hour from 24-hour output, and 45 ms needs a leading zero in its fraction.
    const DateTime pm = Utc(2024, 3, 5, 14, 7, 9, 45);
    // Five past midnight must print as 12 on a 12-hour clock and 0 on a 24-hour one.
    const DateTime am = Utc(2009, 12, 24, 0, 5, 0);
    struct Case {
        DateTime date;
        const char* pattern;
        const char* expected;
    };
    // A one-character pattern selects a standard format, so "d" prints a whole date, while "%d"
    // forces the custom meaning, day 5. Fractions are cut to the digits requested: 45 ms is 045,
    // 04 or 0. With FFF a zero fraction vanishes along with the dot before it. Unknown characters
    // are copied as they stand, and an unclosed quote runs to the end of the pattern.
    const Case cases[] = {
        {pm, "HH:mm:ss dd-MM-yyyy", "14:07:09 05-03-2024"},
        {pm, "dd.MM.yyyy", "05.03.2024"},
        {pm, "yyyy-MM-dd HH:mm", "2024-03-05 14:07"},
        {pm, "d/M/yy h:m:s tt", "5/3/24 2:7:9 PM"},
        {am, "h:mm tt | hh t | H", "12:05 AM | 12 A | 0"},
        {pm, "ddd, dddd; MMM, MMMM", "Tue, Tuesday; Mar, March"},
        {am, "ddd dd MMM", "Thu 24 Dec"},
        {pm, "fff|ff|f|FFF|fffffff", "045|04|0|045|0450000"},
        {am, "ss.FFF", "00"},
        {pm, "yyyyy|yyy|y", "02024|2024|24"},
        {Utc(7, 1, 1), "yyyy|yy|y", "0007|07|7"},
        {pm, "'Day' d \"of\" MMMM", "Day 5 of March"},
        {pm, "\\d\\a\\y d", "day 5"},
        {pm, "HH\\:mm", "14:07"},
        {pm, "%d", "5"},
        {pm, "'unterminated", "unterminated"},
        {pm, "dd# -_ ", "05# -_ "},
        {pm, "Qx@", "Qx@"},
        {pm, "K", "Z"},
        {pm, "zzz", "+00:00"},
        {pm, "d", "3/5/2024"},
        {pm, "D", "Tuesday, March 5, 2024"},
        {pm, "g", "3/5/2024 2:07 PM"},
        {pm, "G", "3/5/2024 2:07:09 PM"},
        {pm, "s", "2024-03-05T14:07:09"},
        {pm, "u", "2024-03-05 14:07:09Z"},
        {pm, "o", "2024-03-05T14:07:09.0450000Z"},
        {pm, "R", "Tue, 05 Mar 2024 14:07:09 GMT"},
        {pm, "M", "March 5"},
        {pm, "Y", "March 2024"},
        {pm, "t", "2:07 PM"},
        {pm, "T", "2:07:09 PM"},
        {pm, "", "3/5/2024 2:07:09 PM"},
        {DateTime(), "G", "1/1/0001 12:00:00 AM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.date.ToString(c.pattern), c.expected) << c.pattern;
    // Omitting the pattern gives the same text as an empty one or "G".
    EXPECT_EQ(pm.ToString(), "3/5/2024 2:07:09 PM");
}

TEST(TimeSpan, ComponentsTotalsAndRounding) {
    // Five arguments are days, hours, minutes, seconds and milliseconds; four drop the
    // milliseconds, and three start at hours. The total is 86,400 + 7,200 + 180 + 4 + 0.005 =
    // 93,784.005 s.
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93784.005);
    EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 90, 0).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 90).TotalMinutes(), 1.5);

    // Components of a negative span each carry the sign, so they add up to the span without
    // borrowing from the days.
    const TimeSpan negative = -span;
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Milliseconds(), -5);
    EXPECT_EQ(negative.Duration(), span);
    EXPECT_LT(negative, TimeSpan::Zero());

    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    // Factories round to whole milliseconds with halves going away from zero: 0.4 ms becomes 0,
    // while 0.5 ms becomes 1 ms, or 10,000 ticks, with the negative case mirrored. The 2.5 ms
    // check below gives 3 ms, which rules out rounding halves to even.
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0005).Ticks(), 10'000);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0005).Ticks(), -10'000);
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan(0, 1, 30));
    EXPECT_EQ(TimeSpan::FromHours(25), TimeSpan(1, 1, 0, 0));
    EXPECT_EQ(TimeSpan::FromDays(0.5), TimeSpan(12, 0, 0));
    EXPECT_EQ(TimeSpan::FromMilliseconds(2.5).Ticks(), 30'000);
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(-1e300), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
    // INT_MAX days is about 1.9e21 ticks, far beyond 64 bits, so the component constructors must
    // clamp as well.
    EXPECT_EQ(TimeSpan(INT_MAX, 0, 0, 0), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan(INT_MIN, 0, 0), TimeSpan::MinValue());
    // Components are summed with their signs, so mixed signs are allowed: -60 min + 30 min = -30
    // min.
    EXPECT_EQ(TimeSpan(0, -1, 30, 0), -TimeSpan(0, 0, 30, 0));
}

TEST(TimeSpan, Formats) {
    struct Case {
        TimeSpan span;
        const char* format;
        const char* expected;
    };
    // "c" shows days and fraction only when they are nonzero, "g" also trims the hour's padding
    // and the fraction's trailing zeros, and "G" prints days and seven fraction digits even when
    // the fraction is zero. Custom patterns print components, not totals, so "mm:ss" on 2:03:04
    // gives 03:04 and silently leaves out the hours.
    const Case cases[] = {
        {TimeSpan(1, 2, 3, 4), "c", "1.02:03:04"},
        {TimeSpan(0, 2, 3, 4), "c", "02:03:04"},
        {-TimeSpan(0, 0, 0, 1, 500), "c", "-00:00:01.5000000"},
        {TimeSpan(0, 2, 3, 4, 50), "g", "2:03:04.05"},
        {TimeSpan(1, 2, 3, 4), "G", "1:02:03:04.0000000"},
        {TimeSpan(1, 2, 3, 4, 50), "dd\\.hh\\:mm\\:ss\\.fff", "01.02:03:04.050"},
        {TimeSpan(0, 2, 3, 4), "h'h 'm'm'", "2h 3m"},
        {TimeSpan(0, 2, 3, 4), "mm:ss", "03:04"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.span.ToString(c.format), c.expected) << c.format;
    // The default text matches the "c" layout, with neither days nor fraction for a plain five
    // seconds.
    EXPECT_EQ(TimeSpan(0, 0, 5).ToString(), "00:00:05");
}

}  // namespace
