#pragma once
// The server's clock, in UTC. A test sets it and moves it; the server itself runs on the system
// clock. Dates the protocol carries as texts are written by `Text`.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Ornavel::Server {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    Clock() = default;
    explicit Clock(TimePoint fixed) { Set(fixed); }

    TimePoint Now() const;

    // Stops the clock at `at`; `Advance` moves a stopped clock (a running one is stopped first).
    void Set(TimePoint at);
    void Advance(std::chrono::seconds by);
    // Back to the system clock.
    void Run();

    // "2026-12-28T15:04:05Z", the protocol's date text: UTC, with its zone, so a client never
    // reads it as its own local time.
    static std::string Text(TimePoint at);
    // The HTTP date of the "Date" header: "Mon, 28 Dec 2026 15:04:05 GMT".
    static std::string HttpDate(TimePoint at);
    // The day number since 1970-01-01 (UTC), for counters that reset daily.
    static std::int64_t Day(TimePoint at);

private:
    std::atomic<bool> fixed_{false};
    std::atomic<std::int64_t> fixedMicros_{0};
};

}  // namespace Ornavel::Server
