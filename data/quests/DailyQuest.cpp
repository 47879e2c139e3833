/*
 * Holds a quest's progress rule: the amount moves freely until it reaches the task, then stays
 * there for good. The constructor and later updates share one setter, so both follow it.
 */
#include "data/quests/DailyQuest.h"

#include <utility>

#include "base/Format.h"
#include "core/SystemExtensions.h"

namespace Ornavel {

DailyQuest::DailyQuest(int id, E_DailyQuestType type, int group, int taskValue, int currentValue,
                       std::vector<std::shared_ptr<ReceivedItem>> receivedItems, bool isPremium,
                       bool isLocked, bool isRewardReceived, bool changeAvailable)
    : Id(id),
      Type(type),
      Group(group),
      TaskValue(taskValue),
      ReceivedItems(std::move(receivedItems)),
      IsPremium(isPremium),
      IsLocked(isLocked),
      IsRewardReceived(isRewardReceived),
      ChangeAvailable(changeAvailable) {
    // Runs in the body, after TaskValue is set, because the setter compares against it. A task of
    // 10 with a stored amount of 12 ends as 10 and complete.
    SetCurrentValue(currentValue);
}

void DailyQuest::SetCurrentValue(int value) {
    // Without this exit a late, lower amount would pull a finished quest back below its task.
    if (IsComplete) {
        return;
    }
    CurrentValue = value;
    if (value >= TaskValue) {
        CurrentValue = TaskValue;
        IsComplete = true;
    }
}

std::string DailyQuest::ToString() const {
    // The qualified call is needed because the member ToString hides the free function for the
    // type.
    return Base::Format(
               "[DailyQuest] Id: {0}, Type: {1}, Group: {2}, TaskValue: {3}, CurrentValue: {4}, "
               "ReceivedItems: {5}, ",
               Id, Ornavel::ToString(Type), Group, TaskValue, CurrentValue,
               Core::SystemExtensions::ArrayToString(ReceivedItems)) +
           Base::Format("IsPremium: {0}, IsLocked: {1}, IsRewardReceived: {2}, ChangeAvailable: {3}",
                        IsPremium, IsLocked, IsRewardReceived, ChangeAvailable);
}

}  // namespace Ornavel
