/*
 * Holds the player's achievements and their catalogue in memory and turns progress and claims into
 * events. Both progress methods find the achievement through HeldAchievement and pass the final
 * value to UpdateProgress, which writes it and reports the tiers crossed. A claim pays out its
 * items before the achievement counts it. A type that is not held is logged and changes no
 * achievement.
 */
#include "data/topics/AchievementsTopic.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "base/Log.h"
#include "data/quests/Achievement.h"
#include "data/DataManager.h"

namespace Ornavel {
namespace {

constexpr const char* kLogTag = "DataManager";

}  // namespace

void AchievementsTopic::SetAchievementTypes(AchievementTypeMap value) {
    achievementTypes_ = std::move(value);
}

void AchievementsTopic::SetAchievements(AchievementMap value) {
    achievements_ = std::move(value);
    onAchievementsSetted.Raise(achievements_);
}

void AchievementsTopic::AddAchievementProgress(E_AchievementTypeId type, int value) {
    const std::shared_ptr<Achievement> achievement = HeldAchievement(type, "AddAchievementProgress");
    if (achievement == nullptr) {
        return;
    }
    // Summed in 64 bits and clamped, so a value near the int limit stops there instead of
    // overflowing: 2147483640 + 100 becomes 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(achievement->CurrentValue()) + value;
    UpdateProgress(achievement, static_cast<int>(std::clamp<std::int64_t>(
                                    sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void AchievementsTopic::SetAchievementProgress(E_AchievementTypeId type, int value) {
    const std::shared_ptr<Achievement> achievement = HeldAchievement(type, "SetAchievementProgress");
    if (achievement == nullptr || value <= achievement->CurrentValue()) {
        return;
    }
    UpdateProgress(achievement, value);
}

void AchievementsTopic::CollectAchievementReward(E_AchievementTypeId type,
                                                 const ReceivedItems& receivedItems) {
    const std::shared_ptr<Achievement> achievement = HeldAchievement(type, "CollectAchievementReward");
    // Applied before the null test, so the items are still credited when the achievement is not
    // held; only the count and the event are skipped.
    DataManager::Instance()->ApplyReceivedItems(receivedItems);
    if (achievement == nullptr) {
        return;
    }
    achievement->ReceiveReward();
    // The claim is already counted here, so a count of 1 reports tier index 0.
    onAchievementRewardCollected.Raise(achievement, achievement->RewardReceiveCount() - 1, receivedItems);
}

std::shared_ptr<Achievement> AchievementsTopic::HeldAchievement(E_AchievementTypeId type,
                                                                const char* operation) const {
    const std::shared_ptr<Achievement>* held = achievements_.Get(type);
    if (held == nullptr || *held == nullptr) {
        Base::Log::Warning(kLogTag, std::string(operation) + ": no achievement of type " +
                                        std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    return *held;
}

void AchievementsTopic::UpdateProgress(const std::shared_ptr<Achievement>& achievement, int value) {
    // Counted on both sides of the write to find the tiers newly reached: from 1 to 3 the loop
    // raises indices 1 and 2, and without growth it raises none.
    const int before = achievement->TaskCompleteCount();
    achievement->SetCurrentValue(value);
    const int after = achievement->TaskCompleteCount();
    onAchievementProgressChanged.Raise(achievement);
    for (int index = before; index < after; ++index) {
        onAchievementTaskCompleted.Raise(achievement, index);
    }
}

}  // namespace Ornavel
