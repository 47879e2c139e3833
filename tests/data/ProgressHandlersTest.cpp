// The three progress mirrors driven by hand-made finished matches, chest openings and the other
// game events they hear, with the exact store events each raises.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ProgressTestSupport.h"
#include "data/quests/AchievementHandler.h"
#include "data/quests/DailyQuestHandler.h"
#include "data/quests/DailyWinHandler.h"
#include "data/seasons/Season.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipType.h"
#include "engine/scene/GameObject.h"
#include "data/match/Match.h"

namespace DataTest {
namespace {

using Ornavel::E_MatchStatus;
using Ornavel::E_MatchType;
using Ornavel::E_PlayerStatus;
using Ornavel::E_ReceivedItemType;
using Ornavel::Match;
using Ornavel::MatchRoundData;
using Ornavel::MatchRoundResult;
using Ornavel::PlayerRoundResult;
using Ornavel::Game::E_BoostType;
using Ornavel::Game::E_ChipType;
using A = Ornavel::E_AchievementTypeId;
using Q = Ornavel::E_DailyQuestType;

// Builds one player's side of a round result from the five values the tests vary: status, attack,
// defence, and the hit points before and after the round. The remaining arguments stay neutral, so
// any damage or defence a test expects can be traced back to these numbers.
PlayerRoundResult Side(E_PlayerStatus status, int attack, int defense, int hp, int hpLeft) {
    return PlayerRoundResult(status, attack, 0, 0, defense, 0, 0, false, false, false, hp, hpLeft, 0, 1.0f);
}

// A match that has no rounds yet and carries a single reward item, 30 of Exp. Callers add round
// data and round results themselves, which lets a test build a match whose last round has no
// result.
std::shared_ptr<Match> NewMatch(E_MatchType type) {
    return std::make_shared<Match>(
        type, 41, nullptr, nullptr, 1, std::nullopt,
        std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{Item(E_ReceivedItemType::Exp, 0, 30)});
}

// Two rounds, won in the second when the opponent sinks. Round 1: attack 30, defence 12, four
// wheels, a heart and two scatter buffs, combos 3, 5 and 7, lines of 4 and 5, two boosts; the
// opponent keeps 70 of 100 hit points. Round 2: attack 25, defence 20, two wheels and nothing
// else; the opponent, at 70 hit points with a shield of 8, sinks.
std::shared_ptr<Match> TwoRoundMatch(E_MatchType type, E_PlayerStatus outcome) {
    // The outcome parameter goes into the own side of round 2 alone; the opponent's status stays
    // Live in both rounds, even when it ends at -5 hit points. Sinking therefore has to be read
    // from the hit points left, and the damage expected from this match is the same for a win as
    // for a loss.
    auto match = NewMatch(type);
    auto first = std::make_shared<MatchRoundData>();
    first->SetAttack(30);
    first->SetDefense(12);
    // The buff total for this round is 3, one heart plus two scatter buffs; the wheels are not
    // part of it. With the 2 wheels of round 2 the wheel total is 6, one more than the goal of 5
    // used in the quest test.
    first->CollecteChip(E_ChipType::Wheel, 4);
    first->CollecteChip(E_ChipType::HeartBuff, 1);
    first->CollecteChip(E_ChipType::ScatterBuff, 2);
    // Combo kinds count from their size upwards: 5 and 7 both count as a combo of at least 5,
    // giving 2, and 7 alone reaches 7, giving 1. The lines below work alike, with 4 and 5 making
    // two lines of at least four and one of five.
    first->AddCombo(3);
    first->AddCombo(5);
    first->AddCombo(7);
    first->AddChipsInRow(4);
    first->AddChipsInRow(5);
    first->UseBoost(E_BoostType::Catch);
    first->UseBoost(E_BoostType::Hint);
    match->SetMatchRoundData(1, first);
    match->SetMatchRoundResult(
        1, MatchRoundResult(Side(E_PlayerStatus::Live, 30, 12, 100, 88),
                            Side(E_PlayerStatus::Live, 18, 5, 100, 70), E_MatchStatus::Started, {}));
    auto second = std::make_shared<MatchRoundData>();
    // The attack is lower than round 1's 30 and the defence higher than its 12, so this round
    // separates best-of-rounds kinds from summing kinds: best attack stays 30, best defence
    // becomes 20, and summed defence becomes 32.
    second->SetAttack(25);
    second->SetDefense(20);
    second->CollecteChip(E_ChipType::Wheel, 2);
    match->SetMatchRoundData(2, second);
    match->SetMatchRoundResult(
        2, MatchRoundResult(Side(outcome, 25, 20, 88, 80), Side(E_PlayerStatus::Live, 10, 8, 70, -5),
                            E_MatchStatus::Ended, {}));
    return match;
}

// A match of `rounds` rounds with nothing collected, whose last round ends with `outcome`.
std::shared_ptr<Match> PlainMatch(E_MatchType type, E_PlayerStatus outcome, int rounds) {
    // With zero attack and full hit points in each round, kinds that depend on round values move
    // by 0 or not at all, which leaves the outcome and the number of rounds as the things under
    // test. Rounds are numbered from 1.
    auto match = NewMatch(type);
    for (int round = 1; round <= rounds; ++round) {
        match->SetMatchRoundData(round, std::make_shared<MatchRoundData>());
        // Earlier rounds are Live and Started whatever the outcome is, so a win is visible solely
        // in the last round's result.
        const bool last = round == rounds;
        match->SetMatchRoundResult(
            round, MatchRoundResult(Side(last ? outcome : E_PlayerStatus::Live, 0, 0, 100, 100),
                                    Side(E_PlayerStatus::Live, 0, 0, 100, 100),
                                    last ? E_MatchStatus::Ended : E_MatchStatus::Started, {}));
    }
    return match;
}

// Puts the three mirrors on one game object next to a store with a known season standing and
// daily-win count. Tests do not call the mirrors' handling code directly: they raise the store's
// static events and then read the resulting store events or the win count.
class ProgressHandlersTest : public ProgressStoreFixture {
protected:
    void SetUp() override {
        ProgressStoreFixture::SetUp();
        // The standing has 300 rank points and a win streak of 4. It is stored before the mirrors
        // exist, so a season set later in a test is already a change from an earlier standing, and
        // a won PVP match makes the streak 5.
        Store().SetSeason(std::make_shared<Ornavel::Season>(5, 300, 7, 4));
        Store().SetDailyWinTypes({std::make_shared<Ornavel::DailyWinType>(
            1, 3, std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{})});
        // The count starts at 2, not 0, so a test that expects no new win compares with 2. The
        // types must be stored first because the daily win is built from the store's own list of
        // them.
        Store().SetDailyWin(std::make_shared<Ornavel::DailyWin>(2, 0, Store().DailyWinTypes()));
        Engine::GameObject* object = Engine::GameObject::Create("ProgressMirrors");
        // Quests are added before achievements, and the test that logs both expects the quest
        // lines ahead of the achievement lines for the same match.
        quests_ = object->AddComponent<Ornavel::DailyQuestHandler>();
        achievements_ = object->AddComponent<Ornavel::AchievementHandler>();
        wins_ = object->AddComponent<Ornavel::DailyWinHandler>();
    }

    // Ends a match the way the mirrors hear it, through the static event, so one call reaches
    // whichever of the three are enabled.
    static void End(const std::shared_ptr<Match>& match) { Ornavel::DataManager::onMatchEnded.Raise(match); }
    static int Wins() { return Store().DailyWin()->Wins; }

    // The fixtures hold only the achievement kinds a test looks at; the others warn at every match.
    LogCapture quiet_;
    // Kept so that a test can switch a single mirror off and on again.
    Ornavel::DailyQuestHandler* quests_ = nullptr;
    Ornavel::AchievementHandler* achievements_ = nullptr;
    Ornavel::DailyWinHandler* wins_ = nullptr;
};

TEST_F(ProgressHandlersTest, AWonMatchAdvancesTheQuestsInRuleOrderWithAddAndBestOfRounds) {
    // Groups run from 1 to 19 so that a log line identifies its quest. Goals of 100 and 1000
    // mostly keep quests open; the small ones, such as 5 wheels, are there to show completion and
    // capping.
    SetQuests({
        Quest(Q::PLAY_MATCHES, 1, 10),
        Quest(Q::WIN_MATCHES, 2, 10),
        Quest(Q::WIN_MATCHE_IN_2_ROUND, 3, 1),
        Quest(Q::WIN_MATCHE_IN_1_ROUND, 4, 1),
        Quest(Q::USE_ANY_CHIP_BUFF, 5, 100),
        Quest(Q::MAKE_5X_COMBO, 6, 100),
        Quest(Q::MAKE_7X_COMBO, 7, 100),
        Quest(Q::COLLECT_FOUR_IN_ROW, 8, 100),
        Quest(Q::COLLECT_FIVE_IN_ROW, 9, 100),
        Quest(Q::USE_ANY_BOOST, 10, 100),
        Quest(Q::COLLECT_ATTACK_IN_ONE_ROUND, 11, 1000),
        Quest(Q::COLLECT_DEFENSE_IN_ONE_ROUND, 12, 1000),
        Quest(Q::COLLECT_DEFENSE, 13, 1000),
        Quest(Q::COLLECT_CHIP_WHEEL, 14, 5),
        Quest(Q::COLLECT_CHIP_SHIELD, 15, 100),
        Quest(Q::USE_CHIP_HEART, 16, 100),
        Quest(Q::DEAL_DAMAGE, 17, 100),
        Quest(Q::COLLECT_MATCHE_EXTRA_REWARD, 18, 1),
        Quest(Q::OPEN_ANY_CHEST, 19, 1),
    });
    auto match = TwoRoundMatch(E_MatchType::PVP, E_PlayerStatus::Win);
    // Without the doubled reward the extra-reward quest, group 18, would get no line.
    match->DoubleReward();
    // The log starts listening after the quests are stored, so its lines come from the end of the
    // match alone. Groups 4, 15 and 19 are missing from the expected lines: the match was not won
    // in one round, no shield was collected, and no chest was opened. Wheels go 4 + 2 = 6 but stop
    // at the goal of 5, and damage goes 30 + 78 = 108 but stops at 100.
    EventLog log;
    ListenToQuests(log);
    End(match);

    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "quest PLAY_MATCHES 1 1/10",
                               "quest WIN_MATCHES 2 1/10",
                               "quest WIN_MATCHE_IN_2_ROUND 3 1/1",
                               "completed WIN_MATCHE_IN_2_ROUND 3",
                               // Round 1.
                               "quest USE_ANY_CHIP_BUFF 5 3/100",
                               "quest MAKE_5X_COMBO 6 2/100",
                               "quest MAKE_7X_COMBO 7 1/100",
                               "quest COLLECT_FOUR_IN_ROW 8 2/100",
                               "quest COLLECT_FIVE_IN_ROW 9 1/100",
                               "quest USE_ANY_BOOST 10 2/100",
                               "quest COLLECT_ATTACK_IN_ONE_ROUND 11 30/1000",
                               "quest COLLECT_DEFENSE_IN_ONE_ROUND 12 12/1000",
                               "quest COLLECT_DEFENSE 13 12/1000",
                               "quest COLLECT_CHIP_WHEEL 14 4/5",
                               "quest USE_CHIP_HEART 16 1/100",
                               // Round 2: additions of 0 still count as progress, a best-of
                               // value below the best does not, an absent chip kind adds nothing.
                               "quest USE_ANY_CHIP_BUFF 5 3/100",
                               "quest MAKE_5X_COMBO 6 2/100",
                               "quest MAKE_7X_COMBO 7 1/100",
                               "quest COLLECT_FOUR_IN_ROW 8 2/100",
                               "quest COLLECT_FIVE_IN_ROW 9 1/100",
                               "quest USE_ANY_BOOST 10 2/100",
                               "quest COLLECT_DEFENSE_IN_ONE_ROUND 12 20/1000",
                               "quest COLLECT_DEFENSE 13 32/1000",
                               "quest COLLECT_CHIP_WHEEL 14 5/5",
                               "completed COLLECT_CHIP_WHEEL 14",
                               // Damage: the own attack while the opponent floats, then its
                               // shield and hit points when it sinks (8 + 70).
                               "quest DEAL_DAMAGE 17 30/100",
                               "quest DEAL_DAMAGE 17 100/100",
                               "completed DEAL_DAMAGE 17",
                               "quest COLLECT_MATCHE_EXTRA_REWARD 18 1/1",
                               "completed COLLECT_MATCHE_EXTRA_REWARD 18",
                           }));

    // The same match ends a second time. Quests that reached their goal, 1/1 for the two-round win
    // and 100/100 for damage, must raise neither progress nor completion again.
    log.Clear();
    End(match);
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("WIN_MATCHE_IN_2_ROUND"), std::string::npos) << "complete quests take no more";
        EXPECT_EQ(line.find("DEAL_DAMAGE"), std::string::npos);
    }
}

TEST_F(ProgressHandlersTest, DamageIsTheOwnAttackUnlessTheOpponentSinksInThatRound) {
    // A goal of 1000 is far above the total of 154, so no value is capped and each step can be
    // read as a plain difference.
    SetQuests({Quest(Q::DEAL_DAMAGE, 1, 1000)});
    auto match = TwoRoundMatch(E_MatchType::PVP, E_PlayerStatus::Loss);
    EventLog log;
    ListenToQuests(log);
    // Two rounds without attack and with the opponent still afloat give two lines of 0. The lost
    // match then adds its own attack of 30 and the 8 + 70 of the sunk opponent, taking the total
    // from 0 to 30 to 108.
    End(PlainMatch(E_MatchType::PVP, E_PlayerStatus::Draw, 2));
    End(match);
    // An opponent left at exactly 0 hit points has sunk too: its shield and hit points, 6 + 40.
    auto sunkAtZero = NewMatch(E_MatchType::PVP);
    // The own attack here is 90, yet 46 is added, from 108 to 154. When the opponent sinks, what
    // it had left to lose replaces the attack value, so surplus attack does not count.
    sunkAtZero->SetMatchRoundData(1, std::make_shared<MatchRoundData>());
    sunkAtZero->SetMatchRoundResult(
        1, MatchRoundResult(Side(E_PlayerStatus::Win, 90, 0, 100, 100),
                            Side(E_PlayerStatus::Loss, 0, 6, 40, 0), E_MatchStatus::Ended, {}));
    End(sunkAtZero);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"quest DEAL_DAMAGE 1 0/1000", "quest DEAL_DAMAGE 1 0/1000",
                                        "quest DEAL_DAMAGE 1 30/1000", "quest DEAL_DAMAGE 1 108/1000",
                                        "quest DEAL_DAMAGE 1 154/1000"}));
}

TEST_F(ProgressHandlersTest, TheWinKindsFollowTheLastRoundsNumber) {
    // Goals of 99 keep all four quests open through every case, because the quests are stored once
    // and their values carry over from case to case.
    SetQuests({Quest(Q::WIN_MATCHES, 1, 99), Quest(Q::WIN_MATCHE_IN_1_ROUND, 2, 99),
               Quest(Q::WIN_MATCHE_IN_2_ROUND, 3, 99), Quest(Q::WIN_MATCHE_IN_3_ROUND, 4, 99)});
    struct Case {
        int rounds;
        E_PlayerStatus outcome;
        std::vector<std::string> lines;
    };
    // WIN_MATCHES grows from 1 to 4 across the first four cases while the matching round kind gets
    // a single line. A win in four rounds has no round kind here and moves the plain win count
    // alone; losses and draws move nothing.
    const Case cases[] = {
        {1, E_PlayerStatus::Win, {"quest WIN_MATCHES 1 1/99", "quest WIN_MATCHE_IN_1_ROUND 2 1/99"}},
        {2, E_PlayerStatus::Win, {"quest WIN_MATCHES 1 2/99", "quest WIN_MATCHE_IN_2_ROUND 3 1/99"}},
        {3, E_PlayerStatus::Win, {"quest WIN_MATCHES 1 3/99", "quest WIN_MATCHE_IN_3_ROUND 4 1/99"}},
        {4, E_PlayerStatus::Win, {"quest WIN_MATCHES 1 4/99"}},
        {1, E_PlayerStatus::Loss, {}},
        {3, E_PlayerStatus::Draw, {}},
    };
    for (const Case& c : cases) {
        // A new log for each case starts empty, so the lines compared belong to that case's match.
        EventLog log;
        ListenToQuests(log);
        End(PlainMatch(E_MatchType::PVP, c.outcome, c.rounds));
        EXPECT_EQ(log.Lines(), c.lines) << c.rounds << " rounds, " << Ornavel::ToString(c.outcome);
    }
}

TEST_F(ProgressHandlersTest, AchievementsAdvanceFromTheMatchWithTheStreakOnlyForPvp) {
    // Tiers are reported by their index in these lists, counted from 0. Several lists hold two
    // tiers at or below the value reached, to show that one jump completes them one after the
    // other: a streak going from 0 to 5 passes both 3 and 5, and a combo of 7 passes both 5 and 7.
    SetAchievements({{A::PLAY_MATCHES, {1, 10}},
                     {A::WIN_MATCHES, {10}},
                     {A::COLLECT_EXTRA_REWARDS, {1}},
                     {A::MAKE_WIN_STREAK, {3, 5, 10}},
                     {A::COLLECT_ATTACK_PER_ROUND, {25, 50}},
                     {A::COLLECT_DEFENSE_PER_ROUND, {100}},
                     {A::USE_BOOSTS, {2}},
                     {A::MAKE_MATCH_COMBO, {5, 7}},
                     {A::COLLECT_FIVE_IN_ROW, {10}}});
    auto match = TwoRoundMatch(E_MatchType::PVP, E_PlayerStatus::Win);
    match->DoubleReward();
    EventLog log;
    ListenToAchievements(log);
    // The value line comes before the lines of the tiers it completes. Attack and combo get no
    // line in round 2, since 25 does not beat 30 and there is no combo to beat 7, whereas defence
    // rises from 12 to 20.
    End(match);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "achievement PLAY_MATCHES 1",
                               "tier PLAY_MATCHES 0",
                               "achievement WIN_MATCHES 1",
                               "achievement COLLECT_EXTRA_REWARDS 1",
                               "tier COLLECT_EXTRA_REWARDS 0",
                               // The held standing's streak of 4 and this win.
                               "achievement MAKE_WIN_STREAK 5",
                               "tier MAKE_WIN_STREAK 0",
                               "tier MAKE_WIN_STREAK 1",
                               // Round 1.
                               "achievement COLLECT_ATTACK_PER_ROUND 30",
                               "tier COLLECT_ATTACK_PER_ROUND 0",
                               "achievement COLLECT_DEFENSE_PER_ROUND 12",
                               "achievement USE_BOOSTS 2",
                               "tier USE_BOOSTS 0",
                               "achievement MAKE_MATCH_COMBO 7",
                               "tier MAKE_MATCH_COMBO 0",
                               "tier MAKE_MATCH_COMBO 1",
                               "achievement COLLECT_FIVE_IN_ROW 1",
                               // Round 2: no boosts, so no boost update; no line of five still
                               // updates its kind.
                               "achievement COLLECT_DEFENSE_PER_ROUND 20",
                               "achievement COLLECT_FIVE_IN_ROW 1",
                           }));

    log.Clear();
    // The battle event win adds a played and a won match but no streak line, as the streak belongs
    // to PVP. The PVP loss adds a played match alone. Neither match beats the best attack, defence
    // or combo from before, while the five-in-a-row kind repeats its unchanged value for each
    // round.
    End(PlainMatch(E_MatchType::BattleEvent_Category1, E_PlayerStatus::Win, 1));
    End(PlainMatch(E_MatchType::PVP, E_PlayerStatus::Loss, 1));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "achievement PLAY_MATCHES 2",
                               "achievement WIN_MATCHES 2",
                               "achievement COLLECT_FIVE_IN_ROW 1",
                               "achievement PLAY_MATCHES 3",
                               "achievement COLLECT_FIVE_IN_ROW 1",
                           }));
}

TEST_F(ProgressHandlersTest, OnlyWonServerMatchesCountAsDailyWins) {
    struct Case {
        E_MatchType type;
        E_PlayerStatus outcome;
        int added;
    };
    // PVP and battle event wins count. Training, tutorial and friendly matches are won here too,
    // so it is their type that keeps them out, while the PVP loss and draw are kept out by their
    // outcome.
    const Case cases[] = {
        {E_MatchType::PVP, E_PlayerStatus::Win, 1},
        {E_MatchType::BattleEvent_Category1, E_PlayerStatus::Win, 1},
        {E_MatchType::PVP, E_PlayerStatus::Loss, 0},
        {E_MatchType::PVP, E_PlayerStatus::Draw, 0},
        {E_MatchType::Training, E_PlayerStatus::Win, 0},
        {E_MatchType::Tutorial, E_PlayerStatus::Win, 0},
        {E_MatchType::Friendly, E_PlayerStatus::Win, 0},
    };
    for (const Case& c : cases) {
        // Compares the difference, not the total, because the count carries over between cases: it
        // goes from 2 to 3 to 4 in the first two and then stays.
        const int before = Wins();
        End(PlainMatch(c.type, c.outcome, 2));
        EXPECT_EQ(Wins() - before, c.added)
            << Ornavel::ToString(c.type) << " " << Ornavel::ToString(c.outcome);
    }
}

TEST_F(ProgressHandlersTest, LocalAndFriendlyMatchesAdvanceNothing) {
    SetQuests(
        {Quest(Q::PLAY_MATCHES, 1, 10), Quest(Q::WIN_MATCHES, 2, 10), Quest(Q::COLLECT_DEFENSE, 3, 100)});
    SetAchievements({{A::PLAY_MATCHES, {10}}, {A::WIN_MATCHES, {10}}, {A::COLLECT_DEFENSE_PER_ROUND, {100}}});
    EventLog log;
    ListenToQuests(log);
    ListenToAchievements(log);
    for (E_MatchType type : {E_MatchType::Training, E_MatchType::Tutorial, E_MatchType::Friendly}) {
        // These matches are won and full of round data, so a mirror that failed to check the type
        // would leave lines in the log or raise the win count.
        End(TwoRoundMatch(type, E_PlayerStatus::Win));
    }
    // An end without a match must be ignored by all three mirrors as well.
    End(nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Wins(), 2);
}

TEST_F(ProgressHandlersTest, AMatchWithoutAResultForItsLastRoundIsNotWonButItsRoundsCount) {
    SetQuests({Quest(Q::PLAY_MATCHES, 1, 10), Quest(Q::WIN_MATCHES, 2, 10),
               Quest(Q::WIN_MATCHE_IN_2_ROUND, 3, 10), Quest(Q::COLLECT_DEFENSE, 4, 100),
               Quest(Q::DEAL_DAMAGE, 5, 100)});
    SetAchievements(
        {{A::WIN_MATCHES, {10}}, {A::MAKE_WIN_STREAK, {10}}, {A::COLLECT_DEFENSE_PER_ROUND, {100}}});
    // Round 1 was won on its own result, then round 2's data came in without a result.
    auto match = PlainMatch(E_MatchType::PVP, E_PlayerStatus::Win, 1);
    auto second = std::make_shared<MatchRoundData>();
    second->SetDefense(9);
    // Storing data for round 2 moves the last round on from 1 to 2, so the last result becomes
    // null although round 1 still holds its Win. The assertion below stops the test if that
    // precondition does not hold.
    match->SetMatchRoundData(2, second);
    ASSERT_EQ(match->LastMatchRoundResult(), nullptr);

    EventLog log;
    ListenToQuests(log);
    ListenToAchievements(log);
    // Kinds that read round data see both rounds, so summed defence goes 0, then 9. Damage needs a
    // result and gets one line, for round 1. The won-match kinds, the streak and the daily wins
    // read the last result and stay put. The defence achievement has a single line because round
    // 1's 0 does not beat its starting value of 0.
    End(match);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "quest PLAY_MATCHES 1 1/10",
                               "quest COLLECT_DEFENSE 4 0/100",
                               "quest COLLECT_DEFENSE 4 9/100",
                               "quest DEAL_DAMAGE 5 0/100",
                               "achievement COLLECT_DEFENSE_PER_ROUND 9",
                           }));
    EXPECT_EQ(Wins(), 2);
}

TEST_F(ProgressHandlersTest, AnOpenedChestAdvancesTheChestQuest) {
    SetQuests({Quest(Q::OPEN_ANY_CHEST, 1, 2), Quest(Q::PLAY_MATCHES, 2, 2)});
    EventLog log;
    ListenToQuests(log);
    // The first opening goes through the store, which raises the event itself; the other two are
    // raised by hand for another chest. The quest takes the first two whatever the chest is, and
    // the third finds it complete at 2/2 and leaves no line.
    Store().ChangeChest(kFreeChest, 2);
    Store().OpenChest(kFreeChest, {});
    Ornavel::DataManager::onChestOpened.Raise(kKeyChest, {});
    Ornavel::DataManager::onChestOpened.Raise(kKeyChest, {});
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"quest OPEN_ANY_CHEST 1 1/2", "quest OPEN_ANY_CHEST 1 2/2",
                                        "completed OPEN_ANY_CHEST 1"}));
}

TEST_F(ProgressHandlersTest, AchievementsFollowShipsLevelsSeasonsQuestClaimsAndSkinSales) {
    // Most kinds here have a first tier that one event can reach. COMPLETE_DAILY_QUESTS needs 2
    // and gets one claim, so it shows a value line without a tier line.
    SetAchievements({{A::CREATE_SHIP, {3, 4}},
                     {A::UPGRADE_SHIP, {1}},
                     {A::LEVEL_UP_USER, {5}},
                     {A::REACH_RANK_POINTS, {500}},
                     {A::COMPLETE_DAILY_QUESTS, {2}},
                     {A::SELL_SKINS, {1}}});
    Ornavel::DataManager& store = Store();
    // The type's first argument, 4, is the value the ship achievement is expected to reach. The
    // last argument is a lookup that has no answer for any stuff type.
    auto shipType = std::make_shared<Ornavel::ShipType>(
        4, 1000, 1.1f, 0.15f, 0.07f, 40, 1, 40, Ornavel::E_StuffTypeId::DraftKutter, Ornavel::StuffMap(),
        Ornavel::StuffMap(), [](Ornavel::E_StuffTypeId) { return std::nullopt; });
    auto ship = std::make_shared<Ornavel::Ship>(shipType);
    EventLog log;
    ListenToAchievements(log);

    // The value jumps straight to 4 on one creation, so it is not a count of ships, and it
    // completes the tiers 3 and 4 together. Creating the same ship again leaves no line.
    Ornavel::DataManager::onShipCreated.Raise(ship, {}, Ornavel::E_StuffTypeId::None);
    Ornavel::DataManager::onShipCreated.Raise(ship, {}, Ornavel::E_StuffTypeId::None);
    // Two upgrades that differ in the last argument alone leave a single line, with the value at
    // 1.
    Ornavel::DataManager::onShipUpgraded.Raise(ship, {}, Ornavel::E_StuffTypeId::None, false);
    Ornavel::DataManager::onShipUpgraded.Raise(ship, {}, Ornavel::E_StuffTypeId::None, true);
    // The achievement takes the new level, the second argument. Going from 5 to 6 stores 6 and
    // passes the tier at 5; the later drop to 4 is below the stored value and changes nothing.
    Ornavel::DataManager::onUserLevelChenged.Raise(5, 6);
    Ornavel::DataManager::onUserLevelChenged.Raise(6, 4);
    // Counts as rank progress because the fixture already stored a standing of 300 points. The
    // value becomes the new total of 640, not the gain of 340.
    store.SetSeason(std::make_shared<Ornavel::Season>(5, 640, 3, 0));
    Ornavel::DataManager::onDailyQuestRewardCollected.Raise(Quest(Q::PLAY_MATCHES, 1, 1, 1), {});
    // The sale is counted without looking at the skin, so a null one is enough.
    Ornavel::DataManager::onSkinSelled.Raise(nullptr, {});

    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "achievement CREATE_SHIP 4",
                               "tier CREATE_SHIP 0",
                               "tier CREATE_SHIP 1",
                               "achievement UPGRADE_SHIP 1",
                               "tier UPGRADE_SHIP 0",
                               "achievement LEVEL_UP_USER 6",
                               "tier LEVEL_UP_USER 0",
                               "achievement REACH_RANK_POINTS 640",
                               "tier REACH_RANK_POINTS 0",
                               "achievement COMPLETE_DAILY_QUESTS 1",
                               "achievement SELL_SKINS 1",
                               "tier SELL_SKINS 0",
                           }));
}

TEST_F(ProgressHandlersTest, TheFirstStandingOfARunIsNoRankProgress) {
    // The fixture's standing was the first; forget it, as a fresh start-up would have none.
    StoreAccess::ForgetSeasonAndMatch(Store());
    SetAchievements({{A::REACH_RANK_POINTS, {500}}});
    EventLog log;
    ListenToAchievements(log);
    // 900 points would already pass the tier at 500, but with no earlier standing to compare with,
    // it is taken as the starting state. The next standing, 950, is a change and reports both the
    // value and the tier.
    Store().SetSeason(std::make_shared<Ornavel::Season>(5, 900, 3, 0));
    EXPECT_TRUE(log.Lines().empty());
    Store().SetSeason(std::make_shared<Ornavel::Season>(5, 950, 3, 0));
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"achievement REACH_RANK_POINTS 950", "tier REACH_RANK_POINTS 0"}));
}

TEST_F(ProgressHandlersTest, DisabledMirrorsHearNothing) {
    SetQuests({Quest(Q::PLAY_MATCHES, 1, 10), Quest(Q::OPEN_ANY_CHEST, 2, 10)});
    SetAchievements({{A::PLAY_MATCHES, {10}}, {A::SELL_SKINS, {10}}});
    // All three are switched off before any event is raised; the quests and achievements stored
    // above would otherwise react to the match, the chest and the sale.
    quests_->SetEnabled(false);
    achievements_->SetEnabled(false);
    wins_->SetEnabled(false);
    EventLog log;
    ListenToQuests(log);
    ListenToAchievements(log);
    End(PlainMatch(E_MatchType::PVP, E_PlayerStatus::Win, 1));
    Ornavel::DataManager::onChestOpened.Raise(kFreeChest, {});
    Ornavel::DataManager::onSkinSelled.Raise(nullptr, {});
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Wins(), 2);

    // Events missed while disabled are not made up for: the chest quest is at 1 and not 2, and the
    // match played in between never reaches PLAY_MATCHES. The other two mirrors stay off.
    quests_->SetEnabled(true);
    Ornavel::DataManager::onChestOpened.Raise(kFreeChest, {});
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"quest OPEN_ANY_CHEST 2 1/10"}));
}

}  // namespace
}  // namespace DataTest
