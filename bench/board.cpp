// The board's hot paths: one step of the shared generator, one accepted board drawn from a
// seed, one full line search and the possible-move searches on an 8 by 8 board. Global
// allocation is counted, and every benchmark reports its allocations per iteration (expected 0).
//
// The benchmarks named Reference* are the plain forms of the same work, written here with no
// concern but speed, so that one run gives the grid's cost as a ratio to them: a chip draw
// against the bare generator draw, and the line test, the first-move search and a whole
// accepted board against bitboard scans of the same records. The *AfterChange pairs measure the
// board as it is in play, where every search follows a change: one record is written, then the
// board is searched; their yardstick writes the record into a plain array, updates its masks for
// that cell and scans them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>
#include <string_view>
#include <vector>

#include "data/match/Config.h"
#include "game/board/Grid.h"
#include "game/rules/IRandomSource.h"
#include "game/rules/PredictableRandom.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Ornavel::Game::ChipData;
using Ornavel::Game::Config;
using Ornavel::Game::E_ChipStatus;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::Grid;
using Ornavel::Game::Pos2;
using Ornavel::Game::PredictableRandom;

const std::vector<E_ChipType> kKinds = {E_ChipType::Wheel,  E_ChipType::Bomb,   E_ChipType::Blades,
                                        E_ChipType::Cannon, E_ChipType::Barrel, E_ChipType::Revolver,
                                        E_ChipType::Shield};

// No buffs are planned in these benchmarks; the device source is never asked.
class NoRandom final : public Ornavel::Game::IRandomSource {
public:
    int Range(int minValue, int) override { return minValue; }
    float Value() override { return 1.0f; }
};

class AllocationsPerIteration {
public:
    explicit AllocationsPerIteration(benchmark::State& state)
        : state_(state), start_(TestSupport::Allocations()) {}
    ~AllocationsPerIteration() {
        const auto iterations = static_cast<double>(state_.iterations());
        state_.counters["allocs/iter"] =
            iterations > 0 ? static_cast<double>(TestSupport::Allocations() - start_) / iterations : 0.0;
    }

private:
    benchmark::State& state_;
    long start_;
};

// Rows from the top down, digits are kinds.
void LoadBoard(Grid& grid, std::initializer_list<std::string_view> rows) {
    grid.Init(Config::GRID_COL, Config::GRID_ROW, Config::GRID_CELL_WIDTH, Config::GRID_CELL_HEIGHT);
    int row = Config::GRID_ROW - 1;
    for (std::string_view line : rows) {
        for (int col = 0; col < Config::GRID_COL; ++col)
            grid.SetChipData(
                col, row,
                ChipData{false, true, false, static_cast<E_ChipType>(line[col] - '0'), E_ChipStatus::Normal});
        --row;
    }
}

// A board just after a cascade landed: three lines to find among ordinary chips.
void LoadBoardWithLines(Grid& grid) {
    LoadBoard(grid, {"46542350", "61034136", "15060345", "43646101", "00010102", "16264632", "53646112",
                     "60555604"});
}

// The first board of seed 1000 with seven kinds: no line, and moves to find.
void LoadPlayableBoard(Grid& grid) {
    LoadBoard(grid, {"46542350", "61034136", "15060345", "43646101", "00210106", "16264632", "53646112",
                     "60554604"});
}

// A board without any move: the single-move search has to visit every cell and pattern.
void LoadBoardWithoutMoves(Grid& grid) {
    LoadBoard(grid, {"01234560", "23456012", "45601234", "60123456", "12345601", "34560123", "56012345",
                     "01234560"});
}

// The records as one 64-bit mask per kind, bit col * 8 + row (the grid's own order of cells,
// so the lowest set bit is the first cell of its scans). Only available chips are set.
class BitBoard {
public:
    explicit BitBoard(std::span<const ChipData> records) { Load(records); }

    // One record changed: its cell leaves every mask and joins those of its new record.
    void Set(int cell, const ChipData& data) {
        const std::uint64_t bit = std::uint64_t{1} << cell;
        for (std::uint64_t& m : kinds_)
            m &= ~bit;
        triggers_ &= ~bit;
        if (data.isNull || !data.isAvailable)
            return;
        kinds_[static_cast<std::size_t>(static_cast<int>(data.chipType) + 1) & 15] |= bit;
        if (data.isTrigger)
            triggers_ |= bit;
    }

    void Load(std::span<const ChipData> records) {
        kinds_.fill(0);
        triggers_ = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const ChipData& data = records[i];
            if (data.isNull || !data.isAvailable)
                continue;
            const std::uint64_t bit = std::uint64_t{1} << i;
            kinds_[static_cast<std::size_t>(static_cast<int>(data.chipType) + 1) & 15] |= bit;
            if (data.isTrigger)
                triggers_ |= bit;
        }
    }

    bool HasLine() const {
        for (std::uint64_t m : kinds_) {
            if ((m & (m >> 8) & (m >> 16)) != 0 || (m & (m >> 1) & (m >> 2) & kRowsUpTo5) != 0)
                return true;
        }
        return false;
    }

    // The first cell, in scan order, that holds a trigger or starts a move of any pattern, and
    // the move there, as the grid gives it; (count 0) when the board has none.
    struct Move {
        std::array<Pos2, 3> cells;
        int count = 0;
    };
    Move FirstMove() const {
        std::uint64_t starts = triggers_;
        for (std::uint64_t m : kinds_) {
            if (m == 0)
                continue;
            const std::uint64_t h1 = m & At(m, 1, 0);
            const std::uint64_t h2 = m & At(m, 2, 0);
            const std::uint64_t v1 = m & At(m, 0, 1);
            const std::uint64_t v2 = m & At(m, 0, 2);
            starts |=
                h1 & (At(m, -2, 0) | At(m, -1, -1) | At(m, -1, 1) | At(m, 2, -1) | At(m, 2, 1) | At(m, 3, 0));
            starts |= h2 & (At(m, 1, -1) | At(m, 1, 1));
            starts |=
                v1 & (At(m, 0, -2) | At(m, -1, -1) | At(m, 1, -1) | At(m, -1, 2) | At(m, 1, 2) | At(m, 0, 3));
            starts |= v2 & (At(m, -1, 1) | At(m, 1, 1));
        }
        Move move;
        if (starts == 0)
            return move;
        const int cell = std::countr_zero(starts);
        const Pos2 at(cell / 8, cell % 8);
        const std::uint64_t bit = std::uint64_t{1} << cell;
        if ((triggers_ & bit) != 0) {
            move.cells[0] = at;
            move.count = 1;
            return move;
        }
        std::uint64_t m = 0;
        for (std::uint64_t kind : kinds_)
            m = (kind & bit) != 0 ? kind : m;
        for (const auto& [mustHave, candidates] : kPatterns) {
            if ((At(m, mustHave.x, mustHave.y) & bit) == 0)
                continue;
            for (Pos2 candidate : candidates) {
                if (candidate == Pos2::zeroPos)
                    break;
                if ((At(m, candidate.x, candidate.y) & bit) != 0) {
                    move.cells = {at, at + mustHave, at + candidate};
                    move.count = 3;
                    return move;
                }
            }
        }
        return move;
    }

private:
    static constexpr std::uint64_t kRowsUpTo5 = 0x3F3F3F3F3F3F3F3Full;

    // Bit c is set when the cell at (dx, dy) from cell c is on the board and in m.
    static std::uint64_t At(std::uint64_t m, int dx, int dy) {
        const int shift = dx * 8 + dy;
        std::uint64_t moved = shift >= 0 ? m >> shift : m << -shift;
        // Rows must not spill into the neighbouring column.
        if (dy > 0)
            moved &= RowsBelow(8 - dy);
        else if (dy < 0)
            moved &= ~RowsBelow(-dy);
        return moved;
    }
    // Rows 0 to n - 1 of every column.
    static constexpr std::uint64_t RowsBelow(int n) { return 0x0101010101010101ull * ((1u << n) - 1); }

    struct Pattern {
        Pos2 mustHave;
        std::array<Pos2, 6> candidates;  // zeroPos ends a shorter list
    };
    static constexpr std::array<Pattern, 4> kPatterns = {{
        {{1, 0}, {{{-2, 0}, {-1, -1}, {-1, 1}, {2, -1}, {2, 1}, {3, 0}}}},
        {{2, 0}, {{{1, -1}, {1, 1}}}},
        {{0, 1}, {{{0, -2}, {-1, -1}, {1, -1}, {-1, 2}, {1, 2}, {0, 3}}}},
        {{0, 2}, {{{-1, 1}, {1, 1}}}},
    }};

    std::array<std::uint64_t, 16> kinds_{};
    std::uint64_t triggers_ = 0;
};

void BM_GeneratorStep(benchmark::State& state) {
    PredictableRandom random(1000);
    AllocationsPerIteration allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(random.Next());
}
BENCHMARK(BM_GeneratorStep);

void BM_ChipDraw(benchmark::State& state) {
    NoRandom device;
    Grid grid(device);
    grid.Init(8, 8, 130, 130);
    grid.SetData(kKinds, 1000, {}, 0, 100, {});
    AllocationsPerIteration allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.GetNewChipType(true));
}
BENCHMARK(BM_ChipDraw);

// The bare draw of an ordinary kind: one generator step scaled to the number of kinds.
void BM_ReferenceChipDraw(benchmark::State& state) {
    PredictableRandom random(1000);
    const auto count = static_cast<std::int32_t>(kKinds.size());
    AllocationsPerIteration allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(kKinds[random.Next(0, count)]);
}
BENCHMARK(BM_ReferenceChipDraw);

void BM_AcceptedBoardFromSeed(benchmark::State& state) {
    NoRandom device;
    Grid grid(device);
    grid.Init(8, 8, 130, 130);
    std::int32_t seed = 0;
    grid.SetData(kKinds, seed, {}, 0, 100, {});  // sizes the stream's buffers once
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        grid.SetData(kKinds, ++seed, {}, 0, 100, {});
        benchmark::DoNotOptimize(grid.GetNewChipDatas().data());
    }
}
BENCHMARK(BM_AcceptedBoardFromSeed);

// The same boards drawn into a plain array of records and qualified by bitboard scans.
std::span<const ChipData> ReferenceAcceptedBoard(std::int32_t seed, std::array<ChipData, 64>& records,
                                                 BitBoard& bits) {
    PredictableRandom random(seed);
    const auto count = static_cast<std::int32_t>(kKinds.size());
    for (;;) {
        for (ChipData& data : records)
            data = ChipData{false, true, false, kKinds[random.Next(0, count)], E_ChipStatus::Normal};
        bits.Load(records);
        if (!bits.HasLine() && bits.FirstMove().count != 0)
            return records;
    }
}

void BM_ReferenceAcceptedBoardFromSeed(benchmark::State& state) {
    std::array<ChipData, 64> records{};
    BitBoard bits(records);
    NoRandom device;
    Grid grid(device);
    grid.Init(8, 8, 130, 130);
    for (std::int32_t seed = 1; seed <= 200; ++seed) {
        grid.SetData(kKinds, seed, {}, 0, 100, {});
        const auto board = grid.GetNewChipDatas();
        const auto reference = ReferenceAcceptedBoard(seed, records, bits);
        if (!std::equal(board.begin(), board.end(), reference.begin(), reference.end()))
            state.SkipWithError("the reference accepts another board than the grid");
    }
    std::int32_t seed = 0;
    AllocationsPerIteration allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReferenceAcceptedBoard(++seed, records, bits).data());
}
BENCHMARK(BM_ReferenceAcceptedBoardFromSeed);

void BM_LineSearch(benchmark::State& state) {
    NoRandom device;
    Grid grid(device);
    LoadBoardWithLines(grid);
    if (grid.GetChipMatches(false).size() != 3)
        state.SkipWithError("the board should hold three lines");
    AllocationsPerIteration allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.GetChipMatches(false).data());
}
BENCHMARK(BM_LineSearch);

void BM_LineTest(benchmark::State& state) {
    NoRandom device;
    Grid grid(device);
    LoadPlayableBoard(grid);
    AllocationsPerIteration allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.IsChipMatch(false));
}
BENCHMARK(BM_LineTest);

void BM_ReferenceLineTest(benchmark::State& state) {
    NoRandom device;
    Grid grid(device);
    LoadPlayableBoard(grid);
    const BitBoard bits(grid.ChipDatas());
    if (bits.HasLine() != grid.IsChipMatch(false))
        state.SkipWithError("the reference and the grid disagree");
    AllocationsPerIteration allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(bits.HasLine());
}
BENCHMARK(BM_ReferenceLineTest);

// The record of (3, 3) on the playable board, turned from one kind to another and back: the
// board keeps no line either way.
ChipData ChangedRecord(std::int64_t iteration) {
    return ChipData{false, true, false, iteration % 2 == 0 ? E_ChipType::Cannon : E_ChipType::Barrel,
                    E_ChipStatus::Normal};
}
constexpr int kChangedCol = 3;
constexpr int kChangedRow = 3;

void BM_LineTestAfterChange(benchmark::State& state) {
    NoRandom device;
    Grid grid(device);
    LoadPlayableBoard(grid);
    grid.IsChipMatch(false);
    std::int64_t iteration = 0;
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        grid.SetChipData(kChangedCol, kChangedRow, ChangedRecord(++iteration));
        benchmark::DoNotOptimize(grid.IsChipMatch(false));
    }
}
BENCHMARK(BM_LineTestAfterChange);

void BM_ReferenceLineTestAfterChange(benchmark::State& state) {
    NoRandom device;
    Grid grid(device);
    LoadPlayableBoard(grid);
    std::array<ChipData, 64> records{};
    std::copy(grid.ChipDatas().begin(), grid.ChipDatas().end(), records.begin());
    BitBoard bits(records);
    for (std::int64_t i = 1; i <= 2; ++i) {
        grid.SetChipData(kChangedCol, kChangedRow, ChangedRecord(i));
        records[kChangedCol * 8 + kChangedRow] = ChangedRecord(i);
        bits.Set(kChangedCol * 8 + kChangedRow, ChangedRecord(i));
        if (bits.HasLine() != grid.IsChipMatch(false))
            state.SkipWithError("the reference and the grid disagree");
    }
    std::int64_t iteration = 0;
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        const ChipData record = ChangedRecord(++iteration);
        records[kChangedCol * 8 + kChangedRow] = record;
        benchmark::DoNotOptimize(records.data());
        bits.Set(kChangedCol * 8 + kChangedRow, record);
        benchmark::DoNotOptimize(bits.HasLine());
    }
}
BENCHMARK(BM_ReferenceLineTestAfterChange);

void BM_FirstMoveAfterChange(benchmark::State& state) {
    NoRandom device;
    Grid grid(device);
    LoadPlayableBoard(grid);
    grid.GetPossibleChipMatch(false);
    std::int64_t iteration = 0;
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        grid.SetChipData(kChangedCol, kChangedRow, ChangedRecord(++iteration));
        benchmark::DoNotOptimize(grid.GetPossibleChipMatch(false).data());
    }
}
BENCHMARK(BM_FirstMoveAfterChange);

void BM_ReferenceFirstMoveAfterChange(benchmark::State& state) {
    NoRandom device;
    Grid grid(device);
    LoadPlayableBoard(grid);
    std::array<ChipData, 64> records{};
    std::copy(grid.ChipDatas().begin(), grid.ChipDatas().end(), records.begin());
    BitBoard bits(records);
    for (std::int64_t i = 1; i <= 2; ++i) {
        grid.SetChipData(kChangedCol, kChangedRow, ChangedRecord(i));
        bits.Set(kChangedCol * 8 + kChangedRow, ChangedRecord(i));
        const BitBoard::Move move = bits.FirstMove();
        const Grid::PossibleMove found = grid.GetPossibleChipMatch(false);
        if (!std::equal(found.begin(), found.end(), move.cells.begin(), move.cells.begin() + move.count))
            state.SkipWithError("the reference and the grid find different moves");
    }
    std::int64_t iteration = 0;
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        const ChipData record = ChangedRecord(++iteration);
        records[kChangedCol * 8 + kChangedRow] = record;
        benchmark::DoNotOptimize(records.data());
        bits.Set(kChangedCol * 8 + kChangedRow, record);
        benchmark::DoNotOptimize(bits.FirstMove());
    }
}
BENCHMARK(BM_ReferenceFirstMoveAfterChange);

void BM_PossibleMoveSearch(benchmark::State& state) {
    NoRandom device;
    Grid grid(device);
    if (state.range(0) == 0)
        LoadPlayableBoard(grid);
    else
        LoadBoardWithoutMoves(grid);
    state.SetLabel(state.range(0) == 0 ? "playable board" : "board without moves");
    if (grid.IsAvailableStep(false) != (state.range(0) == 0))
        state.SkipWithError("the board does not have the moves its label says");
    AllocationsPerIteration allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.GetPossibleChipMatch(false).data());
}
BENCHMARK(BM_PossibleMoveSearch)->Arg(0)->Arg(1);

void BM_ReferenceFirstMove(benchmark::State& state) {
    NoRandom device;
    Grid grid(device);
    if (state.range(0) == 0)
        LoadPlayableBoard(grid);
    else
        LoadBoardWithoutMoves(grid);
    state.SetLabel(state.range(0) == 0 ? "playable board" : "board without moves");
    const BitBoard bits(grid.ChipDatas());
    const BitBoard::Move move = bits.FirstMove();
    const Grid::PossibleMove found = grid.GetPossibleChipMatch(false);
    if (!std::equal(found.begin(), found.end(), move.cells.begin(), move.cells.begin() + move.count))
        state.SkipWithError("the reference and the grid find different moves");
    AllocationsPerIteration allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(bits.FirstMove());
}
BENCHMARK(BM_ReferenceFirstMove)->Arg(0)->Arg(1);

void BM_AllPossibleMoves(benchmark::State& state) {
    NoRandom device;
    Grid grid(device);
    LoadPlayableBoard(grid);
    AllocationsPerIteration allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.GetPossibleChipMatches(false).data());
}
BENCHMARK(BM_AllPossibleMoves);

}  // namespace
