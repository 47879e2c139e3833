// The achievements of the data store: tiers reached from the value, progress updates with their
// tier events, claims, the mappers and the lookups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProgressTestSupport.h"
#include "core/localization/Localization.h"
#include "data/quests/AchievementResources.h"
#include "data/DataExtensions.h"
#include "data/seasons/Season.h"
#include "support/ArtlessResources.h"

namespace DataTest {
namespace {

using Ornavel::Achievement;
using Ornavel::AchievementTask;
using Ornavel::DataExtensions;
using Ornavel::E_ReceivedItemType;
using A = Ornavel::E_AchievementTypeId;
namespace Response = Ornavel::Network::Response;

using AchievementTopicTest = ProgressStoreFixture;

// A tier counts as reached once the value is at or above its target: 9 reaches nothing, 10 reaches
// one. The tier shown is the first one not yet reached. With nothing left to reach, the last tier
// stays on show, so 150 still gives the target 100.
TEST_F(AchievementTopicTest, TheValueDecidesTheReachedTiersAndTheTierShown) {
    SetAchievements({{A::WIN_MATCHES, {10, 50, 100}}});
    const std::shared_ptr<Achievement> achievement = Store().Achievements().At(A::WIN_MATCHES);
    struct Case {
        int value;
        int reached;
        int shownTarget;
        bool all;
    };
    const Case cases[] = {{0, 0, 10, false},   {9, 0, 10, false},   {10, 1, 50, false},
                          {60, 2, 100, false}, {100, 3, 100, true}, {150, 3, 100, true}};
    for (const Case& c : cases) {
        achievement->SetCurrentValue(c.value);
        EXPECT_EQ(achievement->TaskCompleteCount(), c.reached) << c.value;
        EXPECT_EQ(achievement->CurrentTask()->TaskValue, c.shownTarget) << c.value;
        EXPECT_EQ(achievement->IsAllTaskCompleted(), c.all) << c.value;
    }

    // With an empty tier list there is no last tier to fall back on, so the shown tier is null and
    // callers have to check for that.
    auto kind = std::make_shared<Ornavel::AchievementType>(A::SELL_SKINS,
                                                           std::vector<std::shared_ptr<AchievementTask>>{});
    EXPECT_EQ(Achievement(1, 5, 0, kind).CurrentTask(), nullptr) << "a kind without tiers shows none";
}

TEST_F(AchievementTopicTest, AnUpdateRaisesProgressOnceThenEachNewTierInOrder) {
    // The trailing 40 is the value both kinds start with, so tier 0 of WIN_MATCHES (10) and both
    // tiers of MAKE_WIN_STREAK (3 and 5) are already behind and must not be announced again.
    SetAchievements({{A::WIN_MATCHES, {10, 50, 100}}, {A::MAKE_WIN_STREAK, {3, 5}}}, 40);
    EventLog log;
    ListenToAchievements(log);

    // 40 + 80 = 120 passes the targets 50 and 100 in one go, which gives one progress event and
    // then the tier indexes 1 and 2 in rising order. Adding 0 still raises the progress event,
    // without a tier.
    Store().AddAchievementProgress(A::WIN_MATCHES, 80);
    Store().AddAchievementProgress(A::WIN_MATCHES, 0);
    // Setting takes an absolute value and acts just on a rise: 40 equals the held value and 7 is
    // below it, so both are silent, while 41 is stored and announced.
    Store().SetAchievementProgress(A::MAKE_WIN_STREAK, 40);
    Store().SetAchievementProgress(A::MAKE_WIN_STREAK, 7);
    Store().SetAchievementProgress(A::MAKE_WIN_STREAK, 41);

    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "achievement WIN_MATCHES 120",
                               "tier WIN_MATCHES 1",
                               "tier WIN_MATCHES 2",
                               "achievement WIN_MATCHES 120",
                               "achievement MAKE_WIN_STREAK 41",
                           }));
}

TEST_F(AchievementTopicTest, AKindThePlayerDoesNotHaveChangesNothing) {
    SetAchievements({{A::WIN_MATCHES, {10}}});
    EventLog log;
    ListenToAchievements(log);
    LogCapture logs;
    Store().AddAchievementProgress(A::SELL_SKINS, 1);
    Store().SetAchievementProgress(A::SELL_SKINS, 9);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(logs.Contains("AddAchievementProgress: no achievement of type 15"));
}

TEST_F(AchievementTopicTest, ClaimingAppliesTheItemsAndNamesTheTierClaimed) {
    SetAchievements({{A::WIN_MATCHES, {10, 50, 100}}});
    const std::shared_ptr<Achievement> achievement = Store().Achievements().At(A::WIN_MATCHES);
    achievement->SetCurrentValue(60);
    // 60 reaches the tiers 10 and 50. This call counts one claim without going through the store,
    // so one of the two rewards is still open for the store to claim.
    achievement->ReceiveReward();
    EXPECT_TRUE(achievement->CanReceiveReward()) << "2 reached, 1 claimed";

    EventLog log;
    // The listener reads the store while the event runs, so the expected text also fixes the
    // order: claim counted and gold added first, event raised last. The index is the claim count
    // before this claim, 1, which is the tier with target 50, while the count itself already reads
    // 2.
    log.Listen(Ornavel::DataManager::onAchievementRewardCollected,
               [](std::shared_ptr<Achievement> a, int index,
                  const std::vector<std::shared_ptr<Ornavel::ReceivedItem>>& items) {
                   return "claimed " + Ornavel::ToString(a->TypeId()) + " tier " + std::to_string(index) +
                          " items " + std::to_string(items.size()) + " claims " +
                          std::to_string(a->RewardReceiveCount()) + " gold " +
                          std::to_string(Count(E_StuffTypeId::Gold));
               });
    Store().CollectAchievementReward(
        A::WIN_MATCHES, {Item(E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Gold), 15)});
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"claimed WIN_MATCHES tier 1 items 1 claims 2 gold 15"}));
    EXPECT_FALSE(achievement->CanReceiveReward());
}

TEST_F(AchievementTopicTest, MappersBuildTheCatalogueAndThePlayersAchievementsOnIt) {
    Response::AchievementType wins;
    wins.id = 1;
    wins.tasks = {{10, {GoldRecord(5)}, "CgkWin10", "win.10"}, {50, {}, "CgkWin50", ""}};
    Response::AchievementType sales;
    sales.id = 15;
    const auto types = DataExtensions::ToAchievementTypes({wins, sales});
    ASSERT_EQ(types.Keys(), (std::vector<A>{A::WIN_MATCHES, A::SELL_SKINS}));
    const auto& tasks = types.At(A::WIN_MATCHES)->Tasks;
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0]->TaskValue, 10);
    ASSERT_EQ(tasks[0]->ReceivedItems.size(), 1u);
    EXPECT_EQ(tasks[0]->ReceivedItems[0]->Count(), 5);
    EXPECT_EQ(tasks[0]->GoogleId, "CgkWin10");
    EXPECT_EQ(tasks[0]->AppleId, "win.10");
    EXPECT_TRUE(types.At(A::SELL_SKINS)->Tasks.empty());

    LogCapture logs;
    // Rows are id, type, value, claims. Type 9 is missing from the catalogue made above, so its
    // row is left out with a log line, and the other two keep the order they came in, not the
    // catalogue's.
    const auto achievements =
        DataExtensions::ToAchievements({{501, 15, 0, 0}, {502, 1, 60, 1}, {503, 9, 3, 0}}, types);
    ASSERT_EQ(achievements.Keys(), (std::vector<A>{A::SELL_SKINS, A::WIN_MATCHES}));
    const Achievement& a = *achievements.At(A::WIN_MATCHES);
    EXPECT_EQ(a.Id, 502);
    EXPECT_EQ(a.CurrentValue(), 60);
    EXPECT_EQ(a.TaskCompleteCount(), 2);
    EXPECT_EQ(a.RewardReceiveCount(), 1);
    // These are vectors of shared pointers, so equality means the very same tier objects, not
    // equal copies.
    EXPECT_EQ(a.Tasks(), tasks) << "built on the catalogue's tiers";
    EXPECT_TRUE(logs.Contains("Achievement of type 9 has no catalogue entry; dropped"));
    EXPECT_TRUE(DataExtensions::ToAchievements({}, types).Empty());
}

TEST_F(AchievementTopicTest, SetAchievementsAnnouncesTheStoredMap) {
    EventLog log;
    log.Listen(Ornavel::DataManager::onAchievementsSetted,
               [](const Ornavel::AchievementsTopic::AchievementMap& map) {
                   // Comparing addresses shows that listeners get the map held by the store
                   // itself, already filled at the time of the raise.
                   return std::to_string(map.Count()) +
                          (&map == &Store().Achievements() ? " stored" : " copy");
               });
    SetAchievements({{A::WIN_MATCHES, {10}}, {A::PLAY_MATCHES, {5}}});
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"2 stored"}));
}

TEST_F(AchievementTopicTest, NamesTakeTheRankTheShipOrTheTierValue) {
    Ornavel::Core::Localization::Instance()->SetLanguage(
        "EN",
        "achievement_name_1 ~ Win {0} matches\nachievement_name_10 ~ Reach {0}\nachievement_name_4 ~ Build "
        "the {0}\n"
        "rank_name_2 ~ Bosun\nship_type_name_3 ~ Kutter\nachievement_addition_8 ~ In a row\n");
    // The value 150 serves twice: as the number put into {0}, and as rank points that fall in the
    // second rank (100 to 199), whose name replaces the number once a season is held.
    const AchievementTask task(150, {}, "", "");
    // For CREATE_SHIP the tier value is a ship type id, so 3 is looked up as ship_type_name_3.
    const AchievementTask ship(3, {}, "", "");
    using R = Ornavel::AchievementResources;
    EXPECT_EQ(R::GetName(A::WIN_MATCHES, task), "Win 150 matches");
    EXPECT_EQ(R::GetName(A::CREATE_SHIP, ship), "Build the Kutter");
    EXPECT_EQ(R::GetName(A::REACH_RANK_POINTS, task), "Reach 150") << "no rank definition held";
    Response::SeasonInfo reply;
    reply.id = 5;
    reply.ranks = {{1, 0, 99, 10, 100, {}}, {2, 100, 199, 20, 150, {}}};
    reply.date_start = "2026-01-01T00:00:00Z";
    reply.date_end = "2099-01-01T00:00:00Z";
    Store().SetSeasonInfo(DataExtensions::ToSeasonInfo(reply));
    EXPECT_EQ(R::GetName(A::REACH_RANK_POINTS, task), "Reach Bosun");
    EXPECT_EQ(R::GetAddition(A::MAKE_WIN_STREAK), "In a row");
    {
        const TestSupport::ArtlessResources noArt;
        EXPECT_EQ(R::GetSprite(A::WIN_MATCHES), nullptr) << "no built-in icons here";
        // The sprite was asked for and missing just before, so this also shows that a failed
        // lookup is not remembered. The path ends in the number of the kind, 1 for WIN_MATCHES.
        Engine::Resources::RegisterSprite("AchievementIcons/AchievementIcon_1", 96, 96);
        ASSERT_NE(R::GetSprite(A::WIN_MATCHES), nullptr);
        EXPECT_EQ(R::GetSprite(A::WIN_MATCHES)->Path(), "AchievementIcons/AchievementIcon_1");
    }
}

}  // namespace
}  // namespace DataTest
