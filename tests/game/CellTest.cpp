/*
 * Checks how a Grid builds Cell objects under a board object: where their centres lie, how
 * selecting one resizes their touch areas, and which world points those areas accept. The fixture
 * sets up 8 by 8 cells of 130 units before each test, and the tests reach them through the grid or
 * the board's children. No frame is stepped, so each result must hold as soon as the call returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "game/board/Cell.h"
#include "data/match/Config.h"
#include "game/board/Grid.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Ornavel::Game::Cell;
using Ornavel::Game::Config;
using Ornavel::Game::Grid;
using Ornavel::Game::Pos2;
using Size = Cell::ColliderSizeType;

class CellTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner;
    GameObject* board = GameObject::Create("Grid");
    Grid grid;

    void SetUp() override {
        grid.Init(Config::GRID_COL, Config::GRID_ROW, Config::GRID_CELL_WIDTH, Config::GRID_CELL_HEIGHT,
                  board);
    }
};

// With 8 cells of 130 units the outer centres lie (8 - 1) / 2 * 130 = 455 from the middle; the
// respawn row is one step further, 455 + 130 = 585.
TEST_F(CellTest, StandardBoardCentresCellsOnTheBoardAndRespawnsOneCellAboveTheTop) {
    for (int i = 0; i < 8; ++i) {
        const float expected = -455.0f + 130.0f * static_cast<float>(i);
        EXPECT_FLOAT_EQ(grid.GetCellPosition(i, 0).x, expected);
        EXPECT_FLOAT_EQ(grid.GetCellPosition(0, i).y, expected);
        EXPECT_EQ(grid.GetRespawnPosition(i), Vector3(expected, 585.0f, 0.0f));
    }
    EXPECT_EQ(grid.GetCellPosition(Pos2(7, 7)), Vector3(455.0f, 455.0f, 0.0f));
}

TEST_F(CellTest, CellsAreTaggedNamedObjectsUnderTheBoardAtTheirCentres) {
    ASSERT_EQ(board->GetChildCount(), 64);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(Cell::TAG).size(), 64u);
    GameObject* object = board->FindChild("Cell_3_5");
    ASSERT_NE(object, nullptr);
    const Cell* cell = object->GetComponent<Cell>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Pos(), Pos2(3, 5));
    EXPECT_EQ(cell->Layer(), 8);
    EXPECT_EQ(object->Tag(), "Cell");
    EXPECT_TRUE(cell->IsTrigger());
    EXPECT_EQ(object->GetTransform()->LocalPosition(), grid.GetCellPosition(3, 5));
    EXPECT_EQ(grid.GetCell(Pos2(3, 5)), cell);
    EXPECT_EQ(grid.GetCell(Pos2(8, 0)), nullptr);
    EXPECT_EQ(grid.GetCell(Pos2::nonePos), nullptr);
}

TEST_F(CellTest, SelectingGrowsEveryTouchAreaButTheSelectedOneAndUnselectingRestoresThem) {
    const Cell* selected = grid.GetCell(Pos2(2, 2));
    const Cell* neighbour = grid.GetCell(Pos2(3, 2));
    const Cell* far = grid.GetCell(Pos2(7, 7));
    EXPECT_EQ(selected->ColliderSize(), Vector2(130.0f, 130.0f));

    grid.SelectCell(Pos2(2, 2));
    // The sides are 130 * 0.85 = 110.5 and 130 * 1.15 = 149.5. The far corner grows too, so the
    // change is not limited to neighbours.
    EXPECT_EQ(selected->SizeType(), Size::Small);
    EXPECT_EQ(selected->ColliderSize(), Vector2(110.5f, 110.5f));
    EXPECT_EQ(neighbour->SizeType(), Size::Big);
    EXPECT_EQ(neighbour->ColliderSize(), Vector2(149.5f, 149.5f));
    EXPECT_EQ(far->SizeType(), Size::Big);

    grid.UnselectCells();
    for (const Cell* cell : {selected, neighbour, far})
        EXPECT_EQ(cell->SizeType(), Size::Normal);
}

TEST_F(CellTest, TouchAreaFollowsTheSizeAndASwitchedOffCellCannotBeTouched) {
    Cell* cell = grid.GetCell(Pos2(0, 0));
    const Vector3 centre = board->GetTransform()->TransformPoint(grid.GetCellPosition(0, 0));
    // 70 units from the centre: outside the normal and small areas (65, 55.25), inside the big (74.75).
    const Vector3 nearEdge = centre + Vector3(70.0f, 0.0f, 0.0f);
    EXPECT_TRUE(cell->OverlapPoint(centre));
    EXPECT_TRUE(cell->OverlapPoint(centre + Vector3(65.0f, -65.0f, 0.0f))) << "edges belong to the area";
    EXPECT_FALSE(cell->OverlapPoint(nearEdge));
    cell->SetColaderSize(Size::Big);
    EXPECT_TRUE(cell->OverlapPoint(nearEdge));
    cell->SetColaderSize(Size::Small);
    // 60 lies past the small half side of 55.25, though the normal 65 would take it.
    EXPECT_FALSE(cell->OverlapPoint(centre + Vector3(60.0f, 0.0f, 0.0f)));

    cell->GetGameObject()->SetActive(false);
    EXPECT_FALSE(cell->OverlapPoint(centre));
}

TEST_F(CellTest, TheTouchAreaMovesWithTheBoard) {
    board->GetTransform()->SetLocalPosition(Vector3(100.0f, -50.0f, 0.0f));
    const Cell* cell = grid.GetCell(Pos2(4, 4));
    // Cell (4, 4) is centred at 65, 65 on the board, so now at 165, 15, covering x from 100 to
    // 230. The point 64, 64, inside before the move, falls outside on x alone.
    EXPECT_TRUE(cell->OverlapPoint(Vector3(65.0f + 100.0f, 65.0f - 50.0f, 0.0f)));
    EXPECT_FALSE(cell->OverlapPoint(Vector3(65.0f, 65.0f, 0.0f) - Vector3(1.0f, 1.0f, 0.0f)));
}

TEST_F(CellTest, InitAgainReplacesTheCellsAndPlainInitLeavesNone) {
    grid.Init(4, 3, 100.0f, 100.0f, board);
    EXPECT_EQ(board->GetChildCount(), 12);
    // Four columns of 100 put the first centre at -1.5 * 100 = -150 and three rows put it at -100;
    // the top row is at 100, so respawn is at 200.
    EXPECT_EQ(grid.GetCellPosition(0, 0), Vector3(-150.0f, -100.0f, 0.0f));
    EXPECT_EQ(grid.GetRespawnPosition(3), Vector3(150.0f, 200.0f, 0.0f));
    // Without a board argument the grid makes no cells, so even a position in range gives null.
    grid.Init(4, 3, 100.0f, 100.0f);
    EXPECT_EQ(board->GetChildCount(), 0);
    EXPECT_EQ(grid.GetCell(Pos2(0, 0)), nullptr);
    grid.SelectCell(Pos2(0, 0));  // nothing to resize
}

}  // namespace
