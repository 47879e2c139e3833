// Daily wins and the daily login of the data store: the track's steps, the waiting reward and
// its collection, the end of the track, the mappers and the log texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProgressTestSupport.h"
#include "data/DataExtensions.h"

namespace DataTest {
namespace {

using Ornavel::DailyWin;
using Ornavel::DailyWinType;
using Ornavel::DataExtensions;
using Ornavel::E_ReceivedItemType;
namespace Response = Ornavel::Network::Response;

// Builds a track from its win targets. Ids count up from 1 and step n gives 10 * n gold, so
// Steps({3, 6, 10}) pays 10, 20 and 30 and each step can be told apart by its id, target or
// amount.
std::vector<std::shared_ptr<DailyWinType>> Steps(std::initializer_list<int> targets) {
    std::vector<std::shared_ptr<DailyWinType>> steps;
    int id = 0;
    for (int target : targets) {
        ++id;
        steps.push_back(std::make_shared<DailyWinType>(
            id, target,
            std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{
                Item(E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Gold), 10 * id)}));
    }
    return steps;
}

using DailyWinTopicTest = ProgressStoreFixture;

TEST_F(DailyWinTopicTest, TheCurrentStepFollowsTheClaimsAndOpensAtItsTarget) {
    struct Case {
        int wins;
        int claimed;
        int currentTarget;
        bool canCollect;
        bool allCollected;
    };
    // The claimed count picks the current step and stops at the last one: 1 claimed gives the
    // target 6, and 3 or 4 claimed both give 10. A step opens once the wins reach its target, so 5
    // of 6 is closed and 6 of 6 open. With 3 claims on 3 steps nothing can be collected, even at
    // 100 wins.
    const Case cases[] = {
        {0, 0, 3, false, false},   {3, 0, 3, true, false},    {5, 1, 6, false, false},
        {6, 1, 6, true, false},    {9, 2, 10, false, false},  {3, 3, 10, false, true},
        {100, 3, 10, false, true}, {100, 4, 10, false, true},
    };
    for (const Case& c : cases) {
        const DailyWin track(c.wins, c.claimed, Steps({3, 6, 10}));
        EXPECT_EQ(track.CurrentType()->TargetWins, c.currentTarget) << c.wins << "/" << c.claimed;
        EXPECT_EQ(track.CanCollectReward(), c.canCollect) << c.wins << "/" << c.claimed;
        EXPECT_EQ(track.IsAllRewardCollected(), c.allCollected) << c.wins << "/" << c.claimed;
    }
    // A track without steps counts as fully collected and has no current step, so a caller must
    // test CurrentType() for null.
    const DailyWin empty(5, 0, {});
    EXPECT_EQ(empty.CurrentType(), nullptr);
    EXPECT_FALSE(empty.CanCollectReward());
    EXPECT_TRUE(empty.IsAllRewardCollected());
}

TEST_F(DailyWinTopicTest, CollectingPassesTheStepThatWasCurrentBeforeTheCountRises) {
    Store().SetDailyWinTypes(Steps({3, 6, 10}));
    Store().SetDailyWin(std::make_shared<DailyWin>(7, 1, Store().DailyWinTypes()));
    // 7 wins against the target 6 make the second step collectable, yet nothing is shown:
    // NeedShowDailyWinReward asks for stored reward items, not for the state of the track.
    EXPECT_FALSE(Store().NeedShowDailyWinReward());
    Store().SetDailyWinReward({Item(E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Gold), 20)});
    EXPECT_TRUE(Store().NeedShowDailyWinReward());

    EventLog log;
    // The step handed over is the one being paid, target 6, while the store already holds the
    // raised count of 2 and the gold. The step has to be picked before the count rises; picked
    // afterwards it would be the one with target 10.
    log.Listen(Ornavel::DataManager::onDailyWinRewardCollected,
               [](std::shared_ptr<DailyWinType> step,
                  const std::vector<std::shared_ptr<Ornavel::ReceivedItem>>& items) {
                   return "step " + std::to_string(step->TargetWins) + " items " +
                          std::to_string(items.size()) + " claimed " +
                          std::to_string(Store().DailyWin()->ReceivedRewardCount) + " gold " +
                          std::to_string(Count(E_StuffTypeId::Gold));
               });
    Store().CollectDailyWinReward();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"step 6 items 1 claimed 2 gold 20"}));
    EXPECT_FALSE(Store().NeedShowDailyWinReward());
    EXPECT_EQ(Store().DailyWin()->CurrentType()->TargetWins, 10);

    // The first call emptied the waiting reward, and that is what stops the second one from paying
    // or counting twice.
    Store().CollectDailyWinReward();
    EXPECT_EQ(log.Lines().size(), 1u) << "nothing waits";
    EXPECT_EQ(Store().DailyWin()->ReceivedRewardCount, 2);
}

TEST_F(DailyWinTopicTest, AListenerThatStoresTheNextRewardKeepsIt) {
    Store().SetDailyWinTypes(Steps({1, 2}));
    Store().SetDailyWin(std::make_shared<DailyWin>(2, 0, Store().DailyWinTypes()));
    Store().SetDailyWinReward({Item(E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Gold), 1)});
    EventLog log;
    log.Listen(
        Ornavel::DataManager::onDailyWinRewardCollected,
        [](std::shared_ptr<DailyWinType> step, const std::vector<std::shared_ptr<Ornavel::ReceivedItem>>&) {
            // Runs inside the event of the collection in progress. The store has to clear the old
            // reward before it raises the event; clearing afterwards would wipe out what is stored
            // here.
            Store().SetDailyWinReward(
                {Item(E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Gold), 2)});
            return "step " + std::to_string(step->Id);
        });
    Store().CollectDailyWinReward();
    EXPECT_TRUE(Store().NeedShowDailyWinReward());
    // 2 is the amount stored by the listener; the reward just collected held 1.
    EXPECT_EQ(Store().DailyWinReward()[0]->Count(), 2);
}

TEST_F(DailyWinTopicTest, AWaitingRewardWithoutATrackIsStillAppliedWithoutAnEvent) {
    Store().SetDailyWinReward({Item(E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Gold), 5)});
    EventLog log;
    log.Listen(Ornavel::DataManager::onDailyWinRewardCollected,
               [](std::shared_ptr<DailyWinType>, const std::vector<std::shared_ptr<Ornavel::ReceivedItem>>&) {
                   return std::string("collected");
               });
    LogCapture logs;
    // With no track there is no step to pass to a listener, so the event is left out and a message
    // is logged. The gold is still added and the waiting reward still cleared, which keeps it from
    // being shown again.
    Store().CollectDailyWinReward();
    EXPECT_EQ(Count(E_StuffTypeId::Gold), 5);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(Store().NeedShowDailyWinReward());
    EXPECT_TRUE(logs.Contains("CollectDailyWinReward: no daily win step to collect"));

    Store().AddDailyWinProgress();
    EXPECT_TRUE(logs.Contains("AddDailyWinProgress: no daily win track held"));
}

TEST_F(DailyWinTopicTest, TheTrackEndsAfterTheNextMidnightOfTheServerClock) {
    const Base::DateTime evening(2026, 7, 1, 23, 59, 0, 0, Base::DateTimeKind::Utc);
    const Base::DateTime midnight(2026, 7, 2, 0, 0, 0, 0, Base::DateTimeKind::Utc);
    SetServerNow(evening);
    EXPECT_FALSE(Store().CheckEndedDailyWin()) << "no track stored";
    // Storing the track at 23:59 sets its end to the midnight one minute later. At that midnight
    // the day still counts; one second past it the track has ended.
    Store().SetDailyWin(std::make_shared<DailyWin>(0, 0, Steps({3})));
    EXPECT_EQ(Store().DailyWinEndDate(), midnight);
    SetServerNow(midnight);
    EXPECT_FALSE(Store().CheckEndedDailyWin());
    SetServerNow(midnight.AddSeconds(1));
    EXPECT_TRUE(Store().CheckEndedDailyWin());
    // No quests are stored in this test. Their end of day is what makes the data stale, and an
    // ended track does not stand in for it.
    EXPECT_FALSE(Store().NeedUpdateData()) << "the track's end does not reload the data";
}

TEST_F(DailyWinTopicTest, MappersReadTheWireNamesAndShareTheCatalogue) {
    Response::DailyWinType first;
    first.id = 4;
    first.target_wons = 3;
    first.received_items = {GoldRecord(30)};
    Response::DailyWinType second;
    second.id = 5;
    second.target_wons = 6;
    const auto steps = DataExtensions::ToDailyWinTypes({first, second});
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->Id, 4);
    EXPECT_EQ(steps[0]->TargetWins, 3);
    ASSERT_EQ(steps[0]->ReceivedItems.size(), 1u);
    EXPECT_EQ(steps[0]->ReceivedItems[0]->Count(), 30);
    EXPECT_EQ(steps[1]->TargetWins, 6);
    EXPECT_TRUE(DataExtensions::ToDailyWinTypes({}).empty());

    Response::DailyWin today;
    today.wons = 4;
    today.received_reward_count = 1;
    const auto track = DataExtensions::ToDailyWin(today, steps);
    EXPECT_EQ(track->Wins, 4);
    EXPECT_EQ(track->ReceivedRewardCount, 1);
    // The lists hold shared pointers, so equality here means the track refers to the very same
    // step objects as the catalogue, not to equal copies.
    EXPECT_EQ(track->Types, steps);
}

TEST_F(DailyWinTopicTest, DailyLoginRecordsMapAndAreKeptAsGiven) {
    Response::DailyLoginType calendar;
    calendar.id = 2;
    calendar.rewards = {{11, {GoldRecord(5)}}, {12, {}}};
    const auto types = DataExtensions::ToDailyLoginTypes({calendar});
    ASSERT_EQ(types.size(), 1u);
    ASSERT_EQ(types[0]->Rewards.size(), 2u);
    EXPECT_EQ(types[0]->Rewards[0]->Id, 11);
    EXPECT_EQ(types[0]->Rewards[0]->ReceivedItems.size(), 1u);
    EXPECT_TRUE(DataExtensions::ToDailyLoginRewards({}).empty());

    Response::DailyLogin state;
    // The calendar above has id 2, not 99. The mapper takes the calendar from its second argument,
    // so the caller is the one who must pick the right one.
    state.type_id = 99;
    state.received_reward_ids = {11};
    state.ads_reward_ids = {12};
    state.date_start = "2026-02-03T04:05:06Z";
    const auto login = DataExtensions::ToDailyLogin(state, types[0]);
    EXPECT_EQ(login->Type, types[0]) << "the calendar passed in, whatever the type id";
    EXPECT_EQ(login->ReceivedRewardIds, (std::vector<int>{11}));
    EXPECT_EQ(login->AdsRewardIds, (std::vector<int>{12}));
    EXPECT_EQ(login->StartDateTime, Base::DateTime(2026, 2, 3, 4, 5, 6, 0, Base::DateTimeKind::Utc));

    Store().SetDailyLoginTypes(types);
    Store().SetDailyLogin(login);
    // The received ids are the server's record: CollectReward leaves the list at {11}.
    login->CollectReward();
    EXPECT_EQ(Store().DailyLogin()->ReceivedRewardIds, (std::vector<int>{11}));
    EXPECT_EQ(Store().DailyLoginTypes(), types);
}

TEST_F(DailyWinTopicTest, LogTexts) {
    // The copied pointer keeps the step alive after the temporary vector is gone.
    const auto step = Steps({3})[0];
    EXPECT_EQ(step->ToString(), "[DailyWinType] Id: 1, TargetWins: 3, ReceivedItems: [Array]" +
                                    step->ReceivedItems[0]->ToString());
    EXPECT_EQ(DailyWin(5, 1, {step}).ToString(), "[DailyWin] Wins: 5, ReceivedRewardCount: 1");
    const auto reward =
        std::make_shared<Ornavel::DailyLoginReward>(7, std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{});
    EXPECT_EQ(reward->ToString(), "[DailyLoginReward] Id: 7, ReceivedItems: [Array]");
    const auto calendar = std::make_shared<Ornavel::DailyLoginType>(
        2, std::vector<std::shared_ptr<Ornavel::DailyLoginReward>>{reward});
    EXPECT_EQ(calendar->ToString(),
              "[DailyLoginType] Id: 2, Rewards: [Array][DailyLoginReward] Id: 7, ReceivedItems: [Array]");
    const Ornavel::DailyLogin login(calendar, {1, 2}, {}, Base::DateTime());
    // rfind with position 0 can match only at the start, so this is a prefix check. The text of
    // the date is left open: the second check stops right after its label.
    EXPECT_EQ(login.ToString().rfind("[DailyLogin] Type: [DailyLoginType] Id: 2, Rewards: ", 0), 0u);
    EXPECT_NE(login.ToString().find("ReceivedRewardIds: [Array]1,2, AdsRewardIds: [Array], StartDateTime: "),
              std::string::npos);
}

}  // namespace
}  // namespace DataTest
