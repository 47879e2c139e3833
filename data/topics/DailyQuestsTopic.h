#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "engine/scene/Event.h"

namespace Ornavel {

class DailyQuest;
class ReceivedItem;
enum class E_DailyQuestType : std::int32_t;

// The day's quests of the data store, keyed by quest group in display order. The map is made
// empty with the store and never replaced, so readers may keep a reference to it. Start-up stores
// the day's quests and with them the end of the quest day; from then on the progress mirror, the
// page's replacements and claims, and premium activation change them, until the day has ended
// and start-up stores the next day's.
class DailyQuestsTopic {
public:
    using DailyQuestMap = Base::OrderedMap<int, std::shared_ptr<DailyQuest>>;
    using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;

    static inline Engine::Event<> onDailyQuestsSet;
    static inline Engine::Event<> onDailyQuestChanged;
    // Once for every quest a progress operation changed, followed, when that quest is now
    // complete, by onDailyQuestCompleted.
    static inline Engine::Event<std::shared_ptr<DailyQuest>> onDailyQuestProgressChanged;
    static inline Engine::Event<std::shared_ptr<DailyQuest>> onDailyQuestCompleted;
    static inline Engine::Event<std::shared_ptr<DailyQuest>,
                                const std::vector<std::shared_ptr<ReceivedItem>>&>
        onDailyQuestRewardCollected;

    const DailyQuestMap& DailyQuests() const { return dailyQuests_; }
    // The end of the quest day on the server clock; unset until quests were stored once.
    Base::DateTime DailyQuestEndDate() const { return dailyQuestEndDate_; }

    // Replaces the day's quests, ordered by group and, within a group, ordinary before premium
    // (ties keep the given order); the day ends at the next midnight (UTC) of the server clock.
    void SetDailyQuests(const DailyQuestMap& dailyQuests);
    // The server's replacement under the replaced quest's group, in that group's place. A key
    // that holds no quest changes nothing (warning).
    void ChangeDailyQuest(int key, std::shared_ptr<DailyQuest> newDailyQuest);
    // Applies the claimed items and marks the quest's reward received. Without a quest under the
    // key the items are still applied, since the server granted them, and no event is raised.
    void CollectDailyQuestReward(int key, const ReceivedItems& receivedItems);
    // Every open quest of the kind, in display order: the amount added, or, for the best-of form,
    // the value taken when it is above the amount reached. Both stop at the task.
    void AddDailyQuestProgress(E_DailyQuestType type, int value);
    void SetDailyQuestProgress(E_DailyQuestType type, int value);
    void UnlockDailyQuests();

    // True when no quest is left that the player can still work on: each is complete, or
    // premium while the premium pass is missing.
    bool CheckCompleteDailyQuests() const;
    // True once the quest day is over: the end date is set and the server clock is past it.
    bool CheckEndedDailyQuest() const;
    // The store holds a battle pass state with the premium pass.
    bool PremiumPassHeld() const;

protected:
    DailyQuestsTopic() = default;
    ~DailyQuestsTopic() = default;

    DailyQuestMap dailyQuests_;
    Base::DateTime dailyQuestEndDate_;

private:
    void ProgressDailyQuests(E_DailyQuestType type, int value, bool best);
};

}  // namespace Ornavel
