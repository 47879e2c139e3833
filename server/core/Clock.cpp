/*
 * Gives the time from the system clock or from a stopped value held in two atomics, and turns time
 * points into UTC texts and day numbers. Set stores the value before it raises the flag, so a
 * reader that sees the flag finds a value behind it.
 */
#include "server/core/Clock.h"

#include <ctime>

namespace Ornavel::Server {

Clock::TimePoint Clock::Now() const {
    if (fixed_.load())
        return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::microseconds(fixedMicros_.load())));
    return std::chrono::system_clock::now();
}

void Clock::Set(TimePoint at) {
    fixedMicros_.store(std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count());
    fixed_.store(true);
}

void Clock::Advance(std::chrono::seconds by) {
    Set(Now() + by);
}

void Clock::Run() {
    fixed_.store(false);
}

namespace {

std::tm Utc(Clock::TimePoint at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm parts{};
    // gmtime_r fills the caller's struct, so threads formatting at once share no buffer.
    gmtime_r(&seconds, &parts);
    return parts;
}

std::string Format(Clock::TimePoint at, const char* pattern) {
    const std::tm parts = Utc(at);
    char buffer[64];
    const std::size_t length = std::strftime(buffer, sizeof buffer, pattern, &parts);
    return std::string(buffer, length);
}

}  // namespace

std::string Clock::Text(TimePoint at) {
    return Format(at, "%Y-%m-%dT%H:%M:%SZ");
}

std::string Clock::HttpDate(TimePoint at) {
    // strftime's %a and %b follow the C locale, which the server never changes.
    return Format(at, "%a, %d %b %Y %H:%M:%S GMT");
}

std::int64_t Clock::Day(TimePoint at) {
    // Floor rounds down before 1970 too: 1969-12-31T23:00Z is day -1, where a plain cast would
    // give 0.
    return std::chrono::floor<std::chrono::days>(at.time_since_epoch()).count();
}

}  // namespace Ornavel::Server
