/*
 * Finds the current step of the daily-wins track and decides whether it can be claimed.
 * ReceivedRewardCount doubles as the index of the next step in Types, so the steps must be stored
 * in claim order. The remaining methods describe the records as text.
 */
#include "data/quests/DailyWin.h"

#include "base/Format.h"
#include "core/SystemExtensions.h"

namespace Ornavel {

using Core::SystemExtensions;

std::string DailyWinType::ToString() const {
    return Base::Format("[DailyWinType] Id: {0}, TargetWins: {1}, ReceivedItems: {2}", Id, TargetWins,
                        SystemExtensions::ArrayToString(ReceivedItems));
}

std::shared_ptr<DailyWinType> DailyWin::CurrentType() const {
    if (Types.empty()) {
        return nullptr;
    }
    // The sign is tested before the cast, since a negative count would turn into a huge index.
    // With three steps, a count of 1 gives the second step and a count of 3 gives the third again.
    return ReceivedRewardCount >= 0 && static_cast<std::size_t>(ReceivedRewardCount) < Types.size()
               ? Types[static_cast<std::size_t>(ReceivedRewardCount)]
               : Types.back();
}

bool DailyWin::IsAllRewardCollected() const {
    // A track without steps counts as fully collected, as 0 >= 0.
    return ReceivedRewardCount >= static_cast<int>(Types.size());
}

bool DailyWin::CanCollectReward() const {
    // Has to come before CurrentType, which falls back to the last step once all are claimed; that
    // step's target is already met and would look claimable again.
    if (ReceivedRewardCount >= static_cast<int>(Types.size())) {
        return false;
    }
    const std::shared_ptr<DailyWinType> step = CurrentType();
    // Wins are the day's total and are not used up by a claim: with targets 1 and 3, the second
    // step opens at the third win.
    return step != nullptr && Wins >= step->TargetWins;
}

std::string DailyWin::ToString() const {
    return Base::Format("[DailyWin] Wins: {0}, ReceivedRewardCount: {1}", Wins, ReceivedRewardCount);
}

std::string DailyLoginReward::ToString() const {
    return Base::Format("[DailyLoginReward] Id: {0}, ReceivedItems: {1}", Id,
                        SystemExtensions::ArrayToString(ReceivedItems));
}

std::string DailyLoginType::ToString() const {
    return Base::Format("[DailyLoginType] Id: {0}, Rewards: {1}", Id,
                        SystemExtensions::ArrayToString(Rewards));
}

std::string DailyLogin::ToString() const {
    return Base::Format("[DailyLogin] Type: {0}, ReceivedRewardIds: {1}, ", SystemExtensions::ValueText(Type),
                        SystemExtensions::ArrayToString(ReceivedRewardIds)) +
           Base::Format("AdsRewardIds: {0}, StartDateTime: {1}",
                        SystemExtensions::ArrayToString(AdsRewardIds), StartDateTime);
}

}  // namespace Ornavel
