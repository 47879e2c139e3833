// The progress module's tables and the stored state every topic shares.
#include <algorithm>

#include "server/progress/Internal.h"

#include "server/inventory/Grant.h"

namespace Ornavel::Server::Progress {

namespace {

// Seasons, passes, event memberships, daily wins, login calendars and holidays are keyed by the
// player plus the period or thing concerned, so each pair has at most one row. Rows of past
// seasons have to stay, because CurrentStanding derives a new season's starting points from them.
// The two rating indexes serve WorldPlace and TeamPoints. The `received` lists of passes and event
// members are JSON arrays in text, read by ReadIds and written by WriteIds.
constexpr const char* kTables = R"sql(
CREATE TABLE progress_season (
    user_id INTEGER NOT NULL,
    season_id INTEGER NOT NULL,
    rank_points INTEGER NOT NULL DEFAULT 0,
    win_streak INTEGER NOT NULL DEFAULT 0,
    matches INTEGER NOT NULL DEFAULT 0,
    rewarded INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, season_id)
);
CREATE INDEX progress_season_rating ON progress_season (season_id, rank_points);
CREATE TABLE progress_pass (
    user_id INTEGER NOT NULL,
    season_id INTEGER NOT NULL,
    premium INTEGER NOT NULL DEFAULT 0,
    points INTEGER NOT NULL DEFAULT 0,
    received TEXT NOT NULL DEFAULT '[]',
    finished INTEGER NOT NULL DEFAULT 0,
    last_chance_bought INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, season_id)
);
CREATE TABLE progress_event_member (
    user_id INTEGER NOT NULL,
    event_id INTEGER NOT NULL,
    team INTEGER NOT NULL,
    points INTEGER NOT NULL DEFAULT 0,
    received TEXT NOT NULL DEFAULT '[]',
    day INTEGER NOT NULL,
    free_left INTEGER NOT NULL,
    ads_left INTEGER NOT NULL,
    finished INTEGER NOT NULL DEFAULT 0,
    joined INTEGER NOT NULL,
    PRIMARY KEY (user_id, event_id)
);
CREATE INDEX progress_event_rating ON progress_event_member (event_id, points);
CREATE TABLE progress_quest (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL,
    day INTEGER NOT NULL,
    group_id INTEGER NOT NULL,
    pool_index INTEGER NOT NULL,
    type INTEGER NOT NULL,
    task_value INTEGER NOT NULL,
    current_value INTEGER NOT NULL DEFAULT 0,
    items TEXT NOT NULL,
    is_premium INTEGER NOT NULL,
    reward_received INTEGER NOT NULL DEFAULT 0,
    changed INTEGER NOT NULL DEFAULT 0,
    replaced INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX progress_quest_day ON progress_quest (user_id, day);
CREATE TABLE progress_daily_win (
    user_id INTEGER NOT NULL,
    day INTEGER NOT NULL,
    wins INTEGER NOT NULL DEFAULT 0,
    received INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, day)
);
CREATE TABLE progress_login (
    user_id INTEGER NOT NULL,
    calendar_id INTEGER NOT NULL,
    received TEXT NOT NULL DEFAULT '[]',
    ads TEXT NOT NULL DEFAULT '[]',
    start_day INTEGER NOT NULL,
    last_day INTEGER NOT NULL DEFAULT -1,
    PRIMARY KEY (user_id, calendar_id)
);
CREATE TABLE progress_achievement (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL,
    type_id INTEGER NOT NULL,
    current_value INTEGER NOT NULL DEFAULT 0,
    received_count INTEGER NOT NULL DEFAULT 0,
    UNIQUE (user_id, type_id)
);
CREATE TABLE progress_holiday (
    user_id INTEGER NOT NULL,
    holiday_id INTEGER NOT NULL,
    PRIMARY KEY (user_id, holiday_id)
);
)sql";

}  // namespace

void MigrateTables(Store& store) {
    // The statements have no IF NOT EXISTS, so running them twice on one database would fail; the
    // name marks the step as done.
    store.Migrate("progress-1", kTables);
}

const ProgressWorld& WorldOf(const Call& call) {
    // A reference leaves no way to report a missing section, which is why the hooks in
    // Progress.cpp ask Active before they get here.
    return call.world.Get<ProgressWorld>();
}

nlohmann::json GrantItems(Call& call, const std::vector<Response::ReceivedItem>& items) {
    return Grant(call, items);
}

std::vector<int> ReadIds(const std::string& text) {
    std::vector<int> ids;
    // With exceptions switched off, malformed text gives a discarded value, which is not an array,
    // so the result is an empty list. Elements that are not integers are skipped: `[1,"x",2.5,3]`
    // gives 1 and 3.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_array()) {
        for (const auto& value : json) {
            if (value.is_number_integer()) ids.push_back(value.get<int>());
        }
    }
    return ids;
}

std::string WriteIds(const std::vector<int>& ids) {
    // An empty list becomes `[]`, the same text as the default of the `received` columns, so a new
    // row and a saved empty one read alike.
    return nlohmann::json(ids).dump();
}

std::vector<Response::ReceivedItem> ReadItems(const std::string& text) {
    std::vector<Response::ReceivedItem> items;
    // Unlike ReadIds, unreadable text stops the call here. An empty list would pass for a reward
    // with nothing in it.
    if (auto error = Platform::Json::Read(text, items)) {
        throw StoreError("progress: stored reward unreadable: " + *error);
    }
    return items;
}

std::string WriteItems(const std::vector<Response::ReceivedItem>& items) {
    return Platform::Json::Write(items);
}

void Refuse(Code code, std::string message) {
    throw Refused(code, std::move(message));
}

std::int64_t UserOf(const Call& call) {
    // An id of 0 means the key has no account. Refuse does not return, so callers go on only with
    // a real id.
    if (call.userId == 0) Refuse(Code::ABSENCE_USER, "no account for this key");
    return call.userId;
}

// Callers choose only the method, path, signed fields and handler. The signed form, the salt and
// the need for an account are fixed here, so the routes built this way cannot differ in them.
Route SignedRoute(Method method, std::string path, std::vector<std::string> fields, Handler handler) {
    Route route;
    route.method = method;
    route.path = std::move(path);
    route.signedFields = std::move(fields);
    route.form = Form::Signed;
    route.takesSalt = true;
    route.handler = std::move(handler);
    route.needsUser = true;
    return route;
}

// ---- rank season ----

std::optional<Standing> CurrentStanding(Call& call, std::int64_t userId) {
    const auto& world = WorldOf(call);
    const auto period = world.seasonTimeline.At(call.clock.Now());
    if (!period) return std::nullopt;
    // A missing row means the player has not been seen in this season yet; it is not an error.
    auto row = call.store.QueryRow(
        "SELECT rank_points, win_streak, matches FROM progress_season WHERE user_id = ? AND season_id = ?", userId,
        period->id);
    if (!row) {
        // A new season starts from the points the rank of the player's last season carries over.
        int start = 0;
        // The query takes the newest earlier season with a row, not necessarily the one just
        // before: a player last seen in season 5 who returns in season 8 starts from season 5.
        // This relies on later seasons having higher ids.
        if (auto previous = call.store.QueryInt(
                "SELECT rank_points FROM progress_season WHERE user_id = ? AND season_id < ? "
                "ORDER BY season_id DESC LIMIT 1",
                userId, period->id)) {
            // A player who ended on 1200 points, in a rank whose `reward_rank_points` is 800,
            // starts at 800. If no rank is found for the old points, the start stays 0.
            if (const auto* rank = world.RankOf(static_cast<int>(*previous))) start = rank->reward_rank_points;
        }
        // Only the points are given; the streak and match count fall to their column defaults of
        // 0. The Standing returned below repeats those values, so no second read is needed.
        call.store.Exec("INSERT INTO progress_season (user_id, season_id, rank_points) VALUES (?, ?, ?)", userId,
                        period->id, start);
        return Standing{period->id, start, 0, 0};
    }
    return Standing{period->id, static_cast<int>(row->Int(0)), static_cast<int>(row->Int(1)),
                    static_cast<int>(row->Int(2))};
}

int WorldPlace(Call& call, int seasonId, int rankPoints) {
    // With points of 50, 40, 40 and 10 the places are 1, 2, 2 and 4. Only players with a row in
    // this season are counted, so those who have not been seen in it yet do not affect the place.
    const auto above = call.store.QueryInt(
        "SELECT COUNT(*) FROM progress_season WHERE season_id = ? AND rank_points > ?", seasonId, rankPoints);
    return static_cast<int>(above.value_or(0)) + 1;
}

namespace {

// Keeps rank points between 0 and 1000000000 and adds in long long so the sum cannot overflow. For
// example, 30 with a delta of -50 gives 0, and 999999990 with 50 gives 1000000000.
int PointsAfter(int points, int delta) {
    return static_cast<int>(
        std::min<long long>(std::max<long long>(0, static_cast<long long>(points) + delta), 1000000000));
}

}  // namespace

void ChangeRankPoints(Call& call, std::int64_t userId, int delta) {
    // Reading the standing first also makes sure the row exists. The UPDATE below would otherwise
    // change nothing for a player new to the season.
    auto standing = CurrentStanding(call, userId);
    if (!standing) return;
    const int points = PointsAfter(standing->rankPoints, delta);
    call.store.Exec("UPDATE progress_season SET rank_points = ? WHERE user_id = ? AND season_id = ?", points, userId,
                    standing->seasonId);
    // The achievement step carries the total after the limits, not the delta, with the same kind
    // as in CountSeasonMatch.
    AdvanceAchievements(call, userId, {{10, points, true}});
}

// The new figures are computed from the `standing` passed in and not from the row. It must
// therefore have just been read for this user, because any change stored in between would be
// overwritten.
Standing CountSeasonMatch(Call& call, std::int64_t userId, const Standing& standing, int delta, bool won, bool lost) {
    Standing after = standing;
    after.rankPoints = PointsAfter(standing.rankPoints, delta);
    // From a streak of 3, a win gives 4, a loss gives 0, and a match neither won nor lost keeps 3.
    after.winStreak = won ? standing.winStreak + 1 : (lost ? 0 : standing.winStreak);
    after.matches = standing.matches + 1;
    call.store.Exec(
        "UPDATE progress_season SET rank_points = ?, win_streak = ?, matches = ? WHERE user_id = ? AND season_id = ?",
        after.rankPoints, after.winStreak, after.matches, userId, standing.seasonId);
    // A delta of 0 leaves the points as they were, so there is no new total to report.
    if (delta != 0) AdvanceAchievements(call, userId, {{10, after.rankPoints, true}});
    return after;
}

// ---- battle pass ----

std::optional<Pass> PassOf(Call& call, std::int64_t userId, int seasonId) {
    // Only reads: an absent row gives nothing, where CurrentPass would create one. The numbers
    // passed to `row` below follow the order of the selected columns, so the two must change
    // together.
    auto row = call.store.QueryRow(
        "SELECT premium, points, received, finished, last_chance_bought FROM progress_pass "
        "WHERE user_id = ? AND season_id = ?",
        userId, seasonId);
    if (!row) return std::nullopt;
    Pass pass;
    pass.seasonId = seasonId;
    pass.premium = row->Int(0) != 0;
    pass.points = static_cast<int>(row->Int(1));
    pass.received = ReadIds(row->Text(2));
    pass.finished = row->Int(3) != 0;
    pass.lastChanceBought = row->Int(4) != 0;
    return pass;
}

std::optional<Pass> CurrentPass(Call& call, std::int64_t userId) {
    const auto period = WorldOf(call).battleSeasonTimeline.At(call.clock.Now());
    if (!period) return std::nullopt;
    if (auto pass = PassOf(call, userId, period->id)) return pass;
    call.store.Exec("INSERT INTO progress_pass (user_id, season_id) VALUES (?, ?)", userId, period->id);
    // The defaults of Pass match the column defaults of the row just inserted: not premium, 0
    // points, nothing received.
    Pass pass;
    pass.seasonId = period->id;
    return pass;
}

void SavePass(Call& call, std::int64_t userId, const Pass& pass) {
    // Writes every column but the key, so `pass` must be a complete one from PassOf or
    // CurrentPass; a partly filled one would erase stored rewards. Being an UPDATE, it creates no
    // row.
    call.store.Exec(
        "UPDATE progress_pass SET premium = ?, points = ?, received = ?, finished = ?, last_chance_bought = ? "
        "WHERE user_id = ? AND season_id = ?",
        pass.premium, pass.points, WriteIds(pass.received), pass.finished, pass.lastChanceBought, userId,
        pass.seasonId);
}

bool PremiumActive(Call& call, std::int64_t userId) {
    const auto period = WorldOf(call).battleSeasonTimeline.At(call.clock.Now());
    if (!period) return false;
    // Asks the table directly instead of using CurrentPass, so a mere check creates no pass. A
    // player without a row counts as not premium.
    auto premium = call.store.QueryInt("SELECT premium FROM progress_pass WHERE user_id = ? AND season_id = ?",
                                       userId, period->id);
    return premium.value_or(0) != 0;
}

// ---- battle events ----

std::optional<Member> MemberOf(Call& call, std::int64_t userId, int eventId) {
    auto row = call.store.QueryRow(
        "SELECT team, points, received, day, free_left, ads_left, finished FROM progress_event_member "
        "WHERE user_id = ? AND event_id = ?",
        userId, eventId);
    if (!row) return std::nullopt;
    Member member;
    member.eventId = eventId;
    member.team = static_cast<int>(row->Int(0));
    member.points = static_cast<int>(row->Int(1));
    member.received = ReadIds(row->Text(2));
    member.day = static_cast<int>(row->Int(3));
    member.freeLeft = static_cast<int>(row->Int(4));
    member.adsLeft = static_cast<int>(row->Int(5));
    member.finished = row->Int(6) != 0;
    // A new day renews the free and advertisement attacks; bought attacks not yet used are kept.
    const int today = DayNumber(call.clock.Now());
    // Renewal happens on the first read of a day and not on a timer. After several days away the
    // player still gets one day's attacks, not one set for each day missed.
    if (member.day != today) {
        if (const auto* type = WorldOf(call).EventType(eventId)) {
            // With 3 free attacks per day, a player with 1 left goes up to 3, while one holding 5
            // keeps 5. Advertisement attacks are simply reset, so unused ones do not add up.
            member.freeLeft = std::max(member.freeLeft, type->attack_free_per_day);
            member.adsLeft = type->attack_ads_per_day;
        }
        // The day is saved together with the new counts. Without this write the next read on the
        // same day would renew the attacks again and give back those already used.
        member.day = today;
        SaveMember(call, userId, member);
    }
    return member;
}

void SaveMember(Call& call, std::int64_t userId, const Member& member) {
    // The `joined` column is left out, so saving never alters it. The other columns outside the
    // key are all written from `member`, which should come from MemberOf so that no stored value
    // is lost.
    call.store.Exec(
        "UPDATE progress_event_member SET team = ?, points = ?, received = ?, day = ?, free_left = ?, ads_left = ?, "
        "finished = ? WHERE user_id = ? AND event_id = ?",
        member.team, member.points, WriteIds(member.received), member.day, member.freeLeft, member.adsLeft,
        member.finished, userId, member.eventId);
}

std::vector<int> TeamPoints(Call& call, int eventId, int teams) {
    // A negative team count is raised to 0 before the cast, which would otherwise turn it into an
    // enormous size. Teams without members have no row in the result and keep 0.
    std::vector<int> points(static_cast<std::size_t>(std::max(teams, 0)), 0);
    for (const auto& row : call.store.QueryRows(
             "SELECT team, SUM(points) FROM progress_event_member WHERE event_id = ? GROUP BY team", eventId)) {
        const auto team = row.Int(0);
        // Teams are numbered from 1 and the vector from 0: sums of 30 for team 1 and 45 for team 2
        // give {30, 45}. A stored team outside 1 to `teams` is skipped, which keeps the index
        // within the vector.
        if (team >= 1 && team <= teams) points[static_cast<std::size_t>(team - 1)] = static_cast<int>(row.Int(1));
    }
    return points;
}

}  // namespace Ornavel::Server::Progress
