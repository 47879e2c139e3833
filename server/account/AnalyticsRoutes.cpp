// Play sessions and error reports of the analytics layer. These requests carry the key but no
// signature and never take the salt.
#include <string>

#include "server/account/AccountRoutes.h"
#include "server/core/Accounts.h"
#include "server/core/Refusal.h"

namespace Ornavel::Server {
namespace {

// A session not continued for this long is over; continuing it is refused with 203.
constexpr std::int64_t kSessionIdleSeconds = 30 * 60;
constexpr std::size_t kReportMessageCap = 2000;

// An error report quotes the failed request's address, whose query holds the user key and the
// signature: the query is cut before the report is kept.
std::string WithoutQueries(std::string_view text) {
    // For example, "GET /a?ukey=1 failed" becomes "GET /a?... failed": the mark shows that
    // something was cut, and the text after the address stays readable.
    std::string out;
    bool inQuery = false;
    for (const char c : text) {
        if (c == '?') {
            inQuery = true;
            out += "?...";
            continue;
        }
        // White space ends the query. The flag is cleared before the test below, so the space
        // itself is kept.
        if (inQuery && (c == ' ' || c == '\t' || c == '\n'))
            inQuery = false;
        if (!inQuery)
            out.push_back(c);
    }
    return out;
}

nlohmann::json SessionStart(Call& call) {
    const std::int64_t now = NowSeconds(call.clock);
    call.store.Exec("INSERT INTO sessions (user_id, started_at, last_seen) VALUES (?, ?, ?)", call.userId, now, now);
    const std::int64_t id = call.store.LastInsertId();
    const std::int64_t today = Clock::Day(call.clock.Now());
    // The daily total is cleared by the first session of a new day, and before the additions
    // below, so that session counts as 1.
    if (Accounts::Get(call.store, call.userId, "session_day") != today) {
        Accounts::Set(call.store, call.userId, "session_day", today);
        Accounts::Set(call.store, call.userId, "total_session_today", 0);
    }
    Accounts::Add(call.store, call.userId, "total_session", 1);
    Accounts::Add(call.store, call.userId, "total_session_today", 1);
    return nlohmann::json{{"session_id", id}};
}

nlohmann::json SessionContinue(Call& call) {
    const std::int64_t id = call.params.Int64("session_id");
    const std::int64_t now = NowSeconds(call.clock);
    // The user id is part of the search, so another player's session looks the same as one that
    // does not exist.
    const auto lastSeen =
        call.store.QueryInt("SELECT last_seen FROM sessions WHERE id = ? AND user_id = ?", id, call.userId);
    // The idle time runs from the last continue, not from the start: a gap of exactly 1800 seconds
    // still passes, and 1801 is refused.
    if (!lastSeen || now - *lastSeen > kSessionIdleSeconds)
        throw Refused(Code::ABSENCE_SESSION, "no such session");
    call.store.Exec("UPDATE sessions SET last_seen = ? WHERE id = ?", now, id);
    return nullptr;
}

nlohmann::json Report(Call& call) {
    const int code = call.params.Int("code");
    std::string message = WithoutQueries(call.params.Text("message"));
    // Measured in bytes once the queries are gone, so a long address does not use up the room.
    if (message.size() > kReportMessageCap)
        message.resize(kReportMessageCap);
    call.store.Exec("INSERT INTO reports (user_id, code, message, at) VALUES (?, ?, ?, ?)", call.userId, code, message,
                    NowSeconds(call.clock));
    return nullptr;
}

}  // namespace

void RegisterAnalyticsRoutes(Router& router, Store& store) {
    // A plain CREATE TABLE fails on a table that exists, so this step can succeed only once per
    // database.
    store.Migrate("analytics-1", R"sql(
        CREATE TABLE sessions (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id INTEGER NOT NULL,
            started_at INTEGER NOT NULL,
            last_seen INTEGER NOT NULL
        );
        CREATE TABLE reports (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id INTEGER NOT NULL,
            code INTEGER NOT NULL,
            message TEXT NOT NULL,
            at INTEGER NOT NULL
        );
    )sql");
    // The first pair is spelled out so that the list has a known element type, to which the other
    // braces are then converted.
    for (auto [path, handler] : {std::pair<const char*, Handler>{"analytics/session/start", SessionStart},
                                 {"analytics/session/continue", SessionContinue},
                                 {"analytics/report", Report}})
        router.Add({.method = Method::Post, .path = path, .form = Form::Unsigned, .takesSalt = false,
                    .handler = handler});
}

}  // namespace Ornavel::Server
