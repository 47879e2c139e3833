/*
 * Compares a time with two calendar dates, checking that both exist before building times from
 * them.
 */
#include "core/behaviours/PreloaderBg.h"

namespace Ornavel::Core {

namespace {

// The order matters: DaysInMonth is asked only once year and month are in range. 29 February
// passes for 2024 and fails for 2023.
bool Exists(const PreloaderBg::Date& date) {
    return date.Year >= 1 && date.Year <= 9999 && date.Month >= 1 && date.Month <= 12 && date.Day >= 1 &&
           date.Day <= Base::DateTime::DaysInMonth(date.Year, date.Month);
}

Base::DateTime MidnightUtc(const PreloaderBg::Date& date) {
    return Base::DateTime(date.Year, date.Month, date.Day, 0, 0, 0, 0, Base::DateTimeKind::Utc);
}

}  // namespace

bool PreloaderBg::Contains(Base::DateTime utcNow) const {
    if (!Exists(DateStart) || !Exists(DateEnd)) {
        return false;
    }
    // Only a local time is converted; other kinds are compared as they stand.
    const Base::DateTime now = utcNow.Kind() == Base::DateTimeKind::Local ? utcNow.ToUniversalTime() : utcNow;
    return MidnightUtc(DateStart) <= now && now <= MidnightUtc(DateEnd);
}

}  // namespace Ornavel::Core
