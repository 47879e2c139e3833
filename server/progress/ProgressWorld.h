#pragma once
// The progress module's part of the world: rank seasons and their ranks, battle seasons (the
// reward pass), team battle events, daily quests, daily wins, the daily-login calendar,
// achievements and the holiday event. Read from the world folder's seasons.json,
// battle_seasons.json, battle_events.json, daily_quests.json, daily_wins.json, daily_login.json,
// achievements.json and holiday_events.json.
//
// Every timed thing runs on a `Schedule`: a first period given by offsets in hours from the moment
// the world was loaded, repeated back to back (the next period takes the next id) when `repeat`
// is set, so a season, a pass, an event and a holiday event are always running.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "network/response/BattleSeason.h"
#include "network/response/HolidayEvent.h"
#include "network/response/ReceivedItem.h"
#include "network/response/Season.h"
#include "network/response/catalogues/AchievementTypesBody.h"
#include "network/response/catalogues/BattleEventType.h"
#include "network/response/catalogues/DailyLoginType.h"
#include "network/response/catalogues/DailyWinTypesBody.h"
#include "platform/JsonRecord.h"
#include "server/core/World.h"

namespace Ornavel::Server::Progress {

using TimePoint = std::chrono::system_clock::time_point;
namespace Response = Network::Response;

struct Schedule {
    int first_id = 1;
    int starts_in_hours = 0;
    int ends_in_hours = 0;
    bool repeat = false;
};
ORNAVEL_JSON_RECORD(Schedule, first_id, starts_in_hours, ends_in_hours, repeat)

// One period of a schedule, resolved against the world's anchor time.
struct Period {
    int id = 0;
    TimePoint start{};
    TimePoint end{};

    bool Contains(TimePoint now) const { return now >= start && now < end; }
};

// The periods of a schedule. `anchor` is the time the offsets count from.
class Timeline {
public:
    Timeline() = default;
    Timeline(const Schedule& schedule, TimePoint anchor);

    // The period running at `now`, if any.
    std::optional<Period> At(TimePoint now) const;
    // The period of an id, whether it has run, runs or is still to come.
    std::optional<Period> ById(int id) const;
    // The periods that have ended by `now`, latest first, at most `limit` of them.
    std::vector<Period> Ended(TimePoint now, int limit) const;
    bool Repeats() const { return schedule_.repeat; }

private:
    Schedule schedule_{};
    TimePoint anchor_{};
};

struct RankSeasons {
    Schedule schedule{};
    std::vector<Response::Rank> ranks{};
};
ORNAVEL_JSON_RECORD(RankSeasons, schedule, ranks)

struct LastChanceOffer {
    int product_id = 0;
    int hours = 0;  // how long after the pass's end the offer stands
};
ORNAVEL_JSON_RECORD(LastChanceOffer, product_id, hours)

struct BattleSeasons {
    Schedule schedule{};
    std::vector<Response::BattleSeasonReward> rewards{};
    LastChanceOffer last_chance{};
};
ORNAVEL_JSON_RECORD(BattleSeasons, schedule, rewards, last_chance)

struct BattleEvents {
    Schedule schedule{};
    // The event types, taken in turn: the event of the k-th period is of type k modulo their count.
    std::vector<Response::BattleEventType> types{};
    int teams = 2;
    int max_members = 0;  // registrations an event takes; 0 for no limit
};
ORNAVEL_JSON_RECORD(BattleEvents, schedule, types, teams, max_members)

struct QuestTemplate {
    int type = 0;
    int task_value = 0;
    std::vector<Response::ReceivedItem> received_items{};
};
ORNAVEL_JSON_RECORD(QuestTemplate, type, task_value, received_items)

struct QuestGroup {
    int id = 0;
    bool is_premium = false;
    std::vector<QuestTemplate> quests{};
};
ORNAVEL_JSON_RECORD(QuestGroup, id, is_premium, quests)

struct DailyQuests {
    std::vector<QuestGroup> groups{};
};
ORNAVEL_JSON_RECORD(DailyQuests, groups)

struct DailyWins {
    std::vector<Response::DailyWinType> steps{};
};
ORNAVEL_JSON_RECORD(DailyWins, steps)

struct DailyLogin {
    std::vector<Response::DailyLoginType> calendars{};
};
ORNAVEL_JSON_RECORD(DailyLogin, calendars)

struct Achievements {
    std::vector<Response::AchievementType> types{};
};
ORNAVEL_JSON_RECORD(Achievements, types)

// The experience table: the level of a total is 1 + the number of levels whose `max_exp` (the
// first total of the next level) it reaches; totals past the last level's stay at the last level.
struct UserLevels {
    std::vector<int> max_exp{};
};
ORNAVEL_JSON_RECORD(UserLevels, max_exp)

// One holiday event's content; the event of the k-th period is of entry k modulo their count.
struct HolidayContent {
    std::vector<Response::ReceivedItem> reward{};
    std::vector<Response::HolidayEventProduct> products{};
    std::vector<int> special_product_ids{};
    float daily_quest_multiplier = 1.0F;
    int discount_type = 0;
    bool is_themed = false;
};
ORNAVEL_JSON_RECORD(HolidayContent, reward, products, special_product_ids, daily_quest_multiplier, discount_type,
                    is_themed)

struct HolidayEvents {
    Schedule schedule{};
    std::vector<HolidayContent> events{};
};
ORNAVEL_JSON_RECORD(HolidayEvents, schedule, events)

struct ProgressWorld {
    RankSeasons seasons{};
    BattleSeasons battleSeasons{};
    BattleEvents battleEvents{};
    DailyQuests dailyQuests{};
    DailyWins dailyWins{};
    DailyLogin dailyLogin{};
    Achievements achievements{};
    HolidayEvents holidayEvents{};
    UserLevels levels{};

    Timeline seasonTimeline{};
    Timeline battleSeasonTimeline{};
    Timeline battleEventTimeline{};
    Timeline holidayTimeline{};

    // Resolves the schedules: their offsets count from `anchor`.
    void Resolve(TimePoint anchor);

    // The first inconsistency, in words, or nothing: ranks not contiguous, reward steps out of
    // order, a duplicate id, a quest group without quests, a bot the recommendation names missing,
    // a non-positive price or step, an experience table that is empty or does not rise ...
    std::optional<std::string> Check() const;
    // Also against the goods catalogue, when the world has one: every reward's stuff, chest, skin
    // and cosmetic type, the bots' ships and skins, the attack prices, the holiday event's
    // products and the last-chance product must exist there, and every ship's level within the
    // experience table.
    std::optional<std::string> Check(const World& world) const;

    // Lookups.
    const Response::BattleEventType* EventType(int eventId) const;
    const HolidayContent* Holiday(int holidayId) const;
    const Response::AchievementType* Achievement(int typeId) const;
    const QuestGroup* Group(int groupId) const;
    // The level of a total of experience: 1 to the table's last level.
    int LevelOf(long long exp) const;
    // The rank `points` fall in: the first whose maximum reaches them, the last rank above all.
    const Response::Rank* RankOf(int points) const;
};

// Every received-item list of the section, for a check against the goods catalogue: each entry
// names where it is ("daily_wins.json steps[2]").
struct NamedItems {
    std::string where;
    const std::vector<Response::ReceivedItem>* items;
};
std::vector<NamedItems> RewardLists(const ProgressWorld& world);

// Server dates on the wire: "2026-12-28T16:00:00Z".
std::string FormatDate(TimePoint time);
// The UTC day of a time as days since 1970-01-01.
int DayNumber(TimePoint time);
TimePoint DayStart(int dayNumber);

}  // namespace Ornavel::Server::Progress
