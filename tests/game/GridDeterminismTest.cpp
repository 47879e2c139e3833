/*
 * Plays the same match and round on two simulated devices and checks that their ordinary refill
 * chips agree wherever both drew at the same counter value. Each device has its own random source
 * and searches for moves from the opposite end of the board, so the boards drift apart while the
 * shared seed stays equal. Setup draws one kind and then a full board; after that, each move makes
 * a swap that gives a line, and the board is settled before the next. Buff draws are only counted,
 * because their places depend on the device.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "data/match/Config.h"
#include "game/board/Grid.h"
#include "game/ScriptedRandom.h"

namespace {

using Ornavel::Game::ChipData;
using Ornavel::Game::Config;
using Ornavel::Game::E_ChipStatus;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::Grid;

const std::vector<E_ChipType> kSevenKinds = {E_ChipType::Wheel,  E_ChipType::Bomb,   E_ChipType::Blades,
                                             E_ChipType::Cannon, E_ChipType::Barrel, E_ChipType::Revolver,
                                             E_ChipType::Shield};

// One player's device: a board played on its records the way the board loop plays it (swap,
// delete the lines, let the chips fall, refill the columns left to right, each from the bottom),
// remembering every refill draw by the counter value it was made at.
class Device {
public:
    Device(unsigned deviceSeed, std::int32_t matchId, int round) : random_(deviceSeed), grid_(random_) {
        grid_.Init(Config::GRID_COL, Config::GRID_ROW, Config::GRID_CELL_WIDTH, Config::GRID_CELL_HEIGHT);
        const Grid::BuffChance chances[] = {{E_ChipType::ScatterBuff, 1.0f},
                                            {E_ChipType::SpyglassBuff, 1.0f},
                                            {E_ChipType::HeartBuff, 1.0f},
                                            {E_ChipType::OctopusBuff, 1.0f},
                                            {E_ChipType::ParrotBuff, 1.0f}};
        // Unsigned arithmetic lets a large match id wrap instead of overflowing a signed value.
        // Match 2147484 with round 2 gives 2147484002, above the int32 maximum, and becomes
        // -2147483294; match -5 with round 0 gives -5000.
        const auto seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(matchId) * 1000u +
                                                    static_cast<std::uint32_t>(round));
        grid_.SetData(kSevenKinds, seed, chances, Config::BUFF_INDEX_MIN, Config::BUFF_INDEX_MAX, {});
        lucky_ = grid_.GetNewChipType(false);
        grid_.GetNewChipDatas();
        for (int col = 0; col < 8; ++col)
            for (int row = 0; row < 8; ++row)
                MarkTrigger(col, row);
    }

    // Plays up to `moves` moves, taking the first working swap in scan order or the last one.
    void Play(int moves, bool fromTheEnd) {
        for (int m = 0; m < moves && Move(fromTheEnd); ++m) {
            Settle();
            ++played_;
        }
    }

    E_ChipType Lucky() const { return lucky_; }
    const std::map<int, E_ChipType>& Draws() const { return draws_; }
    int BuffDraws() const { return buffDraws_; }
    int Played() const { return played_; }

private:
    void MarkTrigger(int col, int row) {
        ChipData data = grid_.GetChipData(col, row);
        data.isTrigger = Config::IsBuffChipType(data.chipType);
        grid_.SetChipData(col, row, data);
    }

    // A successful swap stays on the board, a failed one is undone. This relies on the board
    // holding no line beforehand, since an old line would make any swap look successful.
    bool TrySwap(int col, int row, int col2, int row2) {
        if (!grid_.IsExist(col2, row2))
            return false;
        grid_.SwapChipDatas({col, row}, {col2, row2});
        if (grid_.IsChipMatch(false))
            return true;
        grid_.SwapChipDatas({col, row}, {col2, row2});
        return false;
    }

    bool Move(bool fromTheEnd) {
        for (int i = 0; i < 64; ++i) {
            // Cells are numbered up each column: cell 10 is column 1, row 2. Trying only the right
            // and upper neighbours still covers each adjacent pair once.
            const int cell = fromTheEnd ? 63 - i : i;
            const int col = cell / 8, row = cell % 8;
            if (TrySwap(col, row, col + 1, row) || TrySwap(col, row, col, row + 1))
                return true;
        }
        return false;
    }

    void Settle() {
        for (;;) {
            // Positions are gathered before any record is emptied, so the lines are read from an
            // unchanged board. A cell shared by two lines appears twice, and emptying it again
            // does no harm.
            std::vector<std::pair<int, int>> cleared;
            for (const Grid::ChipLine& line : grid_.GetChipMatches(false))
                for (const auto& p : line)
                    cleared.emplace_back(p.x, p.y);
            if (cleared.empty())
                return;
            for (const auto& [col, row] : cleared)
                grid_.SetChipData(col, row, ChipData{.isNull = true});
            for (int col = 0; col < 8; ++col) {
                // The lowest row not yet filled. It never passes row, so chips only move down:
                // with A, empty, B, C from the bottom, B drops to row 1, C to row 2, and the gap
                // ends on top.
                int to = 0;
                for (int row = 0; row < 8; ++row) {
                    if (!grid_.GetChipData(col, row).isNull)
                        grid_.SwapChipDatas({col, to++}, {col, row});
                }
            }
            for (int col = 0; col < 8; ++col) {
                for (int row = 0; row < 8; ++row) {
                    if (!grid_.GetChipData(col, row).isNull)
                        continue;
                    // Read before the draw, so that the key is the value the draw started from.
                    const int counter = grid_.ChipTotalCount();
                    const E_ChipType kind = grid_.GetNewChipType(true);
                    grid_.SetChipData(col, row, ChipData{false, true, false, kind, E_ChipStatus::Normal});
                    MarkTrigger(col, row);
                    if (Config::IsBuffChipType(kind))
                        ++buffDraws_;
                    else
                        draws_.emplace(counter, kind);
                }
            }
        }
    }

    // Must stay above grid_, whose constructor receives it: members are built in declaration
    // order.
    SeededRandom random_;
    Grid grid_;
    E_ChipType lucky_ = E_ChipType::None;
    std::map<int, E_ChipType> draws_;
    int buffDraws_ = 0;
    int played_ = 0;
};

TEST(GridDeterminism, BothDevicesDrawTheSameOrdinaryChipsAtTheSameCounterValues) {
    struct Case {
        std::int32_t matchId;
        int round;
    };
    const Case cases[] = {{17, 0}, {17, 1}, {123456, 3}, {2147484, 2}, {-5, 0}};
    for (const Case& c : cases) {
        // Different device sources put the buffs in different places; the players take different moves.
        Device first(1, c.matchId, c.round);
        Device second(2, c.matchId, c.round);
        first.Play(60, false);
        second.Play(60, true);

        EXPECT_EQ(first.Lucky(), second.Lucky());
        int common = 0;
        for (const auto& [counter, kind] : first.Draws()) {
            // Counters that only one device recorded are skipped; the later check on common keeps
            // the test from passing with hardly any comparisons.
            const auto other = second.Draws().find(counter);
            if (other == second.Draws().end())
                continue;
            ++common;
            EXPECT_EQ(kind, other->second) << "match " << c.matchId << ", counter " << counter;
        }
        // The games really differed, yet overlapped over many draws.
        EXPECT_GT(first.Played(), 5);
        EXPECT_GT(second.Played(), 5);
        EXPECT_NE(first.Draws(), second.Draws());
        EXPECT_GT(common, 20) << "match " << c.matchId;
        EXPECT_GT(first.BuffDraws() + second.BuffDraws(), 0) << "match " << c.matchId;
    }
}

}  // namespace
