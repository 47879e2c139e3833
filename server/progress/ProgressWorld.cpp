/*
 * Turns the configured schedules into concrete periods, checks the loaded progress data and
 * answers lookups in it. Resolve binds the four schedules to one anchor time, after which each
 * Timeline computes its periods arithmetically from the id and the period length instead of
 * storing them. Check() tests the data on its own terms, and Check(World) runs it first and then
 * compares ids with the shop catalogue, using RewardLists to walk the reward lists in one loop.
 * The lookups rely on what Check() establishes: LevelOf needs a rising experience table and RankOf
 * needs ranks in ascending bands, so data should pass the check before they are used.
 */
#include "server/progress/ProgressWorld.h"

#include "server/core/Clock.h"
#include "server/shop/ShopWorld.h"

#include <algorithm>
#include <set>

namespace Ornavel::Server::Progress {

namespace {

using std::chrono::hours;

// Builds the label that starts an error message, with a zero-based index: At("seasons.json",
// "ranks", 2) gives "seasons.json ranks[2]", which is the third rank. Check and RewardLists both
// use it, so a problem reads the same whichever of them names the place.
std::string At(const std::string& file, const std::string& list, std::size_t index) {
    return file + " " + list + "[" + std::to_string(index) + "]";
}

// Returns the problem as text, or nothing when the schedule is usable. Offsets may be negative, so
// a first period can begin before the anchor.
std::optional<std::string> CheckSchedule(const std::string& file, const Schedule& schedule) {
    // Equal offsets are refused too: they give a period of zero length, and Timeline::At divides
    // by that length when the schedule repeats.
    if (schedule.ends_in_hours <= schedule.starts_in_hours) {
        return file + " schedule: ends_in_hours must come after starts_in_hours";
    }
    if (schedule.first_id < 1) {
        return file + " schedule: first_id must be 1 or more";
    }
    return std::nullopt;
}

// Reports the first bad item only. An empty list passes, so callers that need at least one item
// test for that themselves. Whether type_id names something real is not looked at here;
// MissingGoods does that once a catalogue is at hand.
std::optional<std::string> CheckItems(const std::string& where, const std::vector<Response::ReceivedItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (item.type < 1 || item.type > 18) {
            return where + " received_items[" + std::to_string(i) + "]: unknown item type " +
                   std::to_string(item.type);
        }
        if (item.count <= 0) {
            return where + " received_items[" + std::to_string(i) + "]: count must be positive";
        }
    }
    return std::nullopt;
}

}  // namespace

// Keeps its own copy of the schedule, so later edits to the configured Schedule do not reach an
// existing Timeline.
Timeline::Timeline(const Schedule& schedule, TimePoint anchor) : schedule_(schedule), anchor_(anchor) {}

// Computes a period from its distance to first_id. With first_id 5, offsets 0 to 24 and repeat
// set, id 7 has index 2 and runs from anchor + 48 h to anchor + 72 h. The answer does not depend
// on the current time, so future periods are returned as well.
std::optional<Period> Timeline::ById(int id) const {
    // Ids come from requests: one far past any period that could have begun is none, before the
    // time arithmetic could overflow.
    constexpr long long kMostPeriods = 1000000;
    // Widened before subtracting, so that an extreme id from a request cannot overflow int.
    const long long index = static_cast<long long>(id) - schedule_.first_id;
    // Index 0 is accepted with or without repeat; a schedule that does not repeat has that one
    // period and no other.
    if (index < 0 || index > kMostPeriods || (index > 0 && !schedule_.repeat)) {
        return std::nullopt;
    }
    const auto length = hours(schedule_.ends_in_hours - schedule_.starts_in_hours);
    Period period;
    period.id = id;
    period.start = anchor_ + hours(schedule_.starts_in_hours) + length * index;
    // The end equals the start of the next period. Period::Contains excludes the end, so the
    // boundary instant belongs to the later period alone.
    period.end = period.start + length;
    return period;
}

// Finds the running period by division, without stepping through the earlier ones. Nothing is
// returned before the first period starts, or after its end when the schedule does not repeat.
std::optional<Period> Timeline::At(TimePoint now) const {
    const auto first = ById(schedule_.first_id);
    if (!first || now < first->start) {
        return std::nullopt;
    }
    if (!schedule_.repeat) {
        if (first->Contains(now)) return first;
        return std::nullopt;
    }
    const auto length = first->end - first->start;
    // Dividing two durations yields a whole count, rounded down here because now is not before the
    // first start. With 24-hour periods, 50 hours after the start gives 50 / 24 = 2, the third
    // period; exactly 24 hours gives 1, which agrees with the end being exclusive.
    const auto index = static_cast<int>((now - first->start) / length);
    return ById(schedule_.first_id + index);
}

// Works backwards from the newest finished period. With first_id 5, 24-hour repeating periods and
// now 50 hours after the start, id 7 is running, so the result is 6 and then 5, cut short if limit
// is 1.
std::vector<Period> Timeline::Ended(TimePoint now, int limit) const {
    std::vector<Period> ended;
    const auto first = ById(schedule_.first_id);
    if (!first || now < first->end) {
        return ended;
    }
    int lastId = schedule_.first_id;
    if (schedule_.repeat) {
        const auto running = At(now);
        // The first period is already over at this point, so the running index is at least 1 and
        // lastId cannot fall below first_id.
        lastId = running->id - 1;
    }
    // The size is cast to int so that the comparison stays signed: a limit of zero or less gives
    // an empty list, whereas an unsigned comparison would turn a negative limit into a huge one.
    for (int id = lastId; id >= schedule_.first_id && static_cast<int>(ended.size()) < limit; --id) {
        ended.push_back(*ById(id));
    }
    return ended;
}

// Must run again whenever a schedule changes, because each Timeline copies what it is given. Until
// the first call the timelines hold a default schedule of zero length, for which Timeline::At
// finds no running period. All four count from the same anchor, so equal offsets in different
// files mean the same moment.
void ProgressWorld::Resolve(TimePoint anchor) {
    seasonTimeline = Timeline(seasons.schedule, anchor);
    battleSeasonTimeline = Timeline(battleSeasons.schedule, anchor);
    battleEventTimeline = Timeline(battleEvents.schedule, anchor);
    holidayTimeline = Timeline(holidayEvents.schedule, anchor);
}

// Stops at the first problem and returns its text; an empty optional means that every rule held.
// In the "if (auto bad = ...)" lines a filled optional is therefore the failure case. The sets and
// running values sit in their own blocks, so ids need to be unique only within their own list.
std::optional<std::string> ProgressWorld::Check() const {
    // Rank seasons: contiguous bands from 0 upward, ids unique.
    if (auto bad = CheckSchedule("seasons.json", seasons.schedule)) return bad;
    if (seasons.ranks.empty()) return "seasons.json ranks: a season needs at least one rank";
    {
        std::set<int> ids;
        int expectedMin = 0;
        for (std::size_t i = 0; i < seasons.ranks.size(); ++i) {
            const auto& rank = seasons.ranks[i];
            const auto where = At("seasons.json", "ranks", i);
            if (!ids.insert(rank.id).second) return where + ": rank id " + std::to_string(rank.id) + " repeated";
            // Both ends of a band are inclusive, so the next one must start exactly one point
            // higher. After a rank of 0 to 99 the next minimum has to be 100: 99 would overlap and
            // 101 would leave a gap. This also fixes the order of the list, which RankOf depends
            // on.
            if (rank.min_rank_points != expectedMin) {
                return where + ": min_rank_points " + std::to_string(rank.min_rank_points) + " out of order, expected " +
                       std::to_string(expectedMin);
            }
            // Equal values are allowed and make a band one point wide.
            if (rank.max_rank_points < rank.min_rank_points) return where + ": max_rank_points below min_rank_points";
            if (rank.reward_rank_points < 0 || rank.reward_exp < 0) return where + ": negative reward";
            if (auto bad = CheckItems(where, rank.received_items)) return bad;
            expectedMin = rank.max_rank_points + 1;
        }
    }

    // Battle seasons: steps in ascending target order, one free and one premium step per target.
    if (auto bad = CheckSchedule("battle_seasons.json", battleSeasons.schedule)) return bad;
    if (battleSeasons.rewards.empty()) return "battle_seasons.json rewards: a pass needs at least one step";
    {
        std::set<int> ids;
        std::set<std::pair<int, bool>> slots;
        int lastTarget = 0;
        for (std::size_t i = 0; i < battleSeasons.rewards.size(); ++i) {
            const auto& reward = battleSeasons.rewards[i];
            const auto where = At("battle_seasons.json", "rewards", i);
            if (!ids.insert(reward.id).second) return where + ": reward id " + std::to_string(reward.id) + " repeated";
            if (reward.target_points <= 0) return where + ": target_points must be positive";
            // An equal target is let through, since a free and a premium step may share one. The
            // slots set below then refuses a second step of the same kind: free 100 followed by
            // premium 100 passes, another free 100 does not.
            if (reward.target_points < lastTarget) {
                return where + ": target_points " + std::to_string(reward.target_points) + " out of order after " +
                       std::to_string(lastTarget);
            }
            if (!slots.insert({reward.target_points, reward.is_premium}).second) {
                return where + ": a second " + std::string(reward.is_premium ? "premium" : "free") + " step at " +
                       std::to_string(reward.target_points) + " points";
            }
            if (reward.received_items.empty()) return where + ": a step without received_items";
            if (auto bad = CheckItems(where, reward.received_items)) return bad;
            lastTarget = reward.target_points;
        }
        // Only the form of the offer is tested here. That the product exists can be told only with
        // the shop at hand, in Check(World).
        if (battleSeasons.last_chance.product_id <= 0) return "battle_seasons.json last_chance: product_id missing";
        if (battleSeasons.last_chance.hours <= 0) return "battle_seasons.json last_chance: hours must be positive";
    }

    // Battle events.
    if (auto bad = CheckSchedule("battle_events.json", battleEvents.schedule)) return bad;
    // EventType picks an entry by remainder, so with an empty list it would have nothing to return
    // for a running event.
    if (battleEvents.types.empty()) return "battle_events.json types: at least one event type is needed";
    if (battleEvents.teams < 2) return "battle_events.json teams: an event needs at least two teams";
    if (battleEvents.max_members < 0) return "battle_events.json max_members: negative";
    {
        std::set<int> typeIds;
        for (std::size_t t = 0; t < battleEvents.types.size(); ++t) {
            const auto& type = battleEvents.types[t];
            const auto where = At("battle_events.json", "types", t);
            if (!typeIds.insert(type.id).second) return where + ": type id " + std::to_string(type.id) + " repeated";
            if (type.attack_free_per_day < 0 || type.attack_ads_per_day < 0) return where + ": negative attacks per day";
            if (type.attack_price.empty()) return where + ": attack_price missing";
            for (const auto& price : type.attack_price) {
                if (price.count <= 0) return where + " attack_price: count must be positive";
            }
            if (type.extra_point_step <= 0) return where + ": extra_point_step must be positive";
            if (type.rewards.empty()) return where + ": rewards missing";
            // Declared inside the loop over types, so two event types may use the same reward ids.
            std::set<int> rewardIds;
            int lastTarget = 0;
            for (std::size_t i = 0; i < type.rewards.size(); ++i) {
                const auto& reward = type.rewards[i];
                const auto step = where + " rewards[" + std::to_string(i) + "]";
                if (!rewardIds.insert(reward.id).second) return step + ": reward id " + std::to_string(reward.id) + " repeated";
                // Strict, unlike the pass above: these steps have no free and premium pair, so
                // each target may occur once. Starting from 0 also forces the first target to be
                // at least 1.
                if (reward.target_points <= lastTarget) {
                    return step + ": target_points " + std::to_string(reward.target_points) + " out of order after " +
                           std::to_string(lastTarget);
                }
                // Ids must rise along with the targets, not merely differ: ids 1, 3, 2 are unique
                // but fail at the third step.
                if (i > 0 && reward.id <= type.rewards[i - 1].id) return step + ": reward ids must ascend";
                if (auto bad = CheckItems(step, reward.received_items)) return bad;
                lastTarget = reward.target_points;
            }
            if (type.extra_rewards.empty()) return where + ": extra_rewards missing";
            if (auto bad = CheckItems(where + " extra_rewards", type.extra_rewards)) return bad;
            // Reset because the variable still holds the last target of the rewards loop. Starting
            // at -1 rather than 0 allows a first team reward at 0 points. The list itself may be
            // empty, unlike rewards and extra_rewards.
            lastTarget = -1;
            for (std::size_t i = 0; i < type.team_win_rewards.size(); ++i) {
                const auto& reward = type.team_win_rewards[i];
                const auto step = where + " team_win_rewards[" + std::to_string(i) + "]";
                if (reward.target_points <= lastTarget) return step + ": target_points out of order";
                if (auto bad = CheckItems(step, reward.received_items)) return bad;
                lastTarget = reward.target_points;
            }
            if (type.bot_settings.empty()) return where + ": bot_settings missing";
            // Bot ids are compared within one event type only. Their ship and skin ids are left to
            // Check(World).
            std::set<int> botIds;
            for (std::size_t i = 0; i < type.bot_settings.size(); ++i) {
                const auto& bot = type.bot_settings[i];
                const auto step = where + " bot_settings[" + std::to_string(i) + "]";
                if (!botIds.insert(bot.id).second) return step + ": bot id " + std::to_string(bot.id) + " repeated";
                if (bot.hp <= 0) return step + ": hp must be positive";
                if (bot.reward_points <= 0) return step + ": reward_points must be positive";
            }
        }
    }

    // Daily quests: groups unique, each with a pool of at least two quests so a change has a choice.
    if (dailyQuests.groups.empty()) return "daily_quests.json groups: at least one group is needed";
    {
        std::set<int> ids;
        for (std::size_t g = 0; g < dailyQuests.groups.size(); ++g) {
            const auto& group = dailyQuests.groups[g];
            const auto where = At("daily_quests.json", "groups", g);
            if (!ids.insert(group.id).second) return where + ": group id " + std::to_string(group.id) + " repeated";
            if (group.quests.size() < 2) return where + ": a group needs at least two quests to offer a change";
            for (std::size_t q = 0; q < group.quests.size(); ++q) {
                const auto& quest = group.quests[q];
                const auto step = where + " quests[" + std::to_string(q) + "]";
                // Bounds the kind of task, not its identity: several quests of a group may have
                // the same type.
                if (quest.type < 1 || quest.type > 27) return step + ": unknown quest type " + std::to_string(quest.type);
                if (quest.task_value <= 0) return step + ": task_value must be positive";
                if (quest.received_items.empty()) return step + ": a quest without received_items";
                if (auto bad = CheckItems(step, quest.received_items)) return bad;
            }
        }
    }

    // Daily wins: targets ascending.
    if (dailyWins.steps.empty()) return "daily_wins.json steps: at least one step is needed";
    {
        std::set<int> ids;
        int lastTarget = 0;
        for (std::size_t i = 0; i < dailyWins.steps.size(); ++i) {
            const auto& step = dailyWins.steps[i];
            const auto where = At("daily_wins.json", "steps", i);
            if (!ids.insert(step.id).second) return where + ": step id " + std::to_string(step.id) + " repeated";
            // Strictly rising from 0, so the first step needs at least one win and no two steps
            // share a target.
            if (step.target_wons <= lastTarget) {
                return where + ": target_wons " + std::to_string(step.target_wons) + " out of order after " +
                       std::to_string(lastTarget);
            }
            if (auto bad = CheckItems(where, step.received_items)) return bad;
            lastTarget = step.target_wons;
        }
    }

    // Daily login calendars.
    if (dailyLogin.calendars.empty()) return "daily_login.json calendars: at least one calendar is needed";
    {
        std::set<int> ids;
        for (std::size_t c = 0; c < dailyLogin.calendars.size(); ++c) {
            const auto& calendar = dailyLogin.calendars[c];
            const auto where = At("daily_login.json", "calendars", c);
            if (!ids.insert(calendar.id).second) return where + ": calendar id " + std::to_string(calendar.id) + " repeated";
            if (calendar.rewards.empty()) return where + ": a calendar without rewards";
            // Holds the reward ids already seen in this calendar. They have to be unique but not
            // ordered, and another calendar may use them again.
            std::set<int> days;
            for (std::size_t d = 0; d < calendar.rewards.size(); ++d) {
                const auto step = where + " rewards[" + std::to_string(d) + "]";
                if (!days.insert(calendar.rewards[d].id).second) return step + ": reward id repeated";
                if (auto bad = CheckItems(step, calendar.rewards[d].received_items)) return bad;
            }
        }
    }

    // Achievements: kinds 1 to 15, tiers ascending.
    {
        // An empty list of achievements is accepted, in contrast to the other catalogues checked
        // here; the rules apply to the entries that are present.
        std::set<int> ids;
        for (std::size_t a = 0; a < achievements.types.size(); ++a) {
            const auto& type = achievements.types[a];
            const auto where = At("achievements.json", "types", a);
            if (type.id < 1 || type.id > 15) return where + ": unknown achievement kind " + std::to_string(type.id);
            if (!ids.insert(type.id).second) return where + ": achievement id " + std::to_string(type.id) + " repeated";
            if (type.tasks.empty()) return where + ": an achievement without tasks";
            int lastValue = 0;
            for (std::size_t t = 0; t < type.tasks.size(); ++t) {
                const auto step = where + " tasks[" + std::to_string(t) + "]";
                // Each tier must ask for more than the one before: 10, 50, 100 passes, while 10,
                // 10 is refused at the second task.
                if (type.tasks[t].task_value <= lastValue) {
                    return step + ": task_value " + std::to_string(type.tasks[t].task_value) + " out of order after " +
                           std::to_string(lastValue);
                }
                if (auto bad = CheckItems(step, type.tasks[t].received_items)) return bad;
                lastValue = type.tasks[t].task_value;
            }
        }
    }

    // The experience table.
    if (levels.max_exp.empty()) return "levels.json max_exp: at least one level is needed";
    for (std::size_t i = 0; i < levels.max_exp.size(); ++i) {
        // The first entry is compared with 0, so a total of 0 is always level 1. The strict rise
        // keeps the table sorted, which the binary search in LevelOf requires, and leaves no level
        // that would be skipped over.
        const int floor = i == 0 ? 0 : levels.max_exp[i - 1];
        if (levels.max_exp[i] <= floor) {
            return At("levels.json", "max_exp", i) + ": " + std::to_string(levels.max_exp[i]) +
                   " does not rise above " + std::to_string(floor);
        }
    }

    // Holiday events.
    if (auto bad = CheckSchedule("holiday_events.json", holidayEvents.schedule)) return bad;
    if (holidayEvents.events.empty()) return "holiday_events.json events: at least one event is needed";
    for (std::size_t h = 0; h < holidayEvents.events.size(); ++h) {
        const auto& event = holidayEvents.events[h];
        const auto where = At("holiday_events.json", "events", h);
        if (event.daily_quest_multiplier <= 0.0F) return where + ": daily_quest_multiplier must be positive";
        if (auto bad = CheckItems(where + " reward", event.reward)) return bad;
    }
    return std::nullopt;
}

namespace {

// Looks up each item in the catalogue that its type selects and reports the first id not found
// there. Types without a case, such as 4 or 13, pass with their type_id unexamined, so a new type
// that refers to shop goods needs a case of its own here.
std::optional<std::string> MissingGoods(const ShopWorld& shop, const std::string& where,
                                        const std::vector<Response::ReceivedItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        const auto name = where + " received_items[" + std::to_string(i) + "]: ";
        const auto id = std::to_string(item.type_id);
        switch (item.type) {
        case 1:
            if (shop.Stuff(item.type_id) == nullptr) return name + "stuff " + id + " does not exist";
            break;
        case 2:
            if (shop.Chest(item.type_id) == nullptr) return name + "chest " + id + " does not exist";
            break;
        case 3:
            if (shop.Skin(item.type_id) == nullptr) return name + "skin " + id + " does not exist";
            break;
        case 9:
            if (!shop.HasFrame(item.type_id)) return name + "frame " + id + " does not exist";
            break;
        case 10:
            if (!shop.HasEmotion(item.type_id)) return name + "emotion " + id + " does not exist";
            break;
        case 11:
            if (!shop.HasShell(item.type_id)) return name + "shell " + id + " does not exist";
            break;
        case 12:
            if (!shop.HasLocation(item.type_id)) return name + "location " + id + " does not exist";
            break;
        case 14:
            if (shop.PiggyBankType(item.type_id) == nullptr) return name + "piggy bank " + id + " does not exist";
            break;
        // Both types carry a ship id in type_id and so share one lookup.
        case 16:
        case 17:
            if (shop.Ship(item.type_id) == nullptr) return name + "ship " + id + " does not exist";
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

}  // namespace

// Counts the thresholds that exp has reached and adds 1. With max_exp {100, 250, 500}, a total of
// 99 is level 1 and 100 is level 2, since upper_bound passes over an entry equal to the total. A
// total of 500 would come out as 4 and is held at 3, the length of the table.
int ProgressWorld::LevelOf(long long exp) const {
    const auto reached = std::upper_bound(levels.max_exp.begin(), levels.max_exp.end(), exp,
                                          [](long long total, int max) { return total < max; });
    const auto level = static_cast<int>(reached - levels.max_exp.begin()) + 1;
    // The inner max keeps the upper bound at 1 when the table is empty, because std::clamp
    // requires that the low bound not exceed the high one. An empty table thus gives level 1.
    return std::clamp(level, 1, std::max(1, static_cast<int>(levels.max_exp.size())));
}

// Runs the plain check first, so the catalogue tests below can count on its rules, such as a
// filled experience table. A world without a shop section passes on that check alone.
std::optional<std::string> ProgressWorld::Check(const World& world) const {
    if (auto problem = Check()) return problem;
    const auto* shop = world.Find<ShopWorld>();
    if (shop == nullptr) return std::nullopt;
    for (const auto& ship : shop->shipTypes) {
        // LevelOf does not return more than the number of entries in the table, so a ship asking
        // for a higher level could not be reached by any amount of experience.
        if (ship.min_user_level > static_cast<int>(levels.max_exp.size())) {
            return "levels.json: ship " + std::to_string(ship.id) + " needs level " +
                   std::to_string(ship.min_user_level) + ", past the table's " +
                   std::to_string(levels.max_exp.size()) + " levels";
        }
    }
    // The list pointers refer to this object's own vectors, which stay unchanged during the loop.
    for (const auto& list : RewardLists(*this)) {
        if (auto problem = MissingGoods(*shop, list.where, *list.items)) return problem;
    }
    for (std::size_t t = 0; t < battleEvents.types.size(); ++t) {
        const auto& type = battleEvents.types[t];
        const auto where = At("battle_events.json", "types", t);
        // Attack prices are not ReceivedItem lists and so do not appear in RewardLists; their ids
        // are looked up here as stuff.
        for (const auto& price : type.attack_price) {
            if (shop->Stuff(price.id) == nullptr) {
                return where + " attack_price: stuff " + std::to_string(price.id) + " does not exist";
            }
        }
        for (std::size_t b = 0; b < type.bot_settings.size(); ++b) {
            const auto& bot = type.bot_settings[b];
            const auto step = where + " bot_settings[" + std::to_string(b) + "]: ";
            if (shop->Ship(bot.ship_type_id) == nullptr) {
                return step + "ship " + std::to_string(bot.ship_type_id) + " does not exist";
            }
            const auto* skin = shop->Skin(bot.skin_type_id);
            // Has to come before the next test, which reads through the pointer.
            if (skin == nullptr) return step + "skin " + std::to_string(bot.skin_type_id) + " does not exist";
            // Two ids that both exist can still mismatch: a skin belongs to one ship type, and the
            // bot must be set up with that ship.
            if (skin->type.type_ship_id != bot.ship_type_id) {
                return step + "skin " + std::to_string(bot.skin_type_id) + " does not fit ship " +
                       std::to_string(bot.ship_type_id);
            }
        }
    }
    if (shop->Product(battleSeasons.last_chance.product_id) == nullptr) {
        return "battle_seasons.json last_chance: product " + std::to_string(battleSeasons.last_chance.product_id) +
               " does not exist";
    }
    for (std::size_t h = 0; h < holidayEvents.events.size(); ++h) {
        const auto& event = holidayEvents.events[h];
        const auto where = At("holiday_events.json", "events", h);
        for (int id : event.special_product_ids) {
            if (shop->Product(id) == nullptr) return where + " special_product_ids: product " + std::to_string(id) + " does not exist";
        }
        for (const auto& swap : event.products) {
            // Both sides of a swap have to exist, and the message names both ids without telling
            // which one is absent.
            if (shop->Product(swap.id) == nullptr || shop->Product(swap.swap_id) == nullptr) {
                return where + " products: product " + std::to_string(swap.id) + " or " + std::to_string(swap.swap_id) +
                       " does not exist";
            }
        }
    }
    return std::nullopt;
}

// Takes the types in turn. With first_id 10 and three types, event 14 has index 4 and gets types[4
// % 3], the second entry. It does not test whether such a period exists; Timeline::ById answers
// that. The pointer leads into battleEvents.types and is valid only as long as that vector is not
// changed.
const Response::BattleEventType* ProgressWorld::EventType(int eventId) const {
    if (battleEvents.types.empty()) return nullptr;
    const int index = eventId - battleEvents.schedule.first_id;
    // Tested before the cast to size_t, where a negative index would become a large number and
    // select an arbitrary entry.
    if (index < 0) return nullptr;
    return &battleEvents.types[static_cast<std::size_t>(index) % battleEvents.types.size()];
}

// Uses the same rotation as EventType, over the holiday entries and their own first_id, and
// returns null for an id before the first or when there are no entries.
const HolidayContent* ProgressWorld::Holiday(int holidayId) const {
    if (holidayEvents.events.empty()) return nullptr;
    const int index = holidayId - holidayEvents.schedule.first_id;
    if (index < 0) return nullptr;
    return &holidayEvents.events[static_cast<std::size_t>(index) % holidayEvents.events.size()];
}

const Response::AchievementType* ProgressWorld::Achievement(int typeId) const {
    for (const auto& type : achievements.types) {
        if (type.id == typeId) return &type;
    }
    return nullptr;
}

const QuestGroup* ProgressWorld::Group(int groupId) const {
    for (const auto& group : dailyQuests.groups) {
        if (group.id == groupId) return &group;
    }
    return nullptr;
}

// Looks at maxima only, which is enough because the bands ascend without gaps. With bands 0 to 99
// and 100 to 199, 100 fails the first test and lands in the second band, 250 falls through to the
// last rank, and a negative value gets the first. Null is returned only when there are no ranks.
const Response::Rank* ProgressWorld::RankOf(int points) const {
    for (const auto& rank : seasons.ranks) {
        if (rank.max_rank_points >= points) return &rank;
    }
    return seasons.ranks.empty() ? nullptr : &seasons.ranks.back();
}

// Collects pointers, not copies, so the world must outlive the result and its vectors must not be
// changed while it is in use. Check(World) finds missing goods in reward lists through this
// function alone: a list that is not added here is not compared with the catalogue.
std::vector<NamedItems> RewardLists(const ProgressWorld& world) {
    std::vector<NamedItems> lists;
    for (std::size_t i = 0; i < world.seasons.ranks.size(); ++i) {
        lists.push_back({At("seasons.json", "ranks", i), &world.seasons.ranks[i].received_items});
    }
    for (std::size_t i = 0; i < world.battleSeasons.rewards.size(); ++i) {
        lists.push_back({At("battle_seasons.json", "rewards", i), &world.battleSeasons.rewards[i].received_items});
    }
    for (std::size_t t = 0; t < world.battleEvents.types.size(); ++t) {
        const auto& type = world.battleEvents.types[t];
        const auto where = At("battle_events.json", "types", t);
        for (std::size_t i = 0; i < type.rewards.size(); ++i) {
            lists.push_back({where + " rewards[" + std::to_string(i) + "]", &type.rewards[i].received_items});
        }
        // extra_rewards is one list for the whole event type, so its label has no index, unlike
        // the stepped rewards around it.
        lists.push_back({where + " extra_rewards", &type.extra_rewards});
        for (std::size_t i = 0; i < type.team_win_rewards.size(); ++i) {
            lists.push_back(
                {where + " team_win_rewards[" + std::to_string(i) + "]", &type.team_win_rewards[i].received_items});
        }
    }
    for (std::size_t g = 0; g < world.dailyQuests.groups.size(); ++g) {
        const auto& group = world.dailyQuests.groups[g];
        for (std::size_t q = 0; q < group.quests.size(); ++q) {
            lists.push_back({At("daily_quests.json", "groups", g) + " quests[" + std::to_string(q) + "]",
                             &group.quests[q].received_items});
        }
    }
    for (std::size_t i = 0; i < world.dailyWins.steps.size(); ++i) {
        lists.push_back({At("daily_wins.json", "steps", i), &world.dailyWins.steps[i].received_items});
    }
    for (std::size_t c = 0; c < world.dailyLogin.calendars.size(); ++c) {
        const auto& calendar = world.dailyLogin.calendars[c];
        for (std::size_t d = 0; d < calendar.rewards.size(); ++d) {
            lists.push_back({At("daily_login.json", "calendars", c) + " rewards[" + std::to_string(d) + "]",
                             &calendar.rewards[d].received_items});
        }
    }
    for (std::size_t a = 0; a < world.achievements.types.size(); ++a) {
        const auto& type = world.achievements.types[a];
        for (std::size_t t = 0; t < type.tasks.size(); ++t) {
            lists.push_back({At("achievements.json", "types", a) + " tasks[" + std::to_string(t) + "]",
                             &type.tasks[t].received_items});
        }
    }
    for (std::size_t h = 0; h < world.holidayEvents.events.size(); ++h) {
        lists.push_back({At("holiday_events.json", "events", h) + " reward", &world.holidayEvents.events[h].reward});
    }
    return lists;
}

std::string FormatDate(TimePoint time) {
    return Clock::Text(time);
}

// Rounds down rather than toward zero, so times before 1970 land on the right day: one hour before
// the epoch is day -1, where truncation would give 0.
int DayNumber(TimePoint time) {
    return static_cast<int>(std::chrono::floor<std::chrono::days>(time).time_since_epoch().count());
}

// Midnight UTC at the start of the day, the counterpart of DayNumber: day 1 is
// 1970-01-02T00:00:00Z, and DayNumber of that result is 1 again.
TimePoint DayStart(int dayNumber) {
    return TimePoint(std::chrono::days(dayNumber));
}

}  // namespace Ornavel::Server::Progress
