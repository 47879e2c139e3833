#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/BoardFixture.h"
#include "support/MoveTarget.h"

namespace {

using BoardFixture::Board;
using Ornavel::MatchSettings;
using Ornavel::Game::E_ChipStatus;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::GameProcess;
using Ornavel::Game::Grid;
using Ornavel::Game::Pos2;
using Ornavel::Game::RoundSettings;

struct Draw {
    E_ChipType kind = E_ChipType::None;
    bool fromBuffSlot = false;
};

// One device playing one round on the real board loop: the shared seed, its own buff slots, and
// an automatic player that makes the first or the last possible move whenever the board rests.
struct Device {
    std::string firstBoard;
    // Refill draws by board (0: the round's first board, then one per shuffle) and counter.
    std::vector<std::map<int, Draw>> draws;
    int buffDraws = 0;
    int moves = 0;

    Device(std::vector<int> slots, bool withBuffs, bool fromTheEnd, bool shuffleHalfWay) {
        Board board;
        std::vector<E_ChipType> kinds = {
            E_ChipType::Wheel,        E_ChipType::Bomb,      E_ChipType::Blades,      E_ChipType::Cannon,
            E_ChipType::Barrel,       E_ChipType::Revolver,  E_ChipType::Shield,      E_ChipType::ScatterBuff,
            E_ChipType::SpyglassBuff, E_ChipType::HeartBuff, E_ChipType::OctopusBuff, E_ChipType::ParrotBuff};
        board.process->Init(std::make_shared<const MatchSettings>(5, 1000.0f, true, kinds), 2147484, nullptr);
        bool lastWasRefill = true;
        board.process->GetGrid().SetDrawListener(
            [&](int counter, E_ChipType kind, bool refill, bool fromBuffSlot) {
                if (!refill) {
                    if (lastWasRefill)
                        draws.emplace_back();
                    lastWasRefill = false;
                    return;
                }
                lastWasRefill = true;
                draws.back()[counter] = Draw{kind, fromBuffSlot};
                buffDraws += fromBuffSlot ? 1 : 0;
            });
        std::vector<E_ChipType> buffs;
        if (withBuffs)
            buffs = {E_ChipType::ScatterBuff, E_ChipType::SpyglassBuff, E_ChipType::HeartBuff,
                     E_ChipType::OctopusBuff, E_ChipType::ParrotBuff};
        // Round 2 of the match: the seed is match id x 1000 + 1, wrapped around 32 bits.
        board.process->SetRoundSettings(RoundSettings(buffs, nullptr, true, {}));
        for (int slot : slots) {
            board.device.ranges.push_back(slot);
            board.device.values.push_back(0.0f);
        }
        lastWasRefill = true;
        board.process->SetRoundSettings(RoundSettings(buffs, nullptr, true, {}));
        EXPECT_EQ(draws.size(), 2u) << "one entry per round's board";
        draws.erase(draws.begin());
        EXPECT_EQ(board.process->GetRound()->Number(), 2);
        firstBoard = board.Text();
        board.process->StartRound();
        for (int frame = 0; frame < 60 * 40; ++frame) {
            if (shuffleHalfWay && frame == 60 * 20)
                board.process->ShuffleChips();
            if (board.process->IsAllChipsStopped() && !board.process->IsShuffling())
                Move(*board.process, fromTheEnd);
            board.Frames(1);
        }
    }

    void Move(GameProcess& process, bool fromTheEnd) {
        const std::vector<Grid::PossibleMove>& all = process.GetGrid().GetPossibleChipMatches(true);
        if (all.empty())
            return;
        const Grid::PossibleMove move = fromTheEnd ? all.back() : all.front();
        ++moves;
        if (move.size() == 1) {
            process.InputPos(move[0], true);
            process.InputPos(Pos2::nonePos, false);
            return;
        }
        process.SwapChips(move[2], TestSupport::MoveTarget(move));
    }
};

TEST(BoardDeterminismTest, TwoDevicesPlayingDifferentMovesDrawTheSameKindsByCounter) {
    // Each device plants one slot per buff kind, Scatter to Parrot; the chance 0.2 beats u = 0.
    const Device a({70, 75, 80, 85, 90}, true, false, true);
    const Device b({12, 68, 77, 95, 99}, true, true, false);
    const Device plain({70, 75, 80, 85, 90}, false, false, true);

    // The first boards differ only where device b put its buff of slot 12: column 1, row 4.
    std::string expected = a.firstBoard;
    const std::size_t slot12 = static_cast<std::size_t>(9 * (7 - 4) + 1);
    EXPECT_EQ(b.firstBoard[slot12], 'S');
    expected[slot12] = 'S';
    EXPECT_EQ(b.firstBoard, expected);

    ASSERT_GT(a.moves, 20);
    ASSERT_GT(b.moves, 20);
    EXPECT_GT(a.buffDraws, 0);
    EXPECT_GT(b.buffDraws, 0);
    EXPECT_EQ(plain.buffDraws, 0);

    int compared = 0;
    for (const auto& [counter, draw] : a.draws[0]) {
        const auto other = b.draws[0].find(counter);
        if (other == b.draws[0].end() || draw.fromBuffSlot || other->second.fromBuffSlot)
            continue;
        ++compared;
        EXPECT_EQ(draw.kind, other->second.kind) << "counter " << counter;
    }
    EXPECT_GT(compared, 50);

    // Without buffs the same moves draw the same kinds wherever the other run drew no buff.
    int unchanged = 0;
    for (const auto& [counter, draw] : plain.draws[0]) {
        const auto other = a.draws[0].find(counter);
        if (other == a.draws[0].end() || other->second.fromBuffSlot)
            continue;
        ++unchanged;
        EXPECT_EQ(draw.kind, other->second.kind) << "counter " << counter;
    }
    EXPECT_GT(unchanged, 50);

    // Every new board, the shuffled ones included, sets the counter back to 65.
    for (const Device* device : {&a, &b, &plain}) {
        ASSERT_FALSE(device->draws.empty());
        for (const std::map<int, Draw>& board : device->draws) {
            if (!board.empty()) {
                EXPECT_EQ(board.begin()->first, 66);
            }
        }
    }
    EXPECT_GE(a.draws.size(), 2u) << "a shuffled";
}

}  // namespace
