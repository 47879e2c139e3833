#pragma once
#include <memory>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "engine/Event.h"

namespace Ornavel {

class DailyQuest;
class ReceivedItem;

// The day's quests of the data store, keyed by quest group in display order. The map is made
// empty with the store and never replaced, so readers may keep a reference to it.
class DailyQuestsTopic {
public:
    using DailyQuestMap = Base::OrderedMap<int, std::shared_ptr<DailyQuest>>;

    static inline Engine::Event<> onDailyQuestsSet;
    static inline Engine::Event<> onDailyQuestChanged;
    static inline Engine::Event<std::shared_ptr<DailyQuest>> onDailyQuestProgressChanged;
    static inline Engine::Event<std::shared_ptr<DailyQuest>> onDailyQuestCompleted;
    static inline Engine::Event<std::shared_ptr<DailyQuest>,
                                const std::vector<std::shared_ptr<ReceivedItem>>&>
        onDailyQuestRewardCollected;

    const DailyQuestMap& DailyQuests() const { return dailyQuests_; }
    // The end of the quest day on the server clock; unset until quests were stored once.
    Base::DateTime DailyQuestEndDate() const { return dailyQuestEndDate_; }

    // True once the quest day is over: the end date is set and the server clock is past it.
    bool CheckEndedDailyQuest() const;

protected:
    DailyQuestsTopic() = default;
    ~DailyQuestsTopic() = default;

    DailyQuestMap dailyQuests_;
    Base::DateTime dailyQuestEndDate_;
};

}  // namespace Ornavel
