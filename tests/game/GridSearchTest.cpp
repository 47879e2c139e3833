#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/BoardText.h"
#include "game/Grid.h"

namespace {

using BoardText::Cells;
using BoardText::List;
using Ornavel::Game::E_ChipStatus;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::Grid;
using Ornavel::Game::Pos2;

struct BoardCase {
    const char* name;
    std::initializer_list<std::string_view> rows;
    std::string expected;
};

std::string MovesText(const std::vector<Grid::PossibleMove>& moves) {
    return List({moves.begin(), moves.end()});
}

TEST(GridLines, FindsStraightRunsInReportingOrder) {
    const BoardCase cases[] = {
        {"four alike give one line of four", {"01234", "12340", "00001"}, "0,0 1,0 2,0 3,0"},
        {"eight alike give one line of eight", {"12121212", "00000000"}, "0,0 1,0 2,0 3,0 4,0 5,0 6,0 7,0"},
        {"a line may start at the third column from the right", {"12121000"}, "5,0 6,0 7,0"},
        {"L shape shares its corner", {"0..", "0..", "000"}, "0,0 1,0 2,0 | 0,0 0,1 0,2"},
        {"T shape shares its crossing", {"000", ".0.", ".0."}, "0,2 1,2 2,2 | 1,0 1,1 1,2"},
        {"an empty cell ends a run", {"00.000"}, "3,0 4,0 5,0"},
        {"horizontal first, then columns left to right",
         {"5..5", "5..5", "5225", "0006"},
         "0,0 1,0 2,0 | 0,1 0,2 0,3 | 3,1 3,2 3,3"},
        {"rows bottom to top", {"111", "232", "333"}, "0,0 1,0 2,0 | 0,2 1,2 2,2"},
        {"trigger chips of one kind line up", {"SSS1"}, "0,0 1,0 2,0"},
        {"no line", {"0101", "1010", "0101"}, ""},
        {"two alike are no line", {"00.", "..0"}, ""},
    };
    for (const BoardCase& c : cases) {
        Grid grid;
        BoardText::Load(grid, c.rows);
        const auto& lines = grid.GetChipMatches(false);
        EXPECT_EQ(List({lines.begin(), lines.end()}), c.expected) << c.name;
        EXPECT_EQ(grid.IsChipMatch(false), !c.expected.empty()) << c.name;
    }
}

TEST(GridLines, StatusOfAChipDecidesWhetherItJoinsARun) {
    struct Case {
        E_ChipStatus status;
        int col;
        std::string expected;
    };
    const Case cases[] = {
        {E_ChipStatus::Move, 1, "2,0 3,0 4,0"},
        {E_ChipStatus::Delete, 1, "2,0 3,0 4,0"},
        {E_ChipStatus::Swap, 1, "2,0 3,0 4,0"},
        {E_ChipStatus::Move, 0, "1,0 2,0 3,0 4,0"},
        {E_ChipStatus::Swap, 2, ""},
        {E_ChipStatus::Select, 1, "0,0 1,0 2,0 3,0 4,0"},
        {E_ChipStatus::Hint, 1, "0,0 1,0 2,0 3,0 4,0"},
    };
    for (const Case& c : cases) {
        Grid grid;
        BoardText::Load(grid, {"00000"});
        BoardText::SetStatus(grid, c.col, 0, c.status);
        const auto& lines = grid.GetChipMatches(false);
        EXPECT_EQ(List({lines.begin(), lines.end()}), c.expected) << ToString(c.status) << " at " << c.col;
        EXPECT_EQ(grid.IsChipMatch(false), !c.expected.empty()) << ToString(c.status) << " at " << c.col;
    }
}

TEST(GridLines, LineFromOneCell) {
    Grid grid;
    BoardText::Load(grid, {"1...",  //
                           "1...",  //
                           "1000"});
    EXPECT_EQ(Cells(grid.GetHorizontalChipMatch(1, 0)), "1,0 2,0 3,0");
    EXPECT_EQ(Cells(grid.GetHorizontalChipMatch(0, 0)), "");  // 1 0 0 0: the first cell's kind decides
    EXPECT_EQ(Cells(grid.GetHorizontalChipMatch(2, 0)), "");  // only two left
    EXPECT_EQ(Cells(grid.GetHorizontalChipMatch(3, 0)), "");  // last column
    EXPECT_EQ(Cells(grid.GetVerticalChipMatch(0, 0)), "0,0 0,1 0,2");
    EXPECT_EQ(Cells(grid.GetVerticalChipMatch(0, 2)), "");  // top row
    EXPECT_EQ(Cells(grid.GetVerticalChipMatch(1, 1)), "");  // empty cell
    EXPECT_EQ(Cells(grid.GetVerticalChipMatch(9, 9)), "");  // off the board
}

TEST(GridMoves, FirstMoveOfEachPatternAndCandidateOrder) {
    // All on 6 by 6 boards whose other cells are empty; each names the move that is found first.
    const BoardCase cases[] = {
        // Pattern 1: the pair (2,2) (3,2); one candidate at a time, then two of them.
        {"p1 (-2,0)", {"......", "......", "......", "0.00..", "......", "......"}, "2,2 3,2 0,2"},
        {"p1 (-1,-1)", {"......", "......", "......", "..00..", ".0....", "......"}, "2,2 3,2 1,1"},
        {"p1 (-1,1)", {"......", "......", ".0....", "..00..", "......", "......"}, "2,2 3,2 1,3"},
        {"p1 (2,-1)", {"......", "......", "......", "..00..", "....0.", "......"}, "2,2 3,2 4,1"},
        {"p1 (2,1)", {"......", "......", "....0.", "..00..", "......", "......"}, "2,2 3,2 4,3"},
        {"p1 (3,0)", {"......", "......", "......", "..00.0", "......", "......"}, "2,2 3,2 5,2"},
        {"p1 takes candidates in table order",
         {"......", "......", ".0..0.", "..00..", "......", "......"},
         "2,2 3,2 1,3"},
        // Pattern 2: the pair (2,2) (4,2) around a gap.
        {"p2 below the gap", {"......", "......", "......", "..0.0.", "...0..", "......"}, "2,2 4,2 3,1"},
        {"p2 above the gap", {"......", "......", "...0..", "..0.0.", "......", "......"}, "2,2 4,2 3,3"},
        // Pattern 3: the pair (2,2) (2,3).
        {"p3 (0,-2)", {"......", "......", "..0...", "..0...", "......", "..0..."}, "2,2 2,3 2,0"},
        {"p3 (-1,-1)", {"......", "......", "..0...", "..0...", ".0....", "......"}, "2,2 2,3 1,1"},
        {"p3 (1,-1)", {"......", "......", "..0...", "..0...", "...0..", "......"}, "2,2 2,3 3,1"},
        {"p3 (-1,2)", {"......", ".0....", "..0...", "..0...", "......", "......"}, "2,2 2,3 1,4"},
        {"p3 (1,2)", {"......", "...0..", "..0...", "..0...", "......", "......"}, "2,2 2,3 3,4"},
        {"p3 (0,3)", {"..0...", "......", "..0...", "..0...", "......", "......"}, "2,2 2,3 2,5"},
        // Pattern 4: the pair (2,2) (2,4) around a gap.
        {"p4 left of the gap", {"......", "..0...", ".0....", "..0...", "......", "......"}, "2,2 2,4 1,3"},
        {"p4 right of the gap", {"......", "..0...", "...0..", "..0...", "......", "......"}, "2,2 2,4 3,3"},
        // Order of the search.
        {"pattern 1 before pattern 3 at one cell",
         {"..0...", "......", "..0...", "..00.0", "......", "......"},
         "2,2 3,2 5,2"},
        {"column 0 before column 1",
         {"......", "1.....", "1.....", "......", "1.....", ".22.2."},
         "0,3 0,4 0,1"},
        {"pattern 1 at the left edge skips the offsets off the board",
         {"......", "......", "..0...", "00.0..", "......", "......"},
         "0,2 1,2 2,3"},
        {"a selected chip has moves too",
         {"......", "......", "......", "..00.0", "......", "......"},
         "2,2 3,2 5,2"},
        {"a trigger chip is a move by itself", {"012", "3S4", "567"}, "1,1"},
        {"no move", {"012", "345", "670"}, ""},
        {"an unavailable alike chip gives no move",
         {"......", "......", "......", "..00.0", "......", "......"},
         ""},
    };
    for (const BoardCase& c : cases) {
        Grid grid;
        BoardText::Load(grid, c.rows);
        const std::string_view name = c.name;
        if (name == "a selected chip has moves too") {
            BoardText::SetStatus(grid, 3, 2, E_ChipStatus::Select);
            BoardText::SetStatus(grid, 5, 2, E_ChipStatus::Hint);
        }
        if (name == "an unavailable alike chip gives no move")
            BoardText::SetStatus(grid, 3, 2, E_ChipStatus::Move);
        EXPECT_EQ(Cells(grid.GetPossibleChipMatch(false)), c.expected) << c.name;
        EXPECT_EQ(grid.IsAvailableStep(false), !c.expected.empty()) << c.name;
    }
}

TEST(GridMoves, AllMovesOfEveryCellAndPattern) {
    Grid grid;
    BoardText::Load(grid, {"......",  //
                           "......",  //
                           ".0....",  //
                           "0.00.0",  //
                           "......",  //
                           "......"});
    EXPECT_EQ(MovesText(grid.GetPossibleChipMatches(false)),
              "0,2 2,2 1,3 | 2,2 3,2 0,2 | 2,2 3,2 1,3 | 2,2 3,2 5,2");

    // A trigger cell is a move for each of the four patterns.
    BoardText::Load(grid, {"012", "3S4", "567"});
    EXPECT_EQ(MovesText(grid.GetPossibleChipMatches(false)), "1,1 | 1,1 | 1,1 | 1,1");

    // A trigger being deleted is no move; the list of the previous call is gone.
    BoardText::SetStatus(grid, 1, 1, E_ChipStatus::Delete);
    EXPECT_TRUE(grid.GetPossibleChipMatches(false).empty());
}

TEST(GridMoves, MatchPatternLeavesTheSwapCellUnexamined) {
    Grid grid;
    BoardText::Load(grid, {"0.00"});
    Grid::PossibleMove move;
    const Pos2 pattern[] = {{-2, 0}};
    ASSERT_TRUE(grid.MatchPattern(2, 0, {1, 0}, pattern, move));
    EXPECT_EQ(Cells(move), "2,0 3,0 0,0");
    EXPECT_FALSE(grid.MatchPattern(1, 0, {1, 0}, pattern, move));  // empty cell
    EXPECT_TRUE(move.empty());
}

TEST(GridChips, MappingCopiesTheChipsIntoTheRecords) {
    Grid grid;
    BoardText::FakeChips chips(grid, {"1.S", "000"});
    chips.At(1, 0).status = E_ChipStatus::Move;
    grid.MappingChipDatas();
    EXPECT_EQ(BoardText::Dump(grid), "1.S/000");
    EXPECT_TRUE(grid.GetChipData(1, 1).isNull);
    EXPECT_FALSE(grid.GetChipData(1, 0).isAvailable);
    EXPECT_EQ(grid.GetChipData(1, 0).chipStatus, E_ChipStatus::Move);
    EXPECT_TRUE(grid.GetChipData(2, 1).isTrigger);
    EXPECT_TRUE(grid.GetChipData(0, 0).isAvailable);

    // Searches with mapping follow the chips; without it they read the records as they stand.
    EXPECT_FALSE(grid.IsChipMatch(true));
    chips.At(1, 0).status = E_ChipStatus::Normal;
    EXPECT_FALSE(grid.IsChipMatch(false));
    const auto& lines = grid.GetChipMatches(true);
    EXPECT_EQ(List({lines.begin(), lines.end()}), "0,0 1,0 2,0");
    grid.SetChip(nullptr, 2, 1);
    EXPECT_EQ(Cells(grid.GetPossibleChipMatch(true)), "");
    EXPECT_TRUE(grid.GetChipData(2, 1).isNull);
}

TEST(GridChips, ChipsOfOneKindAreReadFromTheChipsThemselves) {
    Grid grid;
    BoardText::FakeChips chips(grid, {"2.1", "121", "S12"});
    chips.At(2, 1).status = E_ChipStatus::Delete;
    chips.At(1, 0).status = E_ChipStatus::Hint;
    // The records were never mapped: the search must not depend on them.
    const std::vector<Pos2> ones = grid.GetChipMatcheByType(E_ChipType::Bomb);
    EXPECT_EQ(Cells(ones), "0,1 1,0 2,2");
    EXPECT_EQ(Cells(grid.GetChipMatcheByType(E_ChipType::ScatterBuff)), "0,0");
    EXPECT_TRUE(grid.GetChipMatcheByType(E_ChipType::Shield).empty());
    EXPECT_EQ(grid.GetChip(9, 0), nullptr);
}

TEST(Grid, IsBeside) {
    struct Case {
        Pos2 a, b;
        bool beside;
    };
    const Case cases[] = {
        {{3, 3}, {3, 4}, true},
        {{3, 3}, {2, 3}, true},
        {{3, 3}, {3, 3}, false},
        {{3, 3}, {4, 4}, false},
        {{3, 3}, {3, 5}, false},
        {{0, 0}, Pos2::nonePos, false},
        {Pos2::nonePos, Pos2::nonePos, false},
        {{INT32_MAX, 0}, {INT32_MIN, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Grid::IsBeside(c.a, c.b), c.beside) << c.a.ToString() << " " << c.b.ToString();
}

}  // namespace
