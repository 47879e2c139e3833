// The holiday gift's road from the stored event to the applied items, the themed window, and
// the mappers of products, piggy banks and holiday events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "data/DataExtensions.h"
#include "data/stuff/Stuff.h"

namespace DataTest {
namespace {

using Ornavel::DataManager;
using Ornavel::E_ReceivedItemType;
using Ornavel::HolidayEvent;
using Ornavel::ReceivedItem;
using Type = Ornavel::E_HardCurrencyDiscountType;
namespace Response = Ornavel::Network::Response;

// Takes a holiday event through the store and checks after each step whether its gift can be
// collected, whether the received gift must be shown, and whether the themed window is due.
// Holiday builds event 7, open from an hour before kNow to an hour after it, and the tests vary
// only its gift, theme, discount type and received flag. The window also depends on the current
// discount, so the tests call UpdateHardCurrencyDiscount after setting an event and before asking
// about the window. The last test needs no stored event: it feeds network responses to the mappers
// and checks the records they make.
std::shared_ptr<HolidayEvent> Holiday(std::vector<std::shared_ptr<ReceivedItem>> reward, bool themed = true,
                                      Type type = Type::Discount50, bool received = false) {
    return std::make_shared<HolidayEvent>(7, kNow.AddSeconds(-3600), kNow.AddSeconds(3600), std::move(reward),
                                          received, HolidayEvent::SwapProductMap(), std::vector<int>{4, 5},
                                          2.0f, type, themed);
}

std::shared_ptr<ReceivedItem> GoldItem(int count) {
    return std::make_shared<ReceivedItem>(E_ReceivedItemType::Stuff,
                                          static_cast<int>(Ornavel::E_StuffTypeId::Gold), count);
}

class HolidayEvents : public OfferFixture {};

TEST_F(HolidayEvents, TheGiftIsClaimedOnceShownAppliedAndForgotten) {
    DataManager& store = Store();
    Ornavel::StuffMap stuffs;
    stuffs.Set(Ornavel::E_StuffTypeId::Gold,
               std::make_shared<Ornavel::Stuff>(Ornavel::E_StuffTypeId::Gold, 10));
    store.SetStuffs(std::move(stuffs));
    // The event advertises 1 gold while the grant below is 25. The final count therefore tells
    // which one was applied: 10 + 25 = 35, where the event's own gift would give 11.
    store.SetHolidayEvent(Holiday({GoldItem(1)}));
    EXPECT_TRUE(store.CanCollectHolidayEventReward());
    EXPECT_FALSE(store.NeedShowHolidayEventReward());

    const std::vector<std::shared_ptr<ReceivedItem>> granted{GoldItem(25)};
    // Only records the granted items and makes the gift due for showing. The stock changes later,
    // in CollectHolidayEventReward.
    store.SetHolidayEventReward(granted);
    EXPECT_TRUE(store.NeedShowHolidayEventReward());
    EventLog events;
    // The items are compared by pointer, so "same items" means the very objects that were granted.
    // The " received" part shows that the event is already marked when the listeners run.
    events.Listen(DataManager::onHolidayEventRewardCollected,
                  [&granted](std::shared_ptr<HolidayEvent> event,
                             const std::vector<std::shared_ptr<ReceivedItem>>& items) {
                      return std::to_string(event->Id) + (items == granted ? " same items" : " other items") +
                             (event->IsRewardReceived ? " received" : "");
                  });
    store.CollectHolidayEventReward();

    EXPECT_EQ(events.Lines(), std::vector<std::string>{"7 same items received"});
    EXPECT_EQ(store.Stuffs().At(Ornavel::E_StuffTypeId::Gold)->Count, 35);
    EXPECT_FALSE(store.NeedShowHolidayEventReward());
    EXPECT_FALSE(store.CanCollectHolidayEventReward());
}

TEST_F(HolidayEvents, AnEventWithoutGiftOrEndedOrWithoutThemedSaleOffersNothing) {
    DataManager& store = Store();
    const auto event = Holiday({});
    // An empty gift counts as received from construction on, although the flag passed in is false,
    // so such an event never offers a collect step.
    EXPECT_TRUE(event->IsRewardReceived);
    EXPECT_TRUE(Holiday({GoldItem(1)}, true, Type::Discount50, true)->IsRewardReceived);

    store.SetHolidayEvent(Holiday({GoldItem(1)}));
    store.UpdateHardCurrencyDiscount();
    EXPECT_TRUE(store.NeedShowHolidayEventWindow());

    // One second past the end at 3600. The store still returns the event, so the end is judged by
    // the server clock at each question and not by dropping the event.
    SetServerNow(kNow.AddSeconds(3601));
    EXPECT_NE(store.HolidayEvent(), nullptr);
    EXPECT_FALSE(store.CanCollectHolidayEventReward());
    EXPECT_FALSE(store.NeedShowHolidayEventWindow());

    // Back inside the event's hours, so the two cases below can fail only for their own reason:
    // first no discount, then no theme.
    SetServerNow(kNow);
    store.SetHolidayEvent(Holiday({GoldItem(1)}, true, Type::NoDiscount));
    store.UpdateHardCurrencyDiscount();
    EXPECT_FALSE(store.HardCurrencyDiscount().IsThemed);
    EXPECT_FALSE(store.NeedShowHolidayEventWindow());

    store.SetHolidayEvent(Holiday({GoldItem(1)}, false));
    store.UpdateHardCurrencyDiscount();
    EXPECT_FALSE(store.NeedShowHolidayEventWindow());
}

TEST_F(HolidayEvents, TheMappersOfProductsBanksAndEvents) {
    Response::Product first;
    first.id = 3;
    first.group_id = 10;
    first.google_play_product_id = "gp.3";
    first.current_amount = 2;
    first.max_amount = 5;
    first.date_end = "2025-06-02T00:00:00Z";
    first.parameters.sale_30_swap_product_id = 7;
    first.parameters.sale_30_x2_swap_product_id = 9;
    first.parameters.waiting_time = 30;
    // A second product with the same id. The first one wins, so the map holds one entry and its
    // Sort stays 0, not 99.
    Response::Product repeated = first;
    repeated.sort = 99;
    const auto products = Ornavel::DataExtensions::ToProducts({first, repeated});
    ASSERT_EQ(products.Count(), 1u);
    const Ornavel::Product& product = *products.At(3);
    EXPECT_EQ(product.Sort, 0);
    EXPECT_EQ(product.Group, Ornavel::E_ProductGroup::Special);
    EXPECT_EQ(product.StoreProductId(), "gp.3");
    EXPECT_EQ(product.Amount, 2);
    EXPECT_EQ(product.AmountMax, 5);
    // The response set no start date, and a missing date maps to a default DateTime.
    EXPECT_EQ(product.StartDate, Base::DateTime());
    EXPECT_EQ(product.EndDate, Base::DateTime(2025, 6, 2, 0, 0, 0, 0, Base::DateTimeKind::Utc));
    EXPECT_EQ(product.ExtraData.Discount30SwapProductId, 7);
    EXPECT_EQ(product.ExtraData.Discount30X2SwapProductId, 9);
    EXPECT_EQ(product.ExtraData.WaitingTime, 30);

    const auto types = Ornavel::DataExtensions::ToPiggyBankTypes({{3, 50, 100, 25, 900}});
    Response::PiggyBank bank;
    bank.id = 8;
    bank.type_id = 3;
    bank.current_value = 40;
    const auto mapped = Ornavel::DataExtensions::ToPiggyBank(bank, types);
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(mapped->Type->ProductId, 900);
    EXPECT_EQ(mapped->DateEnd, Base::DateTime());
    // Type 4 is not among the mapped types, so the result is null and not a bank without a type.
    // Callers have to check for it.
    bank.type_id = 4;
    EXPECT_EQ(Ornavel::DataExtensions::ToPiggyBank(bank, types), nullptr);

    Response::HolidayEvent event;
    event.id = 5;
    event.date_start = "2025-06-01T00:00:00Z";
    event.date_end = "2025-06-03T00:00:00Z";
    // In each pair the first number becomes the key and the second the swap id, so looking up 3
    // gives 4.
    event.products = {{1, 2}, {3, 4}};
    event.special_product_ids = {6};
    event.discount_type = 9;
    event.is_themed = true;
    const auto holiday = Ornavel::DataExtensions::ToHolidayEvent(event);
    // The response lists no reward, so the mapped event counts as received, just like Holiday({})
    // above.
    EXPECT_TRUE(holiday->IsRewardReceived);
    EXPECT_EQ(holiday->HardCurrencyDiscountType, Type::Discount80ValueX2);
    EXPECT_EQ(holiday->SwapProductDatas.At(3).SwapId, 4);
    EXPECT_EQ(holiday->SpecialProductIds, std::vector<int>{6});
    // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
    // test.
    EXPECT_EQ(holiday->ToString().rfind("[HolidayEvent] Id: 5, ", 0), 0u);
}

}  // namespace
}  // namespace DataTest
