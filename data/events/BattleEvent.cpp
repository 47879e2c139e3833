/*
 * Answers whether a reward was already taken and whether the event is over, and formats a reward
 * step as text.
 */
#include "data/events/BattleEvent.h"

#include <algorithm>

#include "base/Format.h"
#include "core/SystemExtensions.h"
#include "core/time/TimeManager.h"
#include "data/match/RecordText.h"

namespace Ornavel {

// Linear search; ReceiveRewardId appends without a check, and a repeated id does not change the
// answer.
bool BattleEvent::IsRewardReceived(int id) const {
    return std::find(ReceivedRewardIds.begin(), ReceivedRewardIds.end(), id) != ReceivedRewardIds.end();
}

bool BattleEvent::CheckEnded() const {
    // Strict comparison: at exactly EndDate the event still counts as running.
    return Core::TimeManager::Instance()->NetworkDateTime() > EndDate;
}

std::string BattleEventReward::ToString() const {
    return Base::Format("[BattleEventReward] Id: {0}, TargetPoints: {1}, ", Id, TargetPoints) +
           Base::Format("ReceivedItems: {0}, IsExtra: {1}",
                        Core::SystemExtensions::ArrayToString(ReceivedItems), RecordText::Bool(IsExtra));
}

}  // namespace Ornavel
