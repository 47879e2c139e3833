// What renews every day: daily quests, daily wins and the daily-login calendar; and the holiday
// event's gift.
#include <algorithm>

#include "network/response/DailyQuest.h"
#include "network/response/DailyWin.h"
#include "server/progress/Internal.h"

namespace Ornavel::Server::Progress {

namespace {

// The day number of the server's clock. Quests, wins and login claims are all stored and compared
// by it, so they roll over together.
int Today(const Call& call) {
    return DayNumber(call.clock.Now());
}

// ---- daily quests ----

struct QuestRow {
    int id = 0;
    int day = 0;
    int groupId = 0;
    // Position in the group's quest list, kept so that a change can tell PickQuest which quest is
    // being given up.
    int poolIndex = 0;
    int type = 0;
    int taskValue = 0;
    int currentValue = 0;
    std::string items;
    bool premium = false;
    bool rewardReceived = false;
    // Set on the new quest that a change brings in, not on the one given up, and it bars a further
    // change.
    bool changed = false;
    // Marks a quest that was given up. The row stays in the table but the reads by day and by
    // owner leave it out.
    bool replaced = false;
};

// The column order is the contract with ReadQuest, which reads by position. The text ends in a
// space so that callers can append their WHERE clause directly.
constexpr const char* kQuestColumns =
    "SELECT id, day, group_id, pool_index, type, task_value, current_value, items, is_premium, reward_received, "
    "changed, replaced FROM progress_quest ";

QuestRow ReadQuest(const Row& row) {
    QuestRow quest;
    quest.id = static_cast<int>(row.Int(0));
    quest.day = static_cast<int>(row.Int(1));
    quest.groupId = static_cast<int>(row.Int(2));
    quest.poolIndex = static_cast<int>(row.Int(3));
    quest.type = static_cast<int>(row.Int(4));
    quest.taskValue = static_cast<int>(row.Int(5));
    quest.currentValue = static_cast<int>(row.Int(6));
    quest.items = row.Text(7);
    quest.premium = row.Int(8) != 0;
    quest.rewardReceived = row.Int(9) != 0;
    quest.changed = row.Int(10) != 0;
    quest.replaced = row.Int(11) != 0;
    return quest;
}

// Copies one quest of the group into the player's row. Progress, the received mark and the
// replaced mark are not listed, so they start at the table's defaults.
void InsertQuest(Call& call, std::int64_t userId, int day, const QuestGroup& group, std::size_t index, bool changed) {
    const auto& quest = group.quests[index];
    call.store.Exec(
        "INSERT INTO progress_quest (user_id, day, group_id, pool_index, type, task_value, items, is_premium, changed) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        userId, day, group.id, static_cast<int>(index), quest.type, quest.task_value, WriteItems(quest.received_items),
        group.is_premium, changed);
}

// Today's quests of the player, one per group in group order, made on the day's first look.
std::vector<QuestRow> TodaysQuests(Call& call, std::int64_t userId) {
    const int day = Today(call);
    auto rows = call.store.QueryRows(std::string(kQuestColumns) + "WHERE user_id = ? AND day = ? AND replaced = 0",
                                     userId, day);
    std::vector<QuestRow> quests;
    for (const auto& row : rows) quests.push_back(ReadQuest(row));
    // Groups are checked one by one, so a group that appears in the content during the day still
    // gets its quest on the next look, while the quests already made stay untouched.
    bool added = false;
    for (const auto& group : WorldOf(call).dailyQuests.groups) {
        const bool present = std::any_of(quests.begin(), quests.end(),
                                         [&](const QuestRow& quest) { return quest.groupId == group.id; });
        if (present) continue;
        // The choice is made from the user, day, group and size of the group. No quest is excluded
        // on this first draw, hence the empty last argument.
        InsertQuest(call, userId, day, group, PickQuest(userId, day, group.id, group.quests.size(), std::nullopt), false);
        added = true;
    }
    // The rows are read again because the new ones get their ids from the database, and clients
    // need those ids to change or claim a quest.
    if (added) {
        quests.clear();
        for (const auto& row : call.store.QueryRows(
                 std::string(kQuestColumns) + "WHERE user_id = ? AND day = ? AND replaced = 0", userId, day)) {
            quests.push_back(ReadQuest(row));
        }
    }
    // The query has no ORDER BY, so the group order has to be made here.
    std::stable_sort(quests.begin(), quests.end(),
                     [](const QuestRow& a, const QuestRow& b) { return a.groupId < b.groupId; });
    return quests;
}

// Builds the client's view of a quest; the premium state is passed in so that a list needs only
// one lookup for it.
Response::DailyQuest QuestRecord(const QuestRow& quest, bool premiumPass) {
    Response::DailyQuest record;
    record.id = quest.id;
    record.type = quest.type;
    record.group_id = quest.groupId;
    record.task_value = quest.taskValue;
    // Capped for display, so a stored 7 with a target of 5 is shown as 5. Completeness below is
    // judged on the stored value.
    record.current_value = std::min(quest.currentValue, quest.taskValue);
    record.received_items = ReadItems(quest.items);
    record.is_premium = quest.premium;
    record.is_locked = quest.premium && !premiumPass;
    record.is_reward_received = quest.rewardReceived;
    const bool complete = quest.currentValue >= quest.taskValue;
    // A quest can be swapped only while it is unfinished, unclaimed, unlocked and not itself the
    // result of a swap. DailyQuestChange relies on this same flag, so what the client is shown and
    // what the server accepts agree.
    record.change_available = !quest.changed && !complete && !quest.rewardReceived && !record.is_locked;
    return record;
}

// The user id is part of the query, so a quest of another player is refused just like one that
// does not exist. A quest that was swapped out is not found either.
QuestRow OwnQuest(Call& call, std::int64_t userId, int questId) {
    auto row = call.store.QueryRow(std::string(kQuestColumns) + "WHERE id = ? AND user_id = ? AND replaced = 0",
                                   questId, userId);
    if (!row) Refuse(Code::SOMETHING_NOT_FOUND, "no daily quest " + std::to_string(questId));
    return ReadQuest(*row);
}

nlohmann::json DailyQuestList(Call& call) {
    const auto userId = UserOf(call);
    const bool premium = PremiumActive(call, userId);
    Response::DailyQuestsData data;
    for (const auto& quest : TodaysQuests(call, userId)) data.daily_quests.push_back(QuestRecord(quest, premium));
    return ToJson(data);
}

// Swaps a quest for another of the same group. The old row is marked and a new one inserted, so
// the group keeps one live quest and TodaysQuests does not draw again for it.
nlohmann::json DailyQuestChange(Call& call) {
    const auto userId = UserOf(call);
    const int questId = call.params.Int("daily_quest_id");
    const auto quest = OwnQuest(call, userId, questId);
    const bool premium = PremiumActive(call, userId);
    const auto* group = WorldOf(call).Group(quest.groupId);
    // The group test also guards the dereference below, since a stored quest may belong to a group
    // that the content no longer has.
    if (quest.day != Today(call) || group == nullptr || !QuestRecord(quest, premium).change_available) {
        Refuse(Code::CHANGE_OF_DAILY_QUEST_DOES_NOT_AVAILABLE, "this quest cannot be changed");
    }
    call.store.Exec("UPDATE progress_quest SET replaced = 1 WHERE id = ?", quest.id);
    // The shifted day gives PickQuest other input than the first draw had, and the old position is
    // passed along. Only the draw uses the shifted number; the new row is stored under the quest's
    // real day.
    const auto index = PickQuest(userId, quest.day + 7919, group->id, group->quests.size(),
                                 static_cast<std::size_t>(quest.poolIndex));
    InsertQuest(call, userId, quest.day, *group, index, true);
    // The last insert id must be read before anything else inserts a row, or the reply would
    // describe the wrong record.
    const auto fresh = call.store.QueryRow(std::string(kQuestColumns) + "WHERE id = ?", call.store.LastInsertId());
    return nlohmann::json{{"daily_quest", ToJson(QuestRecord(ReadQuest(*fresh), premium))}};
}

// The factor for quest rewards during a holiday event. It falls back to 1, which leaves rewards as
// they are, when no event is running or the event has no content.
float QuestMultiplier(Call& call) {
    const auto& world = WorldOf(call);
    const auto period = world.holidayTimeline.At(call.clock.Now());
    if (!period) return 1.0F;
    const auto* holiday = world.Holiday(period->id);
    return holiday == nullptr ? 1.0F : holiday->daily_quest_multiplier;
}

// Pays out a finished quest of today. A reward not claimed before the day number changes is lost,
// because yesterday's quest fails the day check even when it is complete.
nlohmann::json DailyQuestReward(Call& call) {
    const auto userId = UserOf(call);
    const auto quest = OwnQuest(call, userId, call.params.Int("daily_quest_id"));
    if (quest.rewardReceived) Refuse(Code::REWARD_ALREADY_ISSUED, "this quest's reward was already taken");
    if (quest.day != Today(call)) Refuse(Code::REWARD_IS_NOT_AVAILABLE, "the quest's day is over");
    if (quest.currentValue < quest.taskValue) Refuse(Code::REWARD_IS_NOT_AVAILABLE, "the quest is not complete");
    // Premium is looked up at the time of the claim, so a premium quest finished without the pass
    // can still be claimed if the pass becomes active the same day.
    if (quest.premium && !PremiumActive(call, userId)) {
        Refuse(Code::REWARD_IS_NOT_AVAILABLE, "the quest needs the premium pass");
    }
    call.store.Exec("UPDATE progress_quest SET reward_received = 1 WHERE id = ?", quest.id);
    AdvanceAchievements(call, userId, {{14, 1, false}});
    // The multiplier is that of the moment of claiming, not of completion, and it is applied to
    // the items stored with the quest.
    const auto items = MultiplyRewards(ReadItems(quest.items), QuestMultiplier(call));
    return nlohmann::json{{"received_items", GrantItems(call, items)}};
}

// ---- daily wins ----

std::pair<int, int> TodaysWins(Call& call, std::int64_t userId) {
    auto row = call.store.QueryRow("SELECT wins, received FROM progress_daily_win WHERE user_id = ? AND day = ?",
                                   userId, Today(call));
    if (!row) return {0, 0};
    return {static_cast<int>(row->Int(0)), static_cast<int>(row->Int(1))};
}

nlohmann::json DailyWinTypes(Call& call) {
    Response::DailyWinTypesData data;
    data.daily_won_types = WorldOf(call).dailyWins.steps;
    return ToJson(data);
}

nlohmann::json DailyWinCurrent(Call& call) {
    const auto [wins, received] = TodaysWins(call, UserOf(call));
    Response::DailyWinData data;
    data.daily_won.wons = wins;
    data.daily_won.received_reward_count = received;
    return ToJson(data);
}

// Takes no step id: steps are claimed strictly in order, and each request pays the next one.
nlohmann::json DailyWinReward(Call& call) {
    const auto userId = UserOf(call);
    const auto [wins, received] = TodaysWins(call, userId);
    const auto& steps = WorldOf(call).dailyWins.steps;
    if (received >= static_cast<int>(steps.size())) Refuse(Code::NOT_AVAILABLE_DAILY_WINS, "every step is taken today");
    // The number of claimed steps is also the index of the next one: after 2 claims this is
    // steps[2], the third. The size check above keeps the index in range.
    const auto& step = steps[static_cast<std::size_t>(received)];
    if (wins < step.target_wons) {
        Refuse(Code::NOT_AVAILABLE_DAILY_WINS, "the next step needs " + std::to_string(step.target_wons) + " wins");
    }
    call.store.Exec("UPDATE progress_daily_win SET received = received + 1 WHERE user_id = ? AND day = ?", userId,
                    Today(call));
    return nlohmann::json{{"received_items", GrantItems(call, step.received_items)}};
}

// ---- daily login ----

const Response::DailyLoginType& CalendarOf(const Call& call, std::int64_t userId) {
    const auto& calendars = WorldOf(call).dailyLogin.calendars;
    if (calendars.empty()) Refuse(Code::ABSENCE_USER_DAILY, "there is no daily-login calendar");
    return calendars[static_cast<std::size_t>(userId) % calendars.size()];
}

nlohmann::json DailyLoginTypes(Call& call) {
    Response::DailyLoginTypesData data;
    data.daily_login_types = WorldOf(call).dailyLogin.calendars;
    return ToJson(data);
}

nlohmann::json DailyLoginCurrent(Call& call) {
    Response::DailyLoginData data;
    data.daily_login_types.push_back(CalendarOf(call, UserOf(call)));
    return ToJson(data);
}

// One day of the calendar a day, in calendar order (the calendar starts over once every day was
// taken); a taken day may be taken once more for a watched advertisement.
nlohmann::json DailyLoginReward(Call& call) {
    const auto userId = UserOf(call);
    const int rewardId = call.params.Int("reward_id");
    const bool isAds = call.params.Bool("is_ads");
    const auto& calendar = CalendarOf(call, userId);
    const auto found = std::find_if(calendar.rewards.begin(), calendar.rewards.end(),
                                    [rewardId](const auto& reward) { return reward.id == rewardId; });
    // Only ids from the player's own calendar pass. This also proves that the calendar has at
    // least one reward, which the indexing further down depends on.
    if (found == calendar.rewards.end()) Refuse(Code::ABSENCE_DAILY_REWARD, "no daily reward " + std::to_string(rewardId));

    auto row = call.store.QueryRow(
        "SELECT received, ads, last_day FROM progress_login WHERE user_id = ? AND calendar_id = ?", userId, calendar.id);
    // The first claim on a calendar creates its row, then reads it back so that the code below
    // starts from the table's defaults in the same form as a stored row.
    if (!row) {
        call.store.Exec("INSERT INTO progress_login (user_id, calendar_id, start_day) VALUES (?, ?, ?)", userId,
                        calendar.id, Today(call));
        row = call.store.QueryRow(
            "SELECT received, ads, last_day FROM progress_login WHERE user_id = ? AND calendar_id = ?", userId,
            calendar.id);
    }
    auto received = ReadIds(row->Text(0));
    auto ads = ReadIds(row->Text(1));
    const int lastDay = static_cast<int>(row->Int(2));
    const auto has = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    if (isAds) {
        // The advertisement claim repeats a day already taken in the current round, which need not
        // be today's, and each id can be repeated once per round.
        if (!has(received, rewardId)) Refuse(Code::ABSENCE_DAILY_REWARD, "the day's reward was not taken yet");
        if (has(ads, rewardId)) Refuse(Code::REWARD_ALREADY_ISSUED, "the advertisement reward was already taken");
        ads.push_back(rewardId);
    } else {
        // The limit of one login claim a day compares only the last day used. Missed days
        // therefore do not break the sequence; the player goes on with the next reward.
        if (lastDay == Today(call)) Refuse(Code::REWARD_ALREADY_ISSUED, "today's login reward was already taken");
        // A full round is cleared only when the next ordinary claim arrives, so until then its
        // advertisement rewards can still be taken. The clearing is in memory, and a refusal below
        // leaves the stored round as it was.
        if (received.size() >= calendar.rewards.size()) {
            received.clear();
            ads.clear();
        }
        // The count of taken rewards points at the next one: with 3 taken, only the id at index 3
        // is accepted. After the clearing above the count is always below the calendar's size.
        if (calendar.rewards[received.size()].id != rewardId) {
            Refuse(Code::ABSENCE_DAILY_REWARD, "the calendar's next day is reward " +
                                                   std::to_string(calendar.rewards[received.size()].id));
        }
        received.push_back(rewardId);
    }
    // An advertisement claim writes the old last day back, so it does not use up today's ordinary
    // claim.
    call.store.Exec("UPDATE progress_login SET received = ?, ads = ?, last_day = ? WHERE user_id = ? AND calendar_id = ?",
                    WriteIds(received), WriteIds(ads), isAds ? lastDay : Today(call), userId, calendar.id);
    return nlohmann::json{{"received_items", GrantItems(call, found->received_items)}};
}

// ---- holiday event ----

nlohmann::json HolidayCurrent(Call& call) {
    const auto userId = UserOf(call);
    const auto& world = WorldOf(call);
    const auto period = world.holidayTimeline.At(call.clock.Now());
    if (!period) Refuse(Code::ABSENCE_HOLIDAY_EVENT, "no holiday event is running");
    const auto* content = world.Holiday(period->id);
    Response::HolidayEvent event;
    event.id = period->id;
    event.date_start = FormatDate(period->start);
    event.date_end = FormatDate(period->end);
    event.reward = content->reward;
    // The existence of the row is the mark; the selected 1 carries no meaning of its own.
    event.is_reward_received =
        call.store.QueryInt("SELECT 1 FROM progress_holiday WHERE user_id = ? AND holiday_id = ?", userId, period->id)
            .has_value();
    event.products = content->products;
    event.special_product_ids = content->special_product_ids;
    event.daily_quest_multiplier = content->daily_quest_multiplier;
    event.discount_type = content->discount_type;
    event.is_themed = content->is_themed;
    return nlohmann::json{{"holiday_event", ToJson(event)}};
}

// Hands out the event's gift once per player and event. The id sent by the client must be that of
// the event running now, so a past event's gift cannot be claimed late.
nlohmann::json HolidayReward(Call& call) {
    const auto userId = UserOf(call);
    const int holidayId = call.params.Int("holiday_event_id");
    const auto& world = WorldOf(call);
    const auto period = world.holidayTimeline.At(call.clock.Now());
    if (!period || period->id != holidayId) {
        Refuse(Code::ABSENCE_HOLIDAY_EVENT, "holiday event " + std::to_string(holidayId) + " is not running");
    }
    const auto* content = world.Holiday(period->id);
    if (content->reward.empty()) Refuse(Code::REWARD_IS_NOT_AVAILABLE, "the holiday event has no gift");
    if (call.store.QueryInt("SELECT 1 FROM progress_holiday WHERE user_id = ? AND holiday_id = ?", userId, holidayId)) {
        Refuse(Code::REWARD_ALREADY_ISSUED, "the holiday gift was already taken");
    }
    // This row is what the check above and HolidayCurrent look for, and it is written before the
    // gift is granted.
    call.store.Exec("INSERT INTO progress_holiday (user_id, holiday_id) VALUES (?, ?)", userId, holidayId);
    return nlohmann::json{{"received_items", GrantItems(call, content->reward)}};
}

}  // namespace

// Applies a batch of progress to today's quests. Going through TodaysQuests creates them when
// needed, so progress counts even if the player has not opened the list today. Locked premium
// quests advance too, because premium is not tested here.
void AdvanceQuests(Call& call, std::int64_t userId, const std::vector<ProgressStep>& steps) {
    if (steps.empty()) return;
    for (auto quest : TodaysQuests(call, userId)) {
        // A complete quest is left alone, so later steps cannot change its value or take the
        // completion back.
        if (quest.currentValue >= quest.taskValue) continue;
        int value = quest.currentValue;
        for (const auto& step : steps) {
            // Several steps of one kind build on each other, each starting from the value the
            // previous one left; the result is written once after the loop.
            if (step.kind == quest.type) value = QuestValueAfter(value, quest.taskValue, step);
        }
        if (value != quest.currentValue) {
            call.store.Exec("UPDATE progress_quest SET current_value = ? WHERE id = ?", value, quest.id);
        }
    }
}

// The day's first win inserts the row and later ones add to it in the same statement. This needs a
// unique key on user and day, and the claimed count is left untouched.
void AddDailyWin(Call& call, std::int64_t userId) {
    call.store.Exec(
        "INSERT INTO progress_daily_win (user_id, day, wins) VALUES (?, ?, 1) "
        "ON CONFLICT (user_id, day) DO UPDATE SET wins = wins + 1",
        userId, Today(call));
}

// The parameter names in braces must match what the handlers read from the call; the type lists
// take none and return the same content to every player.
void RegisterDailyRoutes(Router& router) {
    router.Add(SignedRoute(Method::Get, "user/daily_quests", {}, DailyQuestList));
    router.Add(SignedRoute(Method::Post, "user/daily_quests/change", {"daily_quest_id"}, DailyQuestChange));
    router.Add(SignedRoute(Method::Get, "user/daily_quests/reward", {"daily_quest_id"}, DailyQuestReward));
    router.Add(SignedRoute(Method::Get, "daily_wons/type_list", {}, DailyWinTypes));
    router.Add(SignedRoute(Method::Get, "user/daily_wons/current", {}, DailyWinCurrent));
    router.Add(SignedRoute(Method::Get, "user/daily_wons/reward", {}, DailyWinReward));
    router.Add(SignedRoute(Method::Get, "daily_login/type_list", {}, DailyLoginTypes));
    router.Add(SignedRoute(Method::Get, "user/daily_login/current", {}, DailyLoginCurrent));
    router.Add(SignedRoute(Method::Get, "user/daily_login/reward", {"reward_id", "is_ads"}, DailyLoginReward));
    router.Add(SignedRoute(Method::Get, "user/holiday_event/current", {}, HolidayCurrent));
    router.Add(SignedRoute(Method::Get, "user/holiday_event/reward", {"holiday_event_id"}, HolidayReward));
}

}  // namespace Ornavel::Server::Progress
