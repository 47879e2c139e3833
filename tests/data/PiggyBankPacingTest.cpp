// The piggy bank's progress, availability and marks, and the pacing of the offer windows over
// the matches ended in this run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "data/player/PlayerInfo.h"
#include "data/stuff/ReceivedItem.h"
#include "data/match/MatchRoundResult.h"
#include "data/match/PlayerRoundResult.h"

namespace DataTest {
namespace {

using Ornavel::DataManager;
using Ornavel::E_ProductGroup;
using Ornavel::PiggyBank;
using Ornavel::PiggyBankType;

// The bank's period runs from one hour before kNow to one hour after it, so at kNow the bank is
// well inside. By default it can be bought from 50, is full at 100 and grows by 25. The type id 3
// returns in the reward text of the last test.
std::shared_ptr<PiggyBank> MakeBank(int id, int value, int min = 50, int max = 100, int step = 25) {
    return std::make_shared<PiggyBank>(id, kNow.AddSeconds(-3600), kNow.AddSeconds(3600), value, false,
                                       std::make_shared<PiggyBankType>(3, min, max, step, 900));
}

// Starts each test from a state in which a bank, once set, is available: enough lifetime matches
// and no important discount. The store holds no bank until a test sets one.
class PiggyBankPacing : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        SetSettings(Ornavel::SaleSettings(), 2);
        // Lifetime matches reach the minimum; a player with a hard-currency purchase and no
        // holiday gets no important discount.
        SetPlayer({.won = 2, .totalInapp = 1, .totalHardInapp = 1});
        // The discount is worked out again after the player is set. The assertion guards the
        // tests, since an important discount would suspend the bank; a fatal failure in SetUp
        // makes the test body be skipped.
        Store().UpdateHardCurrencyDiscount();
        ASSERT_FALSE(Store().HardCurrencyDiscount().IsImportant);
    }
};

// Without a bank the call returns false and raises nothing. From 90 a step of 25 would give 115,
// but the value is capped at 100. A further step on the full bank changes no value and still
// raises the event, hence two lines.
TEST_F(PiggyBankPacing, ProgressStopsAtTheMaximumAndNeedsAHeldBank) {
    DataManager& store = Store();
    EventLog events;
    events.Listen(DataManager::onPiggyBankProgressChanged, [] { return std::string("progress"); });
    EXPECT_FALSE(store.AddPiggyBankProgress());
    EXPECT_TRUE(events.Lines().empty());

    store.SetPiggyBank(MakeBank(1, 90));
    EXPECT_TRUE(store.AddPiggyBankProgress());
    EXPECT_EQ(store.PiggyBank()->CurrentValue, 100);
    EXPECT_TRUE(store.PiggyBank()->IsFull());
    store.AddPiggyBankProgress();
    EXPECT_EQ(store.PiggyBank()->CurrentValue, 100);
    EXPECT_EQ(events.Lines().size(), 2u);
}

// Both ends of the period are excluded: exactly at the start and exactly at the end the bank is
// not available, while the last chance begins with the end itself.
TEST_F(PiggyBankPacing, TheBankIsAvailableStrictlyInsideItsPeriodAndIsTheLastChanceAtItsEnd) {
    DataManager& store = Store();
    auto bank = MakeBank(1, 60);
    store.SetPiggyBank(bank);
    EXPECT_TRUE(store.IsPiggyBankAvailable());
    EXPECT_FALSE(bank->IsLastChance());

    SetServerNow(bank->DateEnd);
    EXPECT_TRUE(bank->IsLastChance());
    EXPECT_FALSE(store.IsPiggyBankAvailable());
    EXPECT_TRUE(store.NeedShowPiggyBankLastChance());
    bank->SetLastChanceShown();
    EXPECT_FALSE(store.NeedShowPiggyBankLastChance());
    // The mark belongs to the bank id.
    store.SetPiggyBank(MakeBank(2, 60));
    // The server time is still at the end of the first bank, one hour after kNow, so this bank
    // ended an hour ago. The last chance therefore also holds after the exact end.
    store.PiggyBank()->DateEnd = kNow;
    EXPECT_TRUE(store.NeedShowPiggyBankLastChance());

    // Both banks were built from the same kNow, so the first one's start is also the start of the
    // third.
    SetServerNow(bank->DateStart);
    store.SetPiggyBank(MakeBank(3, 60));
    EXPECT_FALSE(store.IsPiggyBankAvailable());

    // Back inside the period, so being bought is the one thing left that makes the bank
    // unavailable.
    SetServerNow(kNow);
    store.PiggyBank()->IsBuy = true;
    EXPECT_FALSE(store.IsPiggyBankAvailable());
}

TEST_F(PiggyBankPacing, AnImportantDiscountOrTooFewLifetimeMatchesSuspendTheBank) {
    DataManager& store = Store();
    store.SetPiggyBank(MakeBank(1, 60));
    // Starting or clearing the sale is followed by an update of the discount, and the bank's
    // availability is read after that.
    store.ActivateLimitedHardCurrencySale(Ornavel::E_HardCurrencyDiscountType::Discount50ValueX2,
                                          kNow.AddSeconds(60));
    store.UpdateHardCurrencyDiscount();
    EXPECT_FALSE(store.IsPiggyBankAvailable());

    store.ClearLocalDiscount();
    store.UpdateHardCurrencyDiscount();
    EXPECT_TRUE(store.IsPiggyBankAvailable());
    // One won match is below the minimum of 2. A new bank is asked for just when none is held and
    // the minimum is reached, so removing the bank alone is not yet enough.
    SetPlayer({.won = 1, .totalInapp = 1, .totalHardInapp = 1});
    EXPECT_FALSE(store.IsPiggyBankAvailable());
    EXPECT_FALSE(store.IsNeedReceivePiggyBank());  // a bank is held
    store.SetPiggyBank(nullptr);
    EXPECT_FALSE(store.IsNeedReceivePiggyBank());
    SetPlayer({.won = 2});
    EXPECT_TRUE(store.IsNeedReceivePiggyBank());
}

TEST_F(PiggyBankPacing, TheWindowRulesOverTheMatchesOfThisRun) {
    DataManager& store = Store();
    store.SetProducts(Catalogue({
        MakeProduct({.id = 10, .group = E_ProductGroup::Special, .endDate = kNow.AddSeconds(3600)}),
    }));
    store.SetPiggyBank(MakeBank(1, 100));

    // Per n from 0 to 12: special offer, bank window, full bank (while the special one is held).
    const std::string special = "1---1---1---1";
    const std::string window = "-1--1---1---1";
    std::string gotSpecial;
    std::string gotWindow;
    std::string gotFull;
    for (int n = 0; n <= 12; ++n) {
        // The counter has to start at 0 and grow by one per pass, otherwise the collected text
        // would be shifted. The questions are asked before the match of the pass is ended.
        ASSERT_EQ(Ornavel::Services::StatisticsManager::Instance()->CurrentMatchesEnded(), n);
        gotSpecial += store.NeedShowSpecialProductWindow() ? '1' : '-';
        gotWindow += store.NeedShowPiggyBankWindow() ? '1' : '-';
        gotFull += store.NeedShowPiggyBankFull() ? '1' : '-';
        EndMatches(1);
    }
    EXPECT_EQ(gotSpecial, special);
    EXPECT_EQ(gotWindow, window);
    // The bank is full all along, yet its window is held back at each n because the special offer
    // is still in the catalogue.
    EXPECT_EQ(gotFull, "-------------");

    // Without a special offer the full bank takes the special offer's turns, twice per object.
    store.SetProducts({});
    EXPECT_FALSE(store.NeedShowPiggyBankFull());  // n = 13
    // This takes the count from 13 to 16, the next multiple of four.
    EndMatches(3);
    EXPECT_TRUE(store.NeedShowPiggyBankFull());
    store.PiggyBank()->ShowedPiggyBankFull();
    EXPECT_TRUE(store.NeedShowPiggyBankFull());
    store.PiggyBank()->ShowedPiggyBankFull();
    EXPECT_FALSE(store.NeedShowPiggyBankFull());
    // The count of matches is still 16; the new bank object starts with no showings of its own, so
    // its window is due at once.
    store.SetPiggyBank(MakeBank(2, 100));
    EXPECT_TRUE(store.NeedShowPiggyBankFull());

    // A due last-chance offer holds the full bank back too, and shows once per offer id.
    store.SetProducts(Catalogue({
        MakeProduct({.id = 11, .group = E_ProductGroup::Special, .endDate = kNow.AddSeconds(-1)}),
    }));
    EXPECT_TRUE(store.NeedShowLastChanceSpecialProductWindow());
    EXPECT_FALSE(store.NeedShowPiggyBankFull());
    store.ShowedLastChanceSpecialProductWindow();
    EXPECT_FALSE(store.NeedShowLastChanceSpecialProductWindow());
    // The expired offer is still in the catalogue, but once it is marked as shown it no longer
    // holds the full bank back.
    EXPECT_TRUE(store.NeedShowPiggyBankFull());
}

// From 49 one step leads to 74, past the minimum of 50. The second bank holds exactly 50, which
// already counts as enough.
TEST_F(PiggyBankPacing, TheCanBuyMarkIsPerBankAndNeedsTheMinimumValue) {
    DataManager& store = Store();
    store.SetPiggyBank(MakeBank(1, 49));
    EXPECT_FALSE(store.NeedShowPiggyBankCanBuy());
    store.AddPiggyBankProgress();
    EXPECT_TRUE(store.NeedShowPiggyBankCanBuy());
    store.PiggyBank()->SetCanBuyShown();
    EXPECT_FALSE(store.NeedShowPiggyBankCanBuy());
    // The mark is read again after the preferences have been opened anew, so it must not depend on
    // the earlier opening.
    OpenPreferences();
    EXPECT_TRUE(store.PiggyBank()->IsCanBuyShown());
    store.SetPiggyBank(MakeBank(2, 50));
    EXPECT_TRUE(store.NeedShowPiggyBankCanBuy());
}

// The product is booked first, then the purchase of the bank is raised while the store still holds
// it, so a listener can read it there. The bank is dropped afterwards.
TEST_F(PiggyBankPacing, BuyingTheBankBooksItsProductRaisesThePurchaseAndForgetsTheBank) {
    DataManager& store = Store();
    auto product = MakeProduct({.id = 900, .isDonate = true});
    store.SetProducts(Catalogue({product}));
    auto bank = MakeBank(1, 60);
    store.SetPiggyBank(bank);
    EventLog events;
    events.Listen(DataManager::onProductBuy, [](std::shared_ptr<Ornavel::Product> p, int, const auto&, auto) {
        return "buy " + std::to_string(p->Id);
    });
    events.Listen(DataManager::onPiggyBankPurchased, [](std::shared_ptr<PiggyBank> b) {
        return "bank " + std::to_string(b->Id) + (DataManager::Instance()->PiggyBank() ? " held" : "");
    });
    // This listener is there to show that dropping the bank after a purchase does not raise the
    // change event; no such line is expected.
    events.Listen(DataManager::onPiggyBankChanged,
                  [](std::shared_ptr<PiggyBank>) { return std::string("changed"); });

    store.BuyPiggyBank(product, {}, nullptr);
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"buy 900", "bank 1 held"}));
    EXPECT_EQ(store.PiggyBank(), nullptr);
    EXPECT_EQ(product->Amount, 1);
}

// The bank's step is earned by a won PvP or first-category event match while the bank is
// available, and is the last of the match's rewards; anything else earns none.
TEST_F(PiggyBankPacing, AWonMatchWhileTheBankIsAvailableEndsWithTheBanksStep) {
    using Ornavel::E_PlayerStatus;
    using Ornavel::E_ReceivedItemType;
    // The status is put into a round result, so it has no effect in a row that stores no result.
    struct Case {
        const char* name;
        bool battleEvent;
        E_PlayerStatus status;
        bool bankBought;
        bool withResult;
        const char* rewards;
    };
    // The step reads "14:3x1 ": one item whose type id is that of the bank's type, 3, placed after
    // the experience. Without a round result there are no rewards at all, not even the step,
    // although the row says win.
    const Case cases[] = {
        {"won PvP", false, E_PlayerStatus::Win, false, true, "5:0x10 14:3x1 "},
        {"won event match", true, E_PlayerStatus::Win, false, true, "5:0x10 14:3x1 "},
        {"lost", false, E_PlayerStatus::Loss, false, true, "5:0x10 "},
        {"drawn", false, E_PlayerStatus::Draw, false, true, "5:0x10 "},
        {"won, bank already bought", false, E_PlayerStatus::Win, true, true, "5:0x10 "},
        {"no result for the round", false, E_PlayerStatus::Win, false, false, ""},
    };
    const auto card = [](const std::string& alias) {
        return std::make_shared<Ornavel::PlayerInfo>(false, alias, "DE", alias, 7, 900, false, nullptr, nullptr,
                                                     nullptr, 2, 3, 4, 5);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager& store = Store();
        // A fresh bank for each row, because the bought flag set below would otherwise carry over.
        store.SetPiggyBank(MakeBank(1, 60));
        store.PiggyBank()->IsBuy = c.bankBought;
        ASSERT_EQ(store.IsPiggyBankAvailable(), !c.bankBought);
        if (c.battleEvent)
            store.CreateBattleEventMatch(900, card("me"), card("them"), 24, std::nullopt);
        else
            store.CreateMatch(900, card("me"), card("them"), 24, std::nullopt, 4.0f);
        const auto match = store.Match();
        match->SetMatchRoundData(1, std::make_shared<Ornavel::MatchRoundData>());
        if (c.withResult) {
            Ornavel::PlayerRoundResult player;
            player.PlayerStatus = c.status;
            match->SetMatchRoundResult(
                1, Ornavel::MatchRoundResult(player, Ornavel::PlayerRoundResult(), Ornavel::E_MatchStatus::Ended,
                                             {std::make_shared<Ornavel::ReceivedItem>(E_ReceivedItemType::Exp, 0, 10)}));
        }
        // No event is raised here, yet the bank's step is still among the rewards.
        store.EndMatch(false);
        std::string text;
        // An absent list is treated like an empty one, so both give "". The fallback call returns
        // its own vector, which the loop keeps alive while it runs.
        for (const auto& item : store.MatchRewards().value_or(std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{}))
            text += std::to_string(static_cast<int>(item->Type())) + ":" + std::to_string(item->TypeId()) + "x" +
                    std::to_string(item->Count()) + " ";
        EXPECT_EQ(text, c.rewards);
    }
}

}  // namespace
}  // namespace DataTest
