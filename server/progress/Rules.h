#pragma once
// The progress rules as plain functions over world records and stored figures: what a match counts
// for quests and achievements, pass levels, event steps, teams, the day's quest choice.
#include <cstdint>
#include <optional>
#include <vector>

#include "server/progress/Progress.h"
#include "server/progress/ProgressWorld.h"

namespace Ornavel::Server::Progress {

// One progress update of a quest or achievement kind: add `value`, or raise to `value` when `best`.
struct ProgressStep {
    int kind = 0;
    int value = 0;
    bool best = false;

    bool operator==(const ProgressStep&) const = default;
};

// Quest kinds a match advances (match types 1 and 2 only; none for others).
std::vector<ProgressStep> QuestSteps(const MatchOutcome& outcome);
// Achievement kinds a match advances; `winStreakBefore` is the rank season's streak before it.
std::vector<ProgressStep> AchievementSteps(const MatchOutcome& outcome, int winStreakBefore);

// A quest's value after a step: best raises only, add sums; never above the task once reached.
int QuestValueAfter(int current, int taskValue, const ProgressStep& step);
// An achievement's value after a step (no cap: the tiers count from it).
int AchievementValueAfter(int current, const ProgressStep& step);
// Tiers reached by a value.
int TiersReached(const Response::AchievementType& type, int value);

// Battle pass.
// Points after buying `count` levels from `points`: each level moves to the next target.
int PointsAfterLevels(const std::vector<Response::BattleSeasonReward>& rewards, int points, int count);
// Whether a step can be claimed now by a player with these points and pass.
bool StepClaimable(const Response::BattleSeasonReward& step, int points, bool premium);
struct PassSummary {
    int overPoints = 0;           // points beyond the last target
    int rewardsCount = 0;         // steps the player could take
    std::vector<int> unclaimed;   // ids of those not yet taken, in step order
};
PassSummary SummarisePass(const std::vector<Response::BattleSeasonReward>& rewards, int points, bool premium,
                          const std::vector<int>& receivedIds);
// The premium steps an ended pass still holds for a player without the premium pass: reached and
// not claimed.
std::vector<Response::BattleSeasonReward> LastChanceSteps(const std::vector<Response::BattleSeasonReward>& rewards,
                                                          int points, bool premium,
                                                          const std::vector<int>& receivedIds);

// Battle events.
// A personal step by id: one of the type's own, or an extra step past the last one (id last+k at
// the last target + k * extra_point_step, with the type's extra rewards).
std::optional<Response::BattleEventReward> EventStep(const Response::BattleEventType& type, int id);
// The team a new member joins: the one with the fewest members, then the fewest points, then the
// lowest number. Teams are numbered from 1; `members` and `points` are indexed by team - 1.
int PickTeam(const std::vector<int>& members, const std::vector<int>& points);
// The team-win step a member of the winning team reached with `points`, if any.
const Response::BattleEventTeamReward* TeamWinStep(const Response::BattleEventType& type, int points);
// The bot to recommend: the weakest one (fewest hit points).
int RecommendedBot(const Response::BattleEventType& type);

// Daily quests: the pool index of a group's quest for a player on a day, avoiding `exclude`
// (the index being replaced) when the pool has another.
std::size_t PickQuest(std::int64_t userId, int day, int groupId, std::size_t poolSize,
                      std::optional<std::size_t> exclude);
// Reward counts times the holiday factor, made whole first; factors of 1 or less leave them.
std::vector<Response::ReceivedItem> MultiplyRewards(std::vector<Response::ReceivedItem> items, float multiplier);

}  // namespace Ornavel::Server::Progress
