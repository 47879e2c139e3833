/*
 * Drives a scripted board frame by frame through swap, scoring, deletion, fall and refill, and
 * checks touch input, the object pools and the round clock along the way. A swap leg takes 10
 * frames, deleted chips then keep their cells for 30, and after that the columns fall, so the
 * frame counts are cut to land just before and just on each change. SetUp alone leaves the board
 * standing still; StartRound sets the clock going. Refills past the script come as Boot, Tincan,
 * Boot and so on, shown as B and T.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/rules/GameResources.h"
#include "core/ObjectPool.h"
#include "game/BoardFixture.h"
#include "game/board/SpriteRenderer.h"

namespace {

using BoardFixture::Board;
using BoardFixture::Put;
using BoardFixture::SpareRows;
using Engine::Vector3;
using Ornavel::Game::Cell;
using Ornavel::Game::E_ChipStatus;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::GameProcess;
using Ornavel::Game::Pos2;

// Swapping (2, 1) down into (2, 0) makes a line of three Revolvers (5) along row 0.
std::vector<std::string> RowLineBoard() {
    // Rows 0 and 1 become 55234560 and 23556012. After the swap they start with 555 and 232, so
    // the Revolvers in row 0 are the one line the move makes.
    std::vector<std::string> rows = SpareRows();
    Put(rows, 0, 0, '5');
    Put(rows, 1, 0, '5');
    Put(rows, 2, 1, '5');
    return rows;
}

class BoardLoopTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so the script and the draws start
    // afresh. Board's destructor also clears the static events, so a handler that captured a
    // test's locals does not outlive that test.
    Board board;
};

TEST_F(BoardLoopTest, DraggingAChipOntoItsNeighbourSwapsThemAndTheLineIsScoredDeletedAndRefilled) {
    board.Start(RowLineBoard());
    const std::string before = board.Text();
    // An injected pointer event takes effect in the frame that follows, so each gesture is given
    // one frame before its result is checked.
    board.Press(Pos2(2, 1));
    board.Frames(1);
    EXPECT_EQ(board.Status(2, 1), E_ChipStatus::Select);
    EXPECT_EQ(board.process->SelectedPos(), Pos2(2, 1));
    board.Drag(Pos2(2, 0));
    board.Frames(1);
    EXPECT_EQ(board.Status(2, 1), E_ChipStatus::Swap);
    EXPECT_EQ(board.Status(2, 0), E_ChipStatus::Swap);
    // The swap drops the selection at once, so the release below finds nothing selected and the
    // swap simply runs on.
    EXPECT_EQ(board.process->SelectedPos(), Pos2::nonePos);
    board.Release(Pos2(2, 0));
    ASSERT_TRUE(board.Settle());

    // Columns 0 to 2 moved down one row and took one refill chip each at the top.
    const std::string after = board.Text();
    // The refills are the first three draws after the scripted board, and column 0 takes the first
    // of them.
    EXPECT_EQ(after.substr(0, 3), "BTB");
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        // Text has eight kinds and a '/' per row, so row r starts at 9 * (7 - r) and the row above
        // it nine characters earlier. For row 0 that is offset 54, the start of row 1.
        const std::string was = before.substr(static_cast<std::size_t>(9 * (7 - row - 1)), 8);
        std::string expected = was;
        if (row == 0)
            expected[2] = '2';  // the Blades chip swapped up out of (2, 0) fell back into it
        EXPECT_EQ(board.Row(row).substr(0, 3), expected.substr(0, 3));
        // Columns 3 to 7 lost no chip, so they must read exactly as before.
        EXPECT_EQ(board.Row(row).substr(3), before.substr(static_cast<std::size_t>(9 * (7 - row)) + 3, 5));
    }
    EXPECT_EQ(board.process->GetRound()->Attack(), 4) << "3 x 1 + combo 1; Revolvers attack";
    EXPECT_EQ(board.process->GetRound()->Defense(), 0);
    EXPECT_EQ(board.process->Combo(), 0) << "the combo ended when the board settled";
}

TEST_F(BoardLoopTest, SwapByCallRunsTwoLegsOfTenFramesEachWhenNoLineComesOfIt) {
    board.Start(RowLineBoard());
    const std::string before = board.Text();
    Vector3 a = board.Centre(5, 5), b = board.Centre(6, 5);
    board.process->SwapChips(Pos2(5, 5), Pos2(6, 5));
    // The call itself moves nothing: both chips are still in their old cells here, which is why
    // the pointers can be taken after it.
    auto* chip1 = board.At(5, 5);
    auto* chip2 = board.At(6, 5);
    EXPECT_EQ(chip1->GetTransform()->LocalPosition(), a);
    board.Frames(5);
    EXPECT_EQ(chip1->ChipStatus(), E_ChipStatus::Swap);
    EXPECT_NEAR(chip1->GetTransform()->LocalPosition().x, (a.x + b.x) / 2, 0.01f)
        << "half way after 5 frames";
    board.Frames(4);
    EXPECT_EQ(chip1->ChipStatus(), E_ChipStatus::Swap) << "9 frames: still in the first leg";
    EXPECT_EQ(board.At(5, 5), chip1);
    board.Frames(1);
    EXPECT_EQ(board.At(6, 5), chip1) << "the grid exchanged them at the end of the first leg";
    EXPECT_EQ(chip1->GetTransform()->LocalPosition(), b);
    EXPECT_EQ(chip1->ChipStatus(), E_ChipStatus::Swap) << "no line: straight into the way back";
    board.Frames(9);
    // After 19 frames the grid still has them exchanged. The cells change back on frame 20, when
    // the second leg lands.
    EXPECT_EQ(board.At(6, 5), chip1);
    board.Frames(1);
    EXPECT_EQ(board.At(5, 5), chip1);
    EXPECT_EQ(board.At(6, 5), chip2);
    EXPECT_EQ(chip1->ChipStatus(), E_ChipStatus::Normal);
    EXPECT_EQ(chip1->GetTransform()->LocalPosition(), a);
    EXPECT_EQ(chip2->GetTransform()->LocalPosition(), b);
    EXPECT_EQ(board.Text(), before);
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(board.process->GetRound()->Attack(), 0);
    EXPECT_EQ(board.process->GetRound()->MatchRoundData()->GetComboMax(), 0) << "the move ended a combo of 0";
    // A move without a line is still entered in the round's data, as a combo of 0.
    EXPECT_TRUE(board.process->GetRound()->MatchRoundData()->Combos().Contains(0));
}

TEST_F(BoardLoopTest, LineChipsAreDeletedForHalfASecondThenTheChipsAboveFallOneRowIn12Frames) {
    board.Start(RowLineBoard());
    auto* above = board.At(0, 1);
    board.process->SwapChips(Pos2(2, 1), Pos2(2, 0));
    // The frame that ends the swap leg also finds the line, so deletion counts from frame 10. The
    // cells are freed on frame 40 and the fall of one row ends on frame 52.
    board.Frames(10);
    for (int col = 0; col < 3; ++col)
        EXPECT_EQ(board.Status(col, 0), E_ChipStatus::Delete) << col;
    EXPECT_FALSE(board.At(0, 0)->GetGameObject()->IsActiveSelf()) << "a plain chip leaves the scene at once";
    board.Frames(29);
    EXPECT_EQ(board.Status(0, 0), E_ChipStatus::Delete) << "the cell still holds it after 29 frames";
    board.Frames(1);
    EXPECT_EQ(board.At(0, 0), above) << "freed after 30 frames: the chip above falls in";
    EXPECT_EQ(above->ChipStatus(), E_ChipStatus::Move);
    auto* refill = board.At(0, 7);
    EXPECT_EQ(refill->ChipType(), E_ChipType::Boot);
    // The refill is placed in the same frame that frees the cells. It is still exactly at the
    // respawn point because its fall begins with the next frame.
    EXPECT_EQ(refill->GetTransform()->LocalPosition(), board.process->GetGrid().GetRespawnPosition(0));
    board.Frames(11);
    EXPECT_EQ(above->ChipStatus(), E_ChipStatus::Move);
    EXPECT_EQ(refill->ChipStatus(), E_ChipStatus::Move);
    board.Frames(1);
    EXPECT_EQ(above->ChipStatus(), E_ChipStatus::Normal) << "130 units from rest take 12 frames";
    EXPECT_EQ(above->GetTransform()->LocalPosition(), board.Centre(0, 0));
    EXPECT_EQ(refill->ChipStatus(), E_ChipStatus::Normal);
    EXPECT_EQ(refill->GetTransform()->LocalPosition(), board.Centre(0, 7));
}

// A vertical line of L at the top of column 3: the L refill chips enter from the respawn point
// stacked one cell apart and land together, the lowest after falling 130 x L units from rest.
TEST(BoardFallTest, RefillChipsOfOneColumnFallStackedFromTheRespawnPointAndLandTogether) {
    struct Case {
        int length;
        int frames;
    };
    // Frames of the fall at 60 fps: 390 units 22, 520 units 26, 650 units 31.
    for (const Case& c : {Case{3, 22}, Case{4, 26}, Case{5, 31}}) {
        SCOPED_TRACE(c.length);
        Board board;
        std::vector<std::string> rows = SpareRows();
        const int bottom = 8 - c.length;
        // Row 5 is left out because a full column would be a line before the swap. It lies inside
        // all three ranges, rows 5 to 7, 4 to 7 and 3 to 7, so the '1' coming from (4, 5)
        // completes each of them.
        for (int row = bottom; row < 8; ++row)
            if (row != 5)
                Put(rows, 3, row, '1');
        Put(rows, 4, 5, '1');
        board.Start(rows);
        board.process->SwapChips(Pos2(4, 5), Pos2(3, 5));
        // 10 frames of swap and 30 of deletion: the refills have just been placed and have not
        // moved yet.
        board.Frames(40);
        const float respawn = board.process->GetGrid().GetRespawnPosition(3).y;
        for (int row = bottom; row < 8; ++row) {
            ASSERT_EQ(board.Status(3, row), E_ChipStatus::Move) << row;
            // For length 3 the chips of rows 5, 6 and 7 start 0, 130 and 260 units above the
            // respawn point. Their cells are one row of 130 units apart as well, so each chip
            // falls the same 390 units.
            EXPECT_EQ(board.At(3, row)->GetTransform()->LocalPosition().y,
                      respawn + 130.0f * static_cast<float>(row - bottom));
        }
        // One frame short of the landing both the lowest and the highest chip must still be
        // moving, so neither may arrive early.
        board.Frames(c.frames - 1);
        EXPECT_EQ(board.Status(3, bottom), E_ChipStatus::Move);
        EXPECT_EQ(board.Status(3, 7), E_ChipStatus::Move);
        board.Frames(1);
        std::string drawn;
        for (int row = bottom; row < 8; ++row) {
            EXPECT_EQ(board.Status(3, row), E_ChipStatus::Normal) << row;
            EXPECT_EQ(board.At(3, row)->GetTransform()->LocalPosition(), board.Centre(3, row));
            drawn += board.Row(row)[3];
        }
        // The lowest cell takes the first draw, so the lengths 3, 4 and 5 read BTB, BTBT and
        // BTBTB.
        EXPECT_EQ(drawn, std::string("BTBTB").substr(0, static_cast<std::size_t>(c.length)))
            << "drawn from the bottom up";
    }
}

TEST(BoardSetUpTest, ARoundIsSetUpStillThenStartedAndTheSkinsProtectionLiftsItsDebuff) {
    Board board;
    std::vector<Ornavel::Game::Round*> before;
    int started = 0;
    // Subscribed before SetUp because this event is raised while the round is being set up,
    // whereas onRoundStarted waits for StartRound.
    GameProcess::onRoundBeforeStarted.Subscribe(
        [&](Ornavel::Game::Round& round) { before.push_back(&round); });
    GameProcess::onRoundStarted.Subscribe([&] { ++started; });
    BoardFixture::Options options;
    options.activeDebuffs = {E_ChipType::OctopusBuff, E_ChipType::ParrotBuff};
    options.skin = std::make_shared<Ornavel::Game::SkinPropertyHandler>(
        std::vector<Ornavel::E_SkinPropertyType>{Ornavel::E_SkinPropertyType::ProtectionOctopusDebuff}, 4.0f);
    board.SetUp(RowLineBoard(), "", options);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0], board.process->GetRound());
    EXPECT_EQ(board.process->GetRound()->Number(), 1);
    EXPECT_EQ(board.process->GetRound()->LuckyChipType(), E_ChipType::Tincan) << "the first draw";
    // The round works on this very vector, so the Octopus lifted by the skin is missing here too.
    // Clean then has no debuff to act on, and the chips keep the default material.
    EXPECT_EQ(*board.debuffs, std::vector<E_ChipType>{E_ChipType::ParrotBuff})
        << "removed from the settings' list";
    EXPECT_FALSE(board.process->CanUseBoost(Ornavel::Game::E_BoostType::Clean));
    EXPECT_EQ(board.At(0, 0)->GetComponent<Ornavel::Game::SpriteRenderer>()->GetSharedMaterial(),
              Ornavel::Game::ChipDefaultMaterial());
    // The process lists nine kinds, and the grid draws from ten while the Parrot debuff is active.
    EXPECT_EQ(board.process->GetGrid().BaseChipTypes().size(), board.process->BaseChipTypes().size() + 1)
        << "the Parrot debuff draws Parrots too";
    EXPECT_EQ(board.process->BaseChipTypes().size(), 9u) << "Wheel to Shield, Boot and Tincan";

    // Pools of 20 per ordinary kind and 1 per buff kind.
    const auto wheel = Ornavel::Core::GameResources::GetChipTemplate(E_ChipType::Wheel)->GetRoot();
    const auto heart = Ornavel::Core::GameResources::GetChipTemplate(E_ChipType::HeartBuff)->GetRoot();
    // Some Wheels stand on the board and the rest wait in the pool, so only the sum is fixed. No
    // Heart was placed, so its single object is still pooled.
    EXPECT_EQ(Ornavel::Core::ObjectPool::CountPooled(wheel) + Ornavel::Core::ObjectPool::CountSpawned(wheel),
              20);
    EXPECT_EQ(Ornavel::Core::ObjectPool::CountPooled(heart), 1);

    const std::string standing = board.Text();
    // Half a second of frames would show on the clock if the round were already running.
    board.Frames(30);
    EXPECT_EQ(board.process->GetRound()->TimeLeft(), 60.0f) << "the board stands still until started";
    EXPECT_EQ(board.Text(), standing);
    EXPECT_FALSE(board.process->IsPlay());
    board.process->StartRound();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(board.process->IsPlay());
    board.Frames(1);
    EXPECT_LT(board.process->GetRound()->TimeLeft(), 60.0f);
}

TEST_F(BoardLoopTest, TouchHandling) {
    std::vector<std::string> rows = RowLineBoard();
    Put(rows, 6, 6, 'H');
    board.Start(rows);

    // A trigger chip is collected at once and nothing stays selected.
    board.Press(Pos2(6, 6));
    board.Frames(1);
    EXPECT_EQ(board.Status(6, 6), E_ChipStatus::Delete);
    EXPECT_EQ(board.process->SelectedPos(), Pos2::nonePos);
    EXPECT_TRUE(board.process->GetRound()->IsBuffCollected(E_ChipType::HeartBuff));
    board.Release(Pos2(6, 6));
    // The Heart's column has to fall and refill first, so that the touches below meet chips at
    // rest.
    ASSERT_TRUE(board.Settle());

    // Touch, release, touch the neighbour: the neighbour is selected, nothing swaps.
    board.Press(Pos2(4, 4));
    board.Frames(1);
    board.Release(Pos2(4, 4));
    board.Frames(1);
    EXPECT_EQ(board.Status(4, 4), E_ChipStatus::Normal);
    EXPECT_EQ(board.process->SelectedPos(), Pos2::nonePos);
    board.Press(Pos2(5, 4));
    board.Frames(1);
    EXPECT_EQ(board.process->SelectedPos(), Pos2(5, 4));
    EXPECT_EQ(board.Status(4, 4), E_ChipStatus::Normal);
    // Selecting (5, 4) shrinks its own collider and enlarges that of its neighbour (4, 4). The
    // release at the end of the test brings the neighbour back to Normal.
    EXPECT_EQ(board.process->GetGrid().GetCell(Pos2(5, 4))->SizeType(), Cell::ColliderSizeType::Small);
    EXPECT_EQ(board.process->GetGrid().GetCell(Pos2(4, 4))->SizeType(), Cell::ColliderSizeType::Big);

    // Holding over a diagonal cell does nothing.
    board.Drag(Pos2(6, 5));
    board.Frames(1);
    EXPECT_EQ(board.process->SelectedPos(), Pos2(5, 4));

    // A switched-off cell cannot be touched: the drag onto it is not seen.
    board.process->GetGrid().GetCell(Pos2(5, 5))->GetGameObject()->SetActive(false);
    board.Drag(Pos2(5, 5));
    board.Frames(1);
    EXPECT_EQ(board.process->SelectedPos(), Pos2(5, 4));
    EXPECT_EQ(board.Status(5, 4), E_ChipStatus::Select);
    // The cell is switched on again before the release, so the pointer is let go over a live
    // neighbour, and that alone must not swap.
    board.process->GetGrid().GetCell(Pos2(5, 5))->GetGameObject()->SetActive(true);

    board.Release(Pos2(5, 5));
    board.Frames(1);
    EXPECT_EQ(board.Status(5, 4), E_ChipStatus::Normal) << "released without a drag";
    EXPECT_EQ(board.process->GetGrid().GetCell(Pos2(4, 4))->SizeType(), Cell::ColliderSizeType::Normal);
}

TEST_F(BoardLoopTest, DraggingOntoAChipThatIsBeingDeletedKeepsTheSelectionUntilRelease) {
    board.Start(RowLineBoard());
    board.process->SwapChips(Pos2(2, 1), Pos2(2, 0));
    // The row is being deleted from frame 10 to frame 40. The gesture below takes three frames, so
    // (1, 0) is held by its deleted chip throughout.
    board.Frames(10);
    ASSERT_EQ(board.Status(1, 0), E_ChipStatus::Delete);
    board.Press(Pos2(1, 1));
    board.Frames(1);
    board.Drag(Pos2(1, 0));
    board.Frames(1);
    // A refused drag must keep the selection, unlike a swap, which clears it.
    EXPECT_EQ(board.Status(1, 1), E_ChipStatus::Select);
    EXPECT_EQ(board.process->SelectedPos(), Pos2(1, 1));
    EXPECT_EQ(board.Status(1, 0), E_ChipStatus::Delete);
    board.Release(Pos2(1, 0));
    board.Frames(1);
    EXPECT_EQ(board.process->SelectedPos(), Pos2::nonePos);
}

// A deleted chip is parked in its pool at once while its cell keeps it for half a second; a
// refill in that time must not take that very object out again, or one chip would stand in two
// cells. Buff chips have pools of one, so the next Heart is the parked one.
TEST_F(BoardLoopTest, ARefillNeverTakesAChipWhoseCellStillHoldsIt) {
    std::vector<std::string> rows = RowLineBoard();
    Put(rows, 6, 3, 'H');
    board.Start(rows, "H");
    board.process->SwapChips(Pos2(2, 1), Pos2(2, 0));
    // The swap took 10 of these frames and the deletion 15, so the line's cells are freed 15
    // frames from now. The Heart collected here holds its cell for 30, so the refill is drawn in
    // between.
    board.Frames(25);
    auto* heart = board.At(6, 3);
    // Calling InputPos directly collects the Heart in this step, without the frame an injected
    // press needs. The second call lets go again.
    board.process->InputPos(Pos2(6, 3), true);
    board.process->InputPos(Pos2::nonePos, false);
    ASSERT_EQ(heart->ChipStatus(), E_ChipStatus::Delete);
    board.Frames(15);
    ASSERT_EQ(board.At(6, 3), heart) << "the Heart's cell still holds it";
    auto* refill = board.At(0, 7);
    ASSERT_EQ(refill->ChipType(), E_ChipType::HeartBuff);
    EXPECT_NE(refill, heart);
    EXPECT_EQ(heart->ChipStatus(), E_ChipStatus::Delete);
    ASSERT_TRUE(board.Settle());
    std::vector<const Ornavel::Game::Chip*> seen;
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 8; ++row) {
            const auto* chip = board.At(col, row);
            ASSERT_NE(chip, nullptr);
            // An object standing in two cells would already be in the list when its second cell is
            // reached.
            EXPECT_EQ(std::count(seen.begin(), seen.end(), chip), 0) << col << "," << row;
            seen.push_back(chip);
        }
}

TEST_F(BoardLoopTest, TheTutorialsPauseStopsTheClockButNotThePlay) {
    board.Start(RowLineBoard());
    int timeEvents = 0;
    GameProcess::onRoundTimeChanged.Subscribe([&](float) { ++timeEvents; });
    board.Frames(6);
    // There is one event per frame, and 6 frames of 1/60 s take 0.1 s off the 60.
    EXPECT_EQ(timeEvents, 6);
    EXPECT_NEAR(board.process->GetRound()->TimeLeft(), 59.9f, 1e-4f);
    board.process->SetIsTimePause(true);
    board.process->SwapChips(Pos2(2, 1), Pos2(2, 0));
    ASSERT_TRUE(board.Settle());
    // The swap, deletion and fall ran without a single time event, yet the line still scored its 3
    // x 1 + 1.
    EXPECT_EQ(timeEvents, 6);
    EXPECT_NEAR(board.process->GetRound()->TimeLeft(), 59.9f, 1e-4f);
    EXPECT_EQ(board.process->GetRound()->Attack(), 4);
}

}  // namespace
