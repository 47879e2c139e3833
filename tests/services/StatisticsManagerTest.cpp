// The statistics mirror: seeding from the player's record, the local updates between two records
// and the derived values.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "data/DataManager.h"
#include "data/seasons/Season.h"
#include "game/match/GameController.h"
#include "services/statistics/AnalyticsManager.h"
#include "services/statistics/StatisticsManager.h"
#include "windows/account/CaptchaWindow.h"

namespace ServicesTest {
namespace {

using Ornavel::BaseStatisticsData;
using Ornavel::DataManager;
using Ornavel::E_MatchType;
using Ornavel::E_PlayerStatus;
using Ornavel::E_ProductGroup;
using Ornavel::E_StuffTypeId;
using Ornavel::Services::StatisticsManager;

// A fixed date with every part different. It is the creation date in the records and the starting
// point for the session duration.
const Base::DateTime kCreated(2023, 4, 5, 6, 7, 8, 0, Base::DateTimeKind::Utc);

// Every field different, so a field copied into the wrong counter shows.
std::shared_ptr<BaseStatisticsData> FullRecord() {
    // The values rise from 11 to 31 in argument order, with 20.5 and 22.5 in the two price places,
    // so a wrong value also tells which argument it came from.
    return std::make_shared<BaseStatisticsData>(kCreated, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20.5f, 21,
                                                22.5f, 23, 24, 25, 26, 27, 28, 29, 30, 31);
}

// Drives the mirror through the static events it listens to and reads its counters straight after
// each raise. No frames are run, so an update has to happen inside the raise itself.
class StatisticsMirror : public EngineFixture {
protected:
    void SetUp() override {
        // Called for its effect, not its result: the tick hub's instance is obtained before the
        // mirror's.
        Time();
        mirror_ = StatisticsManager::Instance();
    }

    void Buy(const std::shared_ptr<Ornavel::Product>& product, int count = 1) {
        DataManager::onProductBuy.Raise(product, count, {}, nullptr);
    }
    void EndMatch(E_MatchType type, E_PlayerStatus status) {
        DataManager::onMatchEnded.Raise(MakeMatch(type, status));
    }

    StatisticsManager* mirror_ = nullptr;
};

TEST_F(StatisticsMirror, ASeedReplacesEveryCounterAndKeepsTheMatchesOfThisRun) {
    // Two matches before the seed: the win and the loss are overwritten by the record's totals,
    // while the count of this run must still be 2 afterwards.
    EndMatch(E_MatchType::PVP, E_PlayerStatus::Win);
    EndMatch(E_MatchType::PVP, E_PlayerStatus::Loss);
    DataManager::onUserInfoChanged.Raise(MakeUser(), FullRecord());

    const StatisticsManager& m = *mirror_;
    EXPECT_EQ(m.CreateDate(), kCreated);
    // The names are there for the failure message, since a bare index would not tell which counter
    // is wrong.
    const std::vector<std::pair<const char*, int>> counters{
        {"MatchesWon", m.MatchesWon()},
        {"MatchesLost", m.MatchesLost()},
        {"MatchesDraw", m.MatchesDraw()},
        {"TotalSession", m.TotalSession()},
        {"TotalSessionToday", m.TotalSessionToday()},
        {"SpentGold", m.SpentGold()},
        {"SpentWood", m.SpentWood()},
        {"SpentCotton", m.SpentCotton()},
        {"SpentIron", m.SpentIron()},
        {"TotalInapp", m.TotalInapp()},
        {"TotalHardInapp", m.TotalHardInapp()},
        {"AttackMax", m.AttackMax()},
        {"DefenseMax", m.DefenseMax()},
        {"CurrentSeasonMatches", m.CurrentSeasonMatches()},
        {"RankPointsMax", m.RankPointsMax()},
        {"ShowedCaptcha", m.ShowedCaptcha()},
        {"ShowedCaptchaToday", m.ShowedCaptchaToday()},
        {"DoneCaptcha", m.DoneCaptcha()},
        {"DoneCaptchaToday", m.DoneCaptchaToday()},
    };
    // In the same order as the counters above. 20 and 22 are missing because those places hold the
    // two prices, which are compared as floats below.
    const std::vector<int> expected{11, 12, 13, 14, 15, 16, 17, 18, 19, 21,
                                    23, 24, 25, 26, 27, 28, 29, 30, 31};
    for (std::size_t i = 0; i < counters.size(); ++i) {
        EXPECT_EQ(counters[i].second, expected[i]) << counters[i].first;
    }
    EXPECT_FLOAT_EQ(m.TotalInappPrice(), 20.5f);
    EXPECT_FLOAT_EQ(m.TotalHardInappPrice(), 22.5f);
    EXPECT_EQ(m.CurrentMatchesEnded(), 2);
    // Derived from the outcomes of the record, 11 + 12 + 13 = 36; the two matches of this run are
    // not added on top.
    EXPECT_EQ(m.MatchesEnded(), 36);
}

TEST_F(StatisticsMirror, NoUserWipesEveryCounterAndDatesTheAccountByTheServerClock) {
    DataManager::onUserInfoChanged.Raise(MakeUser(), FullRecord());
    // Makes the count of this run 1, so the zero expected below can come only from the wipe.
    EndMatch(E_MatchType::PVP, E_PlayerStatus::Draw);
    const Base::DateTime serverNow(2025, 1, 2, 3, 4, 5, 0, Base::DateTimeKind::Utc);
    // Set before the raise, because the wipe takes the creation date from this clock.
    Time().SetNetworkDateTime(serverNow);

    DataManager::onUserInfoChanged.Raise(nullptr, nullptr);

    EXPECT_EQ(mirror_->CreateDate(), serverNow);
    EXPECT_EQ(mirror_->MatchesEnded(), 0);
    EXPECT_EQ(mirror_->CurrentMatchesEnded(), 0);
    EXPECT_EQ(mirror_->CurrentSeasonMatches(), 0);
    EXPECT_EQ(mirror_->SpentGold(), 0);
    EXPECT_EQ(mirror_->TotalInappPrice(), 0.0f);
    EXPECT_EQ(mirror_->TotalHardInapp(), 0);
    EXPECT_EQ(mirror_->AttackMax(), 0);
    EXPECT_EQ(mirror_->RankPointsMax(), 0);
    EXPECT_EQ(mirror_->DoneCaptchaToday(), 0);
    // The creation date now equals the server clock, so no time lies between them.
    EXPECT_EQ(mirror_->TotalSessionDuration(), Base::TimeSpan());
}

TEST_F(StatisticsMirror, AUserWithoutStatisticsKeepsTheCounters) {
    DataManager::onUserInfoChanged.Raise(MakeUser(), FullRecord());
    // A user with null statistics is not the same as no user: the mirror has nothing to copy and
    // leaves counters and creation date as they were.
    DataManager::onUserInfoChanged.Raise(MakeUser(), nullptr);
    EXPECT_EQ(mirror_->MatchesWon(), 11);
    EXPECT_EQ(mirror_->CreateDate(), kCreated);
}

// The expected values after one match on a wiped mirror. `currentEnded` stands for both the
// matches of this run and those of the season, which move together here.
struct MatchCase {
    E_MatchType type;
    E_PlayerStatus status;
    int won, lost, draw, currentEnded;
};

TEST_F(StatisticsMirror, OnlyPvpAndBattleEventMatchesCountAndLiveAddsOnlyToTheEndedCounts) {
    const std::vector<MatchCase> cases{
        {E_MatchType::PVP, E_PlayerStatus::Win, 1, 0, 0, 1},
        {E_MatchType::PVP, E_PlayerStatus::Loss, 0, 1, 0, 1},
        {E_MatchType::BattleEvent_Category1, E_PlayerStatus::Draw, 0, 0, 1, 1},
        {E_MatchType::PVP, E_PlayerStatus::Live, 0, 0, 0, 1},
        {E_MatchType::Training, E_PlayerStatus::Win, 0, 0, 0, 0},
        {E_MatchType::Tutorial, E_PlayerStatus::Win, 0, 0, 0, 0},
        {E_MatchType::Friendly, E_PlayerStatus::Loss, 0, 0, 0, 0},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << "/" << static_cast<int>(c.status));
        // Every case starts from zero, so the expectations are not cumulative.
        mirror_->Wipe();
        // For Live the helper builds a result that is still undecided, so the match adds to the
        // ended counts but to no outcome.
        EndMatch(c.type, c.status);
        EXPECT_EQ(mirror_->MatchesWon(), c.won);
        EXPECT_EQ(mirror_->MatchesLost(), c.lost);
        EXPECT_EQ(mirror_->MatchesDraw(), c.draw);
        EXPECT_EQ(mirror_->CurrentMatchesEnded(), c.currentEnded);
        EXPECT_EQ(mirror_->CurrentSeasonMatches(), c.currentEnded);
    }

    // A match that ended before any round was decided still counts as ended, with no outcome.
    mirror_->Wipe();
    DataManager::onMatchEnded.Raise(std::make_shared<Ornavel::Match>(E_MatchType::PVP, 3, nullptr, nullptr, 1,
                                                                     std::nullopt, std::nullopt));
    // This total is the sum of won, lost and drawn matches, so a match without an outcome leaves
    // it at 0. The count of this run is kept on its own and goes to 1.
    EXPECT_EQ(mirror_->MatchesEnded(), 0);
    EXPECT_EQ(mirror_->CurrentMatchesEnded(), 1);
    // A raise without a match is ignored.
    DataManager::onMatchEnded.Raise(nullptr);
    EXPECT_EQ(mirror_->CurrentMatchesEnded(), 1);
}

TEST_F(StatisticsMirror, RoundRecordsComeOnlyFromCountedRounds) {
    // In this short form the last two values are the records, attack 150 and defence 90.
    DataManager::onUserInfoChanged.Raise(MakeUser(), std::make_shared<BaseStatisticsData>(0, 0, 0, 150, 90));
    struct Round {
        E_MatchType type;
        int attack, defense;
        int attackMax, defenseMax;
    };
    // The records carry over from row to row. 120 and 80 stay below both; Training and Tutorial
    // would beat both but do not count; 151 lifts the attack alone; the last round lifts the
    // defence to 95 although its attack is a mere 10. The two values are thus compared separately.
    for (const Round& r : std::vector<Round>{
             {E_MatchType::PVP, 120, 80, 150, 90},
             {E_MatchType::Training, 180, 200, 150, 90},
             {E_MatchType::Tutorial, 180, 200, 150, 90},
             {E_MatchType::PVP, 151, 60, 151, 90},
             {E_MatchType::BattleEvent_Category1, 10, 95, 151, 95},
         }) {
        // The rounds are still Live, so a record does not wait for a decided result or for the end
        // of the match.
        Ornavel::Game::GameController::onResultRoundReceived.Raise(
            MakeMatch(r.type, E_PlayerStatus::Live, r.attack, r.defense));
        EXPECT_EQ(mirror_->AttackMax(), r.attackMax) << r.attack;
        EXPECT_EQ(mirror_->DefenseMax(), r.defenseMax) << r.defense;
    }
}

TEST_F(StatisticsMirror, SpendingComesOnlyFromNegativeChangesOfTheFourResources) {
    struct Change {
        E_StuffTypeId kind;
        int delta;
    };
    // The income of 200 gold must not be set off against the 500 spent, and the zero change adds
    // nothing. The last two kinds lie outside the four resources and must not leak into their
    // counters.
    for (const Change& c : std::vector<Change>{{E_StuffTypeId::Gold, -500},
                                               {E_StuffTypeId::Gold, 200},
                                               {E_StuffTypeId::Wood, -3},
                                               {E_StuffTypeId::Cotton, -4},
                                               {E_StuffTypeId::Iron, -5},
                                               {E_StuffTypeId::Iron, 0},
                                               {E_StuffTypeId::HardCurrency, -70},
                                               {static_cast<E_StuffTypeId>(100), -9}}) {
        DataManager::onStuffChanged.Raise(c.kind, c.delta);
    }
    EXPECT_EQ(mirror_->SpentGold(), 500);
    EXPECT_EQ(mirror_->SpentWood(), 3);
    EXPECT_EQ(mirror_->SpentCotton(), 4);
    EXPECT_EQ(mirror_->SpentIron(), 5);
}

// The sums are taken in 64 bits: a huge spending, even the most negative delta, stops at the
// largest int instead of wrapping to a negative figure.
TEST_F(StatisticsMirror, CountersStopAtTheLimitsOfInt) {
    // Wins, losses, sessions and shown captchas start at the limit, and spent gold 10 below it, so
    // each event that follows would push its counter over.
    DataManager::onUserInfoChanged.Raise(
        MakeUser(),
        std::make_shared<BaseStatisticsData>(kCreated, INT_MAX, INT_MAX, 1, INT_MAX, 0, INT_MAX - 10, 0, 0, 0,
                                             0.0f, 0, 0.0f, 0, 0, 0, 0, 0, INT_MAX, 0, 0, 0));
    DataManager::onStuffChanged.Raise(E_StuffTypeId::Gold, -500);
    // Negated, this value is one more than the largest int, so an int could not hold it even
    // before it is added.
    DataManager::onStuffChanged.Raise(E_StuffTypeId::Wood, INT_MIN);
    Ornavel::Services::AnalyticsManager::onSessionStarted.Raise(5);
    Ornavel::UI::Window::CaptchaWindow::onCaptchaLoaded.Raise();
    EndMatch(E_MatchType::PVP, E_PlayerStatus::Win);

    EXPECT_EQ(mirror_->SpentGold(), INT_MAX);
    EXPECT_EQ(mirror_->SpentWood(), INT_MAX);
    EXPECT_EQ(mirror_->TotalSession(), INT_MAX);
    EXPECT_EQ(mirror_->ShowedCaptcha(), INT_MAX);
    EXPECT_EQ(mirror_->MatchesWon(), INT_MAX);
    // The sum of two counters at the limit and one draw stops there too.
    EXPECT_EQ(mirror_->MatchesEnded(), INT_MAX);
    // Only the bounds are checked. A total that had wrapped would make the rate negative, and one
    // that was too small would lift it above 1.
    EXPECT_GT(mirror_->WinRate(), 0.0f);
    EXPECT_LE(mirror_->WinRate(), 1.0f);
}

TEST_F(StatisticsMirror, PurchasesOfRealMoneyAndOfHardCurrency) {
    struct PurchaseCase {
        const char* name;
        std::shared_ptr<Ornavel::Product> product;
        int count;
        int inapp;
        float inappPrice;
        int hardInapp;
        float hardInappPrice;
    };
    // Real money counts the purchase once at its price, whatever the count: 3 times 1.5 stays 1.5.
    // Hard currency bought with it enters both counters but adds nothing to the hard price. Hard
    // currency bought for goods counts as one purchase whose price is multiplied, 3 times 50 =
    // 150. Without a price line it still counts, at price 0.
    const std::vector<PurchaseCase> cases{
        {"real money, other group", MakeProduct(E_ProductGroup::StarterPack, 4.99f), 1, 1, 4.99f, 0, 0.0f},
        {"real money, count ignored", MakeProduct(E_ProductGroup::Special, 1.5f), 3, 1, 1.5f, 0, 0.0f},
        {"real-money hard currency", MakeProduct(E_ProductGroup::HardCurrency, 0.99f), 1, 1, 0.99f, 1, 0.0f},
        {"replacable hard currency", MakeProduct(E_ProductGroup::ReplacableHardCurrency, 2.0f), 1, 1, 2.0f, 1,
         0.0f},
        {"3 units at 50", MakeProduct(E_ProductGroup::HardCurrency, 0.0f, 50), 3, 0, 0.0f, 1, 150.0f},
        {"goods, other group", MakeProduct(E_ProductGroup::GoldChests, 0.0f, 50), 2, 0, 0.0f, 0, 0.0f},
        {"hard currency without a price line", MakeProduct(E_ProductGroup::HardCurrency, 0.0f), 2, 0, 0.0f, 1,
         0.0f},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Prices and counts would add up across the cases otherwise.
        mirror_->Wipe();
        Buy(c.product, c.count);
        EXPECT_EQ(mirror_->TotalInapp(), c.inapp);
        EXPECT_FLOAT_EQ(mirror_->TotalInappPrice(), c.inappPrice);
        EXPECT_EQ(mirror_->IsInappBuying(), c.inapp > 0);
        EXPECT_EQ(mirror_->TotalHardInapp(), c.hardInapp);
        EXPECT_FLOAT_EQ(mirror_->TotalHardInappPrice(), c.hardInappPrice);
        EXPECT_EQ(mirror_->IsHardInappBuying(), c.hardInapp > 0);
    }
}

TEST_F(StatisticsMirror, CaptchasCountPassOrFailAndSessionsAndRankPointsAdvance) {
    Ornavel::UI::Window::CaptchaWindow::onCaptchaLoaded.Raise();
    // A failed and a passed captcha each add one to the done counts, so two are done although one
    // was shown.
    Ornavel::UI::Window::CaptchaWindow::onCaptchaDone.Raise(false);
    Ornavel::UI::Window::CaptchaWindow::onCaptchaDone.Raise(true);
    EXPECT_EQ(mirror_->ShowedCaptcha(), 1);
    EXPECT_EQ(mirror_->ShowedCaptchaToday(), 1);
    EXPECT_EQ(mirror_->DoneCaptcha(), 2);
    EXPECT_EQ(mirror_->DoneCaptchaToday(), 2);

    // The argument is not added: 41 still advances the session counts by one.
    Ornavel::Services::AnalyticsManager::onSessionStarted.Raise(41);
    EXPECT_EQ(mirror_->TotalSession(), 1);
    EXPECT_EQ(mirror_->TotalSessionToday(), 1);

    DataManager::onSeasonChenged.Raise(std::make_shared<Ornavel::Season>(1, 700, 3, 0));
    // The record holds the highest points seen, so the drop to 650 leaves it at 700, and so does
    // the raise without a season.
    DataManager::onSeasonChenged.Raise(std::make_shared<Ornavel::Season>(1, 650, 3, 0));
    DataManager::onSeasonChenged.Raise(nullptr);
    EXPECT_EQ(mirror_->RankPointsMax(), 700);
}

TEST_F(StatisticsMirror, DerivedValues) {
    // With no matches and no purchases both divisors are zero, and the values have to be 0 rather
    // than not a number.
    EXPECT_EQ(mirror_->WinRate(), 0.0f);
    EXPECT_EQ(mirror_->AverageInappPrice(), 0.0f);
    EXPECT_FALSE(mirror_->IsInappBuying());

    DataManager::onUserInfoChanged.Raise(MakeUser(), std::make_shared<BaseStatisticsData>(3, 1, 0, 0, 0));
    // 3 wins of 3 + 1 ended matches.
    EXPECT_FLOAT_EQ(mirror_->WinRate(), 0.75f);
    Buy(MakeProduct(E_ProductGroup::Special, 4.99f));
    Buy(MakeProduct(E_ProductGroup::Special, 0.99f));
    EXPECT_EQ(mirror_->TotalInapp(), 2);
    // (4.99 + 0.99) / 2 = 2.99.
    EXPECT_FLOAT_EQ(mirror_->AverageInappPrice(), 2.99f);

    // The duration runs from the creation date to the server clock, so the clock is put 90 seconds
    // after the date that the record brings.
    Time().SetNetworkDateTime(kCreated.AddSeconds(90));
    DataManager::onUserInfoChanged.Raise(MakeUser(), FullRecord());
    EXPECT_EQ(mirror_->TotalSessionDuration(), Base::TimeSpan::FromSeconds(90));

    const auto card = mirror_->CreateNowBaseStatisticsData();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->TotalWon, 11);
    EXPECT_EQ(card->TotalLost, 12);
    EXPECT_EQ(card->TotalDraw, 13);
    EXPECT_EQ(card->AttackMax, 24);
    EXPECT_EQ(card->DefenseMax, 25);
    // The card takes over the outcomes and the two round records. The mirror holds 14 sessions and
    // a creation date at this point, yet both have their default values on the card.
    EXPECT_EQ(card->TotalSession, 0);
    EXPECT_EQ(card->CreateDate, Base::DateTime());
}

TEST_F(StatisticsMirror, ADisabledMirrorListensToNothing) {
    // Disabling takes the mirror off the events without wiping it; the zeros below are counters
    // that were never raised.
    mirror_->SetEnabled(false);
    EndMatch(E_MatchType::PVP, E_PlayerStatus::Win);
    DataManager::onStuffChanged.Raise(E_StuffTypeId::Gold, -5);
    Ornavel::UI::Window::CaptchaWindow::onCaptchaLoaded.Raise();
    EXPECT_EQ(mirror_->CurrentMatchesEnded(), 0);
    EXPECT_EQ(mirror_->SpentGold(), 0);
    EXPECT_EQ(mirror_->ShowedCaptcha(), 0);
    mirror_->SetEnabled(true);
    EndMatch(E_MatchType::PVP, E_PlayerStatus::Win);
    // One win and not two: what happened while the mirror was disabled is lost, not caught up on.
    EXPECT_EQ(mirror_->MatchesWon(), 1);
}

}  // namespace
}  // namespace ServicesTest
