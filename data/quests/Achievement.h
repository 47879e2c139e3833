#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/quests/E_AchievementTypeId.h"
#include "data/stuff/ReceivedItem.h"

namespace Ornavel {

// One tier of an achievement kind.
struct AchievementTask {
    AchievementTask(int taskValue, std::vector<std::shared_ptr<ReceivedItem>> receivedItems,
                    std::string googleId, std::string appleId)
        : TaskValue(taskValue),
          ReceivedItems(std::move(receivedItems)),
          GoogleId(std::move(googleId)),
          AppleId(std::move(appleId)) {}

    // A ship type id for CREATE_SHIP, rank points for REACH_RANK_POINTS, else a count or amount.
    int TaskValue;
    std::vector<std::shared_ptr<ReceivedItem>> ReceivedItems;
    // The same achievement in the two platforms' game services.
    std::string GoogleId;
    std::string AppleId;
};

// One kind of the catalogue. The tiers come in ascending target order, since the number of
// reached tiers is used as the index of the tier in progress.
struct AchievementType {
    AchievementType(E_AchievementTypeId typeId, std::vector<std::shared_ptr<AchievementTask>> tasks)
        : TypeId(typeId), Tasks(std::move(tasks)) {}

    E_AchievementTypeId TypeId;
    std::vector<std::shared_ptr<AchievementTask>> Tasks;
};

// The player's progress in one kind. The number of reached tiers always follows from the value.
class Achievement {
public:
    Achievement(int id, int currentValue, int receivedRewardCount,
                std::shared_ptr<AchievementType> achievementType);

    // Sent when a reward is claimed.
    int Id;

    int CurrentValue() const { return currentValue_; }
    int TaskCompleteCount() const { return taskCompleteCount_; }
    int RewardReceiveCount() const { return rewardReceiveCount_; }

    E_AchievementTypeId TypeId() const { return achievementType_->TypeId; }
    const std::vector<std::shared_ptr<AchievementTask>>& Tasks() const { return achievementType_->Tasks; }
    // The tier in progress, or the last tier once every tier is reached; null for a kind
    // without tiers.
    std::shared_ptr<AchievementTask> CurrentTask() const;
    bool IsAllTaskCompleted() const;
    // A reached tier waits to be claimed; tiers are claimed in order.
    bool CanReceiveReward() const { return rewardReceiveCount_ < taskCompleteCount_; }

    // The reached tiers are counted over all tiers whose target the value reaches.
    void SetCurrentValue(int value);
    void ReceiveReward() { ++rewardReceiveCount_; }

private:
    std::shared_ptr<AchievementType> achievementType_;
    int currentValue_ = 0;
    int taskCompleteCount_ = 0;
    int rewardReceiveCount_;
};

}  // namespace Ornavel
