/*
 * Turns the flat list of a pass's rewards into a table of levels and answers questions about it:
 * which level some points are in, how many are complete and whether the pass is over. The
 * constructor sorts the rewards by target, splits them into a premium and a normal row, and builds
 * one level per distinct target. The lookups rely on that ascending order. End checks use the
 * network time, not the device's clock.
 */
#include "data/seasons/BattleSeason.h"

#include <algorithm>
#include <map>
#include <string>

#include "base/Log.h"
#include "core/time/TimeManager.h"
#include "data/stuff/E_ReceivedItemType.h"
#include "data/stuff/E_StuffTypeId.h"

namespace Ornavel {
namespace {

constexpr const char* kLog = "BattleSeasonInfo";

Base::DateTime ServerNow() {
    return Core::TimeManager::Instance()->NetworkDateTime();
}

// Keeps the first reward of a row at a target; the level table has room for one per row.
void PutAtTarget(std::map<int, std::shared_ptr<BattleSeasonReward>>& row,
                 const std::shared_ptr<BattleSeasonReward>& reward) {
    // try_emplace leaves an existing entry untouched and reports false, which triggers the
    // warning.
    if (!row.try_emplace(reward->TargetPoints, reward).second) {
        Base::Log::Warning(kLog, "Second " + std::string(reward->IsPremium ? "premium" : "normal") +
                                     " reward at target " + std::to_string(reward->TargetPoints) +
                                     " left out of the levels, id: " + std::to_string(reward->Id));
    }
}

}  // namespace

bool BattleSeason::IsRewardReceived(int id) const {
    return std::find(ReceivedRewardIds.begin(), ReceivedRewardIds.end(), id) != ReceivedRewardIds.end();
}

BattleSeasonInfo::BattleSeasonInfo(int id, RewardMap battleSeasonRewards, Base::DateTime startDate,
                                   Base::DateTime endDate)
    : Id(id), BattleSeasonRewards(std::move(battleSeasonRewards)), StartDate(startDate), EndDate(endDate) {
    // Sorts into a separate map, so BattleSeasonRewards keeps its own order. Null entries are
    // given target 0 only so that they can be compared; the loop below skips them.
    const RewardMap sorted = BattleSeasonRewards.SortedBy([](const auto& a, const auto& b) {
        const auto target = [](const auto& entry) { return entry.second ? entry.second->TargetPoints : 0; };
        return target(a) < target(b);
    });
    std::vector<int> targets;
    std::map<int, std::shared_ptr<BattleSeasonReward>> premium;
    std::map<int, std::shared_ptr<BattleSeasonReward>> normal;
    for (const auto& [rewardId, reward] : sorted) {
        if (!reward) {
            continue;
        }
        // Sorting puts equal targets side by side, so comparing with the last one is enough to
        // keep the list free of duplicates.
        if (targets.empty() || targets.back() != reward->TargetPoints) {
            targets.push_back(reward->TargetPoints);
        }
        PutAtTarget(reward->IsPremium ? premium : normal, reward);
    }
    int level = 1;
    int minimum = 0;
    // Each level starts where the one before ended: targets 100 and 250 give level 1 from 0 to 100
    // and level 2 from 100 to 250.
    for (const int target : targets) {
        auto atTarget = [target](const std::map<int, std::shared_ptr<BattleSeasonReward>>& row) {
            const auto found = row.find(target);
            return found != row.end() ? found->second : nullptr;
        };
        RewardsLevels.Set(level, std::make_shared<BattleSeasonRewardsLevel>(
                                     level, minimum, target, atTarget(premium), atTarget(normal)));
        ++level;
        minimum = target;
    }
    // A pass without levels has no last entry, and LastTargetPoints keeps its 0.
    if (const auto* last = RewardsLevels.Last()) {
        LastTargetPoints = last->second->TargetPoints;
    }
}

std::shared_ptr<BattleSeasonRewardsLevel> BattleSeasonInfo::GetRewardsLevel(int points) const {
    for (const auto& [number, level] : RewardsLevels) {
        // The comparison is strict, so reaching a target moves on to the next level: with targets
        // 100 and 250, 100 points give level 2 and 250 give null.
        if (level->TargetPoints > points) {
            return level;
        }
    }
    return nullptr;
}

int BattleSeasonInfo::GetRewardsLevelCompleted(int points) const {
    if (const std::shared_ptr<BattleSeasonRewardsLevel> inProgress = GetRewardsLevel(points)) {
        // Levels are numbered from 1 without gaps, so the number before the current one is the
        // count completed; 100 points in that example give 2 - 1 = 1.
        return inProgress->Level - 1;
    }
    // Null above means either that every target is reached or that there are no levels. The last
    // level's number covers the first case, 0 the second.
    const auto* last = RewardsLevels.Last();
    return last != nullptr ? last->second->Level : 0;
}

bool BattleSeasonInfo::CheckEnded() const {
    // An end the mapper could not read stays unset; it says nothing about the pass being over.
    return !EndDate.IsUnset() && ServerNow() > EndDate;
}

BattleSeasonFinish::BattleSeasonFinish(int id, int points, int overPoints, int rewardsCount,
                                       int receivedRewardsCount,
                                       std::vector<std::shared_ptr<ReceivedItem>> receivedItems)
    : Id(id),
      Points(points),
      OverPoints(overPoints),
      RewardsCount(rewardsCount),
      ReceivedRewardsCount(receivedRewardsCount),
      ReceivedItems(std::move(receivedItems)) {
    // The bonus is kept apart from ReceivedItems: 40 over points make one item of 40 gold, while
    // zero or less leaves the pointer null.
    if (overPoints > 0) {
        BonusForOverPoints = std::make_shared<ReceivedItem>(
            E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Gold), overPoints);
    }
}

// At the exact end moment the offer has not ended yet.
bool BattleSeasonLastChance::CheckEnded() const {
    return ServerNow() > EndDate;
}

}  // namespace Ornavel
