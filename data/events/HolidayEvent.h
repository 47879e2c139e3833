#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "data/store/E_HardCurrencyDiscountType.h"
#include "data/store/Product.h"
#include "data/stuff/ReceivedItem.h"

namespace Ornavel {

// A server-defined holiday period: its gift, its hard-currency sale, its store products and its
// multiplier of daily-quest rewards.
class HolidayEvent {
public:
    using SwapProductMap = Base::OrderedMap<int, SwapProductData>;

    // An event without gift items counts as received, so no gift is ever claimed for it.
    HolidayEvent(int id, Base::DateTime startDate, Base::DateTime endDate,
                 std::vector<std::shared_ptr<ReceivedItem>> reward, bool isRewardReceived,
                 SwapProductMap swapProductDatas, std::vector<int> specialProductIds,
                 float dailyQuestMultiplier, E_HardCurrencyDiscountType hardCurrencyDiscountType,
                 bool isThemed);

    // Selects the event's content bundle.
    int Id;
    // UTC; the end is also the end of its sale.
    Base::DateTime StartDate;
    Base::DateTime EndDate;
    std::vector<std::shared_ptr<ReceivedItem>> Reward;
    bool IsRewardReceived;
    // Keyed by the replaced product's id; kept with the event, no rule of the client reads them.
    SwapProductMap SwapProductDatas;
    // The catalogue products of the store's holiday section.
    std::vector<int> SpecialProductIds;
    // Used by the daily-quests page only when above 1.
    float DailyQuestMultiplier;
    E_HardCurrencyDiscountType HardCurrencyDiscountType;
    bool IsThemed;

    bool IsSaleEnable() const { return HardCurrencyDiscountType != E_HardCurrencyDiscountType::NoDiscount; }
    // The server clock is past the end.
    bool CheckEnded() const;
    void CollectReward() { IsRewardReceived = true; }

    std::string ToString() const;
};

}  // namespace Ornavel
