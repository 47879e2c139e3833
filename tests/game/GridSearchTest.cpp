/*
 * Checks what the grid's searches report about lines, possible moves and chips of one kind, using
 * small boards written as text and results turned back into text. The first tests compare single
 * answers with expected strings. The later ones change a board that has already been searched and
 * require the same answers as a new grid given the same records, which exposes anything stale the
 * searches may have kept. Searches called with true first copy the chips into the records; with
 * false they read the records as they are.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "game/BoardText.h"
#include "game/board/Grid.h"
#include "game/ScriptedRandom.h"

namespace {

using BoardText::Cells;
using BoardText::List;
using Ornavel::Game::E_ChipStatus;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::Grid;
using Ornavel::Game::Pos2;

// Rows are written top row first, so the last string is row 0. A digit is a kind, a dot an empty
// cell and S a trigger chip. In the expected text a cell is column,row, and a bar separates one
// result from the next; an empty text means nothing is found.
struct BoardCase {
    const char* name;
    std::initializer_list<std::string_view> rows;
    std::string expected;
};

// Copies the moves by range into the type List takes, keeping their order, since that order is
// part of what the tests check.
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
    // The yes-or-no search is checked on each board beside the full list, so the two cannot
    // disagree about whether a line exists.
    for (const BoardCase& c : cases) {
        Grid grid;
        BoardText::Load(grid, c.rows);
        const auto& lines = grid.GetChipMatches(false);
        EXPECT_EQ(List({lines.begin(), lines.end()}), c.expected) << c.name;
        EXPECT_EQ(grid.IsChipMatch(false), !c.expected.empty()) << c.name;
    }
}

// Move, Delete and Swap take a chip out of a run, while Select and Hint leave it in. On five
// alike, a moving chip in column 1 leaves columns 2 to 4 as a line; a swapping one in column 2
// leaves two pairs, which are too short.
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

// The run is followed only to the right or upwards from the given cell, never back. Starting at
// 2,0 therefore sees two alike chips, although 1,0 to the left would make three. Cells that are
// empty or off the board give an empty line rather than an error.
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

// An expected move lists the alike pair first and then the third chip that would complete the
// line. The offset in a name is counted from the first cell of the pair: (-1,-1) from 2,2 is 1,1.
// Each of these boards holds one candidate unless the case is about order, so a wrong or missing
// offset shows up under its own name.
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
        // The name also selects the extra setup below, so a case that is renamed must be renamed
        // here too, or it runs with every chip in its loaded status.
        const std::string_view name = c.name;
        if (name == "a selected chip has moves too") {
            BoardText::SetStatus(grid, 3, 2, E_ChipStatus::Select);
            BoardText::SetStatus(grid, 5, 2, E_ChipStatus::Hint);
        }
        // Without this status the board equals the one of p1 (3,0) and would give that move; one
        // unavailable chip in the pair is enough to rule it out.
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
    // The first move is a pair around the gap at 1,2, filled from 1,3. The other three share the
    // pair 2,2 3,2 and differ in the third chip, so a pattern reports every candidate that fits
    // and not just its first. Column 0 comes before column 2.
    EXPECT_EQ(MovesText(grid.GetPossibleChipMatches(false)),
              "0,2 2,2 1,3 | 2,2 3,2 0,2 | 2,2 3,2 1,3 | 2,2 3,2 5,2");

    // A trigger cell is a move for each of the four patterns.
    BoardText::Load(grid, {"012", "3S4", "567"});
    EXPECT_EQ(MovesText(grid.GetPossibleChipMatches(false)), "1,1 | 1,1 | 1,1 | 1,1");

    // A trigger being deleted is no move; the list of the previous call is gone.
    BoardText::SetStatus(grid, 1, 1, E_ChipStatus::Delete);
    EXPECT_TRUE(grid.GetPossibleChipMatches(false).empty());
}

// The pair is 2,0 and 3,0, and the candidate at offset -2 is 0,0. The cell 1,0 between them, where
// that chip would land, is empty here, and the pattern still matches.
TEST(GridMoves, MatchPatternLeavesTheSwapCellUnexamined) {
    Grid grid;
    BoardText::Load(grid, {"0.00"});
    Grid::PossibleMove move;
    const Pos2 pattern[] = {{-2, 0}};
    ASSERT_TRUE(grid.MatchPattern(2, 0, {1, 0}, pattern, move));
    EXPECT_EQ(Cells(move), "2,0 3,0 0,0");
    EXPECT_FALSE(grid.MatchPattern(1, 0, {1, 0}, pattern, move));  // empty cell
    // The move still held three cells from the successful call, so a failed match has to clear its
    // output and not merely return false.
    EXPECT_TRUE(move.empty());
}

TEST(GridChips, MappingCopiesTheChipsIntoTheRecords) {
    Grid grid;
    BoardText::FakeChips chips(grid, {"1.S", "000"});
    // A status change is enough to make the record unavailable after mapping, while the dump below
    // still shows the chip's kind.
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
    // The chip is back to normal but its record still says Move, so the unmapped search below
    // finds no line. The mapped search after it finds all three chips of the bottom row.
    chips.At(1, 0).status = E_ChipStatus::Normal;
    EXPECT_FALSE(grid.IsChipMatch(false));
    const auto& lines = grid.GetChipMatches(true);
    EXPECT_EQ(List({lines.begin(), lines.end()}), "0,0 1,0 2,0");
    // The trigger at 2,1 was a move by itself. With its chip taken away, mapping empties the
    // record, and the remaining row of three offers no move.
    grid.SetChip(nullptr, 2, 1);
    EXPECT_EQ(Cells(grid.GetPossibleChipMatch(true)), "");
    EXPECT_TRUE(grid.GetChipData(2, 1).isNull);
}

TEST(GridChips, ChipsOfOneKindAreReadFromTheChipsThemselves) {
    Grid grid;
    BoardText::FakeChips chips(grid, {"2.1", "121", "S12"});
    // A chip being deleted is left out of the result, while the hinted one below stays in. That is
    // why 2,1 is missing from the expected cells although it is of the same kind.
    chips.At(2, 1).status = E_ChipStatus::Delete;
    chips.At(1, 0).status = E_ChipStatus::Hint;
    // The records were never mapped: the search must not depend on them.
    const std::vector<Pos2> ones = grid.GetChipMatcheByType(E_ChipType::Bomb);
    EXPECT_EQ(Cells(ones), "0,1 1,0 2,2");
    EXPECT_EQ(Cells(grid.GetChipMatcheByType(E_ChipType::ScatterBuff)), "0,0");
    EXPECT_TRUE(grid.GetChipMatcheByType(E_ChipType::Shield).empty());
    // A position off the board gives null, so callers need not check the range first.
    EXPECT_EQ(grid.GetChip(9, 0), nullptr);
}

// Everything the searches answer about the board as it stands.
std::string SearchesText(Grid& grid, bool isMapping) {
    // Each result is turned into text before the next search runs, so none of them has to stay
    // valid across a later call on the same grid.
    const auto& lines = grid.GetChipMatches(isMapping);
    std::string text = "lines " + List({lines.begin(), lines.end()});
    text += "; any line " + std::to_string(grid.IsChipMatch(isMapping));
    text += "; first move " + Cells(grid.GetPossibleChipMatch(isMapping));
    text += "; any move " + std::to_string(grid.IsAvailableStep(isMapping));
    return text + "; all moves " + MovesText(grid.GetPossibleChipMatches(isMapping));
}

// The same searches on a grid that never searched before, loaded with the same records.
std::string FreshSearchesText(const Grid& grid) {
    // The copy goes through the public record functions only, so it takes over the records and
    // nothing the other grid has worked out about them.
    Grid fresh;
    fresh.Init(grid.ColCount(), grid.RowCount(), 130, 130);
    for (int col = 0; col < grid.ColCount(); ++col)
        for (int row = 0; row < grid.RowCount(); ++row)
            fresh.SetChipData(col, row, grid.GetChipData(col, row));
    return SearchesText(fresh, false);
}

// The searches reuse what they know of the board until it changes: every change must reach them.
TEST(GridSearches, SeeEveryChangeOfTheBoard) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and must work on
        // the grid they are given.
        void (*change)(Grid&);
    };
    // Each entry must change at least one answer on the board loaded below. Sizing again uses the
    // same 4 by 3 on purpose: Init has to drop the old contents even when the size stays equal.
    // The last entry also changes the number of rows, from three to two.
    const Case cases[] = {
        {"a record written",
         [](Grid& grid) {
             grid.SetChipData(2, 0, {false, true, false, E_ChipType::Wheel});
         }},
        {"a record emptied", [](Grid& grid) { grid.SetChipData(0, 1, {.isNull = true}); }},
        {"a record's status", [](Grid& grid) { BoardText::SetStatus(grid, 1, 0, E_ChipStatus::Move); }},
        {"a trigger written",
         [](Grid& grid) {
             grid.SetChipData(3, 2, {false, true, true, E_ChipType::HeartBuff});
         }},
        {"two records swapped",
         [](Grid& grid) {
             grid.SwapChipDatas({2, 0}, {2, 1});
         }},
        {"the board sized again", [](Grid& grid) { grid.Init(4, 3, 130, 130); }},
        {"the board sized again and filled",
         [](Grid& grid) {
             BoardText::Load(grid, {"0001", "1210"});
         }},
    };
    for (const Case& c : cases) {
        Grid grid;
        BoardText::Load(grid, {"2102",  //
                               "0021",  //
                               "0012"});
        // This is more than a value to compare with: it makes the grid search once before the
        // change, so that there is earlier knowledge that could go stale.
        const std::string before = SearchesText(grid, false);
        c.change(grid);
        const std::string after = SearchesText(grid, false);
        // Guards the comparison below, which a change without visible effect would pass trivially.
        EXPECT_NE(after, before) << c.name;
        EXPECT_EQ(after, FreshSearchesText(grid)) << c.name;
    }
}

TEST(GridSearches, SeeChipsChangedSinceTheLastMapping) {
    struct Case {
        const char* name;
        // The spare chip is handed in because these functions cannot capture it; the case that
        // sets a chip needs one that outlives the searches after it.
        void (*change)(Grid&, BoardText::FakeChips&, BoardText::FakeChip& spare);
    };
    const Case cases[] = {
        // Chips change status on their own, without telling the grid.
        {"a chip's status", [](Grid&, BoardText::FakeChips& chips,
                               BoardText::FakeChip&) { chips.At(0, 1).status = E_ChipStatus::Swap; }},
        {"a chip set",
         [](Grid& grid, BoardText::FakeChips&, BoardText::FakeChip& spare) { grid.SetChip(&spare, 2, 0); }},
        {"a chip taken away",
         [](Grid& grid, BoardText::FakeChips&, BoardText::FakeChip&) { grid.SetChip(nullptr, 1, 1); }},
    };
    for (const Case& c : cases) {
        Grid grid;
        BoardText::FakeChips chips(grid, {"2102",  //
                                          "0021",  //
                                          "0012"});
        BoardText::FakeChip spare;
        // This first mapped search fills the records from the chips, giving the old board that the
        // unmapped search after the change must still report.
        const std::string before = SearchesText(grid, true);
        c.change(grid, chips, spare);
        // Without mapping the searches read the records, which still hold the old board.
        EXPECT_EQ(SearchesText(grid, false), before) << c.name;
        // Mapping now picks up the change. The new grid is loaded from these mapped records, so it
        // needs no chips of its own.
        const std::string after = SearchesText(grid, true);
        EXPECT_NE(after, before) << c.name;
        EXPECT_EQ(after, FreshSearchesText(grid)) << c.name;
    }
}

TEST(GridSearches, SeeEachNewBoardWithItsBuffs) {
    const std::vector<E_ChipType> kinds = {E_ChipType::Wheel, E_ChipType::Bomb, E_ChipType::Blades,
                                           E_ChipType::Cannon};
    const Grid::BuffChance chances[] = {{E_ChipType::HeartBuff, 1.0f}, {E_ChipType::SpyglassBuff, 1.0f}};
    ScriptedRandom device;
    Grid grid(device);
    grid.Init(8, 8, 130, 130);
    // One grid serves all twenty boards, so anything kept from the previous board would show. The
    // slots run from 0 and 63 to 19 and 44 and never coincide, which keeps the two buffs apart.
    for (int board = 0; board < 20; ++board) {
        // Two buffs on each first board, put in after the board qualified.
        device.ranges = {board, 63 - board};
        device.values = {0.0f, 0.0f};
        grid.SetData(kinds, 77 + board, chances, 0, 100, {});
        grid.GetNewChipDatas();
        // An empty list shows that no planned buff is left over, so the comparison below is made
        // on a board that has received both.
        ASSERT_TRUE(grid.BuffIndexes().empty());
        EXPECT_EQ(SearchesText(grid, false), FreshSearchesText(grid)) << "board " << board;
    }
}

TEST(Grid, IsBeside) {
    struct Case {
        Pos2 a, b;
        bool beside;
    };
    // The last case guards against wrapping: INT32_MIN minus INT32_MAX is -4294967295, which wraps
    // to 1 in 32 bits and would pass for a neighbour. The none position counts as beside nothing,
    // not even itself.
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

namespace {

// Every answer of the searches, as text, read from the records as they stand.
std::string SearchesText(Grid& grid) {
    // Mapping stays off in all of these calls, because it would overwrite the records just written
    // by a test step with whatever the chips hold.
    const auto& lines = grid.GetChipMatches(false);
    std::string text = List({lines.begin(), lines.end()});
    text += grid.IsChipMatch(false) ? " # line" : " # no line";
    text += " # first " + Cells(grid.GetPossibleChipMatch(false));
    text += " # all " + MovesText(grid.GetPossibleChipMatches(false));
    return text;
}

// A grid of the same size given the same records after its Init, so that its first search
// summarises the whole board.
std::string RebuiltSearchesText(const Grid& played) {
    Grid rebuilt;
    rebuilt.Init(played.ColCount(), played.RowCount(), 130, 130);
    for (int col = 0; col < played.ColCount(); ++col) {
        for (int row = 0; row < played.RowCount(); ++row)
            rebuilt.SetChipData(col, row, played.GetChipData(col, row));
    }
    return SearchesText(rebuilt);
}

}  // namespace

// Applies random changes to one long-lived grid and compares its answers with those of a grid
// built anew from the same records. No expected board is stored; the two ways of reaching the same
// state only have to agree.
TEST(GridSummary, SingleChangesGiveTheSearchesOfAWholeRebuild) {
    // Few kinds, so that lines and moves come and go; kinds outside the enumeration and None
    // join nothing; triggers, empty cells and every status are drawn too.
    const int kinds[] = {-1, 0, 1, 2, 7, 8, 14, 15, 40};
    // The order matters: the first three statuses leave a chip available and the last three do
    // not. Record writes pick from the second half by index, 3 plus 0 to 2.
    const E_ChipStatus statuses[] = {E_ChipStatus::Normal, E_ChipStatus::Select, E_ChipStatus::Hint,
                                     E_ChipStatus::Move,   E_ChipStatus::Swap,   E_ChipStatus::Delete};
    // The fixed seed repeats the same run with one standard library. Another library may turn the
    // same generator output into different picks, so step numbers are comparable only within one.
    std::mt19937 random(20261228);
    const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    // Unequal sides expose a mix-up of columns and rows, and a single column leaves no room for
    // any horizontal line or pair.
    for (const auto& [cols, rows] : {std::pair{8, 8}, std::pair{5, 7}, std::pair{1, 4}}) {
        Grid grid;
        grid.Init(cols, rows, 130, 130);
        // Sized once and never grown, because the grid is given pointers into this vector and a
        // reallocation would leave them dangling.
        std::vector<BoardText::FakeChip> chips(static_cast<std::size_t>(cols * rows));
        for (int step = 0; step < 4000; ++step) {
            const int col = pick(cols);
            const int row = pick(rows);
            std::string change;
            switch (pick(4)) {
            case 0:
            case 1: {
                const bool isTrigger = pick(6) == 0;
                const bool isAvailable = pick(5) != 0;
                // An empty record keeps its drawn kind and trigger flag, so leftovers under isNull
                // are covered too. The status follows availability, so the two fields never
                // contradict each other.
                const Ornavel::Game::ChipData data{pick(8) == 0, isAvailable, isTrigger,
                                                   static_cast<E_ChipType>(kinds[pick(static_cast<int>(std::size(kinds)))]),
                                                   isAvailable ? E_ChipStatus::Normal : statuses[3 + pick(3)]};
                grid.SetChipData(col, row, data);
                change = "set " + std::to_string(col) + "," + std::to_string(row) + " to kind " +
                         std::to_string(static_cast<int>(data.chipType)) + (data.isNull ? " null" : "") +
                         (data.isAvailable ? "" : " unavailable") + (data.isTrigger ? " trigger" : "");
                break;
            }
            case 2: {
                // The other cell may be the same one or lie far away; swapping a cell with itself
                // has to be harmless as well.
                const Pos2 other(pick(cols), pick(rows));
                grid.SwapChipDatas(Pos2(col, row), other);
                change = "swap " + std::to_string(col) + "," + std::to_string(row) + " with " +
                         std::to_string(other.x) + "," + std::to_string(other.y);
                break;
            }
            default: {
                // The chips change behind the grid's back; the mapping finds out.
                for (int i = 0; i < 3; ++i) {
                    BoardText::FakeChip& chip = chips[static_cast<std::size_t>(pick(cols * rows))];
                    chip.type = static_cast<E_ChipType>(kinds[pick(static_cast<int>(std::size(kinds)))]);
                    chip.status = statuses[pick(static_cast<int>(std::size(statuses)))];
                    chip.trigger = pick(6) == 0;
                }
                // Gives each cell a chip of its own, counted up the columns: on the 5 by 7 board,
                // column 4 and row 6 give 34, the last of 35. No chip can therefore stand in two
                // cells.
                const int at = col * rows + row;
                grid.SetChip(pick(4) == 0 ? nullptr : &chips[static_cast<std::size_t>(at)], col, row);
                // Mapping covers the whole board, so it also replaces records written by earlier
                // steps; cells without a chip become empty.
                grid.MappingChipDatas();
                change = "mapping after chip changes";
                break;
            }
            }
            // Searching now and then leaves some changes to a summary that is already fresh
            // and lets others pile up.
            if (pick(3) == 0)
                continue;
            // Stops at the first difference, since later steps would build on it. The message
            // names only the latest change, but the cause may lie in an earlier step whose
            // comparison was skipped.
            ASSERT_EQ(SearchesText(grid), RebuiltSearchesText(grid))
                << cols << "x" << rows << " board, step " << step << ": " << change << "\n"
                << BoardText::Dump(grid);
        }
    }
}

TEST(GridSummary, BuffsPutIntoANewBoardAreSummarised) {
    // Each buff kind costs two device draws: its slot, then its chance (0: always planned).
    ScriptedRandom device;
    device.ranges = {3, 10, 27};
    device.values = {0.0f, 0.0f, 0.0f};
    const E_ChipType base[] = {E_ChipType::Wheel, E_ChipType::Bomb, E_ChipType::Blades};
    const Grid::BuffChance buffs[] = {{E_ChipType::ScatterBuff, 1.0f},
                                      {E_ChipType::HeartBuff, 1.0f},
                                      {E_ChipType::SpyglassBuff, 1.0f}};
    for (std::int32_t seed = 1; seed <= 30; ++seed) {
        // A new grid for each seed, so a difference can only come from drawing this one board.
        Grid grid(device);
        grid.Init(8, 8, 130, 130);
        // Scripted again for every seed, so that each board gets its buffs in slots 3, 10 and 27
        // whatever the board before it used up.
        device.ranges = {3, 10, 27};
        device.values = {0.0f, 0.0f, 0.0f};
        grid.SetData(base, seed, buffs, 0, 63, {});
        grid.GetNewChipDatas();
        ASSERT_TRUE(grid.BuffIndexes().empty()) << "seed " << seed;
        // The buffs replace chips of a board already drawn. If one were written without being
        // noted, the grid would still answer for the chip it replaced, while the rebuilt grid
        // would see the buff.
        EXPECT_EQ(SearchesText(grid), RebuiltSearchesText(grid)) << "seed " << seed;
    }
}
