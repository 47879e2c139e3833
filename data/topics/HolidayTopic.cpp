/*
 * Holds the holiday event and its waiting gift, and answers whether the gift can be claimed and
 * whether the window is due.
 */
#include "data/topics/HolidayTopic.h"

#include <utility>

#include "data/DataManager.h"
#include "data/events/HolidayEvent.h"

namespace Ornavel {

void HolidayTopic::SetHolidayEvent(std::shared_ptr<Ornavel::HolidayEvent> value) {
    holidayEvent_ = std::move(value);
}

void HolidayTopic::SetHolidayEventReward(ReceivedItems receivedItems) {
    holidayEventReward_ = std::move(receivedItems);
}

bool HolidayTopic::CanCollectHolidayEventReward() const {
    // An ended event stays held, so having one is not enough: its end is checked as well.
    return holidayEvent_ != nullptr && !holidayEvent_->CheckEnded() && !holidayEvent_->IsRewardReceived;
}

void HolidayTopic::CollectHolidayEventReward() {
    if (holidayEvent_ == nullptr) {
        return;
    }
    holidayEvent_->CollectReward();
    // Moved out first: a listener that stores a new gift must not lose it to the clearing below.
    const ReceivedItems items = std::move(holidayEventReward_);
    // Emptied before the items are applied, so a listener of the grants that asks
    // NeedShowHolidayEventReward already gets false.
    holidayEventReward_.clear();
    DataManager::Instance()->ApplyReceivedItems(items);
    onHolidayEventRewardCollected.Raise(holidayEvent_, items);
}

bool HolidayTopic::NeedShowHolidayEventWindow() const {
    return holidayEvent_ != nullptr && !holidayEvent_->CheckEnded() && holidayEvent_->IsThemed &&
           DataManager::Instance()->HardCurrencyDiscount().IsThemed;
}

}  // namespace Ornavel
