// The battle pass: the level table, bought levels, claims, the finish summary, the last-chance
// offer, the pass windows and the mappers and lookups of the pass records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "RewardTestSupport.h"
#include "core/localization/Localization.h"
#include "data/seasons/BattleSeason.h"
#include "data/seasons/BattleSeasonResources.h"
#include "data/DataExtensions.h"
#include "data/store/Product.h"
#include "data/match/Match.h"
#include "services/statistics/StatisticsManager.h"

namespace DataTest {
namespace {

using Ornavel::BattleSeason;
using Ornavel::BattleSeasonFinish;
using Ornavel::BattleSeasonInfo;
using Ornavel::BattleSeasonLastChance;
using Ornavel::BattleSeasonResources;
using Ornavel::BattleSeasonReward;
using Ornavel::DataExtensions;
using Ornavel::DataManager;
using Ornavel::E_ReceivedItemType;
namespace Response = Ornavel::Network::Response;

const Base::DateTime kNow(2026, 3, 1, 12, 0, 0, 0, Base::DateTimeKind::Utc);

struct RewardSpec {
    int id;
    bool premium;
    int target;
};

// Rows go into the map in the order given. Each reward grants 10 gold; the pass began a day before
// kNow and by default ends a day after it.
std::shared_ptr<BattleSeasonInfo> MakeInfo(int id, std::vector<RewardSpec> specs,
                                           Base::DateTime end = kNow.AddSeconds(86400)) {
    BattleSeasonInfo::RewardMap rewards;
    for (const RewardSpec& spec : specs) {
        rewards.Set(spec.id, std::make_shared<BattleSeasonReward>(
                                 spec.id, spec.premium, spec.target,
                                 std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{Item(
                                     E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Gold), 10)}));
    }
    return std::make_shared<BattleSeasonInfo>(id, std::move(rewards), kNow.AddSeconds(-86400), end);
}

// Targets 100 (normal), 100 (premium), 250 (normal), 400 (premium), listed out of target order.
std::shared_ptr<BattleSeasonInfo> MixedInfo(int id = 7, Base::DateTime end = kNow.AddSeconds(86400)) {
    return MakeInfo(id, {{4, true, 400}, {1, false, 100}, {3, false, 250}, {2, true, 100}}, end);
}

class BattlePassTest : public RewardStoreFixture {
protected:
    void SetUp() override {
        RewardStoreFixture::SetUp();
        // The statistics service counts ended matches, which EndMatches feeds through an event, so
        // it has to exist before a test starts. A fatal failure here skips the test body.
        ASSERT_NE(Ornavel::Services::StatisticsManager::Instance(), nullptr);
        SetServerNow(kNow);
    }

    static void HoldPass(int points, bool premium = false, std::vector<int> received = {}) {
        // Definition and state share the id 7. Both are needed for level work: with a state alone
        // AddRewardsLevel returns false.
        Store().SetBattleSeasonInfo(MixedInfo());
        Store().SetBattleSeason(std::make_shared<BattleSeason>(7, premium, points, std::move(received)));
    }

    static void EndMatches(int count) {
        for (int i = 0; i < count; ++i) {
            DataManager::onMatchEnded.Raise(std::make_shared<Ornavel::Match>(
                Ornavel::E_MatchType::PVP, 9, nullptr, nullptr, 1, std::nullopt, std::nullopt));
        }
    }
};

// Writes a level as number:from..target followed by the premium and the normal reward id, with -
// for an empty side. Level 2 of MixedInfo, 100 to 250 with just the normal reward 3, becomes
// "2:100..250 p- n3".
std::string LevelText(const std::shared_ptr<Ornavel::BattleSeasonRewardsLevel>& level) {
    if (!level)
        return "none";
    auto id = [](const std::shared_ptr<BattleSeasonReward>& reward) {
        return reward ? std::to_string(reward->Id) : std::string("-");
    };
    return std::to_string(level->Level) + ":" + std::to_string(level->MinPoints) + ".." +
           std::to_string(level->TargetPoints) + " p" + id(level->PremiumReward) + " n" +
           id(level->NormalReward);
}

TEST(BattleSeasonLevels, OneLevelPerDistinctTargetWithEachRowsReward) {
    const auto info = MixedInfo();
    std::vector<std::string> levels;
    for (const auto& [number, level] : info->RewardsLevels) {
        EXPECT_EQ(number, level->Level);
        levels.push_back(LevelText(level));
    }
    // The four rewards have three distinct targets, sorted to 100, 250 and 400. A level starts
    // where the one before it ended, the first at 0, and rewards 1 and 2 share level 1 because
    // both sit at 100.
    EXPECT_EQ(levels, (std::vector<std::string>{"1:0..100 p2 n1", "2:100..250 p- n3", "3:250..400 p4 n-"}));
    EXPECT_EQ(info->LastTargetPoints, 400);
    // The rewards keep the server's order; only the levels are sorted.
    EXPECT_EQ(info->BattleSeasonRewards.Keys(), (std::vector<int>{4, 1, 3, 2}));
}

TEST(BattleSeasonLevels, ASecondRewardOfARowAtOneTargetKeepsTheFirstInTheLevel) {
    LogCapture log;
    // 5 and 6 are both normal rewards at 100 and a level has one place per row, so 5 keeps it and
    // 6 is just logged. The premium reward 7 takes the other place, and 6 stays in the reward map,
    // which therefore counts 3.
    const auto info = MakeInfo(1, {{5, false, 100}, {6, false, 100}, {7, true, 100}});
    ASSERT_EQ(info->RewardsLevels.Count(), 1u);
    EXPECT_EQ(LevelText(info->RewardsLevels.At(1)), "1:0..100 p7 n5");
    EXPECT_TRUE(log.Contains("id: 6"));
    EXPECT_EQ(info->BattleSeasonRewards.Count(), 3u);
}

TEST(BattleSeasonLevels, LevelInProgressAndCompletedLevelsAtAndPastTargets) {
    const auto info = MixedInfo();
    struct Case {
        int points;
        std::string inProgress;
        int completed;
    };
    // A level covers its start but not its target: 99 is still level 1 and 100 is level 2. Points
    // below 0 read as level 1. The completed count is the number of targets at or below the
    // points, so 250 gives 2, and from 400 on there is no level in progress and the count stays 3.
    const Case cases[] = {
        {-10, "1:0..100 p2 n1", 0},
        {0, "1:0..100 p2 n1", 0},
        {99, "1:0..100 p2 n1", 0},
        {100, "2:100..250 p- n3", 1},
        {249, "2:100..250 p- n3", 1},
        {250, "3:250..400 p4 n-", 2},
        {399, "3:250..400 p4 n-", 2},
        {400, "none", 3},
        {5000, "none", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelText(info->GetRewardsLevel(c.points)), c.inProgress) << c.points;
        EXPECT_EQ(info->GetRewardsLevelCompleted(c.points), c.completed) << c.points;
    }
}

TEST(BattleSeasonLevels, APassWithoutRewardsHasNoLevels) {
    // With no targets even 0 points count as past the last one, so there is no level in progress
    // and callers must expect null.
    const auto info = MakeInfo(1, {});
    EXPECT_EQ(info->LastTargetPoints, 0);
    EXPECT_EQ(info->GetRewardsLevel(0), nullptr);
    EXPECT_EQ(info->GetRewardsLevelCompleted(0), 0);
}

TEST_F(BattlePassTest, BoughtLevelsCompleteTheLevelInProgressAndStopAtTheTop) {
    struct Case {
        int start;
        int count;
        int end;
        std::size_t warnings;
    };
    // A bought level lifts the points to the target of the level in progress, whatever the
    // distance: 150 becomes 250 and 399 becomes 400. With 250 and three levels the first one
    // reaches 400 and the other two find nothing left, which gives two warnings. Points at the top
    // are not raised beyond 400.
    const Case cases[] = {
        {150, 1, 250, 0}, {150, 2, 400, 0}, {0, 1, 100, 0},   {100, 1, 250, 0},
        {399, 1, 400, 0}, {250, 3, 400, 2}, {400, 1, 400, 1}, {150, 0, 150, 0},
    };
    for (const Case& c : cases) {
        HoldPass(c.start);
        EventLog events;
        events.Listen(DataManager::onBattlePointsAdded,
                      [] { return std::to_string(Store().BattleSeason()->BattlePoints); });
        LogCapture log;
        Store().ApplyReceivedItem(Item(E_ReceivedItemType::BattleSeasonAddLevel, 0, c.count));
        EXPECT_EQ(Store().BattleSeason()->BattlePoints, c.end) << c.start << " + " << c.count;
        // One raise per grant, after the points are in, also when nothing was added.
        EXPECT_EQ(events.Lines(), std::vector<std::string>{std::to_string(c.end)}) << c.start;
        std::size_t warnings = 0;
        for (const std::string& line : log.Lines())
            warnings += line.find("All levels have already been obtained") != std::string::npos;
        EXPECT_EQ(warnings, c.warnings) << c.start << " + " << c.count;
    }
}

TEST_F(BattlePassTest, BoughtLevelsOfAPassWithoutRewardsWarnAndAddNothing) {
    Store().SetBattleSeasonInfo(MakeInfo(2, {}));
    Store().SetBattleSeason(std::make_shared<BattleSeason>(2, false, 30, std::vector<int>{}));
    LogCapture log;
    // No level can be in progress here, so both bought levels fail, the call returns false and the
    // 30 points stay.
    EXPECT_FALSE(Store().AddRewardsLevel(2));
    EXPECT_EQ(Store().BattleSeason()->BattlePoints, 30);
    EXPECT_TRUE(log.Contains("All levels have already been obtained"));
}

TEST_F(BattlePassTest, GrantsWithoutAHeldPassChangeNothingAndRaiseNothing) {
    EventLog events;
    events.Listen(DataManager::onBattlePointsAdded, [] { return std::string("points"); });
    events.Listen(DataManager::onPremiumActivated, [] { return std::string("premium"); });
    // A false result is how a grant says there is no pass to apply it to, and the two listeners
    // stay silent.
    EXPECT_FALSE(Store().AddBattlePoints(10));
    EXPECT_FALSE(Store().ActivatePremium());
    EXPECT_FALSE(Store().AddRewardsLevel(1));
    // A state without its definition cannot place bought levels.
    Store().SetBattleSeason(std::make_shared<BattleSeason>(7, false, 0, std::vector<int>{}));
    EXPECT_FALSE(Store().AddRewardsLevel(1));
    EXPECT_TRUE(events.Lines().empty());
    EXPECT_FALSE(Store().PremiumAvailable());
}

TEST_F(BattlePassTest, PointsArriveAsRewardItems) {
    HoldPass(40);
    EventLog events;
    events.Listen(DataManager::onBattlePointsAdded,
                  [] { return std::to_string(Store().BattleSeason()->BattlePoints); });
    Store().ApplyReceivedItem(Item(E_ReceivedItemType::BattlePoints, 0, 65));
    EXPECT_EQ(Store().BattleSeason()->BattlePoints, 105);
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"105"});
}

TEST_F(BattlePassTest, PremiumRewardsAreClaimableOnlyWithThePass) {
    HoldPass(250);
    // Rewards 1 (100 normal), 2 (100 premium), 3 (250 normal), 4 (400 premium).
    auto claimable = [] {
        std::string text;
        for (int id = 1; id <= 4; ++id)
            text += Store().CheckCompleteAndNotReceiveBattleSeasonReward(id) ? '1' : '-';
        return text;
    };
    // 250 points reach the rewards 1, 2 and 3, but 2 is premium and stays closed without the pass.
    EXPECT_EQ(claimable(), "1-1-");
    EventLog events;
    events.Listen(DataManager::onPremiumActivated,
                  [] { return std::string(Store().PremiumAvailable() ? "on" : "off"); });
    // The pass item opens reward 2 afterwards without a change of points, so premium rewards
    // passed earlier are not lost. The listener already finds the pass active.
    Store().ApplyReceivedItem(Item(E_ReceivedItemType::BattleSeasonPass, 0, 1));
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"on"});
    EXPECT_EQ(claimable(), "111-");
    Store().AddBattlePoints(150);
    EXPECT_EQ(claimable(), "1111");
    EXPECT_FALSE(Store().CheckCompleteAndNotReceiveBattleSeasonReward(99));
}

TEST_F(BattlePassTest, ACollectedRewardIsRecordedAppliedAndNoLongerClaimable) {
    HoldPass(120);
    const int gold = Count(E_StuffTypeId::Gold);
    EventLog events;
    events.Listen(DataManager::onBattleSeasonRewardCollected,
                  [](std::shared_ptr<BattleSeasonReward> reward,
                     const std::vector<std::shared_ptr<Ornavel::ReceivedItem>>& items) {
                      return std::to_string(reward->Id) + " items " + std::to_string(items.size()) +
                             " gold " + std::to_string(Count(E_StuffTypeId::Gold));
                  });
    // 120 points still reach reward 1 after the claim, so the recorded id is what makes it
    // unclaimable. Gold is up by 10 when the listener runs, so the items are applied before the
    // event.
    Store().CollectBattleSeasonReward(
        1, {Item(E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Gold), 10)});
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"1 items 1 gold " + std::to_string(gold + 10)});
    EXPECT_EQ(Store().BattleSeason()->ReceivedRewardIds, std::vector<int>{1});
    EXPECT_FALSE(Store().CheckCompleteAndNotReceiveBattleSeasonReward(1));
}

TEST_F(BattlePassTest, TheBannerPointsAtTheFirstRewardAheadOrWaitingToBeClaimed) {
    struct Case {
        int points;
        bool premium;
        std::vector<int> received;
        std::string level;
    };
    // In map order the rewards are 4 (400 premium), 1 (100), 3 (250), 2 (100 premium).
    const Case cases[] = {
        {50, false, {}, "3:250..400 p4 n-"},    // 4 is still ahead, whatever the row
        {500, false, {}, "1:0..100 p2 n1"},     // 4 is premium without the pass; 1 is claimable
        {500, false, {1}, "2:100..250 p- n3"},  // 1 was claimed; 3 is claimable
        {500, false, {1, 3}, "none"},           // only premium rewards are left
        {500, true, {1, 3}, "3:250..400 p4 n-"},
        {500, true, {4, 1, 3}, "1:0..100 p2 n1"},
        {500, true, {4, 1, 3, 2}, "none"},
    };
    // The search walks the rewards in map order and stops at the first one whose target is still
    // ahead or that can be claimed now, then gives the level holding it. With 500 points, the
    // pass, and 4, 1 and 3 claimed, reward 2 is the one left and leads back to level 1. Without
    // the pass the claimed 1 and 3 leave 4 and 2, both premium, so the result is null.
    for (const Case& c : cases) {
        HoldPass(c.points, c.premium, c.received);
        EXPECT_EQ(LevelText(Store().GetUnresivedRewardsLevel(c.points)), c.level)
            << c.points << " " << c.premium;
    }
    Store().SetBattleSeason(nullptr);
    EXPECT_EQ(Store().GetUnresivedRewardsLevel(0), nullptr);
}

TEST_F(BattlePassTest, TheFinishSummaryPaysItsItemsThenTheOverPointsGoldOnce) {
    // Gold paid is the summary's own 5 plus one per over point: 35 gives 5 + 35 = 40. Zero and
    // negative over points make no bonus at all, so -3 takes nothing away from the 5.
    const struct {
        int overPoints;
        int expectedGold;
        bool bonus;
    } cases[] = {{0, 5, false}, {35, 40, true}, {-3, 5, false}};
    for (const auto& c : cases) {
        SetCount(E_StuffTypeId::Gold, 0);
        auto finish = std::make_shared<BattleSeasonFinish>(
            3, 900, c.overPoints, 12, 9,
            std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{
                Item(E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Gold), 5)});
        EXPECT_EQ(finish->BonusForOverPoints != nullptr, c.bonus) << c.overPoints;
        Store().SetBattleSeasonFinish(finish);
        EventLog events;
        ListenToCounts(events);
        events.Listen(DataManager::onBattleSeasonFinishShowed, [](std::shared_ptr<BattleSeasonFinish> shown) {
            return "showed " + std::to_string(shown->Id);
        });
        Store().ShowedBattleSeasonFinish();
        // The summary is dropped once shown, so the second call pays nothing; a second payout
        // would leave 80 gold in the middle case.
        Store().ShowedBattleSeasonFinish();
        EXPECT_EQ(Count(E_StuffTypeId::Gold), c.expectedGold) << c.overPoints;
        EXPECT_EQ(Store().BattleSeasonFinish(), nullptr);
        ASSERT_FALSE(events.Lines().empty());
        EXPECT_EQ(events.Lines().back(), "showed 3");
        if (c.bonus) {
            // A granted item logs two lines, its amount and then its application, so the second
            // grant starts at index 2.
            EXPECT_EQ(events.Lines()[0], "stuff 1 5") << "the summary's own items come first";
            EXPECT_EQ(events.Lines()[2], "stuff 1 35");
        }
    }
}

TEST_F(BattlePassTest, BuyingTheLastChanceBooksAOneUnitPurchaseAndDropsTheOffer) {
    const auto offer = std::make_shared<BattleSeasonLastChance>(
        6, std::vector<std::shared_ptr<BattleSeasonReward>>{}, 55, kNow.AddSeconds(3600));
    Store().SetBattleSeasonLastChance(offer);
    Ornavel::ProductExtraData extra(0, 0, 0, 0, 0, 0, 0, 0);
    const auto product = std::make_shared<Ornavel::Product>(
        55, "apple.55", "", true, 4.99f, std::vector<std::shared_ptr<Ornavel::Stuff>>{}, "", 0.0f, true, 0, 0,
        Ornavel::E_ProductGroup::Golds, 0, Base::DateTime(), Base::DateTime(),
        std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{}, extra);
    EventLog events;
    events.Listen(DataManager::onProductBuy,
                  [](std::shared_ptr<Ornavel::Product> bought, int count, const auto&, auto) {
                      return "product " + std::to_string(bought->Id) + " x" + std::to_string(count);
                  });
    // During the offer event the store still holds the offer, so listeners can read it; it is
    // dropped when the event is over. The product event comes before it and reports a count of 1.
    events.Listen(DataManager::onBattleSeasonLastChanceBuy, [](std::shared_ptr<BattleSeasonLastChance> bought,
                                                               const auto& items) {
        return "offer " + std::to_string(bought->BattleSeasonId) + " items " + std::to_string(items.size()) +
               (Store().BattleSeasonLastChance() ? " held" : " dropped");
    });
    const int gold = Count(E_StuffTypeId::Gold);
    Store().BuyBattleSeasonLastChance(
        product, {Item(E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Gold), 70)}, nullptr);
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"product 55 x1", "offer 6 items 1 held"}));
    EXPECT_EQ(Count(E_StuffTypeId::Gold), gold + 70);
    EXPECT_EQ(Store().BattleSeasonLastChance(), nullptr);
}

TEST_F(BattlePassTest, TheLastChanceWindowIsOfferedAfterAnEvenNumberOfMatchesBeforeItsEnd) {
    EXPECT_FALSE(Store().NeedShowBattleSeasonLastChanceWindow());
    Store().SetBattleSeasonLastChance(std::make_shared<BattleSeasonLastChance>(
        6, std::vector<std::shared_ptr<BattleSeasonReward>>{}, 55, kNow.AddSeconds(60)));
    std::string shown;
    // The answer is taken before another match ends, so n is the number of matches ended so far:
    // 0, 2 and 4 show the window, 1 and 3 do not. The assertion ties the loop counter to the
    // service's own count.
    for (int n = 0; n <= 4; ++n) {
        ASSERT_EQ(Ornavel::Services::StatisticsManager::Instance()->CurrentMatchesEnded(), n);
        shown += Store().NeedShowBattleSeasonLastChanceWindow() ? '1' : '-';
        EndMatches(1);
    }
    EXPECT_EQ(shown, "1-1-1");
    // Five matches have ended after the loop; a sixth makes the number even again, so the refusal
    // below comes from the end date alone, one second past the 60.
    EndMatches(1);
    SetServerNow(kNow.AddSeconds(61));
    EXPECT_FALSE(Store().NeedShowBattleSeasonLastChanceWindow());
}

TEST_F(BattlePassTest, TheStartWindowIsShownOncePerPassIdAndAgainAfterLogout) {
    EXPECT_FALSE(Store().NeedShowBattleSeasonStartWindow());
    Store().SetBattleSeasonInfo(MixedInfo(7));
    EXPECT_TRUE(Store().NeedShowBattleSeasonStartWindow());
    Store().ShowedBattleSeasonStartWindow();
    EXPECT_FALSE(Store().NeedShowBattleSeasonStartWindow());
    // The mark is stored under a key with the pass id, so pass 8 starts unmarked and pass 7 keeps
    // its mark after the switch.
    EXPECT_EQ(Preferences().GetInt("battle_season_start_showed_7", 0), 1);

    Store().SetBattleSeasonInfo(MixedInfo(8));
    EXPECT_TRUE(Store().NeedShowBattleSeasonStartWindow());
    Store().SetBattleSeasonInfo(MixedInfo(7));
    OpenPreferences();
    EXPECT_FALSE(Store().NeedShowBattleSeasonStartWindow()) << "kept for the next run";
    // Logout clears the mark but not the held pass, which is why the window is due again at once;
    // without a pass the answer would be false, as at the start of the test.
    Store().Logout();
    EXPECT_TRUE(Store().NeedShowBattleSeasonStartWindow());
}

TEST_F(BattlePassTest, TheInfoWindowOffersThePassUntilItIsOwnedOrTheSeasonEnded) {
    EXPECT_FALSE(Store().NeedShowBattleSeasonInfoWindow());
    Store().SetBattleSeasonInfo(MixedInfo());
    EXPECT_TRUE(Store().NeedShowBattleSeasonInfoWindow()) << "no pass state yet";
    HoldPass(0, false);
    EXPECT_TRUE(Store().NeedShowBattleSeasonInfoWindow());
    Store().ActivatePremium();
    EXPECT_FALSE(Store().NeedShowBattleSeasonInfoWindow());
    // The pass is held anew without premium, so the end date is the one thing left that can turn
    // the window off.
    HoldPass(0, false);
    SetServerNow(Store().BattleSeasonInfo()->EndDate.AddSeconds(1));
    EXPECT_FALSE(Store().NeedShowBattleSeasonInfoWindow());
}

TEST_F(BattlePassTest, NeedUpdateDataTurnsTrueOnceTheHeldPassHasEnded) {
    const Base::DateTime end = kNow.AddSeconds(600);
    Store().SetBattleSeasonInfo(MixedInfo(7, end));
    // The pass still counts as running at its exact end and is over one second later. Without a
    // definition there is nothing to end, so the update request goes away.
    SetServerNow(end);
    EXPECT_FALSE(Store().CheckEndedBattleSeason());
    EXPECT_FALSE(Store().NeedUpdateData());
    SetServerNow(end.AddSeconds(1));
    EXPECT_TRUE(Store().CheckEndedBattleSeason());
    EXPECT_TRUE(Store().NeedUpdateData());
    Store().SetBattleSeasonInfo(nullptr);
    EXPECT_FALSE(Store().NeedUpdateData());
}

TEST_F(BattlePassTest, AnUnreadableEndDateNeverMakesThePassLookEnded) {
    // Trailing text, or a day and hour that do not exist, leave the end date unset rather than
    // dropping the record. An unset end must mean no known end: compared like an ordinary date it
    // could look long past and keep asking for new data.
    for (const char* end : {"01/03/2026 garbage", "2026-02-30T25:61:00Z", ""}) {
        Response::BattleSeasonInfo reply;
        reply.id = 7;
        reply.rewards = {{1, false, 100, {}}, {2, true, 250, {}}};
        reply.date_start = "2026-02-01T00:00:00Z";
        reply.date_end = end;
        const auto info = DataExtensions::ToBattleSeasonInfo(reply);
        ASSERT_NE(info, nullptr) << end;
        EXPECT_TRUE(info->EndDate.IsUnset()) << end;
        EXPECT_EQ(info->RewardsLevels.Count(), 2u) << "the rest of the record is kept: " << end;
        Store().SetBattleSeasonInfo(info);
        EXPECT_FALSE(Store().CheckEndedBattleSeason()) << end;
        EXPECT_FALSE(Store().NeedUpdateData()) << end;
    }
}

TEST_F(BattlePassTest, ThePersonalPassSaleEndIsKeptPerHeldPass) {
    HoldPass(0);
    // The key carries the id of the pass held at the time, 7, and the date is kept as seconds in a
    // 64-bit number. After the switch to pass 8 that key is not the one read, so the answer is the
    // smallest date, which stands for no stored sale end.
    Store().SetBattleSeasonPassSaleEndTime(kNow.AddSeconds(900));
    EXPECT_EQ(Preferences().GetInt64("battle_season_id_7_sale_end_time", 0),
              kNow.AddSeconds(900).ToStoredSeconds());
    Store().SetBattleSeason(std::make_shared<BattleSeason>(8, false, 0, std::vector<int>{}));
    EXPECT_EQ(Store().BattleSeasonPassSaleEndTime(), Base::DateTime::MinValue());
}

TEST_F(BattlePassTest, SetBattleSeasonRaisesAfterStoringAndTheOthersOnlyStore) {
    EventLog events;
    // The comparison is by pointer, so "held" means the store already has the same object that
    // listeners receive. A null state is announced as well, and setting the definition raises
    // nothing here.
    events.Listen(DataManager::onBattleSeasonChenged, [](std::shared_ptr<BattleSeason> value) {
        return value ? std::string(Store().BattleSeason() == value ? "held" : "not held")
                     : std::string("null");
    });
    Store().SetBattleSeason(std::make_shared<BattleSeason>(7, false, 0, std::vector<int>{}));
    Store().SetBattleSeason(nullptr);
    Store().SetBattleSeasonInfo(MixedInfo());
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"held", "null"}));
}

TEST(BattleSeasonMapping, RecordsTakeTheirRenamedFieldsAndKeepTheServerOrder) {
    const auto season = DataExtensions::ToBattleSeason({3, true, 420, {5, 2}});
    EXPECT_EQ(season->Id, 3);
    EXPECT_TRUE(season->PremiumAvailable);
    EXPECT_EQ(season->BattlePoints, 420);
    EXPECT_EQ(season->ReceivedRewardIds, (std::vector<int>{5, 2}));

    Response::BattleSeasonInfo reply;
    reply.id = 3;
    // 9 and 4 share the target 300, one premium and one normal, so three rewards make two levels:
    // 0 to 100 and 100 to 300. The map keeps the incoming order 9, 2, 4.
    reply.rewards = {{9, true, 300, {{1, 1, 25}}}, {2, false, 100, {}}, {4, false, 300, {}}};
    reply.date_start = "2026-02-01T00:00:00Z";
    reply.date_end = "2026-03-01T00:00:00Z";
    const auto info = DataExtensions::ToBattleSeasonInfo(reply);
    EXPECT_EQ(info->BattleSeasonRewards.Keys(), (std::vector<int>{9, 2, 4}));
    const auto& premium = *info->BattleSeasonRewards.At(9);
    EXPECT_TRUE(premium.IsPremium);
    EXPECT_EQ(premium.TargetPoints, 300);
    ASSERT_EQ(premium.ReceivedItems.size(), 1u);
    EXPECT_EQ(premium.ReceivedItems[0]->Count(), 25);
    EXPECT_EQ(info->RewardsLevels.Count(), 2u);
    EXPECT_EQ(LevelText(info->RewardsLevels.At(2)), "2:100..300 p9 n4");
    EXPECT_EQ(info->StartDate, *Base::DateTime::Parse("2026-02-01T00:00:00Z"));
    EXPECT_EQ(info->EndDate, *Base::DateTime::Parse("2026-03-01T00:00:00Z"));

    // The bonus is not a field of the row: it is made from the over points, 60 points giving 60
    // gold.
    const auto finish = DataExtensions::ToBattleSeasonFinish({3, 460, 60, 10, 8, {{1, 1, 5}}});
    EXPECT_EQ(finish->Points, 460);
    EXPECT_EQ(finish->OverPoints, 60);
    EXPECT_EQ(finish->RewardsCount, 10);
    EXPECT_EQ(finish->ReceivedRewardsCount, 8);
    EXPECT_EQ(finish->ReceivedItems.size(), 1u);
    ASSERT_NE(finish->BonusForOverPoints, nullptr);
    EXPECT_EQ(finish->BonusForOverPoints->Type(), E_ReceivedItemType::Stuff);
    EXPECT_EQ(finish->BonusForOverPoints->TypeId(), static_cast<int>(E_StuffTypeId::Gold));
    EXPECT_EQ(finish->BonusForOverPoints->Count(), 60);

    const auto offer = DataExtensions::ToBattleSeasonLastChance(
        {3, {{4, false, 300, {}}, {2, false, 100, {}}}, 77, "2026-03-05T00:00:00Z"});
    EXPECT_EQ(offer->BattleSeasonId, 3);
    EXPECT_EQ(offer->ProductId, 77);
    ASSERT_EQ(offer->BattleSeasonRewards.size(), 2u);
    EXPECT_EQ(offer->BattleSeasonRewards[0]->Id, 4);
    EXPECT_EQ(offer->EndDate, *Base::DateTime::Parse("2026-03-05T00:00:00Z"));
}

TEST(BattleSeasonLookups, BundleAndTextsFollowThePassId) {
    EXPECT_EQ(BattleSeasonResources::GetBundleName(12), "battle_seasons2/battle_season_12");
    // The name has a key per pass id, while the number shares one text whose {0} is filled with
    // the id.
    Ornavel::Core::Localization::Instance()->SetLanguage(
        "EN", "battle_season_name_12 ~ Storm Tide\nbattle_season_number ~ Season {0}\n");
    EXPECT_EQ(BattleSeasonResources::GetName(12), "Storm Tide");
    EXPECT_EQ(BattleSeasonResources::GetNumber(12), "Season 12");
    // Without the pass bundle loaded there is no picture.
    EXPECT_EQ(BattleSeasonResources::GetBannerSprite(12), nullptr);
}

}  // namespace
}  // namespace DataTest
