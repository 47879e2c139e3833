// The choice of the hard-currency discount in force, the personal sale granted at a catalogue
// load, and the personal battle-pass sale, all against the server clock.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "core/boot/AppSettings.h"

namespace DataTest {
namespace {

using Ornavel::DataManager;
using Ornavel::E_HardCurrencyDiscountType;
using Ornavel::E_ProductGroup;
using Type = Ornavel::E_HardCurrencyDiscountType;

constexpr int kHour = 3600;

// Account-age thresholds of one and two days, absences of one hour and one day.
Ornavel::SaleSettings Sales() {
    // Each sale has its own duration, so an end time tells which rule granted it: 300 seconds for
    // account age, 400 after an hour's absence, 500 after a day's, and 600 for the battle-pass
    // sale. The 5.0 lies between the two spending levels used below, 3 and 50.
    return Ornavel::SaleSettings(2 * 86400, 600, 5.0f, 86400, 2 * 86400, 300, kHour, 400, 86400, 500);
}

// An event that began an hour before kNow, with no rewards or product swaps, so that only its
// discount type, its themed flag and its end can affect the result.
std::shared_ptr<Ornavel::HolidayEvent> Holiday(Type type, bool themed,
                                               Base::DateTime end = kNow.AddSeconds(kHour)) {
    return std::make_shared<Ornavel::HolidayEvent>(
        7, kNow.AddSeconds(-kHour), end, std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{}, false,
        Ornavel::HolidayEvent::SwapProductMap(), std::vector<int>{}, 1.0f, type, themed);
}

class SalesDiscount : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        // Put in place before a test loads products, because the load grants sales according to
        // these settings.
        SetSettings(Sales());
    }
};

// The table follows the order of precedence: themed holiday, running personal sale, plain holiday,
// first purchase, low spend, none. A holiday without a sale is passed over, so the themed
// NoDiscount case ends at Discount30. An unset end date stands for a discount without a time
// limit.
TEST_F(SalesDiscount, TheFirstRuleThatAppliesChoosesTheDiscount) {
    struct Case {
        const char* name;
        std::shared_ptr<Ornavel::HolidayEvent> holiday;
        std::optional<Base::DateTime> personalEnd;  // a stored Discount50ValueX2 ending then
        StatisticsSpec player;
        Type type;
        bool important, personal, themed;
        Base::DateTime end;
    };
    // One hard-currency purchase rules out FirstPurchase, and a total of 3 stays under the limit
    // of 5, so this player gets Discount30 when no holiday or personal sale applies.
    const StatisticsSpec paidHard{.totalInappPrice = 3.0f, .totalInapp = 1, .totalHardInapp = 1};
    const StatisticsSpec bigSpender{.totalInappPrice = 50.0f, .totalInapp = 9, .totalHardInapp = 9};
    const Base::DateTime holidayEnd = kNow.AddSeconds(kHour);
    // Ends after 60 seconds while the holiday lasts an hour, so the end date alone shows which of
    // the two was chosen.
    const Base::DateTime personalEnd = kNow.AddSeconds(60);
    const std::vector<Case> cases{
        {"themed holiday beats a running personal sale", Holiday(Type::Discount80, true), personalEnd,
         paidHard, Type::Discount80, true, false, true, holidayEnd},
        {"running personal sale beats a plain holiday", Holiday(Type::ValueX2, false), personalEnd, paidHard,
         Type::Discount50ValueX2, true, true, false, personalEnd},
        {"plain holiday", Holiday(Type::ValueX2, false), std::nullopt, paidHard, Type::ValueX2, true, false,
         false, holidayEnd},
        {"a holiday's sale applies after its end too", Holiday(Type::Discount50, false, kNow.AddSeconds(-1)),
         std::nullopt, paidHard, Type::Discount50, true, false, false, kNow.AddSeconds(-1)},
        {"a themed holiday without a sale is no discount", Holiday(Type::NoDiscount, true), std::nullopt,
         paidHard, Type::Discount30, false, false, false, Base::DateTime()},
        {"the personal sale ends at its exact end instant",
         nullptr,
         kNow,
         {},
         Type::FirstPurchase,
         false,
         false,
         false,
         Base::DateTime()},
        {"never bought hard currency",
         nullptr,
         std::nullopt,
         {.totalInapp = 2},
         Type::FirstPurchase,
         false,
         false,
         false,
         Base::DateTime()},
        {"low spend on an old account", nullptr, std::nullopt, paidHard, Type::Discount30, false, false,
         false, Base::DateTime()},
        {"low spend on a young account",
         nullptr,
         std::nullopt,
         {.created = kNow.AddSeconds(-kHour), .totalInappPrice = 3.0f, .totalInapp = 1, .totalHardInapp = 1},
         Type::NoDiscount,
         false,
         false,
         false,
         Base::DateTime()},
        {"high spend", nullptr, std::nullopt, bigSpender, Type::NoDiscount, false, false, false,
         Base::DateTime()},
    };
    DataManager& store = Store();
    for (const Case& c : cases) {
        store.SetHolidayEvent(c.holiday);
        // The cases share one store, so a personal sale left by the previous row has to go before
        // this row sets its own or none.
        store.ClearLocalDiscount();
        if (c.personalEnd) {
            store.ActivateLimitedHardCurrencySale(Type::Discount50ValueX2, *c.personalEnd);
        }
        SetPlayer(c.player);
        // Called once the holiday, personal sale and player are all set, since the choice depends
        // on the three together.
        store.UpdateHardCurrencyDiscount();
        const Ornavel::HardCurrencyDiscount& d = store.HardCurrencyDiscount();
        EXPECT_EQ(d.Type, c.type) << c.name;
        EXPECT_EQ(d.IsImportant, c.important) << c.name;
        EXPECT_EQ(d.IsPersonal, c.personal) << c.name;
        EXPECT_EQ(d.IsThemed, c.themed) << c.name;
        EXPECT_EQ(d.EndDate, c.end) << c.name;
        EXPECT_EQ(d.IsTimeLimit(), c.end != Base::DateTime()) << c.name;
        EXPECT_EQ(store.NeedShowHardCurrencySaleWindow(), c.important) << c.name;
    }
}

// Loading even an empty catalogue triggers the check. The longer absence wins when both are
// exceeded, and an absence has to be longer than its threshold: exactly one hour grants nothing.
// The young account keeps the account-age sale out of the absence cases.
TEST_F(SalesDiscount, ACatalogueLoadGrantsThePersonalSaleThatIsDue) {
    struct Case {
        const char* name;
        std::optional<Base::DateTime> lastClosed;
        StatisticsSpec player;
        Type granted;
        int duration;
    };
    const StatisticsSpec young{.created = kNow.AddSeconds(-kHour)};
    const std::vector<Case> cases{
        {"past both absences", kNow.AddSeconds(-2 * 86400), young, Type::Discount80ValueX2, 500},
        {"past the shorter absence", kNow.AddSeconds(-2 * kHour), young, Type::Discount50ValueX2, 400},
        {"at the shorter absence exactly", kNow.AddSeconds(-kHour), young, Type::NoDiscount, 0},
        {"old enough account", std::nullopt, {}, Type::Discount30ValueX2, 300},
        {"young account", std::nullopt, young, Type::NoDiscount, 0},
        {"a real-money purchase blocks every personal sale",
         kNow.AddSeconds(-2 * 86400),
         {.totalInapp = 1},
         Type::NoDiscount,
         0},
    };
    DataManager& store = Store();
    for (const Case& c : cases) {
        OpenPreferences();
        store.ClearLocalDiscount();
        // A row without a closing time writes the unset date, which counts as no absence at all.
        Ornavel::Core::AppSettings::SetUserLastClosedGameTime(c.lastClosed.value_or(Base::DateTime()));
        SetPlayer(c.player);
        store.SetProducts({});
        EXPECT_EQ(store.LimitedHardCurrencySale(), c.granted) << c.name;
        const Base::DateTime end = c.duration > 0 ? kNow.AddSeconds(c.duration) : Base::DateTime();
        EXPECT_EQ(store.LimitedHardCurrencySaleEndTime(), end) << c.name;
    }
}

// Follows one player along the clock. The account-age sale is granted at 0 and is over at 300
// seconds; it is not granted again, but a later absence still brings a sale. ClearLocalDiscount
// then makes the account-age sale available once more.
TEST_F(SalesDiscount, TheAccountAgeSaleIsGrantedOnceUntilLogoutAndTheAbsenceSalesRecur) {
    DataManager& store = Store();
    SetPlayer({});
    store.SetProducts({});
    ASSERT_EQ(store.LimitedHardCurrencySale(), Type::Discount30ValueX2);
    EXPECT_TRUE(store.HardCurrencyDiscount().IsPersonal);

    // While it runs nothing else is granted, even after a long absence.
    Ornavel::Core::AppSettings::SetUserLastClosedGameTime(kNow.AddSeconds(-2 * 86400));
    store.SetProducts({});
    EXPECT_EQ(store.LimitedHardCurrencySale(), Type::Discount30ValueX2);

    SetServerNow(kNow.AddSeconds(300));
    // Closing time equals the current time, so no absence sale is due. The stored type stays
    // Discount30ValueX2, yet the discount is no longer personal because the sale has reached its
    // end.
    Ornavel::Core::AppSettings::SetUserLastClosedGameTime(kNow.AddSeconds(300));
    store.SetProducts({});
    EXPECT_EQ(store.LimitedHardCurrencySale(), Type::Discount30ValueX2);
    EXPECT_FALSE(store.HardCurrencyDiscount().IsPersonal);

    // The last closing was at 300, so the absence is now two hours: over the one-hour threshold,
    // under the one-day one.
    SetServerNow(kNow.AddSeconds(300 + 2 * kHour));
    store.SetProducts({});
    EXPECT_EQ(store.LimitedHardCurrencySale(), Type::Discount50ValueX2);

    store.ClearLocalDiscount();
    Ornavel::Core::AppSettings::SetUserLastClosedGameTime(Base::DateTime());
    store.SetProducts({});
    EXPECT_EQ(store.LimitedHardCurrencySale(), Type::Discount30ValueX2);
}

TEST_F(SalesDiscount, StoredEndTimesAreWholeSecondsAndZeroReadsUnset) {
    DataManager& store = Store();
    Preferences().SetInt64("limited_hard_currency_sale_end_time", 0);
    EXPECT_EQ(store.LimitedHardCurrencySaleEndTime(), Base::DateTime());
    Preferences().SetInt64("limited_hard_currency_sale_end_time", -5);
    EXPECT_EQ(store.LimitedHardCurrencySaleEndTime(), Base::DateTime());
    // The fraction is cut off, not rounded: 1.75 seconds is stored as 1. Dividing by 10,000,000
    // turns ticks of 100 nanoseconds into the whole seconds kept in the preferences.
    store.SetLimitedHardCurrencySaleEndTime(kNow.AddSeconds(1.75));
    EXPECT_EQ(Preferences().GetInt64("limited_hard_currency_sale_end_time", 0),
              kNow.Ticks() / 10'000'000 + 1);
    EXPECT_EQ(store.LimitedHardCurrencySaleEndTime(), kNow.AddSeconds(1));
}

// The sale is started by the load itself when the player may have it. A real-money purchase
// prevents that, and once started it cannot be activated a second time.
TEST_F(SalesDiscount, ThePassSaleStartsOnceAtTheCatalogueLoadAndNeverAfterARealMoneyPurchase) {
    DataManager& store = Store();
    // Builds the catalogue anew for each load, so an end date seen after a later load was carried
    // over and does not come from the product passed in.
    const auto load = [&store] {
        store.SetProducts(
            Catalogue({MakeProduct({.id = 420, .group = E_ProductGroup::BattleSeasonPassSale})}));
    };
    SetPlayer({.totalInapp = 1});
    EXPECT_FALSE(store.CanActivateBattleSeasonPassSale());
    load();
    EXPECT_EQ(store.BattleSeasonPassSaleProduct()->EndDate, Base::DateTime());

    SetPlayer({});
    EXPECT_TRUE(store.CanActivateBattleSeasonPassSale());
    load();
    ASSERT_NE(store.BattleSeasonPassSaleProduct(), nullptr);
    EXPECT_EQ(store.BattleSeasonPassSaleProduct()->EndDate, kNow.AddSeconds(600));
    EXPECT_FALSE(store.CanActivateBattleSeasonPassSale());

    // At 900 seconds the sale, which ended at 600, is over. Loading again keeps the old end and
    // does not start a new run to 1500.
    SetServerNow(kNow.AddSeconds(900));
    load();
    EXPECT_EQ(store.BattleSeasonPassSaleProduct()->EndDate, kNow.AddSeconds(600));
}

}  // namespace
}  // namespace DataTest
