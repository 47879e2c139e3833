/*
 * Derives the number of reached tiers from the progress value and picks the tier to show from that
 * number. SetCurrentValue recounts from the start each time, so a lower value also lowers the
 * count.
 */
#include "data/quests/Achievement.h"

#include <utility>

namespace Ornavel {

Achievement::Achievement(int id, int currentValue, int receivedRewardCount,
                         std::shared_ptr<AchievementType> achievementType)
    : Id(id), achievementType_(std::move(achievementType)), rewardReceiveCount_(receivedRewardCount) {
    SetCurrentValue(currentValue);
}

std::shared_ptr<AchievementTask> Achievement::CurrentTask() const {
    const auto& tasks = Tasks();
    if (tasks.empty()) {
        return nullptr;
    }
    // With three tiers, a count of 1 gives index 1, the second tier; a count of 3 is past the end
    // and gives the last.
    const std::size_t index = static_cast<std::size_t>(taskCompleteCount_);
    return index < tasks.size() ? tasks[index] : tasks.back();
}

bool Achievement::IsAllTaskCompleted() const {
    // A kind without tiers counts as completed, since 0 >= 0.
    return static_cast<std::size_t>(taskCompleteCount_) >= Tasks().size();
}

void Achievement::SetCurrentValue(int value) {
    currentValue_ = value;
    int reached = 0;
    for (const std::shared_ptr<AchievementTask>& task : Tasks()) {
        if (task->TaskValue <= value) {
            ++reached;
        }
    }
    taskCompleteCount_ = reached;
}

}  // namespace Ornavel
