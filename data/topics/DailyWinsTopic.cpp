/*
 * Keeps today's win track and the reward claimed for it, which waits here until it is collected.
 * Collecting empties the waiting reward, applies the items through DataManager, counts the claim
 * on the track and raises the event, in that order.
 */
#include "data/topics/DailyWinsTopic.h"

#include <utility>

#include "base/Log.h"
#include "core/time/TimeManager.h"
#include "data/quests/DailyWin.h"
#include "data/DataManager.h"

namespace Ornavel {
namespace {

constexpr const char* kLogTag = "DataManager";

}  // namespace

void DailyWinsTopic::SetDailyWinTypes(DailyWinTypeList value) {
    dailyWinTypes_ = std::move(value);
}

void DailyWinsTopic::SetDailyWin(std::shared_ptr<Ornavel::DailyWin> value) {
    dailyWin_ = std::move(value);
    // A track stored at 23:50 ends ten minutes later, since the end is a calendar midnight and not
    // 24 hours on.
    dailyWinEndDate_ = Core::TimeManager::Instance()->NetworkDateTime().Date().AddDays(1);
}

void DailyWinsTopic::AddDailyWinProgress() {
    if (dailyWin_ == nullptr) {
        Base::Log::Warning(kLogTag, "AddDailyWinProgress: no daily win track held");
        return;
    }
    dailyWin_->AddWin();
}

void DailyWinsTopic::SetDailyWinReward(ReceivedItems value) {
    dailyWinReward_ = std::move(value);
}

void DailyWinsTopic::CollectDailyWinReward() {
    if (dailyWinReward_.empty()) {
        return;
    }
    // Moved out first: a listener that stores a new reward must not lose it to the clearing.
    const ReceivedItems items = std::move(dailyWinReward_);
    dailyWinReward_.clear();
    // This copy keeps the claim on the track held now, even if a listener of the grants stores
    // another one.
    const std::shared_ptr<Ornavel::DailyWin> track = dailyWin_;
    DataManager::Instance()->ApplyReceivedItems(items);
    // Read before the claim is counted, because the event must name the step just collected and
    // not the one that follows it.
    const std::shared_ptr<DailyWinType> step = track != nullptr ? track->CurrentType() : nullptr;
    if (step == nullptr) {
        Base::Log::Warning(kLogTag, "CollectDailyWinReward: no daily win step to collect");
        return;
    }
    track->CollectReward();
    onDailyWinRewardCollected.Raise(step, items);
}

bool DailyWinsTopic::CheckEndedDailyWin() const {
    return !dailyWinEndDate_.IsUnset() && Core::TimeManager::Instance()->NetworkDateTime() > dailyWinEndDate_;
}

void DailyWinsTopic::SetDailyLogin(std::shared_ptr<Ornavel::DailyLogin> value) {
    dailyLogin_ = std::move(value);
}

void DailyWinsTopic::SetDailyLoginTypes(std::vector<std::shared_ptr<DailyLoginType>> value) {
    dailyLoginTypes_ = std::move(value);
}

}  // namespace Ornavel
