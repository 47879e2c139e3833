/*
 * Runs Grid with fixed seeds and checks which chip kinds it hands out and in what order. A round
 * starts with SetData, may draw one lucky chip with GetNewChipType(false), builds the board with
 * GetNewChipDatas and then takes refills with GetNewChipType(true). These calls share one random
 * stream and one chip counter, so changing their order or number changes every later kind. Several
 * tests therefore run a twin grid on the same seed, without buffs or a script, and compare the two
 * draw for draw.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Log.h"
#include "game/BoardText.h"
#include "data/match/Config.h"
#include "game/board/Grid.h"
#include "game/rules/PredictableRandom.h"
#include "game/ScriptedRandom.h"

namespace {

using Ornavel::Game::ChipData;
using Ornavel::Game::Config;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::Grid;
using Ornavel::Game::PredictableRandom;

// The order matters: a draw n from 0 to 6 picks entry n, and the kinds stand here in the order of
// their enum values. That lets the tests compare a kind cast to int directly with a raw draw.
const std::vector<E_ChipType> kSevenKinds = {E_ChipType::Wheel,  E_ChipType::Bomb,   E_ChipType::Blades,
                                             E_ChipType::Cannon, E_ChipType::Barrel, E_ChipType::Revolver,
                                             E_ChipType::Shield};

std::vector<int> Numbers(const std::vector<E_ChipType>& kinds) {
    std::vector<int> numbers;
    for (E_ChipType kind : kinds)
        numbers.push_back(static_cast<int>(kind));
    return numbers;
}

// Every call moves the grid's counter and may step its stream, so a twin that has to stay level
// needs the same number of refills.
std::vector<E_ChipType> Refills(Grid& grid, int count) {
    std::vector<E_ChipType> kinds;
    for (int i = 0; i < count; ++i)
        kinds.push_back(grid.GetNewChipType(true));
    return kinds;
}

class GridStream : public ::testing::Test {
protected:
    GridStream() {
        grid.Init(Config::GRID_COL, Config::GRID_ROW, Config::GRID_CELL_WIDTH, Config::GRID_CELL_HEIGHT);
    }

    // Declared before the grid because members are built in this order and the grid is constructed
    // with the device. Tests fill in its ranges and values later, just before SetData draws from
    // them.
    ScriptedRandom device;
    Grid grid{device};
};

// The boards were computed by a separate Python script from the textbook generator: boards of
// 64 draws, column by column from the bottom, drawn again until no straight run of three exists
// and some swap of two neighbours makes one (checked by brute force over all swaps). Rows are
// written from the top down.
TEST_F(GridStream, LuckyKindFirstThenTheFirstQualifyingBoardThenRefills) {
    // The last group of digits in board is row 0, and the first digit of each group is column 0.
    struct Case {
        std::int32_t seed;
        bool lucky;
        int luckyKind;
        const char* board;
        std::vector<int> refills;
    };
    // The first two cases share seed 1000 and differ only in the lucky draw. That draw spends one
    // step, so the board attempts start one value later and a different board is accepted.
    const Case cases[] = {
        // Six attempts of 64 draws were refused before this board.
        {1000,
         true,
         1,
         "46542350/61034136/15060345/43646101/00210106/16264632/53646112/60554604",
         {6, 2, 2, 4, 1}},
        {1000,
         false,
         -1,
         "21136445/11301025/53643161/66544616/01206210/52365052/16450103/42141104",
         {6, 5, 6, 6, 5}},
        // Match id 2147484, round 0.
        {-2147483296,
         true,
         2,
         "26516113/20455665/16016422/02045542/05361250/12255363/36602122/24244305",
         {1, 1, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        grid.SetData(kSevenKinds, c.seed, {}, Config::BUFF_INDEX_MIN, Config::BUFF_INDEX_MAX, {});
        const E_ChipType lucky = c.lucky ? grid.GetNewChipType(false) : E_ChipType::None;
        EXPECT_EQ(static_cast<int>(lucky), c.luckyKind) << c.seed;
        grid.GetNewChipDatas();
        EXPECT_EQ(BoardText::Dump(grid), c.board) << c.seed;
        // The counter is 65 after the board with or without a lucky chip, and the refused attempts
        // do not count. Five refills then bring it to 70.
        EXPECT_EQ(grid.ChipTotalCount(), 65) << c.seed;
        EXPECT_EQ(Numbers(Refills(grid, 5)), c.refills) << c.seed;
        EXPECT_EQ(grid.ChipTotalCount(), 70) << c.seed;
    }
}

TEST_F(GridStream, BuffPlanTakesTwoDeviceDrawsPerKindAndNeverTheSharedStream) {
    const Grid::BuffChance chances[] = {{E_ChipType::ScatterBuff, 1.0f},
                                        {E_ChipType::SpyglassBuff, 1.0f},
                                        {E_ChipType::HeartBuff, 1.0f},
                                        {E_ChipType::OctopusBuff, 1.0f},
                                        {E_ChipType::ParrotBuff, 1.0f}};
    // Slot 12 twice: the second kind drawn for it is dropped.
    device.ranges = {12, 70, 64, 65, 12};
    // Each draw lies below its chance of 1.0, so no kind is dropped for its chance, and the
    // repeated slot alone reduces five kinds to four.
    device.values = {0.0f, 0.99f, 0.5f, 0.0f, 0.0f};
    grid.SetData(kSevenKinds, 1000, chances, 0, 100, {});
    ASSERT_EQ(device.rangeCalls.size(), 5u);
    EXPECT_EQ(device.rangeCalls[0], std::make_pair(0, 100));
    EXPECT_EQ(device.valueCalls, 5);
    ASSERT_EQ(grid.BuffIndexes().size(), 4u);

    ScriptedRandom plain;
    // The twin has the same seed but no buff plan. If planning spent a step of the seeded stream,
    // the boards and refills below would drift apart.
    Grid twin(plain);
    twin.Init(8, 8, 130, 130);
    twin.SetData(kSevenKinds, 1000, {}, 0, 100, {});

    grid.GetNewChipDatas();
    twin.GetNewChipDatas();
    // Slot 12 is column 1, row 4; the kind is replaced after the board was accepted.
    EXPECT_EQ(grid.GetChipData(1, 4).chipType, E_ChipType::ScatterBuff);
    for (int col = 0; col < 8; ++col) {
        for (int row = 0; row < 8; ++row) {
            if (col != 1 || row != 4) {
                EXPECT_EQ(grid.GetChipData(col, row).chipType, twin.GetChipData(col, row).chipType);
            }
        }
    }

    // Slot 70 is the fifth refill chip; it spends its step, so the streams stay level after it.
    const std::vector<E_ChipType> refills = Refills(grid, 40);
    // The counter stands at 65 after the board, so refill k of this loop is slot 66 + k. Slot 70
    // is therefore k = 4.
    const std::vector<E_ChipType> twinRefills = Refills(twin, 40);
    for (int k = 0; k < 40; ++k) {
        if (k == 4)
            EXPECT_EQ(refills[k], E_ChipType::SpyglassBuff);
        else
            EXPECT_EQ(refills[k], twinRefills[k]) << "refill " << k + 1;
    }
    // Slots 64 and 65 are never reached.
    ASSERT_EQ(grid.BuffIndexes().size(), 2u);
    // Used buffs leave the plan, so only these two remain. The board covers slots 0 to 63 and the
    // first refill is already slot 66, which leaves 64 and 65 between them.
    EXPECT_EQ(grid.BuffIndexes()[0].first, 64);
    EXPECT_EQ(grid.BuffIndexes()[1].first, 65);
}

TEST_F(GridStream, BuffIsPlannedOnlyWhenItsChanceExceedsTheDraw) {
    struct Case {
        float chance, draw;
        bool planned;
    };
    // The comparison is strict: 0.5 against 0.5 plans nothing, while 0.5 against 0.49 does. A
    // chance of 0 therefore never succeeds, even against a draw of 0. The third case also needs
    // SetData to clear the buff planned by the second.
    const Case cases[] = {{0.5f, 0.5f, false}, {0.5f, 0.49f, true}, {0.0f, 0.0f, false}, {1.0f, 1.0f, false}};
    for (const Case& c : cases) {
        const Grid::BuffChance chance[] = {{E_ChipType::HeartBuff, c.chance}};
        device.ranges = {30};
        device.values = {c.draw};
        grid.SetData(kSevenKinds, 1, chance, 0, 100, {});
        EXPECT_EQ(grid.BuffIndexes().size(), c.planned ? 1u : 0u) << c.chance << " against " << c.draw;
    }
}

TEST_F(GridStream, ShuffleStartsTheRefillSlotsAgainAt66) {
    const Grid::BuffChance chances[] = {{E_ChipType::ScatterBuff, 1.0f}, {E_ChipType::HeartBuff, 1.0f}};
    device.ranges = {66, 67};
    device.values = {0.0f, 0.0f};
    grid.SetData(kSevenKinds, 77, chances, 0, 100, {});
    ScriptedRandom plain;
    Grid twin(plain);
    twin.Init(8, 8, 130, 130);
    twin.SetData(kSevenKinds, 77, {}, 0, 100, {});

    grid.GetNewChipDatas();
    twin.GetNewChipDatas();
    EXPECT_EQ(grid.GetNewChipType(true), E_ChipType::ScatterBuff);  // slot 66
    // The twin draws and discards a kind here because the buff on the other grid spent a step as
    // well. Without this call the shuffled boards would differ.
    twin.GetNewChipType(true);

    // The shuffle draws from the continuing stream and sets the counter to 65 again, so the
    // next refill is compared with slot 66 (already used) and slot 67 comes one later.
    grid.GetNewChipDatas();
    twin.GetNewChipDatas();
    EXPECT_EQ(BoardText::Dump(grid), BoardText::Dump(twin));
    EXPECT_EQ(grid.ChipTotalCount(), 65);
    // This is slot 66 again, but its ScatterBuff was used before the shuffle, so an ordinary kind
    // comes out. HeartBuff follows at slot 67.
    EXPECT_EQ(grid.GetNewChipType(true), twin.GetNewChipType(true));
    EXPECT_EQ(grid.GetNewChipType(true), E_ChipType::HeartBuff);
    twin.GetNewChipType(true);
    EXPECT_EQ(grid.GetNewChipType(true), twin.GetNewChipType(true));
}

// A qualifying board, as the kinds of its 64 cells in draw order.
std::vector<E_ChipType> QualifyingBoard(std::int32_t seed) {
    Grid grid;
    grid.Init(8, 8, 130, 130);
    // Without buffs or a script the kinds are plain draws that passed the board check. Used as a
    // script, they are accepted at the first attempt and no entries are lost to a redraw.
    grid.SetData(kSevenKinds, seed, {}, 0, 100, {});
    std::vector<E_ChipType> kinds;
    for (const ChipData& data : grid.GetNewChipDatas())
        kinds.push_back(data.chipType);
    return kinds;
}

TEST_F(GridStream, ScriptedKindsComeFirstAndDoNotStepTheGenerator) {
    const std::int32_t seed = 4242;
    // A separate generator with the same seed gives the first value of the stream. The grid must
    // return this kind once its script is used up, which shows that no scripted chip took a step.
    const std::int32_t firstDraw = PredictableRandom(seed).Next(0, 7);

    // Without a lucky chip: entries 1 to 64 are the board, 65 is skipped, refills from 66.
    std::vector<E_ChipType> script = QualifyingBoard(9);
    // The script now has 67 entries. The Boot at entry 65 is passed over because the counter jumps
    // to 65 after the board, so the refills are Tincan and then Boot. If the entry were not
    // skipped, Boot would come first.
    script.insert(script.end(), {E_ChipType::Boot, E_ChipType::Tincan, E_ChipType::Boot});
    grid.SetData(kSevenKinds, seed, {}, 0, 100, script);
    std::vector<E_ChipType> board;
    for (const ChipData& data : grid.GetNewChipDatas())
        board.push_back(data.chipType);
    EXPECT_EQ(board, std::vector<E_ChipType>(script.begin(), script.begin() + 64));
    EXPECT_EQ(grid.GetNewChipType(true), E_ChipType::Tincan);
    EXPECT_EQ(grid.GetNewChipType(true), E_ChipType::Boot);
    EXPECT_EQ(static_cast<int>(grid.GetNewChipType(true)), firstDraw);  // the list ran out

    // With a lucky chip: entry 1 is the lucky kind, 2 to 65 the board, refills from 66.
    script = QualifyingBoard(9);
    // One entry in front and one behind make 66. The lucky chip uses the entry that was skipped
    // above, so the board moves up by one and the first refill is still entry 66.
    script.insert(script.begin(), E_ChipType::Tincan);
    script.push_back(E_ChipType::Boot);
    grid.SetData(kSevenKinds, seed, {}, 0, 100, script);
    EXPECT_EQ(grid.GetNewChipType(false), E_ChipType::Tincan);
    board.clear();
    for (const ChipData& data : grid.GetNewChipDatas())
        board.push_back(data.chipType);
    EXPECT_EQ(board, std::vector<E_ChipType>(script.begin() + 1, script.begin() + 65));
    EXPECT_EQ(grid.GetNewChipType(true), E_ChipType::Boot);
    EXPECT_EQ(static_cast<int>(grid.GetNewChipType(true)), firstDraw);
}

TEST_F(GridStream, ScriptedBoardThatDoesNotQualifyRunsOnIntoTheGenerator) {
    // Exactly one attempt long and full of straight runs, so it is refused as a whole. The next
    // attempt starts at the first value of the stream, just as the twin's does.
    const std::vector<E_ChipType> allWheels(64, E_ChipType::Wheel);
    grid.SetData(kSevenKinds, 31, {}, 0, 100, allWheels);
    grid.GetNewChipDatas();
    ScriptedRandom plain;
    Grid twin(plain);
    twin.Init(8, 8, 130, 130);
    twin.SetData(kSevenKinds, 31, {}, 0, 100, {});
    twin.GetNewChipDatas();
    EXPECT_EQ(BoardText::Dump(grid), BoardText::Dump(twin));
    EXPECT_EQ(grid.ChipTotalCount(), 65);
}

TEST_F(GridStream, ParrotKindsChangeTheKindsButNotTheSteps) {
    std::vector<E_ChipType> withParrot = kSevenKinds;
    withParrot.push_back(E_ChipType::Parrot);
    ScriptedRandom plain;
    Grid twin(plain);
    twin.Init(8, 8, 130, 130);
    grid.SetData(kSevenKinds, 555, {}, 0, 100, {});
    twin.SetData(kSevenKinds, 555, {}, 0, 100, {});

    // Changing the kinds in mid-round does not restart the stream. Each draw now picks from eight
    // kinds instead of seven but still takes one step.
    grid.SetBaseChipTypes(withParrot);
    bool sawParrot = false;
    for (int i = 0; i < 200; ++i) {
        // The |= evaluates its right side each time. A short-circuiting || would stop drawing
        // after the first Parrot and leave the twin ahead.
        sawParrot |= grid.GetNewChipType(true) == E_ChipType::Parrot;
        twin.GetNewChipType(true);
    }
    EXPECT_TRUE(sawParrot);
    grid.SetBaseChipTypes(kSevenKinds);
    EXPECT_EQ(grid.BaseChipTypes().size(), 7u);
    EXPECT_EQ(Refills(grid, 50), Refills(twin, 50));
}

TEST_F(GridStream, SetDataStartsARoundAfresh) {
    const Grid::BuffChance chances[] = {{E_ChipType::ScatterBuff, 1.0f}};
    device.ranges = {80};
    device.values = {0.0f};
    const E_ChipType script[] = {E_ChipType::Boot};
    grid.SetData(kSevenKinds, 1000, chances, 0, 100, script);
    // Ninety draws use up the script, pass the buff slot and move the stream, so the second
    // SetData has old state to clear.
    Refills(grid, 90);
    grid.SetData(kSevenKinds, 1000, {}, 0, 100, {});
    EXPECT_EQ(grid.ChipTotalCount(), 0);
    EXPECT_TRUE(grid.BuffIndexes().empty());
    EXPECT_EQ(grid.GetNewChipType(false), E_ChipType::Bomb);  // first draw of seed 1000, no script
}

TEST_F(GridStream, KindsThatCanNeverMakeABoardFailLoudly) {
    std::vector<std::string> errors;
    Base::Log::SetSink([&](Base::LogLevel level, std::string_view line) {
        if (level == Base::LogLevel::Error)
            errors.emplace_back(line);
    });
    // One kind: every board has a line.
    const E_ChipType oneKind[] = {E_ChipType::Cannon};
    grid.SetData(oneKind, 1, {}, 0, 100, {});
    EXPECT_THROW(grid.GetNewChipDatas(), std::runtime_error);
    // The sink captures the local errors vector by reference, so it is removed before the first
    // ASSERT that could leave the test early.
    Base::Log::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cannon"), std::string::npos) << errors[0];

    // SetData accepts an empty list, and the error comes with the first draw. It is a logic_error,
    // unlike the runtime_error for kinds that cannot form a board.
    grid.SetData({}, 1, {}, 0, 100, {});
    EXPECT_THROW(grid.GetNewChipType(false), std::logic_error);
}

}  // namespace
