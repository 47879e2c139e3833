#include "data/topics/DailyQuestsTopic.h"

#include "core/time/TimeManager.h"

namespace Ornavel {

bool DailyQuestsTopic::CheckEndedDailyQuest() const {
    return !dailyQuestEndDate_.IsUnset() &&
           Core::TimeManager::Instance()->NetworkDateTime() > dailyQuestEndDate_;
}

}  // namespace Ornavel
