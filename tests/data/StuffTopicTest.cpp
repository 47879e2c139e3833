// The stuff topic: the one count mutator and its "new" mark, the price laws up to the 32-bit
// limit, buying and selling with their event order, potions counting down over matches, and the
// four boosters.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "RewardTestSupport.h"
#include "core/boot/Preferences.h"
#include "data/topics/DataPreferenceKeys.h"

namespace DataTest {
namespace {

using Ornavel::Game::E_BoostType;
using Ornavel::DataManager;
using Ornavel::E_PotionType;
using Ornavel::Stuff;

class StuffTopic : public RewardStoreFixture {
protected:
    // A throwaway Stuff with count 0 is enough, because the mark is looked up by kind and does not
    // live in the object.
    static bool IsNew(E_StuffTypeId kind) { return Stuff(kind, 0).IsNew(); }
    // Deletes the stored key, so a mark lit while a test prepares its counts cannot pass for one
    // lit by the change under test.
    static void ForgetMark(E_StuffTypeId kind) {
        Preferences().DeleteKey(Ornavel::DataPreferenceKeys::StuffIsNew(static_cast<int>(kind)));
    }
    // The four listeners share one log, which lets a test compare the order of different events.
    // The number in a "stuff" line is the signed change, not the new total: selling 2 gives "stuff
    // 5 -2" but "sell 5 2".
    void ListenToStuff(EventLog& log) {
        log.Listen(DataManager::onStuffChanged, [](E_StuffTypeId kind, int count) {
            return "stuff " + KindText(kind) + " " + std::to_string(count);
        });
        log.Listen(DataManager::onStuffBuy, [](E_StuffTypeId kind, int count) {
            return "buy " + KindText(kind) + " " + std::to_string(count);
        });
        log.Listen(DataManager::onStuffSales, [](E_StuffTypeId kind, int count) {
            return "sell " + KindText(kind) + " " + std::to_string(count);
        });
        log.Listen(DataManager::onStuffUsed, [](E_StuffTypeId kind) { return "used " + KindText(kind); });
    }
};

TEST_F(StuffTopic, SetStuffsFillsEveryCatalogueKindTheListLeavesOutAndRaisesInited) {
    EventLog events;
    events.Listen(DataManager::onStuffsInited, [] { return std::string("inited"); });
    Ornavel::StuffMap stuffs;
    stuffs.Set(E_StuffTypeId::Wood, std::make_shared<Stuff>(E_StuffTypeId::Wood, 9));
    Store().SetStuffs(std::move(stuffs));

    EXPECT_EQ(events.Lines(), std::vector<std::string>{"inited"});
    // Equal sizes show that the given Wood entry stands in for a filled-in one instead of adding
    // to it.
    EXPECT_EQ(Store().Stuffs().Count(), Store().StuffTypes().Count());
    EXPECT_EQ(Store().Stuffs().First()->first, E_StuffTypeId::Wood);  // the server's entries come first
    EXPECT_EQ(Count(E_StuffTypeId::Wood), 9);
    EXPECT_EQ(Count(E_StuffTypeId::PotionNewbie), 0);
}

TEST_F(StuffTopic, NewMarkIsSetOnAnyChangeFromZeroExceptResourcesAndActivePotions) {
    // BoostHint ends at -1, so ChangeStuff does not stop at zero. BoostClean goes from 2 to 3 and
    // stays unmarked because it was already in stock.
    const struct {
        E_StuffTypeId kind;
        int startCount;
        int change;
        bool expectNew;
    } cases[] = {
        {E_StuffTypeId::DraftBrig, 0, 3, true},
        {E_StuffTypeId::BoostHint, 0, -1, true},  // the sign of the change is not looked at
        {E_StuffTypeId::BoostClean, 2, 1, false},
        {E_StuffTypeId::Gold, 0, 100, false},
        {E_StuffTypeId::HardCurrency, 0, 5, false},
        {E_StuffTypeId::FolioLinkor, 0, 1, true},  // not in the catalogue: not a resource
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(KindText(c.kind));
        SetCount(c.kind, c.startCount);
        // This has to come after SetCount, which may itself move the count away from zero, and
        // before ChangeStuff, whose effect on the mark is what the case measures.
        ForgetMark(c.kind);
        Store().ChangeStuff(c.kind, c.change);
        EXPECT_EQ(IsNew(c.kind), c.expectNew);
        EXPECT_EQ(Count(c.kind), c.startCount + c.change);
    }

    // An active potion that runs out of stock and gets more does not light the badge again.
    Store().ChangeStuff(E_StuffTypeId::PotionExpX2, 1);
    // Using the one potion brings its count back to 0 and makes it active. The mark lit by the
    // first ChangeStuff must then be deleted, or the last check would read that old mark. The
    // change from 0 to 2 would light it for an inactive potion.
    Store().UseStuff(E_StuffTypeId::PotionExpX2);
    ForgetMark(E_StuffTypeId::PotionExpX2);
    Store().ChangeStuff(E_StuffTypeId::PotionExpX2, 2);
    EXPECT_FALSE(IsNew(E_StuffTypeId::PotionExpX2));
}

TEST_F(StuffTopic, NewMarkLivesInThePreferenceStoreAndIsClearedOnlyBySelectNewStuff) {
    Store().ChangeStuff(E_StuffTypeId::DraftBrig, 1);
    // The key is written out as text here to pin its spelling: with another spelling, marks
    // already stored on a device would no longer be found. The default of -1 tells a missing key
    // from a stored 0.
    EXPECT_EQ(Preferences().GetInt("stuff_is_new_11", -1), 1);

    OpenPreferences();  // the next run of the application
    EXPECT_TRUE(Store().Stuffs().At(E_StuffTypeId::DraftBrig)->IsNew());
    // The count goes from 1 to 5; a change from a count above zero sets no mark, but it does not
    // clear an existing one either.
    Store().ChangeStuff(E_StuffTypeId::DraftBrig, 4);
    EXPECT_TRUE(IsNew(E_StuffTypeId::DraftBrig));

    EventLog events;
    // The listener reads the mark while the event is being raised, so "cleared" proves that the
    // stored value changes before listeners run.
    events.Listen(DataManager::onNewStuffSelcted, [](E_StuffTypeId kind) {
        return "selected " + KindText(kind) + (IsNew(kind) ? " still new" : " cleared");
    });
    Store().SelectNewStuff(E_StuffTypeId::DraftBrig);
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"selected 11 cleared"});
    // Clearing writes 0 and keeps the key; a deleted key would give the default of -1.
    EXPECT_EQ(Preferences().GetInt("stuff_is_new_11", -1), 0);
}

TEST_F(StuffTopic, PriceLawsCheckSubtractAndAddEveryLineTimesTheMultiplier) {
    SetCount(E_StuffTypeId::Gold, 150);
    SetCount(E_StuffTypeId::Wood, 6);
    const auto price = Price({{E_StuffTypeId::Gold, 50}, {E_StuffTypeId::Wood, 2}});
    DataManager& store = Store();

    // An empty price has no line that could fail, so it is affordable at any multiplier.
    EXPECT_TRUE(store.EnoughStuffs({}, 1000));
    // Three times the price is 150 gold and 6 wood, exactly what is held, so equality counts as
    // enough. Four times would need 200 and 8.
    EXPECT_TRUE(store.EnoughStuffs(price, 3));
    EXPECT_FALSE(store.EnoughStuffs(price, 4));
    // No DraftBrig is held: a line of 1 fails, while a line of 0 passes because 0 covers 0.
    EXPECT_FALSE(store.EnoughStuff(Stuff(E_StuffTypeId::DraftBrig, 1), 1));
    EXPECT_TRUE(store.EnoughStuff(Stuff(E_StuffTypeId::DraftBrig, 0), 1));

    EventLog events;
    ListenToStuff(events);
    store.SubtractStuffs(price, 3);
    EXPECT_EQ(Count(E_StuffTypeId::Gold), 0);
    EXPECT_EQ(Count(E_StuffTypeId::Wood), 0);
    store.AddStuffs(price, 2);
    EXPECT_EQ(Count(E_StuffTypeId::Gold), 100);
    EXPECT_EQ(Count(E_StuffTypeId::Wood), 4);
    // One event is raised per price line, in the order of the lines, with the multiplier already
    // applied: 50 x 3 gives -150.
    EXPECT_EQ(events.Lines(),
              (std::vector<std::string>{"stuff 1 -150", "stuff 2 -6", "stuff 1 100", "stuff 2 4"}));
}

// Wrapped to 32 bits, 3,000,000,000 becomes -1,294,967,296, which any positive count would cover.
// The product therefore has to be compared in a wider type, and the results of adding and
// subtracting have to be clamped when they are stored.
TEST_F(StuffTopic, PriceLawsHoldUpToTheThirtyTwoBitLimit) {
    DataManager& store = Store();
    SetCount(E_StuffTypeId::Gold, INT_MAX);
    // 2 x 1,500,000,000 does not fit 32 bits; it must not wrap into an affordable price.
    EXPECT_FALSE(store.EnoughStuff(Stuff(E_StuffTypeId::Gold, 1'500'000'000), 2));
    EXPECT_TRUE(store.EnoughStuff(Stuff(E_StuffTypeId::Gold, INT_MAX), 1));

    // The sum would be 10 past INT_MAX; the count stays at the limit instead of turning negative.
    store.ChangeStuff(E_StuffTypeId::Gold, 10);
    EXPECT_EQ(Count(E_StuffTypeId::Gold), INT_MAX);
    store.AddStuff(Stuff(E_StuffTypeId::Wood, 1'500'000'000), 2);
    EXPECT_EQ(Count(E_StuffTypeId::Wood), INT_MAX);
    SetCount(E_StuffTypeId::Wood, 0);
    // Subtracting does not check that enough is held: 0 minus 3,000,000,000 is clamped at INT_MIN.
    // Callers that must not go below zero have to ask EnoughStuff first.
    store.SubtractStuff(Stuff(E_StuffTypeId::Wood, 1'500'000'000), 2);
    EXPECT_EQ(Count(E_StuffTypeId::Wood), INT_MIN);
}

TEST_F(StuffTopic, HowCountBuyStuffIsTheSmallestWholeQuotientOverThePriceLines) {
    DataManager& store = Store();
    // Gives BoostShuffle a new buy price by copying the whole catalogue, replacing that one entry
    // and setting the copy back, so the other kinds stay as they were.
    auto withBuyPrice = [&](std::vector<std::shared_ptr<Stuff>> price) {
        Ornavel::StuffTypeMap types = store.StuffTypes();
        types.Set(E_StuffTypeId::BoostShuffle,
                  std::make_shared<Ornavel::StuffType>(E_StuffTypeId::BoostShuffle, std::move(price),
                                                       Price({}), true, E_StuffGroup::Boosters, 0, 7));
        store.SetStuffTypes(std::move(types));
    };
    // In the second case gold would allow 1000 / 50 = 20 but wood 7 / 3 = 2, and the smaller wins.
    // INT_MAX is the starting value that stays when no line limits the purchase. A line of 0 has
    // to be skipped, since dividing by it is undefined.
    const struct {
        std::vector<std::pair<E_StuffTypeId, int>> price;
        int gold;
        int wood;
        int expected;
    } cases[] = {
        {{{E_StuffTypeId::Gold, 50}}, 120, 0, 2},
        {{{E_StuffTypeId::Gold, 50}, {E_StuffTypeId::Wood, 3}}, 1000, 7, 2},
        {{}, 0, 0, INT_MAX},
        {{{E_StuffTypeId::Gold, 0}}, 10, 0, INT_MAX},  // a line of 0 limits nothing
        {{{E_StuffTypeId::Gold, 0}, {E_StuffTypeId::Wood, 4}}, 10, 9, 2},
        {{{E_StuffTypeId::Gold, 1}}, INT_MAX, 0, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<std::shared_ptr<Stuff>> price;
        for (const auto& [kind, count] : c.price) {
            price.push_back(std::make_shared<Stuff>(kind, count));
        }
        withBuyPrice(std::move(price));
        // Both counts are set on every pass, also when the price names one of them or neither, so
        // nothing is left over from the case before.
        SetCount(E_StuffTypeId::Gold, c.gold);
        SetCount(E_StuffTypeId::Wood, c.wood);
        EXPECT_EQ(store.HowCountBuyStuff(E_StuffTypeId::BoostShuffle), c.expected);
    }
}

TEST_F(StuffTopic, BuyAndSellPayEachLineThenChangeTheKindThenRaiseTheirEvent) {
    DataManager& store = Store();
    SetCount(E_StuffTypeId::Gold, 200);
    SetCount(E_StuffTypeId::Wood, 6);
    // One piece costs 50 gold and 2 wood. Four would need 200 gold, which is held, but also 8 wood
    // against 6, so a single short line blocks the purchase.
    EXPECT_TRUE(store.CanBuyStuff(E_StuffTypeId::BoostCatch, 3));
    EXPECT_FALSE(store.CanBuyStuff(E_StuffTypeId::BoostCatch, 4));
    EXPECT_FALSE(store.CanBuyStuff(E_StuffTypeId::BoostClean, 1));  // no buy price

    EventLog events;
    ListenToStuff(events);
    store.BuyStuff(E_StuffTypeId::BoostCatch, 3);
    EXPECT_EQ(Count(E_StuffTypeId::Gold), 50);
    EXPECT_EQ(Count(E_StuffTypeId::Wood), 0);
    EXPECT_EQ(Count(E_StuffTypeId::BoostCatch), 3);

    // Selling is limited by the pieces held, here the 3 just bought.
    EXPECT_TRUE(store.CanSellStuff(E_StuffTypeId::BoostCatch, 3));
    EXPECT_FALSE(store.CanSellStuff(E_StuffTypeId::BoostCatch, 4));
    EXPECT_FALSE(store.CanSellStuff(E_StuffTypeId::Gold, 1));  // no sell price
    EXPECT_EQ(store.HowCountSellStuff(E_StuffTypeId::BoostCatch), 3);
    // Each piece brings 10 gold, so selling 2 raises gold from 50 to 70.
    store.SellStuff(E_StuffTypeId::BoostCatch, 2);
    EXPECT_EQ(Count(E_StuffTypeId::Gold), 70);
    EXPECT_EQ(Count(E_StuffTypeId::BoostCatch), 1);

    // A sale follows the same order as a purchase: the gold comes in first, then the sold kind
    // goes down, and the closing event is raised when both counts are final.
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"stuff 1 -150", "stuff 2 -6", "stuff 5 3", "buy 5 3",
                                                        "stuff 1 20", "stuff 5 -2", "sell 5 2"}));
}

TEST_F(StuffTopic, PotionLastsItsMatchesAndExperiencePotionsReplaceOneAnother) {
    DataManager& store = Store();
    SetCount(E_StuffTypeId::PotionExpX2, 1);
    SetCount(E_StuffTypeId::PotionExpX3, 1);
    SetCount(E_StuffTypeId::PotionNewbie, 1);

    EventLog events;
    events.Listen(DataManager::onStuffChanged, [](E_StuffTypeId kind, int count) {
        // Listeners see the count already lowered and the potion not yet active.
        return "stuff " + KindText(kind) + " " + std::to_string(count) +
               (Store().UsedStuffs().Contains(kind) ? " active" : " inactive");
    });
    events.Listen(DataManager::onStuffUsed, [](E_StuffTypeId kind) { return "used " + KindText(kind); });
    store.UseStuff(E_StuffTypeId::PotionExpX2);
    store.UseStuff(E_StuffTypeId::PotionNewbie);
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"stuff 57 -1 inactive", "used 57",
                                                        "stuff 60 -1 inactive", "used 60"}));
    EXPECT_TRUE(store.ContainUsedStuffWithPotionType(E_PotionType::Exp));
    EXPECT_TRUE(store.ContainUsedStuffWithPotionType(E_PotionType::Bonus));
    EXPECT_TRUE(store.NeedShowNewbieBonusWindow());

    // Substitution: the x3 potion replaces the running x2; the newbie potion is another type.
    store.UseStuff(E_StuffTypeId::PotionExpX3);
    // Potions of one type exclude each other, so the x2 potion is dropped with its remaining
    // matches; they are not added to the 5 of the x3 potion.
    EXPECT_FALSE(store.UsedStuffs().Contains(E_StuffTypeId::PotionExpX2));
    EXPECT_EQ(store.UsedStuffs().At(E_StuffTypeId::PotionExpX3)->LeftCount, 5);
    EXPECT_TRUE(store.UsedStuffs().Contains(E_StuffTypeId::PotionNewbie));

    // The newbie potion covers 2 matches, the x3 potion 5.
    for (int match = 1; match <= 5; ++match) {
        SCOPED_TRACE(match);
        // One call takes a match off every running potion and removes those that reach zero. The
        // newbie potion goes 2, 1, gone, so its window is wanted after match 1 but not after match
        // 2; the x3 potion is gone after match 5.
        store.SpentUsedStuffs();
        EXPECT_EQ(store.NeedShowNewbieBonusWindow(), match < 2);
        EXPECT_EQ(store.UsedStuffs().Contains(E_StuffTypeId::PotionExpX3), match < 5);
    }
    EXPECT_FALSE(store.ContainUsedStuffWithPotionType(E_PotionType::Exp));
    EXPECT_TRUE(store.UsedStuffs().Empty());
}

TEST_F(StuffTopic, UsingARunningPotionAgainStartsItFromItsMaximum) {
    DataManager& store = Store();
    SetCount(E_StuffTypeId::PotionNewbie, 2);
    store.UseStuff(E_StuffTypeId::PotionNewbie);
    store.SpentUsedStuffs();
    // The potion must be partly used here, or a later count of 2 would not show that it started
    // again.
    ASSERT_EQ(store.UsedStuffs().At(E_StuffTypeId::PotionNewbie)->LeftCount, 1);

    // The second use sets the remaining matches back to 2 rather than adding up to 3, keeps a
    // single entry and still costs one potion.
    store.UseStuff(E_StuffTypeId::PotionNewbie);
    EXPECT_EQ(store.UsedStuffs().Count(), 1u);
    EXPECT_EQ(store.UsedStuffs().At(E_StuffTypeId::PotionNewbie)->LeftCount, 2);
    EXPECT_EQ(Count(E_StuffTypeId::PotionNewbie), 0);
}

// A booster passed to UseStuff keeps its stock; UseBoost is the call that spends it.
TEST_F(StuffTopic, UsingAKindThatIsNotAPotionOnlyRaisesUsed) {
    SetCount(E_StuffTypeId::BoostHint, 2);
    EventLog events;
    ListenToStuff(events);
    Store().UseStuff(E_StuffTypeId::BoostHint);
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"used 8"});
    EXPECT_EQ(Count(E_StuffTypeId::BoostHint), 2);
    EXPECT_TRUE(Store().UsedStuffs().Empty());
}

TEST_F(StuffTopic, UseChoiceStuffSpendsTheItemAppliesTheRewardsThenRaisesUsed) {
    SetCount(E_StuffTypeId::OptionalChest, 2);
    EventLog events;
    ListenToCounts(events);
    events.Listen(DataManager::onStuffUsed, [](E_StuffTypeId kind) { return "used " + KindText(kind); });
    // The caller passes in the chosen rewards. Both chests go in one change of -2, then each
    // reward changes its count and is reported as applied before the next starts. The used event
    // carries no count and is raised once for the two.
    Store().UseChoiceStuff(E_StuffTypeId::OptionalChest, 2,
                           {Item(Ornavel::E_ReceivedItemType::Chest, kKeyChest, 1),
                            Item(Ornavel::E_ReceivedItemType::Stuff, 1, 30)});
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"stuff 70 -2", "chest 2 1", "applied Chest",
                                                        "stuff 1 30", "applied Stuff", "used 70"}));
}

TEST_F(StuffTopic, BoostersByBoostType) {
    DataManager& store = Store();
    const struct {
        E_BoostType boost;
        E_StuffTypeId kind;
    } boosters[] = {{E_BoostType::Catch, E_StuffTypeId::BoostCatch},
                    {E_BoostType::Clean, E_StuffTypeId::BoostClean},
                    {E_BoostType::Shuffle, E_StuffTypeId::BoostShuffle},
                    {E_BoostType::Hint, E_StuffTypeId::BoostHint}};
    EXPECT_EQ(store.CatchBoost()->StuffTypeId, E_StuffTypeId::BoostCatch);
    EXPECT_EQ(store.CleanBoost()->StuffTypeId, E_StuffTypeId::BoostClean);
    EXPECT_EQ(store.ShuffleBoost()->StuffTypeId, E_StuffTypeId::BoostShuffle);
    EXPECT_EQ(store.HintBoost()->StuffTypeId, E_StuffTypeId::BoostHint);
    for (const auto& b : boosters) {
        SCOPED_TRACE(KindText(b.kind));
        EXPECT_EQ(store.GetBoost(b.boost)->StuffTypeId, b.kind);
        EXPECT_EQ(DataManager::GetBoostType(b.kind), b.boost);
        // With one piece in stock a single use empties it, so CanUseBoost must turn false at the
        // end. Setting the count before the log exists keeps that change out of the compared
        // lines.
        SetCount(b.kind, 1);
        EXPECT_TRUE(store.CanUseBoost(b.boost));

        EventLog events;
        events.Listen(DataManager::onStuffChanged, [](E_StuffTypeId kind, int count) {
            return "stuff " + KindText(kind) + " " + std::to_string(count);
        });
        events.Listen(DataManager::onBoostUsed,
                      [](E_BoostType boost) { return "boost " + std::to_string(static_cast<int>(boost)); });
        // The stock is lowered before onBoostUsed, so its listeners already see the reduced count.
        store.UseBoost(b.boost);
        EXPECT_EQ(events.Lines(),
                  (std::vector<std::string>{"stuff " + KindText(b.kind) + " -1",
                                            "boost " + std::to_string(static_cast<int>(b.boost))}));
        EXPECT_FALSE(store.CanUseBoost(b.boost));
    }
}

TEST_F(StuffTopic, ValuesOutsideTheBoosterRangeWarnAndFallBack) {
    LogCapture log;
    DataManager& store = Store();
    // An unknown boost type gives a null pointer, which callers have to check before use;
    // CanUseBoost turns the same case into false.
    EXPECT_EQ(store.GetBoost(static_cast<E_BoostType>(0)), nullptr);
    EXPECT_EQ(store.GetBoost(static_cast<E_BoostType>(5)), nullptr);
    EXPECT_FALSE(store.CanUseBoost(static_cast<E_BoostType>(5)));
    // The fallback is a real booster, so the result alone does not tell a caller that the kind was
    // no booster.
    EXPECT_EQ(DataManager::GetBoostType(E_StuffTypeId::HardCurrency), E_BoostType::Catch);
    EXPECT_EQ(DataManager::GetBoostType(E_StuffTypeId::Iron), E_BoostType::Catch);
    EXPECT_EQ(DataManager::GetBoostType(E_StuffTypeId::DraftKutter), E_BoostType::Catch);
    int warnings = 0;
    for (const std::string& line : log.Lines()) {
        warnings += line.find("GetBoost value out of range") != std::string::npos;
    }
    // Two warnings come from GetBoost, one from CanUseBoost and three from GetBoostType, which
    // share the same message text.
    EXPECT_EQ(warnings, 6);
}

}  // namespace
}  // namespace DataTest
