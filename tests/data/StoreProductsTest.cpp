// The store catalogue: its order, the special and daily offers picked out of it, the show
// counters that follow the offer ids, purchases, and the price texts of a product.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "core/localization/Localization.h"
#include "data/seasons/BattleSeason.h"
#include "data/stuff/Stuff.h"

namespace DataTest {
namespace {

using Ornavel::DataManager;
using Ornavel::E_ProductGroup;
using Ornavel::E_StuffTypeId;
using Ornavel::Product;
using Ornavel::Stuff;

// Walks the map in its own order, so the result shows the catalogue order and not the order of the
// ids.
std::vector<int> Ids(const Ornavel::StoreTopic::ProductMap& products) {
    std::vector<int> ids;
    for (const auto& [id, product] : products) {
        ids.push_back(id);
    }
    return ids;
}

std::shared_ptr<Stuff> Gold(int count) {
    return std::make_shared<Stuff>(E_StuffTypeId::Gold, count);
}

// Adds nothing to OfferFixture and only gives the tests below their own suite name.
class StoreProducts : public OfferFixture {};

TEST_F(StoreProducts, TheCatalogueIsOrderedBySortThenGroupThenTheServersOrder) {
    struct Case {
        std::vector<std::vector<int>> products;  // id, group, sort in the server's order
        std::vector<int> expected;
    };
    // In the first case id 2 leads with sort 1, and the three products with sort 2 follow by
    // group: 10, 32, 34, which are ids 4, 3, 1. In the last case a negative sort comes first, then
    // the tie at 0 is settled by group 0 before 220.
    const std::vector<Case> cases{
        {{{1, 34, 2}, {2, 10, 1}, {3, 32, 2}, {4, 10, 2}}, {2, 4, 3, 1}},
        // Equal in both keys: the server's order stays.
        {{{7, 32, 5}, {5, 32, 5}, {6, 32, 5}}, {7, 5, 6}},
        {{{9, 220, 0}, {8, 0, 0}, {10, 36, -1}}, {10, 8, 9}},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<Product>> products;
        for (const std::vector<int>& p : c.products) {
            products.push_back(
                MakeProduct({.id = p[0], .group = static_cast<E_ProductGroup>(p[1]), .sort = p[2]}));
        }
        // Replaces the whole catalogue, so no product of an earlier case can appear in the next
        // one.
        Store().SetProducts(Catalogue(products));
        EXPECT_EQ(Ids(Store().Products()), c.expected);
    }
}

// Product 11 ended one second ago and becomes the last chance. Both 12 and 13 are still running,
// and 13 is taken, which comes later in the catalogue and also ends later.
TEST_F(StoreProducts, AnEndedSpecialOfferIsTheLastChanceAndTheLaterRunningOneWins) {
    DataManager& store = Store();
    store.SetProducts(Catalogue({
        MakeProduct({.id = 11, .group = E_ProductGroup::Special, .sort = 1, .endDate = kNow.AddSeconds(-1)}),
        MakeProduct({.id = 12, .group = E_ProductGroup::Special, .sort = 2, .endDate = kNow.AddSeconds(60)}),
        MakeProduct({.id = 13, .group = E_ProductGroup::Special, .sort = 3, .endDate = kNow.AddSeconds(90)}),
    }));

    ASSERT_NE(store.LastChanceSpecialProduct(), nullptr);
    EXPECT_EQ(store.LastChanceSpecialProduct()->Id, 11);
    // The pointer is asserted before it is used, so a missing offer ends the test with a failure
    // instead of a null dereference.
    ASSERT_NE(store.SpecialProduct(), nullptr);
    EXPECT_EQ(store.SpecialProduct()->Id, 13);
    EXPECT_TRUE(store.CheckAvailableSpecial());

    // A catalogue without special products clears both.
    store.SetProducts(Catalogue({MakeProduct({.id = 1})}));
    EXPECT_EQ(store.SpecialProduct(), nullptr);
    EXPECT_EQ(store.LastChanceSpecialProduct(), nullptr);
    EXPECT_FALSE(store.CheckAvailableSpecial());
}

TEST_F(StoreProducts, ACatalogueWithoutThePassProductsDropsEachOfThem) {
    DataManager& store = Store();
    store.SetProducts(Catalogue({MakeProduct({.id = 40, .group = E_ProductGroup::BattleSeasonPass}),
                                 MakeProduct({.id = 41, .group = E_ProductGroup::BattleSeasonRewarsLevel}),
                                 MakeProduct({.id = 42, .group = E_ProductGroup::BattleSeasonPassSale})}));
    // Finding all three first is what gives the null checks further down their meaning: the second
    // catalogue removed them, they were not simply absent from the start.
    ASSERT_NE(store.BattleSeasonPassProduct(), nullptr);
    ASSERT_NE(store.BattleSeasonRewarsLevelProduct(), nullptr);
    ASSERT_NE(store.BattleSeasonPassSaleProduct(), nullptr);

    // A pass sold on from an old catalogue would keep a sale or a level offer the server ended.
    store.SetProducts(Catalogue({MakeProduct({.id = 1})}));
    EXPECT_EQ(store.BattleSeasonPassProduct(), nullptr);
    EXPECT_EQ(store.BattleSeasonRewarsLevelProduct(), nullptr);
    EXPECT_EQ(store.BattleSeasonPassSaleProduct(), nullptr);
    EXPECT_FALSE(store.IsBattleSeasonPassSaleAvailable());
}

TEST_F(StoreProducts, TheStarterPackWindowIsDueOnlyWithAnAvailablePackAndNothingBeforeIt) {
    DataManager& store = Store();
    struct Case {
        const char* name;
        std::vector<ProductSpec> products;
        bool passInfoDue;
        bool due;
    };
    // Id 100 is the first pack and 101 the VIP pack. The sold variants keep the same ids and have
    // their amount at the maximum of 1, which makes them unavailable.
    const ProductSpec pack{.id = 100, .group = E_ProductGroup::StarterPack};
    const ProductSpec vip{.id = 101, .group = E_ProductGroup::StarterPack};
    const ProductSpec packSold{.id = 100, .group = E_ProductGroup::StarterPack, .amount = 1, .amountMax = 1};
    const ProductSpec vipSold{.id = 101, .group = E_ProductGroup::StarterPack, .amount = 1, .amountMax = 1};
    const ProductSpec special{.id = 7, .group = E_ProductGroup::Special, .endDate = kNow.AddSeconds(3600)};
    // One available pack is enough for the window. A running special offer or a due pass info
    // comes before it and holds it back even when both packs can be bought.
    const Case cases[] = {
        {"both packs", {pack, vip}, false, true},
        {"the VIP pack alone", {packSold, vip}, false, true},
        {"the first pack alone", {pack}, false, true},
        {"both sold", {packSold, vipSold}, false, false},
        {"no packs", {}, false, false},
        {"a special offer first", {pack, vip, special}, false, false},
        {"the pass info first", {pack, vip}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<Product>> products;
        for (const ProductSpec& spec : c.products) {
            products.push_back(MakeProduct(spec));
        }
        store.SetProducts(Catalogue(products));
        // A season that began a day ago and ends in a day makes the pass info due; a null info
        // makes it not due and also clears what an earlier case left.
        store.SetBattleSeasonInfo(c.passInfoDue ? std::make_shared<Ornavel::BattleSeasonInfo>(
                                                      1, Ornavel::BattleSeasonInfo::RewardMap{},
                                                      kNow.AddSeconds(-86400), kNow.AddSeconds(86400))
                                                : nullptr);
        // Confirms the precondition first, so that the answer for the pack window is judged in the
        // state the case describes.
        ASSERT_EQ(store.NeedShowBattleSeasonInfoWindow(), c.passInfoDue);
        EXPECT_EQ(store.NeedShowDoubleProductWindow(), c.due);
    }
    // The last case leaves a season info behind, so it is taken out again before the test ends.
    store.SetBattleSeasonInfo(nullptr);
}

TEST_F(StoreProducts, AShowCounterRestartsOnlyForANewOfferId) {
    DataManager& store = Store();
    // Loads one running and one ended special product, which fill the special and the last chance
    // slot. Each slot has its own remembered id and its own counter.
    const auto load = [&store](int specialId, int lastChanceId) {
        store.SetProducts(Catalogue({
            MakeProduct({.id = specialId, .group = E_ProductGroup::Special, .endDate = kNow.AddSeconds(60)}),
            MakeProduct(
                {.id = lastChanceId, .group = E_ProductGroup::Special, .endDate = kNow.AddSeconds(-60)}),
        }));
    };
    load(20, 30);
    EXPECT_EQ(store.LastSpecialProductId(), 20);
    EXPECT_EQ(store.LastLastChanceSpecialProductId(), 30);
    store.ShowedSpecialProductWindow();
    store.ShowedSpecialProductWindow();
    store.ShowedLastChanceSpecialProductWindow();

    // The same ids arrive again, as on a catalogue refresh, and the counts of 2 and 1 must survive
    // it.
    load(20, 30);
    EXPECT_EQ(store.SpecialProductShowCount(), 2);
    EXPECT_EQ(store.LastChanceSpecialProductShownCount(), 1);

    // Only the special id changes, so its counter returns to 0 while the last chance counter stays
    // at 1. The next load does the reverse.
    load(21, 30);
    EXPECT_EQ(store.SpecialProductShowCount(), 0);
    EXPECT_EQ(store.LastSpecialProductId(), 21);
    EXPECT_EQ(store.LastChanceSpecialProductShownCount(), 1);

    load(21, 31);
    EXPECT_EQ(store.LastChanceSpecialProductShownCount(), 0);
    EXPECT_EQ(store.LastLastChanceSpecialProductId(), 31);
}

TEST_F(StoreProducts, BuyingADailyOfferAtItsLimitLocksTheNextForItsWaitingTime) {
    DataManager& store = Store();
    const Base::DateTime dailyEnd = kNow.AddSeconds(3600);
    // Both offers started five seconds ago and can be bought once. Only 41 is given the daily end
    // date, and that is the date DailyOfferEndDate() returns.
    store.SetProducts(Catalogue({
        MakeProduct({.id = 41,
                     .group = E_ProductGroup::FirstDailyOffer,
                     .sort = 1,
                     .amountMax = 1,
                     .startDate = kNow.AddSeconds(-5),
                     .endDate = dailyEnd,
                     .waitingTime = 30}),
        MakeProduct({.id = 42,
                     .group = E_ProductGroup::FirstDailyOffer,
                     .sort = 2,
                     .amountMax = 1,
                     .startDate = kNow.AddSeconds(-5),
                     .waitingTime = 120}),
    }));
    EXPECT_EQ(Ids(store.FirstDailyOfferProducts()), (std::vector<int>{41, 42}));
    EXPECT_EQ(store.DailyOfferEndDate(), dailyEnd);
    ASSERT_NE(store.GetCurrentFirstDailyOffer(), nullptr);
    EXPECT_EQ(store.GetCurrentFirstDailyOffer()->Id, 41);
    EXPECT_TRUE(store.IsCurrentFirstDailyOfferTimerPassed());

    EventLog events;
    // The purchase record is printed only when there is one; this purchase passes null, so the
    // line ends after the count.
    events.Listen(
        DataManager::onProductBuy, [](std::shared_ptr<Product> product, int count, const auto&, auto record) {
            return std::to_string(product->Id) + " x" + std::to_string(count) + (record ? " record" : "");
        });
    // This overload takes no count and buys a single piece, which brings 41 to its limit and makes
    // 42 the current offer.
    store.BuyProduct(store.Products().At(41), {}, nullptr);

    EXPECT_EQ(events.Lines(), std::vector<std::string>{"41 x1"});
    EXPECT_EQ(store.Products().At(41)->Amount, 1);
    ASSERT_NE(store.GetCurrentFirstDailyOffer(), nullptr);
    EXPECT_EQ(store.GetCurrentFirstDailyOffer()->Id, 42);
    // The wait is taken from the offer that comes next, 120 seconds for 42, and not from the 30 of
    // the one just bought. It replaces the start date in the past that 42 was loaded with.
    EXPECT_EQ(store.GetCurrentFirstDailyOffer()->StartDate, kNow.AddSeconds(120));
    EXPECT_FALSE(store.IsCurrentFirstDailyOfferTimerPassed());
    SetServerNow(kNow.AddSeconds(121));
    EXPECT_TRUE(store.IsCurrentFirstDailyOfferTimerPassed());

    // At 121 seconds the day, which ends at 3600, is still running; one second past its end it
    // counts as ended.
    EXPECT_FALSE(store.CheckEndedDailyOffer());
    SetServerNow(dailyEnd.AddSeconds(1));
    EXPECT_TRUE(store.CheckEndedDailyOffer());

    // With both offers at their limit none is left to be current, and the timer check answers
    // false instead of reporting a passed timer.
    store.BuyProduct(store.Products().At(42), {}, nullptr);
    EXPECT_EQ(store.GetCurrentFirstDailyOffer(), nullptr);
    EXPECT_FALSE(store.IsCurrentFirstDailyOfferTimerPassed());
}

TEST_F(StoreProducts, AGameCurrencyPurchaseChargesThePriceTimesTheCountAndARealMoneyOneDoesNot) {
    DataManager& store = Store();
    Ornavel::StuffMap stuffs;
    stuffs.Set(E_StuffTypeId::Gold, Gold(1000));
    store.SetStuffs(std::move(stuffs));
    const auto paid = MakeProduct({.id = 5, .price = {Gold(150)}});
    // Carries the same gold price as the other product, so the unchanged stock shows that isDonate
    // alone prevents the charge.
    const auto donate = MakeProduct({.id = 6, .isDonate = true, .price = {Gold(150)}});

    EXPECT_TRUE(store.CanBuyProduct(*paid));
    // Two pieces at 150 take 300 from 1000 and leave 700.
    store.BuyProduct(paid, 2, {}, nullptr);
    EXPECT_EQ(store.Stuffs().At(E_StuffTypeId::Gold)->Count, 700);
    store.BuyProduct(donate, 1, {}, nullptr);
    EXPECT_EQ(store.Stuffs().At(E_StuffTypeId::Gold)->Count, 700);

    // 701 is one more than the stock and is refused, while exactly 700 is accepted. The purchase
    // limit applies to real-money products too, and a product without a price can be bought.
    EXPECT_FALSE(store.CanBuyProduct(*MakeProduct({.id = 7, .price = {Gold(701)}})));
    EXPECT_TRUE(store.CanBuyProduct(*MakeProduct({.id = 8, .price = {Gold(700)}})));
    EXPECT_FALSE(store.CanBuyProduct(*MakeProduct({.id = 9, .amount = 1, .amountMax = 1, .isDonate = true})));
    EXPECT_TRUE(store.CanBuyProduct(*MakeProduct({.id = 10})));
}

TEST_F(StoreProducts, StarterPacksAndStoreIdsAreFoundInTheCatalogue) {
    DataManager& store = Store();
    store.SetProducts(Catalogue({
        MakeProduct({.id = 100, .group = E_ProductGroup::StarterPack, .amount = 1, .amountMax = 1}),
        MakeProduct({.id = 101, .group = E_ProductGroup::StarterPack, .storeId = "vip.pack"}),
        MakeProduct({.id = 102, .storeId = "vip.pack"}),
    }));
    // The pair has fixed places: the first is empty because pack 100 is sold out, and the VIP pack
    // stays second instead of moving up.
    const auto [starter, vip] = store.GetStarterPackProducts();
    EXPECT_EQ(starter, nullptr);
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->Id, 101);
    // The first in catalogue order: group 32 sorts before group 36.
    ASSERT_NE(store.GetProductByProductId("vip.pack"), nullptr);
    EXPECT_EQ(store.GetProductByProductId("vip.pack")->Id, 102);
    EXPECT_EQ(store.GetProductByProductId("missing"), nullptr);

    store.SetProducts({});
    EXPECT_EQ(store.GetStarterPackProducts().second, nullptr);
}

TEST_F(StoreProducts, ThePriceTexts) {
    // Supplies the text for a product without a price, so the test does not depend on the real
    // language files.
    Ornavel::Core::Localization::Instance()->SetLanguage("EN", "store_price_free ~ Free\n");
    EXPECT_EQ(MakeProduct({.id = 1})->DisplayPrice(), "Free");
    // Only the first price line is shown; the 3 wood do not appear in the text.
    EXPECT_EQ(MakeProduct({.id = 1, .price = {Gold(150), std::make_shared<Stuff>(E_StuffTypeId::Wood, 3)}})
                  ->DisplayPrice(),
              "150");
    EXPECT_EQ(MakeProduct({.id = 1, .isDonate = true})->DisplayPrice(), "1.99 $");

    struct Case {
        float discount;
        const char* price;
        const char* old;
    };
    // The old price is the price divided by one minus the discount, rounded to cents: 4.99 / 0.5
    // is 9.98, and 4.99 / 0.8 is 6.2375, shown as 6.24. A discount of 1 would divide by zero, so
    // outside the usable range the old price equals the current one.
    const std::vector<Case> cases{
        {0.5f, "4.99 USD", "9.98 USD"},
        {0.0f, "4.99 USD", "4.99 USD"},
        {0.2f, "4.99 USD", "6.24 USD"},
        // No price before a discount of everything or a negative one.
        {1.0f, "4.99 USD", "4.99 USD"},
        {1.5f, "4.99 USD", "4.99 USD"},
        {-0.5f, "4.99 USD", "4.99 USD"},
    };
    for (const Case& c : cases) {
        auto product = MakeProduct({.id = 1, .isDonate = true, .discount = c.discount});
        // The amount is parsed from text, which avoids passing 4.99 through a binary float before
        // the division.
        product->SetPriceData(*Base::Decimal::Parse("4.99"), "USD");
        EXPECT_EQ(product->DisplayPrice(), c.price) << c.discount;
        EXPECT_EQ(product->OldDisplayPrice, c.old) << c.discount;
    }

    auto product = MakeProduct({.id = 1, .isDonate = true});
    // A text set directly replaces both the current and the old price, with no discount worked
    // into it.
    product->SetDisplayPrice("-");
    EXPECT_EQ(product->DisplayPrice(), "-");
    EXPECT_EQ(product->OldDisplayPrice, "-");

    // A maximum of 0 means no limit, so 50 pieces already bought do not make the product
    // unavailable.
    EXPECT_TRUE(MakeProduct({.id = 1, .amount = 50, .amountMax = 0})->Available());
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the text and leaves the rest open. A store id that is not set prints as nothing
    // between the colon and the comma.
    EXPECT_EQ(
        MakeProduct({.id = 3, .group = E_ProductGroup::Special, .sort = 4})
            ->ToString()
            .rfind("[Product] Id: 3, AppStoreProductId: apple.3, GooglePlayProductId: , IsDonate: False, ",
                   0),
        0u);
}

}  // namespace
}  // namespace DataTest
