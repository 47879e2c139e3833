/*
 * Works out progress figures from its arguments alone: no function here reads a clock or a store,
 * so the caller loads the figures and saves the results. A match first becomes a list of steps,
 * and QuestValueAfter or AchievementValueAfter then folds one step at a time into a stored value.
 * The pass functions share StepClaimable or the same reached-target test. Sums that could outgrow
 * an int are formed in 64 bits, then clamped or turned down.
 */
#include "server/progress/Rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ornavel::Server::Progress {

namespace {

// Gate for both step lists: a match of another type yields an empty list, so it moves neither
// quests nor achievements.
bool Counted(const MatchOutcome& outcome) {
    return outcome.matchType == 1 || outcome.matchType == 2;
}

// Quest kinds of the chip counters, in chip-kind order (wheel, bomb, blades, cannon, barrel,
// revolver, shield); the parrot chip has no quest.
constexpr int kChipQuest[8] = {4, 7, 9, 8, 5, 6, 10, 0};

// Adds in 64 bits, so the sum itself cannot overflow, then clamps to the int range: a counter
// close to the int maximum stays at the maximum instead of wrapping negative.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Steps are listed round by round and not merged, so one kind can occur several times and each
// entry has to be applied. Values of zero may be in the list; QuestValueAfter ignores them when
// summing.
std::vector<ProgressStep> QuestSteps(const MatchOutcome& outcome) {
    std::vector<ProgressStep> steps;
    if (!Counted(outcome)) return steps;
    steps.push_back({16, 1, false});
    if (outcome.won) {
        steps.push_back({11, 1, false});
        // A win moves exactly one of these kinds, by its number of rounds: two rounds give kind
        // 22. A loss moves none of them.
        if (outcome.roundsPlayed == 1) steps.push_back({23, 1, false});
        if (outcome.roundsPlayed == 2) steps.push_back({22, 1, false});
        if (outcome.roundsPlayed == 3) steps.push_back({21, 1, false});
    }
    for (const auto& round : outcome.rounds) {
        steps.push_back({1, round.BuffsCollected(), false});
        steps.push_back({14, round.combo5x, false});
        steps.push_back({15, round.combo7x, false});
        steps.push_back({12, round.collectFourInRow, false});
        steps.push_back({13, round.collectFiveInRow, false});
        steps.push_back({17, round.BoostsUsed(), false});
        steps.push_back({26, round.attack, true});
        steps.push_back({27, round.defense, true});
        // Defense feeds two kinds: rounds of 30 and 50 raise kind 27 to 50 as a best, while kind 3
        // gains 80 as a sum.
        steps.push_back({3, round.defense, false});
        // The chip index also selects the entry in kChipQuest, so round.chips must not hold more
        // than its eight entries.
        for (std::size_t chip = 0; chip < round.chips.size(); ++chip) {
            if (kChipQuest[chip] != 0 && round.chips[chip] > 0) steps.push_back({kChipQuest[chip], round.chips[chip], false});
        }
        // The buff chips are reported as flags: one use a round at most.
        if (round.buffOctopus) steps.push_back({18, 1, false});
        if (round.buffParrot) steps.push_back({19, 1, false});
        if (round.buffHeart) steps.push_back({20, 1, false});
        steps.push_back({2, round.damageDealt, false});
    }
    return steps;
}

// Kind 11 counts the match whether won or lost; the win kinds follow only for a victory.
std::vector<ProgressStep> AchievementSteps(const MatchOutcome& outcome, int winStreakBefore) {
    std::vector<ProgressStep> steps;
    if (!Counted(outcome)) return steps;
    steps.push_back({11, 1, false});
    if (outcome.won) {
        steps.push_back({1, 1, false});
        // The streak is sent as a best, not a sum: with 4 wins before this one the step is 5, and
        // a longer streak already stored stays. Only match type 1 reports it.
        if (outcome.matchType == 1) steps.push_back({8, winStreakBefore + 1, true});
    }
    for (const auto& round : outcome.rounds) {
        steps.push_back({2, round.attack, true});
        steps.push_back({3, round.defense, true});
        if (round.BoostsUsed() >= 1) steps.push_back({13, round.BoostsUsed(), false});
        steps.push_back({9, round.comboMax, true});
        steps.push_back({12, round.collectFiveInRow, false});
    }
    return steps;
}

// With a task of 10, a value of 8 and a sum step of 5 give 13, which is cut to 10. A value already
// at or above the task comes back as the task value, and a sum step of zero or less changes
// nothing.
int QuestValueAfter(int current, int taskValue, const ProgressStep& step) {
    if (current >= taskValue) return taskValue;
    int value = current;
    if (step.best) {
        value = std::max(current, step.value);
    } else if (step.value > 0) {
        value = SaturatingAdd(current, step.value);
    }
    return std::min(value, taskValue);
}

int AchievementValueAfter(int current, const ProgressStep& step) {
    if (step.best) return std::max(current, step.value);
    return step.value > 0 ? SaturatingAdd(current, step.value) : current;
}

// Counts every task at or below the value, so the order of the tasks does not matter: tasks of 10,
// 50 and 100 with a value of 50 give 2.
int TiersReached(const Response::AchievementType& type, int value) {
    return static_cast<int>(std::count_if(type.tasks.begin(), type.tasks.end(),
                                          [value](const auto& task) { return task.task_value <= value; }));
}

// With targets 100, 200 and 300, buying 2 levels from 150 goes to 200 and then 300. Buying more
// stops at 300, and points already past the last target are returned unchanged.
int PointsAfterLevels(const std::vector<Response::BattleSeasonReward>& rewards, int points, int count) {
    std::vector<int> targets;
    for (const auto& reward : rewards) targets.push_back(reward.target_points);
    std::sort(targets.begin(), targets.end());
    // Steps sharing a target, such as a free and a premium one, must count as one level.
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    int running = points;
    for (int i = 0; i < count; ++i) {
        // upper_bound finds a target strictly above the current points, so standing exactly on a
        // target still moves on to the next.
        const auto next = std::upper_bound(targets.begin(), targets.end(), running);
        if (next == targets.end()) break;
        running = *next;
    }
    return running;
}

bool StepClaimable(const Response::BattleSeasonReward& step, int points, bool premium) {
    return points >= step.target_points && (!step.is_premium || premium);
}

PassSummary SummarisePass(const std::vector<Response::BattleSeasonReward>& rewards, int points, bool premium,
                          const std::vector<int>& receivedIds) {
    PassSummary summary;
    int lastTarget = 0;
    for (const auto& step : rewards) {
        // Taken before the claimable test, so steps out of reach or needing the premium pass also
        // set the last target. With no steps it stays 0 and all positive points count as over.
        lastTarget = std::max(lastTarget, step.target_points);
        if (!StepClaimable(step, points, premium)) continue;
        // Counts steps already received too; only the unclaimed list leaves those out.
        ++summary.rewardsCount;
        if (std::find(receivedIds.begin(), receivedIds.end(), step.id) == receivedIds.end()) {
            summary.unclaimed.push_back(step.id);
        }
    }
    summary.overPoints = std::max(0, points - lastTarget);
    return summary;
}

// Does not check that the pass has ended; that is for the caller. A premium player gets an empty
// list.
std::vector<Response::BattleSeasonReward> LastChanceSteps(const std::vector<Response::BattleSeasonReward>& rewards,
                                                          int points, bool premium,
                                                          const std::vector<int>& receivedIds) {
    std::vector<Response::BattleSeasonReward> steps;
    if (premium) return steps;
    for (const auto& step : rewards) {
        if (step.is_premium && points >= step.target_points &&
            std::find(receivedIds.begin(), receivedIds.end(), step.id) == receivedIds.end()) {
            steps.push_back(step);
        }
    }
    return steps;
}

// With a last step of id 10 at 1000 points and an extra step of 200, id 12 gives a target of 1400.
// An id missing among the type's own steps, but not above the last id, gives nothing.
std::optional<Response::BattleEventReward> EventStep(const Response::BattleEventType& type, int id) {
    for (const auto& step : type.rewards) {
        if (step.id == id) return step;
    }
    if (type.rewards.empty() || type.extra_point_step <= 0) return std::nullopt;
    // Extra steps are counted from the back of the list, so the type's rewards must end with the
    // highest id and target.
    const auto& last = type.rewards.back();
    if (id <= last.id) return std::nullopt;
    const long long target = last.target_points + static_cast<long long>(id - last.id) * type.extra_point_step;
    if (target > std::numeric_limits<int>::max()) return std::nullopt;
    Response::BattleEventReward extra;
    extra.id = id;
    extra.target_points = static_cast<int>(target);
    extra.received_items = type.extra_rewards;
    return extra;
}

int PickTeam(const std::vector<int>& members, const std::vector<int>& points) {
    std::size_t best = 0;
    for (std::size_t team = 1; team < members.size(); ++team) {
        // Strict comparisons keep the earlier team on a full tie. Members 3, 2, 2 with points 0,
        // 50, 40 pick team 3. Both lists need the same length.
        const auto better = members[team] < members[best] ||
                            (members[team] == members[best] && points[team] < points[best]);
        if (better) best = team;
    }
    return static_cast<int>(best) + 1;
}

// The last matching step in list order wins, so the list must ascend by target to yield the
// highest one. The pointer refers into type and must not outlive it.
const Response::BattleEventTeamReward* TeamWinStep(const Response::BattleEventType& type, int points) {
    const Response::BattleEventTeamReward* reached = nullptr;
    for (const auto& step : type.team_win_rewards) {
        if (points >= step.target_points) reached = &step;
    }
    return reached;
}

// Bots with equal hit points resolve to the one listed first; with no bots the result is 0.
int RecommendedBot(const Response::BattleEventType& type) {
    const Response::BattleEventBotSetting* weakest = nullptr;
    for (const auto& bot : type.bot_settings) {
        if (weakest == nullptr || bot.hp < weakest->hp) weakest = &bot;
    }
    return weakest == nullptr ? 0 : weakest->id;
}

// The same arguments give the same index, so the choice can be recomputed instead of stored;
// changing the mix or the pool size changes choices for days already under way. An empty pool also
// returns 0, which is no valid index there.
std::size_t PickQuest(std::int64_t userId, int day, int groupId, std::size_t poolSize,
                      std::optional<std::size_t> exclude) {
    if (poolSize == 0) return 0;
    // A small mix of the three numbers, so players and days get different quests.
    std::uint64_t h = static_cast<std::uint64_t>(userId) * 0x9E3779B97F4A7C15ULL;
    h ^= static_cast<std::uint64_t>(day) + 0x632BE59BD9B4E019ULL + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(groupId) * 0xC2B2AE3D27D4EB4FULL;
    h ^= h >> 29;
    std::size_t index = static_cast<std::size_t>(h % poolSize);
    if (exclude && *exclude == index && poolSize > 1) {
        // The shift is 1 to poolSize - 1, so it cannot land on the excluded index again: in a pool
        // of 5 with index 3 excluded, the result is 4, 0, 1 or 2.
        index = (index + 1 + static_cast<std::size_t>((h >> 17) % (poolSize - 1))) % poolSize;
    }
    return index;
}

std::vector<Response::ReceivedItem> MultiplyRewards(std::vector<Response::ReceivedItem> items, float multiplier) {
    // Written as a negation so that a NaN multiplier also leaves the items alone. A factor of 2.9
    // doubles the counts, and 1.5 becomes 1 and changes nothing.
    if (!(multiplier > 1.0F)) return items;
    const int factor = static_cast<int>(std::trunc(multiplier));
    for (auto& item : items) {
        const long long count = static_cast<long long>(item.count) * factor;
        item.count = static_cast<int>(std::min<long long>(count, std::numeric_limits<int>::max()));
    }
    return items;
}

}  // namespace Ornavel::Server::Progress
