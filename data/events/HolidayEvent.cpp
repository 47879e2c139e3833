/*
 * Builds a holiday event from the server's values, tells whether it has ended and writes it out as
 * text. The constructor settles the gift state once, so later readers can rely on IsRewardReceived
 * without looking at the gift list.
 */
#include "data/events/HolidayEvent.h"

#include <utility>

#include "base/Format.h"
#include "core/time/TimeManager.h"

namespace Ornavel {

// IsRewardReceived tests the member Reward, not the parameter, which is empty-handed after the
// move. This relies on Reward being declared before IsRewardReceived in the class, since members
// are initialized in declaration order.
HolidayEvent::HolidayEvent(int id, Base::DateTime startDate, Base::DateTime endDate,
                           std::vector<std::shared_ptr<ReceivedItem>> reward, bool isRewardReceived,
                           SwapProductMap swapProductDatas, std::vector<int> specialProductIds,
                           float dailyQuestMultiplier, E_HardCurrencyDiscountType hardCurrencyDiscountType,
                           bool isThemed)
    : Id(id),
      StartDate(startDate),
      EndDate(endDate),
      Reward(std::move(reward)),
      IsRewardReceived(isRewardReceived || Reward.empty()),
      SwapProductDatas(std::move(swapProductDatas)),
      SpecialProductIds(std::move(specialProductIds)),
      DailyQuestMultiplier(dailyQuestMultiplier),
      HardCurrencyDiscountType(hardCurrencyDiscountType),
      IsThemed(isThemed) {}

bool HolidayEvent::CheckEnded() const {
    // The end moment itself still belongs to the event.
    return Core::TimeManager::Instance()->NetworkDateTime() > EndDate;
}

std::string HolidayEvent::ToString() const {
    std::string products = "{";
    for (const auto& [id, swap] : SwapProductDatas) {
        // The text starts as "{", so a size above 1 means an entry was already written and a comma
        // is due.
        products += (products.size() > 1 ? ", " : "") + swap.ToString();
    }
    products += "}";
    std::string ids = "[";
    for (std::size_t i = 0; i < SpecialProductIds.size(); ++i) {
        // Ids 4 and 7 become "[4, 7]"; an empty list gives "[]".
        ids += (i > 0 ? ", " : "") + std::to_string(SpecialProductIds[i]);
    }
    ids += "]";
    // The gift appears as its item count, and the discount type is left out of the text.
    return Base::Format("[HolidayEvent] Id: {0}, StartDateTime: {1}, EndDateTime: {2}, ", Id, StartDate,
                        EndDate) +
           Base::Format("Reward: {0}, IsRewardReceived: {1}, ", static_cast<int>(Reward.size()),
                        IsRewardReceived) +
           "Products: " + products + ", SpecialProductIds: " + ids + ", " +
           Base::Format("DailyQuestMultiplier: {0}, IsThemed: {1}", DailyQuestMultiplier, IsThemed);
}

}  // namespace Ornavel
