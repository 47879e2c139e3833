// Replaces the global allocation functions of this test binary with counting ones, to show that
// the board's searches and draws allocate nothing once the grid is initialised.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "game/BoardText.h"
#include "game/board/Grid.h"
#include "game/ScriptedRandom.h"
#include "support/CountingAllocator.h"

namespace {

using Ornavel::Game::E_ChipType;
using Ornavel::Game::Grid;

class AllocationCount {
public:
    AllocationCount() : start_(TestSupport::Allocations()) {}
    long Count() const { return TestSupport::Allocations() - start_; }

private:
    long start_;
};

// The standard library takes memory through the nothrow forms too (a stable sort's temporary
// buffer); they must be counted and freed by the same allocator as the plain forms.
TEST(CountingAllocator, NothrowFormsAreCountedAndFreedLikeThePlainOnes) {
    const AllocationCount count;
    void* one = ::operator new(24, std::nothrow);
    void* many = ::operator new[](24, std::nothrow);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(count.Count(), 2);
    ::operator delete(one);
    ::operator delete[](many, std::nothrow);
    std::vector<int> values = {3, 1, 2, 1};
    std::stable_sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{1, 1, 2, 3}));
}

TEST(GridAllocation, SearchesAndDrawsAllocateNothing) {
    ScriptedRandom device;
    Grid grid(device);
    const std::vector<E_ChipType> kinds = {E_ChipType::Wheel,  E_ChipType::Bomb,   E_ChipType::Blades,
                                           E_ChipType::Cannon, E_ChipType::Barrel, E_ChipType::Revolver,
                                           E_ChipType::Shield};
    const Grid::BuffChance chances[] = {{E_ChipType::ScatterBuff, 1.0f}, {E_ChipType::HeartBuff, 1.0f}};
    device.ranges = {5, 70};
    device.values = {0.0f, 0.0f};
    grid.Init(8, 8, 130, 130);
    grid.SetData(kinds, 2024, chances, 0, 100, {});

    // The largest results an 8 by 8 board can give: 32 lines (two runs of three in every row and
    // column), and every cell of one kind, where every pattern matches everywhere.
    struct Board {
        const char* name;
        std::initializer_list<std::string_view> rows;
    };
    const Board boards[] = {
        {"most lines",
         {"22555BBB", "22555BBB", "11444777", "11444777", "11444777", "00333666", "00333666", "00333666"}},
        {"all alike",
         {"00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000"}},
        {"triggers",
         {"S0S1S2S3", "4S5S6S7S", "S0S1S2S3", "4S5S6S7S", "S0S1S2S3", "4S5S6S7S", "S0S1S2S3", "4S5S6S7S"}},
    };
    for (const Board& board : boards) {
        BoardText::Load(grid, board.rows);
        const AllocationCount count;
        const std::size_t lines = grid.GetChipMatches(false).size();
        const bool anyLine = grid.IsChipMatch(false);
        const bool anyMove = !grid.GetPossibleChipMatch(false).empty();
        const std::size_t moves = grid.GetPossibleChipMatches(false).size();
        grid.GetHorizontalChipMatch(0, 0);
        grid.GetVerticalChipMatch(0, 0);
        EXPECT_EQ(count.Count(), 0) << board.name;
        EXPECT_TRUE(anyLine || anyMove) << board.name;
        if (std::string_view(board.name) == "most lines") {
            EXPECT_EQ(lines, 32u);
        }
        if (std::string_view(board.name) == "all alike") {
            EXPECT_GT(moves, 300u);
        }
    }

    // Drawing boards and refills, and mapping chips into the records.
    BoardText::FakeChips chips(grid, {"01234567", "12345670", "23456701", "34567012", "45670123", "56701234",
                                      "67012345", "70123456"});
    grid.SetData(kinds, 2024, chances, 0, 100, {});
    const AllocationCount count;
    grid.GetNewChipType(false);
    grid.GetNewChipDatas();
    for (int i = 0; i < 100; ++i)
        grid.GetNewChipType(true);
    grid.GetNewChipDatas();
    grid.MappingChipDatas();
    grid.GetChipMatches(true);
    grid.GetPossibleChipMatches(true);
    EXPECT_EQ(count.Count(), 0);
}

}  // namespace

namespace {

// Pooled chips are switched off and on every time they are deleted and spawned again; with a
// behaviour on each, that must not allocate once the first switch has run.
class Listening : public Engine::Behaviour {
public:
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

TEST(ObjectActivation, SwitchingATreeOffAndOnAllocatesNothingOnceWarm) {
    Engine::HeadlessRunner runner;
    Engine::GameObject* root = Engine::GameObject::Create("Chip");
    auto* top = root->AddComponent<Listening>();
    Engine::GameObject::Create("Sprite", root)->AddComponent<Listening>();
    root->SetActive(false);
    root->SetActive(true);
    const AllocationCount count;
    for (int i = 0; i < 50; ++i) {
        root->SetActive(false);
        root->SetActive(true);
    }
    EXPECT_EQ(count.Count(), 0);
    EXPECT_EQ(top->enables, 52);
}

}  // namespace
