#pragma once
// The battle pass: the player's state in the running pass, the pass definition with its level
// table, the summary of an ended pass and the last-chance offer after one.
#include <memory>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "data/stuff/ReceivedItem.h"

namespace Ornavel {

// The player's state in the running pass.
class BattleSeason {
public:
    BattleSeason(int id, bool premiumAvailable, int battlePoints, std::vector<int> receivedRewardIds)
        : Id(id),
          PremiumAvailable(premiumAvailable),
          BattlePoints(battlePoints),
          ReceivedRewardIds(std::move(receivedRewardIds)) {}

    int Id;
    bool PremiumAvailable;
    int BattlePoints;
    // In claim order.
    std::vector<int> ReceivedRewardIds;

    void ActivatePremium() { PremiumAvailable = true; }
    void AddBattlePoints(int value) { BattlePoints += value; }
    // No duplicate test: the server refuses a second claim before the store hears of it.
    void ReceiveRewardId(int id) { ReceivedRewardIds.push_back(id); }
    bool IsRewardReceived(int id) const;
};

// One reward step of a pass, in the free or the premium row.
class BattleSeasonReward {
public:
    BattleSeasonReward(int id, bool isPremium, int targetPoints,
                       std::vector<std::shared_ptr<ReceivedItem>> receivedItems)
        : Id(id), IsPremium(isPremium), TargetPoints(targetPoints), ReceivedItems(std::move(receivedItems)) {}

    // The key sent when the reward is claimed.
    int Id;
    bool IsPremium;
    int TargetPoints;
    std::vector<std::shared_ptr<ReceivedItem>> ReceivedItems;
};

// One level of the pass: the points from the previous level's target up to its own, and the
// reward of each row there (null when the row has none at this target).
class BattleSeasonRewardsLevel {
public:
    BattleSeasonRewardsLevel(int level, int minPoints, int targetPoints,
                             std::shared_ptr<BattleSeasonReward> premiumReward,
                             std::shared_ptr<BattleSeasonReward> normalReward)
        : Level(level),
          MinPoints(minPoints),
          TargetPoints(targetPoints),
          PremiumReward(std::move(premiumReward)),
          NormalReward(std::move(normalReward)) {}

    // From 1.
    int Level;
    int MinPoints;
    int TargetPoints;
    std::shared_ptr<BattleSeasonReward> PremiumReward;
    std::shared_ptr<BattleSeasonReward> NormalReward;
};

// The definition of the running pass. The constructor lays out one level per distinct target,
// in ascending order; a target with two rewards of the same row keeps the first in the server's
// order in its level (the other stays a reward of the pass).
class BattleSeasonInfo {
public:
    using RewardMap = Base::OrderedMap<int, std::shared_ptr<BattleSeasonReward>>;
    using LevelMap = Base::OrderedMap<int, std::shared_ptr<BattleSeasonRewardsLevel>>;

    BattleSeasonInfo(int id, RewardMap battleSeasonRewards, Base::DateTime startDate, Base::DateTime endDate);

    int Id;
    // Keyed by reward id in the server's order.
    RewardMap BattleSeasonRewards;
    // UTC.
    Base::DateTime StartDate;
    Base::DateTime EndDate;
    // Keyed by level number from 1.
    LevelMap RewardsLevels;
    // The last level's target; 0 for a pass without rewards.
    int LastTargetPoints = 0;

    // The first level whose target is above the points; null once the last target is reached.
    std::shared_ptr<BattleSeasonRewardsLevel> GetRewardsLevel(int points) const;
    // The levels whose targets the points reach.
    int GetRewardsLevelCompleted(int points) const;
    // The server clock is past the end.
    bool CheckEnded() const;
};

// The summary of an ended pass, shown once; the points beyond the last target are paid in gold,
// one per point.
class BattleSeasonFinish {
public:
    BattleSeasonFinish(int id, int points, int overPoints, int rewardsCount, int receivedRewardsCount,
                       std::vector<std::shared_ptr<ReceivedItem>> receivedItems);

    int Id;
    int Points;
    int OverPoints;
    int RewardsCount;
    int ReceivedRewardsCount;
    // Rewards still granted at the close; may be empty.
    std::vector<std::shared_ptr<ReceivedItem>> ReceivedItems;
    // Null without over points.
    std::shared_ptr<ReceivedItem> BonusForOverPoints;
};

// The offer to buy rewards of an ended pass until its own end.
class BattleSeasonLastChance {
public:
    BattleSeasonLastChance(int battleSeasonId,
                           std::vector<std::shared_ptr<BattleSeasonReward>> battleSeasonRewards,
                           int productId, Base::DateTime endDate)
        : BattleSeasonId(battleSeasonId),
          BattleSeasonRewards(std::move(battleSeasonRewards)),
          ProductId(productId),
          EndDate(endDate) {}

    int BattleSeasonId;
    // The steps the purchase grants.
    std::vector<std::shared_ptr<BattleSeasonReward>> BattleSeasonRewards;
    // The store product that buys them.
    int ProductId;
    // UTC.
    Base::DateTime EndDate;

    // The server clock is past the end.
    bool CheckEnded() const;
};

}  // namespace Ornavel
