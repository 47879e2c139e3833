/*
 * Checks how the data store handles a season: which rank a points total falls in, what happens to
 * the old standing when a new one arrives, how the season reward is paid out and when the held
 * season counts as ended. The store cases turn server replies into model objects with
 * DataExtensions, hand them to Store() and read the outcome back from it or from its events. Rank
 * definitions and the player's standing are set separately, and a current rank needs both. The
 * remaining cases call the mapping and RankResources directly, without the store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "RewardTestSupport.h"
#include "core/localization/Localization.h"
#include "data/DataExtensions.h"
#include "data/seasons/RankResources.h"
#include "data/seasons/Season.h"

namespace DataTest {
namespace {

using Ornavel::DataExtensions;
using Ornavel::E_ReceivedItemType;
using Ornavel::RankResources;
using Ornavel::Season;
using Ornavel::SeasonInfo;
using Ornavel::SeasonReward;
namespace Response = Ornavel::Network::Response;

// Each rank is written as number, lowest points, highest points, reward rank points, reward
// experience and items. The three ranges join without a gap from 0 to 299, and the end date is a
// parameter so that a case can choose when, or whether, the season ends.
std::shared_ptr<SeasonInfo> ThreeRanks(const char* end = "2099-01-01T00:00:00Z") {
    Response::SeasonInfo reply;
    reply.id = 5;
    reply.ranks = {{1, 0, 99, 10, 100, {}}, {2, 100, 199, 20, 150, {}}, {3, 200, 299, 30, 220, {}}};
    reply.date_start = "2026-01-01T00:00:00Z";
    reply.date_end = end;
    return DataExtensions::ToSeasonInfo(reply);
}

using SeasonTopicTest = RewardStoreFixture;

TEST_F(SeasonTopicTest, GetRankTakesTheFirstRankWhoseMaximumReachesThePointsAndTheTopRankAboveAll) {
    Store().SetSeasonInfo(ThreeRanks());
    // Pairs of points and expected rank number. Only the maximum is compared, so -5 still lands in
    // rank 1. The pairs 99/100 and 199/200 straddle the borders, and 300 is above every maximum
    // and stays in rank 3.
    const std::pair<int, int> cases[] = {{-5, 1},  {0, 1},   {99, 1},  {100, 2},   {199, 2},
                                         {200, 3}, {299, 3}, {300, 3}, {100000, 3}};
    for (const auto& [points, number] : cases) {
        const auto rank = Store().GetRank(points);
        ASSERT_NE(rank, nullptr) << points;
        EXPECT_EQ(rank->Number, number) << points;
    }
}

TEST_F(SeasonTopicTest, RankLookupsAnswerNullWithoutADefinitionOrAStanding) {
    EXPECT_EQ(Store().GetRank(10), nullptr);
    Store().SetSeasonInfo(ThreeRanks());
    // The definitions alone give no current rank, because there are no points to look up until a
    // standing is set. The 150 points set next lie between 100 and 199, hence rank 2.
    EXPECT_EQ(Store().GetCurrentRank(), nullptr);
    Store().SetSeason(std::make_shared<Season>(5, 150, 7, 2));
    ASSERT_NE(Store().GetCurrentRank(), nullptr);
    EXPECT_EQ(Store().GetCurrentRank()->Number, 2);
}

TEST_F(SeasonTopicTest, SetSeasonKeepsTheReplacedStandingAndRaisesAfterBothAreSet) {
    EventLog log;
    // The listener reads the store while the event is being raised, so each logged line shows what
    // a subscriber would find there at that moment, not the state after the setter returned.
    log.Listen(Ornavel::DataManager::onSeasonChenged, [](std::shared_ptr<Season> value) {
        const auto& prev = Store().PrevSeason();
        return std::to_string(value->RankPoints) + " prev " +
               (prev ? std::to_string(prev->RankPoints) : "none") +
               (Store().Season() == value ? " held" : " not held");
    });
    const auto first = std::make_shared<Season>(5, 100, 9, 0);
    const auto second = std::make_shared<Season>(5, 130, 8, 1);
    Store().SetSeason(first);
    Store().SetSeason(second);
    // Setting the same object again is not filtered out: it raises a third event, and the previous
    // standing becomes that same object, which gives "130 prev 130".
    Store().SetSeason(second);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"100 prev none held", "130 prev 100 held", "130 prev 130 held"}));
    EXPECT_EQ(Store().PrevSeason(), second);
}

TEST_F(SeasonTopicTest, CollectSeasonRewardAppliesOnceWithoutAnEvent) {
    // The expectation is relative to the gold the store already holds, so the count is read before
    // the reward is applied.
    const int before = Count(E_StuffTypeId::Gold);
    EventLog log;
    log.Listen(Ornavel::DataManager::onSeasonRewardCollected,
               [](std::shared_ptr<SeasonReward>) { return "collected"; });
    Response::SeasonRewardData reply;
    reply.season = {6, 0, 0, 0};
    reply.received_items = {{1, static_cast<int>(E_StuffTypeId::Gold), 40}};
    Store().SetSeasonReward(DataExtensions::ToSeasonReward(reply));
    ASSERT_NE(Store().SeasonReward(), nullptr);
    EXPECT_EQ(Store().SeasonReward()->Season->Id, 6);

    Store().CollectSeasonReward();
    // The first call empties the held reward, so this one finds nothing to pay: gold rises by 40,
    // not 80.
    Store().CollectSeasonReward();
    EXPECT_EQ(Count(E_StuffTypeId::Gold), before + 40);
    EXPECT_EQ(Store().SeasonReward(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SeasonTopicTest, NeedUpdateDataTurnsTrueOnceTheHeldSeasonHasEnded) {
    const Base::DateTime end = *Base::DateTime::Parse("2026-06-01T12:00:00Z");
    SetServerNow(end);
    EXPECT_FALSE(Store().NeedUpdateData());
    Store().SetSeasonInfo(ThreeRanks("2026-06-01T12:00:00Z"));
    // The end moment itself still belongs to the season; it counts as ended only one second later,
    // so the comparison with the server's time is strict.
    EXPECT_FALSE(Store().NeedUpdateData());
    SetServerNow(end + Base::TimeSpan::FromSeconds(1));
    EXPECT_TRUE(Store().CheckEndedSeason());
    EXPECT_TRUE(Store().NeedUpdateData());
}

// A date the server wrote in a form we cannot read must not pass for a long-ended season: that
// kept every battle press and page focus sending the player back through start-up.
TEST_F(SeasonTopicTest, AnUnreadableEndDateNeverMakesTheSeasonLookEnded) {
    SetServerNow(*Base::DateTime::Parse("2026-06-01T12:00:00Z"));
    // The second text has the shape of a date but month 13, day 45 and hour 99, so matching the
    // layout is not enough to be accepted.
    for (const char* end : {"not a date", "2026-13-45T99:00:00Z", ""}) {
        const auto info = ThreeRanks(end);
        ASSERT_NE(info, nullptr) << end;
        // An unset date is the mark the ended check has to recognise; compared as an ordinary
        // early date it would look long past.
        EXPECT_TRUE(info->EndDate.IsUnset()) << end;
        EXPECT_EQ(info->Ranks.Count(), 3u) << "the rest of the record is kept: " << end;
        Store().SetSeasonInfo(info);
        EXPECT_FALSE(Store().CheckEndedSeason()) << end;
        EXPECT_FALSE(Store().NeedUpdateData()) << end;
    }
}

TEST(SeasonMapping, RanksKeepTheServerOrderAndTheirRenamedFields) {
    Response::SeasonInfo reply;
    reply.id = 8;
    // Rank 3 is sent before rank 1 so that a map sorted by number would fail the order check
    // below.
    reply.ranks = {{3, 200, 299, 30, 220, {{5, 0, 70}}}, {1, 0, 99, 10, 100, {}}};
    reply.date_start = "2026-01-01T00:00:00Z";
    reply.date_end = "2026-02-01T00:00:00Z";
    const auto info = DataExtensions::ToSeasonInfo(reply);
    EXPECT_EQ(info->Id, 8);
    std::vector<int> order;
    for (const auto& [number, rank] : info->Ranks)
        order.push_back(number);
    EXPECT_EQ(order, (std::vector<int>{3, 1}));
    const auto& top = *info->Ranks.At(3);
    EXPECT_EQ(top.MinRankPoins, 200);
    EXPECT_EQ(top.MaxRankPoins, 299);
    EXPECT_EQ(top.RewardRankPoints, 30);
    EXPECT_EQ(top.RewardExp, 220);
    ASSERT_EQ(top.ReceivedItems.size(), 1u);
    EXPECT_EQ(top.ReceivedItems[0]->Type(), E_ReceivedItemType::Exp);
    EXPECT_EQ(info->EndDate, *Base::DateTime::Parse("2026-02-01T00:00:00Z"));

    // The braces fill the reply's season record in the order id, rank points, world rating, win
    // streak, which the text confirms field by field.
    const auto season = DataExtensions::ToSeason({4, 250, 12, 3});
    EXPECT_EQ(season->ToString(), "[UserSeason] Id: 4, RankPoints: 250, WorldRating: 12, WinStreak: 3");
}

TEST(RankLookups, ColoursFollowTheTablesAndAreWhiteOutsideThem) {
    const auto white = Engine::Color::White();
    EXPECT_EQ(RankResources::GetTextColor(11), white);
    // Background colours are white for 1 and 7 and tabled from 8, while text colours already have
    // entries at 3 and 4, so the two tables do not cover the same ranks.
    EXPECT_EQ(RankResources::GetBgColor(1), white);
    EXPECT_EQ(RankResources::GetBgColor(7), white);
    EXPECT_EQ(RankResources::GetBgColor(8), Engine::Color::FromBytes(74, 122, 255));
    EXPECT_EQ(RankResources::GetBgColor(10), Engine::Color::FromBytes(0, 186, 37));
    EXPECT_EQ(RankResources::GetTextColor(3), Engine::Color::FromBytes(246, 213, 196));
    EXPECT_EQ(RankResources::GetTextColor(4), Engine::Color::FromBytes(242, 226, 173));
    EXPECT_EQ(RankResources::GetTextColor(9), Engine::Color::FromBytes(224, 244, 251));
    EXPECT_EQ(RankResources::GetTextColor(10), Engine::Color::FromBytes(248, 226, 169));
}

TEST(RankLookups, NamesComeFromTheRankKeyAndTheQuotesFormat) {
    // Each line of the language text is a key and a value parted by a tilde. The name is looked up
    // under the key ending in the rank number, then put in place of {0} in the quotes entry.
    Ornavel::Core::Localization::Instance()->SetLanguage("EN", "rank_name_4 ~ Bosun\nquotes ~ \"{0}\"\n");
    EXPECT_EQ(RankResources::GetName(4), "Bosun");
    EXPECT_EQ(RankResources::GetNameWithQuotes(4), "\"Bosun\"");
}

}  // namespace
}  // namespace DataTest
