// The module's entry points: its world section, its routes, and what other modules report to it.
#include "server/progress/Progress.h"

#include <algorithm>
#include <chrono>

#include "server/core/Accounts.h"
#include "server/core/Modules.h"
#include "server/progress/Internal.h"

namespace Ornavel::Server {

namespace Progress {

namespace {

// Other modules' tests run worlds without this module's section: its hooks then count nothing.
bool Active(const Call& call) {
    return call.world.Find<ProgressWorld>() != nullptr;
}

// Gates OnMatchEnded before anything is read or stored. A match type of 0, the default in
// MatchOutcome, or of 3 changes nothing.
bool Counted(int matchType) {
    return matchType == 1 || matchType == 2;
}

// The result points into the world's own event type and is not a copy. Null covers both an event
// without a type and a bot the type does not list, so OnMatchEnded grants no event points in
// either case.
const Response::BattleEventBotSetting* EventBot(const ProgressWorld& world, int eventId, int botId) {
    const auto* type = world.EventType(eventId);
    if (type == nullptr) return nullptr;
    for (const auto& bot : type->bot_settings) {
        if (bot.id == botId) return &bot;
    }
    return nullptr;
}

}  // namespace

bool IsOnline(Call& call, std::int64_t userId) {
    // The clock is cut to whole seconds before it is compared with `issued_at`. With the clock at
    // 10000 the limit is 9700, and a salt issued exactly at 9700 still counts as online.
    const auto since = std::chrono::duration_cast<std::chrono::seconds>(call.clock.Now().time_since_epoch()).count() -
                       kOnlineSeconds;
    return call.store
        .QueryInt("SELECT EXISTS (SELECT 1 FROM user_keys k JOIN salts s ON s.ukey = k.ukey "
                  "WHERE k.user_id = ? AND s.issued_at >= ?)",
                  userId, since)
        .value_or(0) != 0;
}

// Nothing here remembers which matches were already counted, so a second call for the same match
// and player raises the season's match count again. The caller has to report each ended match once
// per player.
nlohmann::json OnMatchEnded(Call& call, const MatchOutcome& outcome) {
    nlohmann::json granted = nlohmann::json::array();
    if (!Active(call) || !Counted(outcome.matchType) || outcome.userId == 0) return granted;
    const auto userId = outcome.userId;

    // The streak before this match counts for the achievement, so read it before the season moves.
    const auto before = CurrentStanding(call, userId);
    // CurrentStanding creates a missing season row, so even a battle-event match opens the season
    // for a new player. Without a running season the streak is taken as 0.
    const int streakBefore = before ? before->winStreak : 0;
    if (outcome.matchType == 1 && before) {
        const Standing after = CountSeasonMatch(call, userId, *before, outcome.rankPointsDelta, outcome.won, outcome.lost);
        // The account gets the figures CountSeasonMatch returned, with the points already held
        // within their limits, instead of applying the raw delta a second time.
        Accounts::Set(call.store, userId, "curr_season_matches", after.matches);
        Accounts::Raise(call.store, userId, "rank_points_max", after.rankPoints);
    }

    AdvanceQuests(call, userId, QuestSteps(outcome));
    // For a match lost after 4 wins the season row already holds a streak of 0 here, while the
    // achievement steps still get 4.
    AdvanceAchievements(call, userId, AchievementSteps(outcome, streakBefore));
    if (outcome.won) AddDailyWin(call, userId);

    // A won event match earns the bot's points for the event the match was played in.
    if (outcome.matchType == 2 && outcome.won && outcome.battleEventId && outcome.botId) {
        if (const auto* bot = EventBot(WorldOf(call), *outcome.battleEventId, *outcome.botId)) {
            // MemberOf may renew the day's attacks and save them before it returns. Adding to that
            // fresh copy matters because SaveMember writes the attack counts back along with the
            // points. A finished membership earns nothing.
            if (auto member = MemberOf(call, userId, *outcome.battleEventId); member && !member->finished) {
                member->points += bot->reward_points;
                SaveMember(call, userId, *member);
                // The points are already stored by SaveMember. This entry only tells the client
                // about them, so it is built directly and does not go through GrantItems.
                Response::ReceivedItem points;
                points.type = 15;
                points.count = bot->reward_points;
                granted.push_back(ToJson(points));
            }
        }
    }
    return granted;
}

void OnExtraRewardsCollected(Call& call, std::int64_t userId, bool won) {
    if (!Active(call)) return;
    // The step carries a kind, a value and a flag. The flag is false where the value is an amount
    // to count, here 1.
    AdvanceQuests(call, userId, {{25, 1, false}});
    if (won) AdvanceAchievements(call, userId, {{7, 1, false}});
}

void OnChestOpened(Call& call, std::int64_t userId) {
    if (!Active(call)) return;
    AdvanceQuests(call, userId, {{24, 1, false}});
}

void OnShipCreated(Call& call, std::int64_t userId, int shipTypeId) {
    if (!Active(call)) return;
    // The value is the ship's type id and not an amount, hence the true flag. OnLevelReached
    // passes the level in the same way.
    AdvanceAchievements(call, userId, {{4, shipTypeId, true}});
}

void OnShipUpgraded(Call& call, std::int64_t userId) {
    if (!Active(call)) return;
    AdvanceAchievements(call, userId, {{5, 1, false}});
}

void OnSkinSold(Call& call, std::int64_t userId) {
    if (!Active(call)) return;
    AdvanceAchievements(call, userId, {{15, 1, false}});
}

void OnLevelReached(Call& call, std::int64_t userId, int level) {
    if (!Active(call)) return;
    AdvanceAchievements(call, userId, {{6, level, true}});
}

void AddExp(Call& call, std::int64_t userId, int count) {
    if (count <= 0) return;
    // The experience is stored before the Active check, so the total grows even in a world without
    // the progress section. Only the level needs that section's table.
    Accounts::Add(call.store, userId, "exp", count);
    if (!Active(call)) return;
    const int before = static_cast<int>(Accounts::Get(call.store, userId, "level"));
    // The total is read back after the addition, so the level comes from the new experience. A
    // change within one level ends at the next line without a write.
    const int level = WorldOf(call).LevelOf(Accounts::Get(call.store, userId, "exp"));
    if (level == before) return;
    Accounts::Set(call.store, userId, "level", level);
    // The level is stored whichever way it moved, but only a rise is reported. A jump from 3 to 6
    // makes one report, with 6.
    if (level > before) OnLevelReached(call, userId, level);
}

Network::Response::Season SeasonStanding(Call& call, std::int64_t userId) {
    Network::Response::Season season;
    if (!Active(call)) return season;
    // This is not a pure read: CurrentStanding may insert the season row for the player being
    // shown. Without a running season the reply keeps the default Season.
    if (const auto standing = CurrentStanding(call, userId)) {
        season.id = standing->seasonId;
        season.rank_points = standing->rankPoints;
        season.win_streak = standing->winStreak;
        season.world_rating = WorldPlace(call, standing->seasonId, standing->rankPoints);
    }
    return season;
}

int RankPoints(Call& call, std::int64_t userId) {
    if (!Active(call)) return 0;
    const auto standing = CurrentStanding(call, userId);
    return standing ? standing->rankPoints : 0;
}

void AddRankPoints(Call& call, std::int64_t userId, int count) {
    if (!Active(call)) return;
    // The count may be negative; ChangeRankPoints keeps the total from falling below 0.
    ChangeRankPoints(call, userId, count);
}

void ActivateBattlePass(Call& call, std::int64_t userId) {
    if (!Active(call)) return;
    auto pass = CurrentPass(call, userId);
    // A repeated activation leaves the row untouched, and without a running battle season there is
    // no pass to mark.
    if (!pass || pass->premium) return;
    pass->premium = true;
    SavePass(call, userId, *pass);
}

void AddBattlePoints(Call& call, std::int64_t userId, int count) {
    if (!Active(call)) return;
    auto pass = CurrentPass(call, userId);
    if (!pass || count == 0) return;
    // The sum is made in long long so that it cannot overflow an int before it is limited. For
    // example, 50 points with a count of -80 give 0, and the upper limit keeps the cast back to
    // int exact.
    pass->points = static_cast<int>(std::clamp<long long>(static_cast<long long>(pass->points) + count, 0, 1000000000));
    SavePass(call, userId, *pass);
}

void AddBattleSeasonLevels(Call& call, std::int64_t userId, int count) {
    if (!Active(call)) return;
    auto pass = CurrentPass(call, userId);
    if (!pass || count <= 0) return;
    // The pass stores points and no level, so levels are turned into a new points total with the
    // help of the season's reward table.
    pass->points = PointsAfterLevels(WorldOf(call).battleSeasons.rewards, pass->points, count);
    SavePass(call, userId, *pass);
}

}  // namespace Progress

void LoadProgressWorld(World& world) {
    using namespace Progress;
    ProgressWorld section;
    section.seasons = world.ReadRecord<RankSeasons>("seasons.json");
    section.battleSeasons = world.ReadRecord<BattleSeasons>("battle_seasons.json");
    section.battleEvents = world.ReadRecord<BattleEvents>("battle_events.json");
    section.dailyQuests = world.ReadRecord<DailyQuests>("daily_quests.json");
    section.dailyWins = world.ReadRecord<DailyWins>("daily_wins.json");
    section.dailyLogin = world.ReadRecord<DailyLogin>("daily_login.json");
    section.achievements = world.ReadRecord<Achievements>("achievements.json");
    section.holidayEvents = world.ReadRecord<HolidayEvents>("holiday_events.json");
    section.levels = world.ReadRecord<UserLevels>("levels.json");
    // Resolve comes after the nine reads, so it works on filled records, and before Put, so
    // handlers find the section already resolved. Put takes the section by move; it must not be
    // used here afterwards.
    section.Resolve(world.LoadedAt());
    world.Put(std::move(section));
}

void RegisterProgressRoutes(Router& router, Store& store) {
    using namespace Progress;
    // The tables come before the routes because the handlers query them.
    MigrateTables(store);
    RegisterSeasonRoutes(router);
    RegisterBattleSeasonRoutes(router);
    RegisterBattleEventRoutes(router);
    RegisterDailyRoutes(router);
    RegisterAchievementRoutes(router);
}

}  // namespace Ornavel::Server
