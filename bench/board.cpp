// The board's hot paths: one step of the shared generator, one accepted board drawn from a
// seed, one full line search and the possible-move searches on an 8 by 8 board. Global
// allocation is counted, and every benchmark reports its allocations per iteration (expected 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string_view>
#include <vector>

#include "game/Config.h"
#include "game/Grid.h"
#include "game/IRandomSource.h"
#include "game/PredictableRandom.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Ornavel::Game::ChipData;
using Ornavel::Game::Config;
using Ornavel::Game::E_ChipStatus;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::Grid;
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
            grid.GetChipData(col, row) =
                ChipData{false, true, false, static_cast<E_ChipType>(line[col] - '0'), E_ChipStatus::Normal};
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
