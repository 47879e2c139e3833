#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/quests/E_DailyQuestType.h"
#include "data/stuff/ReceivedItem.h"

namespace Ornavel {

// One quest of the day. The data store holds it under its group; the daily-quests page and the
// progress mirror work on the same object.
class DailyQuest {
public:
    // There is no completion parameter: the stored amount decides it, so a quest whose amount
    // already reaches the task is built complete, at the task value.
    DailyQuest(int id, E_DailyQuestType type, int group, int taskValue, int currentValue,
               std::vector<std::shared_ptr<ReceivedItem>> receivedItems, bool isPremium, bool isLocked,
               bool isRewardReceived, bool changeAvailable);

    // Sent when the reward is claimed or the quest replaced.
    int Id;
    E_DailyQuestType Type;
    // At most one quest per group; the quest's key in the store.
    int Group;
    int TaskValue;
    // Never above TaskValue once the quest is complete.
    int CurrentValue = 0;
    std::vector<std::shared_ptr<ReceivedItem>> ReceivedItems;
    // Needs the premium battle pass.
    bool IsPremium;
    // A premium quest while the pass is missing.
    bool IsLocked;
    // Once true, never false again.
    bool IsComplete = false;
    bool IsRewardReceived;
    // The server allows replacing the quest.
    bool ChangeAvailable;

    // Nothing once complete; a value reaching the task stops at it and completes the quest.
    void SetCurrentValue(int value);
    void Unlock() { IsLocked = false; }
    void ReceiveReward() { IsRewardReceived = true; }

    std::string ToString() const;
};

}  // namespace Ornavel
