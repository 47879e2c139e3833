/*
 * Runs the routines of BattleHandler on two recording ships and checks the numbers they end on,
 * what was shown, which sounds played and in which frame things happened. The shooting routines
 * work from the ships' own attack, defence and hit points, so a test sets these first; the other
 * routines take a PlayerRoundResult for each side. Listeners are attached before the routine
 * starts, since its first step can fall in the very frame of the start. At 100 frames a second, a
 * difference of frame numbers is a time in hundredths of a second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "engine/loop/Time.h"

namespace BattleTest {
namespace {

using BattleExchange = BattleFixture;

// Both sides fire together, one point a step. After ten steps the player's attack is gone and the
// opponent stands at 90; after twenty the player is at 0 and the exchange stops with 50 - 20 = 30
// attack unused.
TEST_F(BattleExchange, EndsAsSoonAsAShipHasNoHitPointsLeftWhateverAttackRemains) {
    player->SetHp(20);
    player->SetAttack(10);
    opponent->SetHp(100);
    opponent->SetAttack(50);

    ASSERT_TRUE(RunToEnd(handler->ShowShooting()));

    EXPECT_EQ(player->Hp(), 0);
    EXPECT_EQ(player->Attack(), 0);
    EXPECT_EQ(opponent->Hp(), 90);
    EXPECT_EQ(opponent->Attack(), 30);
    // One point a step on each side while it has attack.
    EXPECT_EQ(player->received, std::vector<int>(20, 1));
    EXPECT_EQ(opponent->received, std::vector<int>(10, 1));
}

// Both ships survive here, so only the spent attacks can end the routine. Of the player's six
// shots the defence takes three, leaving 97; the opponent's four all count, leaving 96.
TEST_F(BattleExchange, EndsWhenBothAttacksAreSpent) {
    player->SetAttack(6);
    opponent->SetAttack(4);
    opponent->SetDefense(3);

    ASSERT_TRUE(RunToEnd(handler->ShowShooting()));

    EXPECT_EQ(player->Hp(), 96);
    EXPECT_EQ(opponent->Hp(), 97);
    EXPECT_EQ(opponent->Defense(), 0);
    EXPECT_EQ(player->Attack(), 0);
    EXPECT_EQ(opponent->Attack(), 0);
}

// When only one side can fire, the step is 0.06 s, which is 6 frames, instead of the 0.09 s used
// when both fire.
TEST_F(BattleExchange, OneSideWithoutAttackTakesEveryShotWithoutMissesAtTheFastStep) {
    player->SetAttack(5);
    std::vector<std::int64_t> frames;
    // The opponent has no defence, so each landed point raises this event and its frame marks one
    // step. Five points give four gaps to measure.
    opponent->onHpChanged.Subscribe([&](int) { frames.push_back(Engine::Time::FrameCount()); });
    // The player's side shows the first volley; every later pause is the longest.
    random.values = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

    ASSERT_TRUE(RunToEnd(handler->ShowShooting()));

    EXPECT_EQ(opponent->Hp(), 95);
    // The target shows no hit reaction in this exchange, unlike in the boss volley.
    EXPECT_TRUE(opponent->shows.empty());
    ASSERT_FALSE(player->shows.empty());
    for (const std::string& show : player->shows) {
        EXPECT_EQ(show, "shoot");
    }
    ASSERT_EQ(frames.size(), 5u);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i] - frames[i - 1], 6) << "step " << i;
    }
}

TEST_F(BattleExchange, BothSidesFiringStepAtTheNormalPaceAndMayMiss) {
    player->SetAttack(3);
    opponent->SetAttack(3);
    std::vector<std::int64_t> frames;
    opponent->onHpChanged.Subscribe([&](int) { frames.push_back(Engine::Time::FrameCount()); });
    // Only the first draw is scripted, which gives the player's side the first volley. Later draws
    // fall back to 1.
    random.values = {0.0f};

    ASSERT_TRUE(RunToEnd(handler->ShowShooting()));

    // Each side has three points of attack, so there are three hits and two gaps of 9 frames.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1] - frames[0], 9);
    EXPECT_EQ(frames[2] - frames[1], 9);
    ASSERT_FALSE(player->shows.empty());
    EXPECT_EQ(player->shows.front(), "shoot with miss");
}

// The shots are the damage values the boss should receive, in order. The flag bossStrikes says
// whether the boss lives to answer.
struct BossVolleyCase {
    const char* name;
    int attack;
    int bossHp;
    int bossDefense;
    std::vector<int> shots;
    bool bossStrikes;
};

class BossVolley : public BattleFixture, public ::testing::WithParamInterface<BossVolleyCase> {};

// The split follows the smaller of the attack and the boss's hit points. For 25 a tenth is 2 with
// 5 left over, so the first shot is 7 and nine shots of 2 complete the 25.
TEST_P(BossVolley, ShotsAreATenthOfTheVolleyWithTheRemainderFirst) {
    const BossVolleyCase& c = GetParam();
    player->SetAttack(c.attack);
    // Both ships report their shots at once; the routine waits for the boss's report before its
    // blow lands and would not end by itself without it.
    player->landsAtOnce = true;
    opponent->SetHp(c.bossHp);
    opponent->SetDefense(c.bossDefense);
    opponent->SetAttack(12);
    opponent->landsAtOnce = true;

    ASSERT_TRUE(RunToEnd(handler->ShowAfkShooting()));

    EXPECT_EQ(opponent->received, c.shots);
    const auto hitReactions = std::count(opponent->shows.begin(), opponent->shows.end(), "hit reaction");
    EXPECT_EQ(static_cast<std::size_t>(hitReactions), c.shots.size());
    if (c.bossStrikes) {
        // The boss answers with its whole attack in one blow and not point by point, so a single
        // 12 is received and 100 - 12 = 88 remains.
        EXPECT_EQ(player->received, std::vector<int>{12});
        EXPECT_EQ(player->Hp(), 88);
        EXPECT_EQ(opponent->Attack(), 0);
    } else {
        EXPECT_TRUE(player->received.empty());
        // A boss that has sunk never fires, so its attack is untouched.
        EXPECT_EQ(opponent->Attack(), 12);
    }
    // The hit reaction listens only while the volley runs.
    player->OnShootAnimationEnded(false);
    EXPECT_EQ(std::count(opponent->shows.begin(), opponent->shows.end(), "hit reaction"), hitReactions);
}

// With 4 hit points a tenth rounds down to 0, so the first shot carries 4 and the rest are single
// points until the attack of 8 is spent. An attack of 30 against 25 hit points stops after 25,
// when the boss has sunk. In the 26 case one point goes to defence, so the usual ten shots leave
// the boss with 1 hit point and a last shot of 1 follows. A player without attack fires nothing
// but is still struck.
INSTANTIATE_TEST_SUITE_P(
    Cases, BossVolley,
    ::testing::Values(
        BossVolleyCase{"TwentyFive", 25, 100, 0, {7, 2, 2, 2, 2, 2, 2, 2, 2, 2}, true},
        BossVolleyCase{"FourAbsorbedByDefence", 8, 4, 10, {4, 1, 1, 1, 1}, true},
        BossVolleyCase{"BossSinksBeforeTheAttackIsSpent", 30, 25, 0, {7, 2, 2, 2, 2, 2, 2, 2, 2, 2}, false},
        BossVolleyCase{"LastShotOnlyWhatIsLeft", 26, 25, 1, {7, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}, false},
        BossVolleyCase{"NoAttack", 0, 50, 0, {}, true}),
    [](const ::testing::TestParamInfo<BossVolleyCase>& info) { return std::string(info.param.name); });

// The ships do not report by themselves here, so the test controls when the blow lands.
TEST_F(BattleFixture, BossBlowWaitsUntilTheBossReportsIt) {
    player->SetAttack(0);
    opponent->SetAttack(9);
    const Engine::RoutineHandle handle = handler->StartRoutine(handler->ShowAfkShooting());
    // Four seconds pass, long enough to show that the routine waits for the report and not for a
    // timer.
    runner.RunFrames(400);
    EXPECT_EQ(opponent->shows, std::vector<std::string>{"shoot"});
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(player->Hp(), 100);

    opponent->OnShootAnimationEnded(false);
    // One frame is enough for the routine to notice the report, apply 9 damage and finish. It also
    // has to remove its listener, or a later volley would be handled twice.
    runner.RunFrames(1);

    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(player->Hp(), 91);
    EXPECT_EQ(opponent->Attack(), 0);
    EXPECT_FALSE(opponent->onShootAnimationEnded.HasListeners());
}

struct AfterBattleCase {
    E_PlayerStatus player;
    E_PlayerStatus opponent;
    std::vector<std::string> playerShows;
    std::vector<std::string> opponentShows;
    // Frames at 100 per second until the routine ends (0: at once).
    int frames;
};

class AfterBattle : public BattleFixture, public ::testing::WithParamInterface<AfterBattleCase> {};

TEST_P(AfterBattle, SinksTheLostShipsAndShowsTheWinners) {
    const AfterBattleCase& c = GetParam();
    // A lost ship gets 0 hit points left because the status alone does not sink it; the remaining
    // hit points are checked too.
    const PlayerRoundResult playerResult = Result(c.player, c.player == E_PlayerStatus::Loss ? 0 : 40);
    const PlayerRoundResult opponentResult = Result(c.opponent, c.opponent == E_PlayerStatus::Loss ? 0 : 40);
    const std::int64_t start = Engine::Time::FrameCount();

    ASSERT_TRUE(RunToEnd(handler->ShowAfterBattle(playerResult, opponentResult)));

    EXPECT_EQ(player->shows, c.playerShows);
    EXPECT_EQ(opponent->shows, c.opponentShows);
    EXPECT_EQ(Engine::Time::FrameCount() - start, c.frames);
}

using S = E_PlayerStatus;
const std::vector<std::string> kNone;
const std::vector<std::string> kLose{"lose"};
const std::vector<std::string> kWin{"win"};
constexpr int kAtOnce = 0;
// Sinking holds the routine for 2.5 seconds, and for no longer when both ships sink.
constexpr int kSunk = 250;

// All sixteen pairs of the four statuses. A win is shown only against a loss, so Win with Live,
// Win or Draw shows nothing. A draw neither sinks a ship nor celebrates one, and without a loss
// the routine ends in the frame it started.
INSTANTIATE_TEST_SUITE_P(EveryStatusPair, AfterBattle,
                         ::testing::Values(AfterBattleCase{S::Live, S::Live, kNone, kNone, kAtOnce},
                                           AfterBattleCase{S::Live, S::Win, kNone, kNone, kAtOnce},
                                           AfterBattleCase{S::Live, S::Loss, kNone, kLose, kSunk},
                                           AfterBattleCase{S::Live, S::Draw, kNone, kNone, kAtOnce},
                                           AfterBattleCase{S::Win, S::Live, kNone, kNone, kAtOnce},
                                           AfterBattleCase{S::Win, S::Win, kNone, kNone, kAtOnce},
                                           AfterBattleCase{S::Win, S::Loss, kWin, kLose, kSunk},
                                           AfterBattleCase{S::Win, S::Draw, kNone, kNone, kAtOnce},
                                           AfterBattleCase{S::Loss, S::Live, kLose, kNone, kSunk},
                                           AfterBattleCase{S::Loss, S::Win, kLose, kWin, kSunk},
                                           AfterBattleCase{S::Loss, S::Loss, kLose, kLose, kSunk},
                                           AfterBattleCase{S::Loss, S::Draw, kLose, kNone, kSunk},
                                           AfterBattleCase{S::Draw, S::Live, kNone, kNone, kAtOnce},
                                           AfterBattleCase{S::Draw, S::Win, kNone, kNone, kAtOnce},
                                           AfterBattleCase{S::Draw, S::Loss, kNone, kLose, kSunk},
                                           AfterBattleCase{S::Draw, S::Draw, kNone, kNone, kAtOnce}),
                         [](const ::testing::TestParamInfo<AfterBattleCase>& info) {
                             return Ornavel::ToString(info.param.player) + "_" +
                                    Ornavel::ToString(info.param.opponent);
                         });

// A loss with hit points left shows nothing on the losing ship. The winner still celebrates in the
// second run, so that show depends on the two statuses and not on a ship sinking.
TEST_F(BattleFixture, AfterBattleSinksOnlyAShipWithoutHitPointsLeft) {
    ASSERT_TRUE(RunToEnd(handler->ShowAfterBattle(Result(S::Loss, 0), Result(S::Loss, 3))));
    EXPECT_EQ(player->shows, kLose);
    EXPECT_EQ(opponent->shows, kNone);

    // The first run left "lose" in this log; the opponent's log is still empty and needs no reset.
    player->shows.clear();
    ASSERT_TRUE(RunToEnd(handler->ShowAfterBattle(Result(S::Win, 10), Result(S::Loss, 2))));
    EXPECT_EQ(player->shows, kWin);
    EXPECT_EQ(opponent->shows, kNone);
}

// The flags tell which debuffs each side's result carries, while the show lists tell what each
// ship displays, which is the other side's debuffs.
struct DebuffCase {
    const char* name;
    bool playerParrot, playerOctopus, opponentParrot, opponentOctopus;
    std::vector<std::string> playerShows;
    std::vector<std::string> opponentShows;
    std::vector<std::string> sounds;
    int frames;
};

class Debuffs : public BattleFixture, public ::testing::WithParamInterface<DebuffCase> {};

TEST_P(Debuffs, WhileTheMatchGoesOnEachSidesDebuffsGoToTheOtherShip) {
    const DebuffCase& c = GetParam();
    // Both statuses are Live so that the debuffs are what the routine shows, with no sinking or
    // win mixed in.
    PlayerRoundResult playerResult = Result(S::Live);
    playerResult.IsParrotBuff = c.playerParrot;
    playerResult.IsOctopusBuff = c.playerOctopus;
    PlayerRoundResult opponentResult = Result(S::Live);
    opponentResult.IsParrotBuff = c.opponentParrot;
    opponentResult.IsOctopusBuff = c.opponentOctopus;
    std::vector<std::string> sounds;
    std::vector<std::int64_t> octopusFrames;
    // Only the opponent's octopus can reach the player's ship, so this listener times that one and
    // ignores an octopus sent the other way.
    player->onBuffShowed.Subscribe([&](E_ChipType type) {
        if (type == E_ChipType::OctopusBuff) {
            octopusFrames.push_back(Engine::Time::FrameCount());
        }
    });
    const std::int64_t start = Engine::Time::FrameCount();

    ASSERT_TRUE(RunToEnd(handler->ShowAfterBattle(playerResult, opponentResult)));

    for (const Engine::AudioRecord& record : Audio().Records()) {
        sounds.push_back(record.clip);
    }
    EXPECT_EQ(player->shows, c.playerShows);
    EXPECT_EQ(opponent->shows, c.opponentShows);
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(Engine::Time::FrameCount() - start, c.frames);
    if (c.opponentParrot && c.opponentOctopus) {
        // The octopus follows the parrot after a second.
        ASSERT_EQ(octopusFrames.size(), 1u);
        EXPECT_EQ(octopusFrames[0] - start, 100);
    }
}

// Only debuffs that land on the player's ship make a sound. The opponent's parrot costs 100 frames
// even when no octopus follows it, whereas an octopus alone takes no time. Debuffs on the
// opponent's ship are shown silently and without a wait. In the last case both ships get an
// octopus, yet a single sound is recorded.
INSTANTIATE_TEST_SUITE_P(
    Cases, Debuffs,
    ::testing::Values(
        DebuffCase{"None", false, false, false, false, {}, {}, {}, 0},
        DebuffCase{"PlayersGoToTheOpponent",
                   true,
                   true,
                   false,
                   false,
                   {},
                   {"buff ParrotBuff", "buff OctopusBuff"},
                   {},
                   0},
        DebuffCase{"OpponentsParrotThenOctopus",
                   false,
                   false,
                   true,
                   true,
                   {"buff ParrotBuff", "buff OctopusBuff"},
                   {},
                   {"ParrotUse", "OctopusUse"},
                   100},
        DebuffCase{
            "OpponentsParrotAlone", false, false, true, false, {"buff ParrotBuff"}, {}, {"ParrotUse"}, 100},
        DebuffCase{"OpponentsOctopusAtOnce",
                   false,
                   true,
                   false,
                   true,
                   {"buff OctopusBuff"},
                   {"buff OctopusBuff"},
                   {"OctopusUse"},
                   0}),
    [](const ::testing::TestParamInfo<DebuffCase>& info) { return std::string(info.param.name); });

// Attack climbs from 2 to 6 while defence falls from 9 to 7, so the larger distance of 4 sets the
// number of counting frames.
TEST_F(BattleFixture, ShipBonusCountsOnePointAFrameTowardsTheRoundTotalsInEitherDirection) {
    player->SetAttack(2);
    player->SetDefense(9);
    PlayerRoundResult playerResult = Result(S::Live);
    playerResult.Attack = 6;
    playerResult.Defense = 7;
    playerResult.Hp = 80;
    PlayerRoundResult opponentResult = Result(S::Live);
    opponentResult.Hp = 64;
    std::vector<std::string> events;
    player->onShipBonusShowed.Subscribe([&](int attack, int defense) {
        events.push_back("bonus " + std::to_string(attack) + "/" + std::to_string(defense));
    });
    player->onAttackChanged.Subscribe(
        [&](int attack) { events.push_back("attack " + std::to_string(attack)); });
    player->onDefenseChanged.Subscribe(
        [&](int defense) { events.push_back("defense " + std::to_string(defense)); });
    const std::int64_t start = Engine::Time::FrameCount();

    ASSERT_TRUE(RunToEnd(handler->ShowShipBonus(playerResult, opponentResult)));

    // The bonus is announced with the totals the ship had before counting. Defence reaches 7 after
    // two steps and then stays quiet while attack goes on. The closing pair repeats 6 and 7
    // because the totals are set once more at the end, and the setters raise an event even for an
    // unchanged value.
    EXPECT_EQ(events, (std::vector<std::string>{"bonus 2/9", "attack 3", "defense 8", "attack 4", "defense 7",
                                                "attack 5", "attack 6", "attack 6", "defense 7"}));
    // Four frames of counting, then a second.
    EXPECT_EQ(Engine::Time::FrameCount() - start, 104);
    // The same routine also sets both ships to the hit points in their results.
    EXPECT_EQ(player->Hp(), 80);
    EXPECT_EQ(opponent->Hp(), 64);
}

// The ship's attack is clamped at 0, so a count that waited for -4 would never finish. The limit
// of 500 frames turns such an endless run into a failed assertion.
TEST_F(BattleFixture, ShipBonusWithANegativeTotalStopsAtZero) {
    player->SetAttack(3);
    PlayerRoundResult playerResult = Result(S::Live);
    playerResult.Attack = -4;
    ASSERT_TRUE(RunToEnd(handler->ShowShipBonus(playerResult, Result(S::Live)), 500));
    EXPECT_EQ(player->Attack(), 0);
}

// The first event sets the starting 50 in the frame of the start; three more follow 6 frames apart
// and end on 53.
TEST_F(BattleFixture, HeartHealAddsAPointEvery60MillisecondsAndEndsOnTheResult) {
    PlayerRoundResult playerResult = Result(S::Live);
    playerResult.Hp = 50;
    playerResult.HpAdd = 3;
    playerResult.IsHeartBuff = true;
    PlayerRoundResult opponentResult = Result(S::Live);
    opponentResult.Hp = 70;
    // The opponent gains a point without the heart flag, so it reaches 71 but shows no buff, and
    // the sound plays only once.
    opponentResult.HpAdd = 1;
    player->SetHp(50);
    opponent->SetHp(70);
    std::vector<std::int64_t> frames;
    player->onHpChanged.Subscribe([&](int) { frames.push_back(Engine::Time::FrameCount()); });
    const std::int64_t start = Engine::Time::FrameCount();

    ASSERT_TRUE(RunToEnd(handler->ShowHeartBuff(playerResult, opponentResult)));

    EXPECT_EQ(player->shows, (std::vector<std::string>{"buff HeartBuff", "hide HeartBuff"}));
    EXPECT_TRUE(opponent->shows.empty());
    EXPECT_EQ(player->Hp(), 53);
    EXPECT_EQ(opponent->Hp(), 71);
    EXPECT_EQ(Engine::Time::FrameCount() - start, 18);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{start, start + 6, start + 12, start + 18}));
    EXPECT_EQ(Audio().CountPlayed("HeartUse"), 1);
}

// With no heart flag on either side the routine finishes inside StartRoutine, before a frame has
// run. The added points still count, giving 50 + 4 = 54.
TEST_F(BattleFixture, WithoutHeartsTheHitPointsAreSetAtOnce) {
    PlayerRoundResult playerResult = Result(S::Live);
    playerResult.Hp = 50;
    playerResult.HpAdd = 4;
    PlayerRoundResult opponentResult = Result(S::Live);
    opponentResult.Hp = 30;
    const Engine::RoutineHandle handle =
        handler->StartRoutine(handler->ShowHeartBuff(playerResult, opponentResult));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(player->Hp(), 54);
    EXPECT_EQ(opponent->Hp(), 30);
    EXPECT_TRUE(player->shows.empty());
}

// Covers the whole sequence from the base totals to the stop of the music. The draws are left
// unscripted, and the final numbers do not depend on which volleys are shown.
TEST_F(BattleFixture, RoundBattleStartsFromTheBaseTotalsAndEndsOnTheResult) {
    PlayerRoundResult playerResult = Result(S::Live);
    playerResult.Attack = 12;
    playerResult.ShipAttack = 2;
    playerResult.CardsAttack = 1;
    playerResult.Defense = 5;
    playerResult.ShipDefense = 2;
    playerResult.Hp = 90;
    PlayerRoundResult opponentResult = Result(S::Live);
    opponentResult.Attack = 7;
    opponentResult.Defense = 4;
    opponentResult.Hp = 60;
    std::vector<int> playerAttacks;
    player->onAttackChanged.Subscribe([&](int attack) { playerAttacks.push_back(attack); });

    ASSERT_TRUE(RunToEnd(handler->ShowBattle(playerResult, opponentResult)));

    ASSERT_FALSE(playerAttacks.empty());
    // The count starts without the ship's and the cards' share: 12 - 2 - 1 = 9.
    EXPECT_EQ(playerAttacks.front(), 9);
    // Twelve shots against four defence, seven against five.
    EXPECT_EQ(opponent->Hp(), 52);
    // The shooting then uses the full totals: 12 - 4 = 8 comes off the opponent's 60, and 7 - 5 =
    // 2 off the player's 90.
    EXPECT_EQ(player->Hp(), 88);
    EXPECT_EQ(Audio().CountPlayed("BattleStart"), 1);
    // Checked with ASSERT because the next line dereferences the record.
    ASSERT_NE(Audio().Last(), nullptr);
    EXPECT_TRUE(Audio().Last()->stopTime.has_value()) << "the battle music stops";
}

}  // namespace
}  // namespace BattleTest
