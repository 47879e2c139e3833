/*
 * Keeps the day's quests sorted for display, moves their progress and settles their claimed
 * rewards. The quests are shared objects, so progress and claims act on the same objects that
 * readers of the map hold, and listeners hear of it through the static events. The end of the
 * quest day is worked out when the quests are stored and is later compared with the same server
 * clock.
 */
#include "data/topics/DailyQuestsTopic.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "base/Log.h"
#include "core/time/TimeManager.h"
#include "data/quests/DailyQuest.h"
#include "data/DataManager.h"

namespace Ornavel {
namespace {

constexpr const char* kLogTag = "DataManager";

// Adds in 64 bits and then cuts to the int range, so the largest int plus 1 stays the largest int
// instead of overflowing, which is undefined for signed integers.
int ClampedSum(int a, int b) {
    return static_cast<int>(std::clamp<std::int64_t>(
        static_cast<std::int64_t>(a) + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void DailyQuestsTopic::SetDailyQuests(const DailyQuestMap& dailyQuests) {
    // Null quests are dropped first because the sort reads through both pointers. Working on
    // copies also lets the caller pass this topic's own map, which is cleared further down.
    DailyQuestMap given;
    for (const auto& [key, quest] : dailyQuests) {
        if (quest != nullptr) {
            given.Set(key, quest);
        }
    }
    const DailyQuestMap sorted =
        given.SortedBy([](const DailyQuestMap::value_type& a, const DailyQuestMap::value_type& b) {
            if (a.second->Group != b.second->Group) {
                return a.second->Group < b.second->Group;
            }
            // True only for ordinary against premium; equal marks give false both ways and count
            // as a tie. Group 2 ordinary, group 1 premium and group 1 ordinary come out as 1
            // ordinary, 1 premium, 2 ordinary.
            return !a.second->IsPremium && b.second->IsPremium;
        });
    dailyQuests_.Clear();
    for (const auto& [key, quest] : sorted) {
        dailyQuests_.Set(key, quest);
    }
    // Quests stored at 15:20 on the 4th end at 00:00 on the 5th. The date is set before the event,
    // so listeners see the new quests and their end together.
    dailyQuestEndDate_ = Core::TimeManager::Instance()->NetworkDateTime().Date().AddDays(1);
    onDailyQuestsSet.Raise();
}

void DailyQuestsTopic::ChangeDailyQuest(int key, std::shared_ptr<DailyQuest> newDailyQuest) {
    if (!dailyQuests_.Contains(key)) {
        Base::Log::Warning(kLogTag, "ChangeDailyQuest: no quest under group " + std::to_string(key));
        return;
    }
    // The entry stays under the given key; the new quest's own Group is not read.
    dailyQuests_.Set(key, std::move(newDailyQuest));
    onDailyQuestChanged.Raise();
}

void DailyQuestsTopic::CollectDailyQuestReward(int key, const ReceivedItems& receivedItems) {
    const std::shared_ptr<DailyQuest>* held = dailyQuests_.Get(key);
    // Held before the items are applied: a listener of the grants may replace the day's quests.
    const std::shared_ptr<DailyQuest> quest = held != nullptr ? *held : nullptr;
    DataManager::Instance()->ApplyReceivedItems(receivedItems);
    if (quest == nullptr) {
        Base::Log::Warning(kLogTag, "CollectDailyQuestReward: no quest under group " + std::to_string(key));
        return;
    }
    quest->ReceiveReward();
    onDailyQuestRewardCollected.Raise(quest, receivedItems);
}

void DailyQuestsTopic::AddDailyQuestProgress(E_DailyQuestType type, int value) {
    ProgressDailyQuests(type, value, false);
}

void DailyQuestsTopic::SetDailyQuestProgress(E_DailyQuestType type, int value) {
    ProgressDailyQuests(type, value, true);
}

void DailyQuestsTopic::ProgressDailyQuests(E_DailyQuestType type, int value, bool best) {
    // Over a copy: a listener of the progress events may change the day's quests.
    const std::vector<std::shared_ptr<DailyQuest>> quests = dailyQuests_.Values();
    for (const std::shared_ptr<DailyQuest>& quest : quests) {
        // Skipping complete quests keeps later progress from announcing their completion again.
        if (quest->Type != type || quest->IsComplete) {
            continue;
        }
        if (best && quest->CurrentValue >= value) {
            continue;
        }
        // From 3, adding 2 gives 5. In the best-of form a value of 5 replaces the 3, while 2 or 3
        // was already skipped above without an event.
        quest->SetCurrentValue(best ? value : ClampedSum(quest->CurrentValue, value));
        onDailyQuestProgressChanged.Raise(quest);
        if (quest->IsComplete) {
            onDailyQuestCompleted.Raise(quest);
        }
    }
}

void DailyQuestsTopic::UnlockDailyQuests() {
    for (const auto& [key, quest] : dailyQuests_) {
        quest->Unlock();
    }
}

bool DailyQuestsTopic::CheckCompleteDailyQuests() const {
    const bool premium = PremiumPassHeld();
    for (const auto& [key, quest] : dailyQuests_) {
        // With only a premium quest still open, the answer is true without the pass and false with
        // it. An empty map gives true.
        if (!quest->IsComplete && !(quest->IsPremium && !premium)) {
            return false;
        }
    }
    return true;
}

bool DailyQuestsTopic::CheckEndedDailyQuest() const {
    // The comparison is strict: exactly at midnight the day still counts as running.
    return !dailyQuestEndDate_.IsUnset() &&
           Core::TimeManager::Instance()->NetworkDateTime() > dailyQuestEndDate_;
}

// The premium quests count once the battle pass is bought.
bool DailyQuestsTopic::PremiumPassHeld() const {
    return static_cast<const BattlePassTopic&>(*DataManager::Instance()).PremiumAvailable();
}

}  // namespace Ornavel
