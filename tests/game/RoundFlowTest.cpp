/*
 * Plays whole rounds on a simulated board, frame by frame, and checks when and in what order
 * things happen as a round ends or a board without moves is exchanged. A test prepares the rows,
 * starts the board, attaches a Journal and then makes a swap. The runner advances frames until a
 * condition holds, and the Journal's frame numbers are compared afterwards. The Journal must be
 * attached before the swap, because it only knows what is reported after it subscribed. The
 * expected frame counts rest on 60 frames to a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/BoardFixture.h"

namespace {

using BoardFixture::Board;
using BoardFixture::Options;
using BoardFixture::PlainRows;
using BoardFixture::Put;
using BoardFixture::SpareRows;
using Ornavel::Game::E_BoostType;
using Ornavel::Game::E_ChipStatus;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::GameProcess;
using Ornavel::Game::Pos2;

// Swapping (2, 1) down into (2, 0) makes three Revolvers along row 0.
std::vector<std::string> RowLine(std::vector<std::string> rows) {
    // Put takes column, row and kind digit. Cell (2, 0) is left alone, so the line exists only
    // after the swap. The rows are passed by value, which keeps the caller's board unchanged.
    Put(rows, 0, 0, '5');
    Put(rows, 1, 0, '5');
    Put(rows, 2, 1, '5');
    return rows;
}

// What the board reported, with the frame of each report.
struct Journal {
    // Each entry starts with its frame number, which is what lets FrameOf read it back with stol.
    std::vector<std::string> entries;
    explicit Journal(Board& board) {
        // Every subscriber keeps its own copy of this small function, since the local one is gone
        // when the constructor returns. The board and the Journal are held by reference and by
        // this, so both must stay in place while events can still arrive.
        auto frame = [&board] { return std::to_string(board.runner.FrameCount()); };
        GameProcess::onRoundBeforeEnded.Subscribe(
            [this, frame] { entries.push_back(frame() + " before-ended"); });
        GameProcess::onRoundEnded.Subscribe([this, frame] { entries.push_back(frame() + " ended"); });
        GameProcess::onNoMoreSteps.Subscribe([this, frame](int a, int d) {
            entries.push_back(frame() + " no-more-steps " + std::to_string(a) + "/" + std::to_string(d));
        });
        GameProcess::onChipMatchCollected.Subscribe([this, frame](const Ornavel::Game::ChipMatchInfo& info) {
            entries.push_back(frame() + " line " + Ornavel::Game::ToString(info.chipType) + " x" +
                              std::to_string(info.chipCount) + " combo " + std::to_string(info.combo));
        });
        GameProcess::onAllChipsStopped.Subscribe([this, frame] { entries.push_back(frame() + " stopped"); });
    }
    // The frame of the first entry that contains the text, -1 for none.
    long FrameOf(const std::string& text) const {
        // The first match wins, and spaces in the search text matter: \" ended\" finds the end of
        // the round but not \"before-ended\", where a hyphen stands before the word.
        for (const std::string& entry : entries)
            if (entry.find(text) != std::string::npos)
                return std::stol(entry);
        return -1;
    }
};

TEST(RoundFlowTest, TimeRunningOutDuringACascadeStillScoresItsLinesAndEndsAfterTheSettleAndThePulse) {
    Board board;
    Options options;
    options.roundTime = 0.5f;
    // The three refill chips of row 7 make a second wave.
    board.Start(RowLine(SpareRows()), "000", options);
    Journal journal(board);
    const long start = board.runner.FrameCount();
    board.process->SwapChips(Pos2(2, 1), Pos2(2, 0));
    ASSERT_TRUE(board.runner.RunUntil(
        [&] { return journal.FrameOf("ended ") >= 0 || journal.FrameOf(" ended") >= 0; }, 600));

    // 0.5 s at 60 frames a second is 30 frames. The first line is collected at frame 10, inside
    // the time, and the second wave only after it.
    EXPECT_EQ(journal.FrameOf("before-ended") - start, 30) << "half a second of play";
    EXPECT_EQ(journal.FrameOf("line Revolver x3 combo 1") - start, 10);
    const long secondWave = journal.FrameOf("line Wheel x3 combo 2");
    EXPECT_GT(secondWave, journal.FrameOf("before-ended")) << "a wave after the time ran out still scores";
    // Three chips plus combo 1 give 4 for the Revolvers, as three plus combo 2 give 5 for the
    // Wheels.
    EXPECT_EQ(board.process->GetRound()->Attack(), 4);
    EXPECT_EQ(board.process->GetRound()->Defense(), 5) << "3 x 1 + combo 2; Wheels defend";
    EXPECT_FALSE(board.process->IsPlay());
    EXPECT_EQ(board.process->GetRound()->TimeLeft(), 0.0f);

    // Chips may come to rest more than once, so the loop overwrites the value and keeps the last
    // report. FrameOf would return the first one.
    long settled = -1;
    for (const std::string& entry : journal.entries)
        if (entry.find("stopped") != std::string::npos)
            settled = std::stol(entry);
    const long ended = journal.FrameOf(" ended");
    ASSERT_GT(settled, secondWave);
    EXPECT_GE(ended - settled, 60) << "the pulse of the remaining moves lasts a second";
    EXPECT_LE(ended - settled, 63);
    EXPECT_FALSE(board.process->IsChipsProcessEnabled());
    EXPECT_FALSE(board.process->IsInputProcessEnabled());
}

// Catch pressed while a cascade runs and the round ending before the board rested: the Parrot
// removal and the end of the round wake on the same settled frame. The round must end only once
// the removal's refill has landed too, with every chip at rest in its cell.
TEST(RoundFlowTest, TheRoundEndsOnlyAfterTheCatchRemovalsRefillHasLanded) {
    for (const bool viaTimer : {false, true}) {
        SCOPED_TRACE(viaTimer ? "time out" : "EndRound");
        Board board;
        std::vector<std::string> rows = RowLine(SpareRows());
        // Two Parrots away from the line, so that only the Catch boost removes them and not the
        // swap.
        Put(rows, 6, 2, '7');
        Put(rows, 4, 4, '7');
        Options options;
        options.activeDebuffs = {E_ChipType::ParrotBuff};
        // 0.1 s is 6 frames. Catch is pressed after 2, and the line takes about 10 to be
        // collected, so the time runs out between the two. With EndRound the 60 s keep the timer
        // out of the way.
        options.roundTime = viaTimer ? 0.1f : 60.0f;
        board.Start(rows, "000", options);
        Journal journal(board);
        std::string atEnd;
        // Stays at -1 if the event never arrives, so the check for 0 below also proves that the
        // handler ran.
        int unsettledAtEnd = -1;
        GameProcess::onRoundEnded.Subscribe([&] {
            // The board is recorded inside the event because the frames that follow could still
            // move chips and hide a round that ended too early.
            atEnd = board.Text();
            unsettledAtEnd = 0;
            for (int col = 0; col < 8; ++col) {
                for (int row = 0; row < 8; ++row) {
                    const auto* chip = board.At(col, row);
                    if (chip == nullptr || chip->ChipStatus() == E_ChipStatus::Delete ||
                        chip->GetTransform()->LocalPosition() != board.Centre(col, row)) {
                        ++unsettledAtEnd;
                    }
                }
            }
        });
        board.process->SwapChips(Pos2(2, 1), Pos2(2, 0));
        board.Frames(2);
        board.process->UseBoost(E_BoostType::Catch);
        if (!viaTimer) {
            board.process->EndRound();
        }
        ASSERT_TRUE(board.runner.RunUntil([&] { return journal.FrameOf(" ended") >= 0; }, 900));
        EXPECT_EQ(unsettledAtEnd, 0) << atEnd;
        EXPECT_EQ(atEnd.find('.'), std::string::npos) << atEnd;
        EXPECT_EQ(atEnd.find('7'), std::string::npos) << "every Parrot removed: " << atEnd;
        EXPECT_FALSE(board.process->IsDebuffParrotDisabling());
        // Half a second more, in which a late refill or removal would change the text.
        board.Frames(30);
        EXPECT_EQ(board.Text(), atEnd) << "nothing still falls after the end";
    }
}

TEST(RoundFlowTest, ALastMoveThatLeavesNoMoveAfterTheTimeRanOutEarnsTheBonusAndANewBoardBeforeTheEnd) {
    Board board;
    Options options;
    // 12 frames, just after the line is collected at about frame 10, so the missing move is
    // discovered only when the time is over.
    options.roundTime = 0.2f;
    // The plain board's only move; afterwards nothing is left.
    board.Start(RowLine(PlainRows()), "", options);
    Journal journal(board);
    board.process->SwapChips(Pos2(2, 1), Pos2(2, 0));
    ASSERT_TRUE(board.runner.RunUntil([&] { return journal.FrameOf(" ended") >= 0; }, 1200));
    const long noMove = journal.FrameOf("no-more-steps 50/50");
    ASSERT_GT(noMove, journal.FrameOf("before-ended"));
    // 4 for the line of three Revolvers at combo 1, plus the bonus of 50. Defence receives the
    // bonus alone.
    EXPECT_EQ(board.process->GetRound()->Attack(), 4 + 50);
    EXPECT_EQ(board.process->GetRound()->Defense(), 50);
    EXPECT_EQ(board.process->GetRound()->MatchRoundData()->NoMoreSteps(), 1);
    // 56 frames for the old board to fall out and 118 for the new one to arrive, 174 in total.
    // These match the lower ends of the times measured in the next test.
    EXPECT_GE(journal.FrameOf(" ended") - noMove, 56 + 118) << "drop-out, drop-in, then the pulse";
    EXPECT_FALSE(board.process->IsShuffling());
    EXPECT_FALSE(board.process->IsTimeProcessEnabled()) << "the round is not played: the steps stay off";
    EXPECT_FALSE(board.process->IsInputProcessEnabled());
    EXPECT_TRUE(board.process->GetGrid().IsAvailableStep(true)) << "the new board has a move";
    // 65 is the counter straight after a board is built, so no refill has been drawn since the
    // exchange.
    EXPECT_EQ(board.process->GetGrid().ChipTotalCount(), 65);
}

TEST(RoundFlowTest, NoMoveLeftGrantsTheBonusAndExchangesTheBoardWhileTheClockStands) {
    Board board;
    board.Start(RowLine(PlainRows()));
    Journal journal(board);
    int attackEvents = 0;
    GameProcess::onAttackChanged.Subscribe([&](int) { ++attackEvents; });
    board.process->SwapChips(Pos2(2, 1), Pos2(2, 0));
    ASSERT_TRUE(board.runner.RunUntil([&] { return board.process->IsShuffling(); }, 600));
    // Read in the frame in which the shuffle begins and compared once it is over. Any time counted
    // in between would show as a difference.
    const float timeLeft = board.process->GetRound()->TimeLeft();
    const long shuffleStart = board.runner.FrameCount();
    EXPECT_EQ(journal.FrameOf("no-more-steps"), shuffleStart);
    EXPECT_EQ(attackEvents, 2) << "the line, then the bonus";
    EXPECT_FALSE(board.process->IsInputProcessEnabled());

    // Drop-out: the top row waits 0.63 s, then falls for 0.3 s; the chips stand there.
    const float topStart = board.At(0, 7)->GetTransform()->LocalPosition().y;
    // 0.63 s is 37.8 frames, so after 37 the top row has not moved yet while the bottom row is
    // already below its cell.
    board.Frames(37);
    EXPECT_EQ(board.At(0, 7)->GetTransform()->LocalPosition().y, topStart) << "the top row still waits";
    EXPECT_LT(board.At(0, 0)->GetTransform()->LocalPosition().y, board.Centre(0, 0).y)
        << "the bottom row left first";
    // Refills for the collected line have taken the counter past 65, so reading 65 again marks the
    // moment when the new board is drawn. 0.93 s is 55.8 frames, which gives the range of 55 to 59
    // below.
    ASSERT_TRUE(board.runner.RunUntil([&] { return board.process->GetGrid().ChipTotalCount() == 65; }, 120));
    const long rebuilt = board.runner.FrameCount() - shuffleStart;
    EXPECT_GE(rebuilt, 55);
    EXPECT_LE(rebuilt, 59) << "about 0.93 s";

    ASSERT_TRUE(board.runner.RunUntil([&] { return !board.process->IsShuffling(); }, 300));
    const long shown = board.runner.FrameCount() - shuffleStart - rebuilt;
    EXPECT_GE(shown, 118);
    EXPECT_LE(shown, 124) << "about 2 s";
    EXPECT_EQ(board.process->GetRound()->TimeLeft(), timeLeft) << "the time stood still";
    EXPECT_TRUE(board.process->IsInputProcessEnabled());
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 8; ++row)
            ASSERT_EQ(board.At(col, row)->GetTransform()->LocalPosition(), board.Centre(col, row));
    EXPECT_TRUE(board.process->IsAllChipsStopped());
}

TEST(RoundFlowTest, ASecondShuffleWhileOneRunsIsRefused) {
    Board board;
    board.Start(RowLine(SpareRows()));
    board.Frames(1);
    board.process->ShuffleChips();
    EXPECT_TRUE(board.process->IsShuffling());
    // Created after the first ShuffleChips, so the captured message can only come from the refused
    // call or later.
    TestSupport::LogCapture log;
    board.process->ShuffleChips();
    EXPECT_TRUE(log.Contains("Restart ShuffleChips"));
    ASSERT_TRUE(board.runner.RunUntil([&] { return !board.process->IsShuffling(); }, 400));
    // No swap was made, and a shuffle requested directly does not pay the bonus of 50 that a board
    // without moves earns.
    EXPECT_EQ(board.process->GetRound()->Attack(), 0);
}

}  // namespace
