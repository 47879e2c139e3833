// The board loop in play: whole headless frames of a board at 60 frames a second with an
// automatic player that makes the first possible move whenever the board rests, so that the
// frames mix swaps, deletions, falls and refills as a player's do. Global allocation is counted:
// every benchmark reports its allocations per frame. The board's own code allocates nothing once
// its buffers are warm; what remains comes from taking chips from the pool and parking them
// (the engine's activation of an object builds its lists of changes) and from a shuffle's
// routines when no move is left.
//
// The board at rest (no player, the clock paused) gives the fixed cost of the board's frame:
// the chip step looking at every cell.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "game/board/ChipTemplates.h"
#include "game/board/GameProcess.h"
#include "game/rules/IRandomSource.h"
#include "game/rules/MatchSettings.h"
#include "game/rules/RoundSettings.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/MoveTarget.h"

namespace {

using Ornavel::MatchSettings;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::GameProcess;
using Ornavel::Game::Grid;
using Ornavel::Game::Pos2;
using Ornavel::Game::RoundSettings;

// A fixed xorshift source: the same run every time.
class FixedRandom final : public Ornavel::Game::IRandomSource {
public:
    int Range(int minValue, int maxValue) override {
        return maxValue <= minValue
                   ? minValue
                   : minValue + static_cast<int>(Next() % static_cast<unsigned>(maxValue - minValue));
    }
    float Value() override { return static_cast<float>(Next() % 1000u) / 999.0f; }

private:
    unsigned Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    unsigned state_ = 2463534242u;
};

class PlayedBoard {
public:
    Engine::HeadlessRunner runner;
    FixedRandom device;
    GameProcess* process = nullptr;
    long moves = 0;

    PlayedBoard() {
        Ornavel::Game::RegisterChipTemplates();
        process = Engine::GameObject::Create("GameProcess")->AddComponent<GameProcess>(device);
        const std::vector<E_ChipType> kinds = {
            E_ChipType::Wheel,        E_ChipType::Bomb,      E_ChipType::Blades,      E_ChipType::Cannon,
            E_ChipType::Barrel,       E_ChipType::Revolver,  E_ChipType::Shield,      E_ChipType::ScatterBuff,
            E_ChipType::SpyglassBuff, E_ChipType::HeartBuff, E_ChipType::OctopusBuff, E_ChipType::ParrotBuff};
        process->Init(std::make_shared<const MatchSettings>(5, 1.0e6f, true, kinds), 4242, nullptr);
        process->SetRoundSettings(RoundSettings({}, nullptr, true, {}));
        process->StartRound();
    }

    void Frame(bool play) {
        if (play && process->IsAllChipsStopped() && !process->IsShuffling())
            Move();
        runner.Step();
    }

private:
    void Move() {
        const Grid::PossibleMove move = process->GetGrid().GetPossibleChipMatch(true);
        if (move.size() != 3)
            return;
        process->SwapChips(move[2], TestSupport::MoveTarget(move));
        ++moves;
    }
};

void Report(benchmark::State& state, long allocations) {
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

void BM_BoardFrameWithAutoPlayer(benchmark::State& state) {
    PlayedBoard board;
    // Warm: the pools grow to what cascades need and every buffer reaches its size.
    for (int i = 0; i < 60 * 60; ++i)
        board.Frame(true);
    const long start = TestSupport::Allocations();
    const long movesBefore = board.moves;
    for (auto _ : state)
        board.Frame(true);
    Report(state, TestSupport::Allocations() - start);
    state.counters["moves/frame"] = static_cast<double>(board.moves - movesBefore) /
                                    static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_BoardFrameWithAutoPlayer);

void BM_BoardFrameAtRest(benchmark::State& state) {
    PlayedBoard board;
    board.process->SetIsTimePause(true);
    for (int i = 0; i < 120; ++i)
        board.Frame(false);
    const long start = TestSupport::Allocations();
    for (auto _ : state)
        board.Frame(false);
    Report(state, TestSupport::Allocations() - start);
}
BENCHMARK(BM_BoardFrameAtRest);

}  // namespace
