/*
 * Checks what a match is worth and what changes that, when hints come and go, and when boosts may
 * be used and what they leave behind. The tests play a move, a touch or a boost on a scripted
 * Board and read the outcome from the round's totals, the chips' statuses or GameProcess's static
 * events. Handlers are subscribed after SetUp or Start, so they see just the play that follows,
 * and Board's destructor clears them. Chance is scripted too: chip kinds come from the board text,
 * while buff slots, buff chances and the Scatter's pick come from the device. Times are counted in
 * frames at 60 a second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/BoardFixture.h"
#include "game/board/SpriteRenderer.h"

namespace {

using BoardFixture::Board;
using BoardFixture::Options;
using BoardFixture::PlainRows;
using BoardFixture::Put;
using BoardFixture::SpareRows;
using Ornavel::E_SkinPropertyType;
using Ornavel::Game::ChipMatchInfo;
using Ornavel::Game::E_BoostType;
using Ornavel::Game::E_ChipStatus;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::GameProcess;
using Ornavel::Game::Pos2;
using Ornavel::Game::SkinPropertyHandler;

// Prepares one move on the given rows: (2, 1) swapped down into (2, 0) makes three Revolvers along
// row 0. The rows are taken by value, so the caller's own list stays as it was.
std::vector<std::string> RowLine(std::vector<std::string> rows) {
    Put(rows, 0, 0, '5');
    Put(rows, 1, 0, '5');
    Put(rows, 2, 1, '5');
    return rows;
}

// Builds the handler that Options carries into the round. The order and the repeats in the list
// matter: a bonus listed twice counts twice, and of two chances for the same buff the first one
// decides.
std::shared_ptr<const SkinPropertyHandler> Skin(std::vector<E_SkinPropertyType> properties) {
    return std::make_shared<SkinPropertyHandler>(std::move(properties), 4.0f);
}

// Needs a chip in each of the 64 cells, because Status reads through the chip pointer. A deleted
// chip is still counted while its cell holds it, which is how the tests count deletions.
int CountStatus(const Board& board, E_ChipStatus status) {
    int count = 0;
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 8; ++row)
            count += board.Status(col, row) == status ? 1 : 0;
    return count;
}

// --- Scoring ---------------------------------------------------------------------------------

TEST(BoardScoringTest, ALineIsWorthCountTimesCountLessTwoPlusComboAndOnlyItsCountWithoutCombo) {
    struct Case {
        int count;
        bool withCombo;
        int attack;
    };
    // Row 7 of the plain board: Wheel Bomb Blades Cannon Barrel Revolver Shield Wheel; scoring reads
    // the kind and flags of the first chip, (1, 7) a Bomb, which attacks.
    const Case cases[] = {{3, true, 3},  {4, true, 8},  {5, true, 15}, {6, true, 24},
                          {7, true, 35}, {3, false, 3}, {7, false, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.withCombo ? " with combo" : " without"));
        Board board;
        board.SetUp(SpareRows());
        std::vector<ChipMatchInfo> lines;
        GameProcess::onChipMatchCollected.Subscribe(
            [&](const ChipMatchInfo& info) { lines.push_back(info); });
        std::vector<Pos2> line;
        // With at most 7 chips, i ends at 6, so the line runs from column 1 to column 7 without
        // reaching any cell twice.
        for (int i = 0; i < c.count; ++i)
            line.emplace_back(1 + i % 7, 7);
        // No move has been made, so the combo is 0 and adds nothing: 7 chips give 7 x 5 + 0 = 35
        // with combo, and 4 give 4 x 2 = 8. Without combo the factor is 1 and 7 chips give 7.
        board.process->CalculateChipMatch(line, c.withCombo);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].chipType, E_ChipType::Bomb);
        EXPECT_EQ(lines[0].attack, c.attack);
        EXPECT_EQ(lines[0].defense, 0);
        EXPECT_EQ(lines[0].multiplication, c.withCombo ? c.count - 2 : 1);
        EXPECT_EQ(lines[0].chipPositions.size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(board.process->GetRound()->Attack(), c.attack);
    }
}

TEST(BoardScoringTest, AMoveScoresItsFirstWaveWithComboOneAndTheLuckyKindChargesBothTotals) {
    Board board;
    Options options;
    // The fixture puts this kind first in the script, where the round draws its lucky chip.
    options.lucky = E_ChipType::Revolver;
    board.Start(RowLine(SpareRows()), "", options);
    std::vector<ChipMatchInfo> lines;
    std::vector<int> attacks, defences;
    // Subscribed after Start, so anything reported while the round is set up stays out of the
    // lists.
    GameProcess::onChipMatchCollected.Subscribe([&](const ChipMatchInfo& info) { lines.push_back(info); });
    GameProcess::onAttackChanged.Subscribe([&](int v) { attacks.push_back(v); });
    GameProcess::onDefenseChanged.Subscribe([&](int v) { defences.push_back(v); });
    board.process->SwapChips(Pos2(2, 1), Pos2(2, 0));
    ASSERT_TRUE(board.Settle());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].combo, 1);
    EXPECT_TRUE(lines[0].withCombo);
    EXPECT_EQ(lines[0].attack, 4);
    EXPECT_EQ(lines[0].defense, 4) << "the lucky kind charges defence too";
    const Engine::Vector3 first = lines[0].chipPositions.front(), last = lines[0].chipPositions.back();
    // The middle is the point halfway between the first and the last chip. The positions have gone
    // through the process's transform and are not the grid's local ones, as the next check shows
    // for (0, 0).
    EXPECT_EQ(lines[0].middleChipsPosition, (first + last) * 0.5f);
    EXPECT_EQ(first, board.process->GetTransform()->TransformPoint(board.Centre(0, 0)));
    // One entry in each list means that each total changed once, straight from 0 to 3 x 1 + 1 = 4.
    EXPECT_EQ(attacks, std::vector<int>{4});
    EXPECT_EQ(defences, std::vector<int>{4});
    EXPECT_EQ(board.process->GetRound()->MatchRoundData()->GetChipsInRowCountOrMore(3), 1);
}

TEST(BoardScoringTest, AChipWhereTwoLinesCrossIsScoredInBothAndDeletedOnce) {
    Board board;
    // (3, 2) swapped left into (2, 2) completes three Cannons along row 2 and three up column 2.
    std::vector<std::string> rows = SpareRows();
    // Row 2 now starts 3363, and column 2 already has a Cannon in row 4, since 2 + 2 x 4 = 10 and
    // 10 mod 7 is 3. The swap puts the Cannon of (3, 2) where the 6 stands, at the corner of both
    // lines.
    Put(rows, 0, 2, '3');
    Put(rows, 1, 2, '3');
    Put(rows, 2, 3, '3');
    Put(rows, 3, 2, '3');
    board.Start(rows);
    std::vector<ChipMatchInfo> lines;
    GameProcess::onChipMatchCollected.Subscribe([&](const ChipMatchInfo& info) { lines.push_back(info); });
    board.process->SwapChips(Pos2(3, 2), Pos2(2, 2));
    // The tenth frame ends the swap leg, and the lines are found and scored in it. Their chips are
    // marked as deleted but still stand in their cells.
    board.Frames(10);
    ASSERT_EQ(lines.size(), 2u);
    for (const ChipMatchInfo& line : lines) {
        EXPECT_EQ(line.chipType, E_ChipType::Cannon);
        EXPECT_EQ(line.chipCount, 3);
        EXPECT_EQ(line.combo, 1) << "one wave";
    }
    // The row is reported first and from left to right, so (2, 2) is its third chip. The column
    // runs upward, so the same chip is its first.
    EXPECT_EQ(lines[0].chipPositions[2], lines[1].chipPositions[0]) << "the corner chip is in both";
    // Two lines of three share one chip, which leaves 3 + 3 - 1 = 5 to delete. Each line still
    // scores 3 x 1 + 1 = 4, which makes the 8 below.
    EXPECT_EQ(CountStatus(board, E_ChipStatus::Delete), 5);
    EXPECT_EQ(board.process->GetRound()->Attack(), 8);
}

TEST(BoardScoringTest, SkinBonusesAddPerListedPropertyAndTheFirstChancePropertyWins) {
    Board board;
    Options options;
    options.skin = Skin({E_SkinPropertyType::CollectRevolversAdd_1, E_SkinPropertyType::CollectRevolversAdd_1,
                         E_SkinPropertyType::Collect4ChipsAdd_2, E_SkinPropertyType::ComboAdd_1,
                         E_SkinPropertyType::ChanceHeartBuff_35, E_SkinPropertyType::ChanceHeartBuff_50});
    options.possibleBuffs = {E_ChipType::HeartBuff};
    // Slots and chances in the order Scatter, Spyglass, Heart, Octopus, Parrot: Heart's u is 0.4.
    board.device.ranges = {90, 91, 92, 93, 94};
    // A chance has to be above its draw. Heart's 0.35 is not above 0.4, and the 0.50 listed after
    // it, which would be, is not tried.
    board.device.values = {0.0f, 0.0f, 0.4f, 0.0f, 0.0f};
    board.Start(RowLine(SpareRows()), "", options);
    EXPECT_TRUE(board.process->GetGrid().BuffIndexes().empty()) << "0.35, the first listed, is not above 0.4";

    std::vector<ChipMatchInfo> lines;
    GameProcess::onChipMatchCollected.Subscribe([&](const ChipMatchInfo& info) { lines.push_back(info); });
    board.process->SwapChips(Pos2(2, 1), Pos2(2, 0));
    ASSERT_TRUE(board.Settle());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].skinPropertyBonus, 3) << "1 + 1 for Revolvers twice, + 1 for a combo; not 4 chips";
    // Three chips times 1, plus combo 1, plus the skin's 3, make 7.
    EXPECT_EQ(lines[0].attack, 3 + 1 + 3);

    Board other;
    Options reversed = options;
    // The same two chances the other way round: 0.50 is now met first and is above 0.4, so Heart
    // goes into its slot, 92.
    reversed.skin = Skin({E_SkinPropertyType::ChanceHeartBuff_50, E_SkinPropertyType::ChanceHeartBuff_35});
    // Each Board has a device of its own, so the same draws have to be scripted again.
    other.device.ranges = {90, 91, 92, 93, 94};
    other.device.values = {0.0f, 0.0f, 0.4f, 0.0f, 0.0f};
    other.Start(RowLine(SpareRows()), "", reversed);
    ASSERT_EQ(other.process->GetGrid().BuffIndexes().size(), 1u);
    EXPECT_EQ(other.process->GetGrid().BuffIndexes()[0].first, 92);
    EXPECT_EQ(other.process->GetGrid().BuffIndexes()[0].second, E_ChipType::HeartBuff);
}

TEST(BoardScoringTest, AScatterScoresEveryChipOfThePickedKindAsOneLineWithoutCombo) {
    Board board;
    std::vector<std::string> rows = SpareRows();
    Put(rows, 4, 3, 'S');
    Options options;
    options.skin = Skin({E_SkinPropertyType::ComboAdd_1, E_SkinPropertyType::Collect4ChipsAdd_1});
    // Five buff slots first, then the Scatter's pick among the nine base kinds: Cannon.
    board.device.ranges = {0, 0, 0, 0, 0, 3};
    board.Start(rows, "", options);
    // Counted before the touch, because the Scatter's own cell holds a Cannon afterwards. The
    // spare board has 11 Cannons and the Scatter replaces the one at (4, 3), which leaves 10.
    int cannons = 0;
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 8; ++row)
            cannons += board.At(col, row)->ChipType() == E_ChipType::Cannon ? 1 : 0;
    std::vector<ChipMatchInfo> lines;
    GameProcess::onChipMatchCollected.Subscribe([&](const ChipMatchInfo& info) { lines.push_back(info); });
    board.Press(Pos2(4, 3));
    board.Frames(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].chipType, E_ChipType::Cannon);
    EXPECT_EQ(lines[0].chipCount, cannons);
    EXPECT_FALSE(lines[0].withCombo);
    EXPECT_EQ(lines[0].skinPropertyBonus, 1) << "lines of four or more; never a combo bonus";
    // Without combo the line is worth its count, so 10 Cannons and the bonus of 1 make 11.
    EXPECT_EQ(lines[0].attack, cannons + 1);
    // The Cannon that replaced the Scatter is deleted along with the others but is not part of the
    // scored line, so 11 chips go while 10 were counted.
    EXPECT_EQ(CountStatus(board, E_ChipStatus::Delete), cannons + 1)
        << "with the Cannon put on the Scatter's cell";
    EXPECT_EQ(board.At(4, 3)->ChipType(), E_ChipType::Cannon);
    EXPECT_TRUE(board.process->GetRound()->IsBuffCollected(E_ChipType::ScatterBuff));
    EXPECT_EQ(board.process->GetRound()->MatchRoundData()->GetChipsInRowCountOrMore(3), 0)
        << "not a line of a move";
}

// --- Hints -----------------------------------------------------------------------------------

TEST(BoardHintTest, AnIdlePlayerSeesOneMovePulseAfterFourSecondsAndThenEveryFiveSeconds) {
    Board board;
    board.Start(RowLine(SpareRows()));
    std::vector<long> shown;
    bool wasShown = false;
    // 11 seconds are 660 frames. Pulses are due near frames 241 and 541, and the next one, near
    // 841, lies outside the loop. Comparing with the previous frame records just the frame in
    // which a pulse begins.
    for (int frame = 1; frame <= 60 * 11; ++frame) {
        board.Frames(1);
        const bool isShown = board.process->SingleHintTime() > 0.0f;
        if (isShown && !wasShown)
            shown.push_back(frame);
        wasShown = isShown;
    }
    ASSERT_EQ(shown.size(), 2u);
    // The count starts once the first chip step found the board at rest.
    EXPECT_NEAR(shown[0], 241, 1);
    EXPECT_NEAR(shown[1] - shown[0], 300, 1);
    EXPECT_EQ(CountStatus(board, E_ChipStatus::Hint), 0);

    // Any cascade resets the count.
    board.Frames(200);
    board.process->SwapChips(Pos2(2, 1), Pos2(2, 0));
    ASSERT_TRUE(board.Settle());
    // 200 frames after settling fall short of the 240 that make four idle seconds, so no pulse may
    // be showing.
    board.Frames(200);
    EXPECT_EQ(board.process->SingleHintTime(), 0.0f);
}

TEST(BoardHintTest, TheIdleHintComesSoonerWithTheSkinsDelay) {
    struct Case {
        E_SkinPropertyType property;
        int frame;
    };
    for (const Case& c : {Case{E_SkinPropertyType::ShowHintAfterSec_1, 60},
                          Case{E_SkinPropertyType::ShowHintAfterSec_2, 120}}) {
        SCOPED_TRACE(static_cast<int>(c.property));
        Board board;
        Options options;
        options.skin = Skin({c.property});
        board.Start(RowLine(SpareRows()), "", options);
        ASSERT_TRUE(board.runner.RunUntil([&] { return board.process->SingleHintTime() > 0.0f; }, 600));
        // Start runs no frames, so the runner's count tells how long the player was idle. The
        // extra frame is the one in which the board is first found at rest.
        EXPECT_NEAR(board.runner.FrameCount(), c.frame + 1, 1);
        EXPECT_EQ(CountStatus(board, E_ChipStatus::Hint), 3) << "one move of three chips";
    }
    // After 1.5 idle seconds a delay of one second has passed and a delay of two has not.
    EXPECT_TRUE(Skin({E_SkinPropertyType::ShowHintAfterSec_1})->CheckSingleHint(1.5f));
    EXPECT_FALSE(Skin({E_SkinPropertyType::ShowHintAfterSec_2})->CheckSingleHint(1.5f));
}

TEST(BoardHintTest, TheHintBoostDuringAnIdleHintShowsAllMovesForFiveSecondsAndEndsBoth) {
    Board board;
    board.Start(RowLine(SpareRows()));
    // The idle hint is due near frame 241, well inside the 300 frames allowed.
    ASSERT_TRUE(board.runner.RunUntil([&] { return board.process->SingleHintTime() > 0.0f; }, 300));
    ASSERT_TRUE(board.process->CanUseBoost(E_BoostType::Hint));
    board.process->UseBoost(E_BoostType::Hint);
    const int allMoves = static_cast<int>(board.process->GetGrid().GetPossibleChipMatches(true).size());
    // The Revolver move and the spare one in the top right corner are both open. With a single
    // move the count of hinted chips could not tell the boost from the idle hint, which marks
    // three.
    ASSERT_GT(allMoves, 1);
    EXPECT_GT(CountStatus(board, E_ChipStatus::Hint), 3);
    // Five seconds are 300 frames. The checks stand at 299 and 301, which leaves a frame for
    // rounding in the summed frame times.
    board.Frames(299);
    EXPECT_GT(board.process->HintTime(), 0.0f);
    EXPECT_EQ(board.process->InactivityTime(), 0.0f) << "the idle counter stands still";
    board.Frames(2);
    EXPECT_EQ(board.process->HintTime(), 0.0f);
    EXPECT_EQ(board.process->SingleHintTime(), 0.0f);
    EXPECT_EQ(CountStatus(board, E_ChipStatus::Hint), 0);
    EXPECT_FALSE(board.process->CanUseBoost(E_BoostType::Hint)) << "once per round";
}

TEST(BoardHintTest, ASpyglassWithTwoPointThreeSecondsLeftBeforeAShuffleRunsThreeSecondsAfterIt) {
    Board board;
    std::vector<std::string> rows = SpareRows();
    Put(rows, 4, 3, 'Y');
    board.Start(rows);
    board.Press(Pos2(4, 3));
    board.Frames(1);
    EXPECT_EQ(board.process->HintTime(), 5.0f) << "collected in the input step, after the timer step";
    board.Release(Pos2(4, 3));
    // 2.7 s later, 2.3 s are left.
    board.runner.RunFrames(162);
    ASSERT_NEAR(board.process->HintTime(), 2.3f, 0.01f);
    board.process->ShuffleChips();
    ASSERT_TRUE(board.runner.RunUntil([&] { return !board.process->IsShuffling(); }, 400));
    // The shuffle does not hand back the 2.3 s that were left: the hint starts again at exactly
    // 3.0, with chips marked on the shuffled board.
    EXPECT_EQ(board.process->HintTime(), 3.0f);
    EXPECT_GT(CountStatus(board, E_ChipStatus::Hint), 0);
}

// --- Boosts and debuffs ----------------------------------------------------------------------

TEST(BoardBoostTest, BoostsAreRefusedInTheLastThreeSecondsOnSecondUseAndWithoutTheirCondition) {
    Board board;
    Options options;
    options.activeDebuffs = {E_ChipType::OctopusBuff};
    board.Start(RowLine(SpareRows()), "", options);
    // Catch depends on the Parrot debuff and Clean on the Octopus one, which is the only debuff
    // active here. Shuffle and Hint need neither.
    EXPECT_FALSE(board.process->CanUseBoost(E_BoostType::Catch)) << "no Parrot debuff";
    EXPECT_TRUE(board.process->CanUseBoost(E_BoostType::Clean));
    EXPECT_TRUE(board.process->CanUseBoost(E_BoostType::Shuffle));
    EXPECT_TRUE(board.process->CanUseBoost(E_BoostType::Hint));
    EXPECT_FALSE(board.process->CanUseBoost(static_cast<E_BoostType>(7)));

    board.process->GetRound()->SetTimeLeft(3.0f);
    EXPECT_TRUE(board.process->CanUseBoost(E_BoostType::Hint));
    // The limit itself still allows a boost: 3.0 s left passes and 2.9 s does not.
    board.process->GetRound()->SetTimeLeft(2.9f);
    EXPECT_FALSE(board.process->CanUseBoost(E_BoostType::Hint));
    // The time is put back so that the refusal below comes from the boost having been used and not
    // from the clock.
    board.process->GetRound()->SetTimeLeft(30.0f);

    board.process->UseBoost(E_BoostType::Shuffle);
    EXPECT_FALSE(board.process->CanUseBoost(E_BoostType::Shuffle)) << "used";
    EXPECT_TRUE(board.process->GetRound()->IsBoostUsed(E_BoostType::Shuffle));

    Board disabled;
    Options off;
    // Hint was allowed above without depending on a debuff, so here it is the round's own switch
    // that refuses it.
    off.isBoostEnabled = false;
    disabled.Start(RowLine(SpareRows()), "", off);
    EXPECT_FALSE(disabled.process->CanUseBoost(E_BoostType::Hint));
}

TEST(BoardBoostTest, TheShuffleBoostDuringACascadeStopsInputAtOnceAndShufflesOnceSettled) {
    Board board;
    board.Start(RowLine(SpareRows()));
    board.process->SwapChips(Pos2(2, 1), Pos2(2, 0));
    // Two frames into the deletion, so the cascade is far from its end when the boost is used.
    board.Frames(12);
    board.process->UseBoost(E_BoostType::Shuffle);
    EXPECT_FALSE(board.process->IsInputProcessEnabled());
    EXPECT_TRUE(board.process->IsChipsProcessEnabled()) << "the cascade goes on";
    // Chip processing goes on until the cascade has settled and stops before the chips are
    // shuffled. By then the line is scored and no cell holds a deleted chip.
    ASSERT_TRUE(board.runner.RunUntil([&] { return !board.process->IsChipsProcessEnabled(); }, 300));
    EXPECT_EQ(board.process->GetRound()->Attack(), 4) << "the cascade completed first";
    EXPECT_EQ(CountStatus(board, E_ChipStatus::Delete), 0);
    ASSERT_TRUE(board.runner.RunUntil([&] { return !board.process->IsShuffling(); }, 400));
    EXPECT_TRUE(board.process->IsInputProcessEnabled());
}

TEST(BoardBoostTest, CatchLiftsTheParrotDebuffAndDeletesEveryParrotWithoutScore) {
    Board board;
    std::vector<std::string> rows = RowLine(SpareRows());
    // '7' puts a Parrot in the cell. Both stand clear of the Revolver move and of each other, so
    // nothing but the boost removes them.
    Put(rows, 6, 2, '7');
    Put(rows, 1, 5, '7');
    Options options;
    options.activeDebuffs = {E_ChipType::ParrotBuff};
    board.Start(rows, "", options);
    const auto& base = board.process->GetGrid().BaseChipTypes();
    EXPECT_NE(std::find(base.begin(), base.end(), E_ChipType::Parrot), base.end())
        << "the Parrot debuff's kinds";
    std::vector<E_ChipType> lifted;
    GameProcess::onDebuffDisabled.Subscribe([&](E_ChipType type) { lifted.push_back(type); });
    ASSERT_TRUE(board.process->CanUseBoost(E_BoostType::Catch));
    board.process->UseBoost(E_BoostType::Catch);
    EXPECT_EQ(lifted, std::vector<E_ChipType>{E_ChipType::ParrotBuff});
    EXPECT_TRUE(board.debuffs->empty()) << "lifted from the settings' own list too";
    // The grid is back from ten kinds to the process's nine, so Parrots are no longer among the
    // kinds it draws from.
    EXPECT_EQ(board.process->GetGrid().BaseChipTypes().size(), board.process->BaseChipTypes().size());
    board.Frames(1);
    EXPECT_EQ(board.Status(6, 2), E_ChipStatus::Delete);
    EXPECT_EQ(board.Status(1, 5), E_ChipStatus::Delete);
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(board.process->GetRound()->Attack(), 0);
    EXPECT_EQ(board.process->GetRound()->Defense(), 0);
    // The refills of this script are Boot and Tincan, so a '7' left on the board could only be a
    // Parrot that was missed.
    EXPECT_EQ(board.Text().find('7'), std::string::npos);
}

TEST(BoardBoostTest, TheCatchRemovalIsOverAtOnceWithoutParrotsAndOnceTheirRefillSettledWithThem) {
    for (const bool withParrots : {false, true}) {
        SCOPED_TRACE(withParrots);
        Board board;
        std::vector<std::string> rows = RowLine(SpareRows());
        if (withParrots) {
            Put(rows, 6, 2, '7');
        }
        Options options;
        options.activeDebuffs = {E_ChipType::ParrotBuff};
        board.Start(rows, "", options);
        ASSERT_TRUE(board.Settle()) << "the board stands still before the boost";
        EXPECT_FALSE(board.process->IsDebuffParrotDisabling());
        int stops = 0;
        // Subscribed after the board has settled, so an earlier stop is not counted and any event
        // belongs to the removal.
        const Engine::EventToken token = GameProcess::onAllChipsStopped.Subscribe([&] { ++stops; });
        board.process->UseBoost(E_BoostType::Catch);
        EXPECT_EQ(board.process->IsDebuffParrotDisabling(), withParrots);
        // The removal is still under way in the frame after the press.
        board.Frames(1);
        EXPECT_EQ(board.process->IsDebuffParrotDisabling(), withParrots);
        ASSERT_TRUE(board.Settle());
        // One more frame after the board came to rest, so that the end of the removal has been
        // processed before the flag is read.
        board.Frames(1);
        EXPECT_FALSE(board.process->IsDebuffParrotDisabling());
        EXPECT_EQ(stops, withParrots ? 1 : 0) << "no Parrot chip, no event";
        // The counter is local to this pass of the loop, so the handler is taken off while the
        // counter still exists.
        GameProcess::onAllChipsStopped.Unsubscribe(token);
    }
}

TEST(BoardBoostTest, CleanFadesTheGreyOutOverAThirdOfASecond) {
    Board board;
    Options options;
    options.activeDebuffs = {E_ChipType::OctopusBuff};
    board.Start(RowLine(SpareRows()), "", options);
    // The grey is one material shared by the chips, and the fade changes its _Intensity. Watching
    // a single chip and the material itself is therefore enough.
    const auto grey = Ornavel::Game::ChipGrayscaleMaterial();
    auto* renderer = board.At(3, 3)->GetComponent<Ornavel::Game::SpriteRenderer>();
    ASSERT_EQ(renderer->GetSharedMaterial(), grey);
    board.Frames(1);
    board.process->UseBoost(E_BoostType::Clean);
    EXPECT_LT(grey->GetFloat("_Intensity"), 1.0f);
    // 18 frames are 0.3 s, still short of the 20 that make a third of a second. The three frames
    // below bring it to 21, just past the end of the fade.
    board.Frames(18);
    EXPECT_GT(grey->GetFloat("_Intensity"), 0.0f);
    EXPECT_EQ(renderer->GetSharedMaterial(), grey);
    board.Frames(3);
    EXPECT_EQ(renderer->GetSharedMaterial(), Ornavel::Game::ChipDefaultMaterial());
    // The intensity goes back to full once the chips have left the material. Since the material is
    // shared, it would otherwise stay faded for the next chips that are given it.
    EXPECT_EQ(grey->GetFloat("_Intensity"), 1.0f);
    EXPECT_FALSE(board.process->GetRound()->IsDebuffContains(E_ChipType::OctopusBuff));
}

}  // namespace
