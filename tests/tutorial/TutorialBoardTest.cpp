// What the step machine does to the match's board: the cells switched off and on by position,
// and the board objects kept between steps, forgotten by the end of the tutorial and missed
// with an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TutorialSceneFixture.h"
#include "core/behaviours/InputHandler.h"
#include "game/board/Cell.h"
#include "game/match/GameInterface.h"
#include "game/board/GameProcess.h"
#include "support/LogCapture.h"

namespace TutorialTest {
namespace {

using Ornavel::Game::Cell;
using Ornavel::Game::GameInterface;
using Ornavel::Game::GameProcess;
using Ornavel::Game::Pos2;

// An 8 by 8 board as the game scene lays it out: the board, the HUD and one cell object per
// position.
void BuildBoard(const std::string& name) {
    Engine::GameObject* board = Engine::GameObject::Create(name);
    board->AddComponent<GameProcess>();
    board->AddComponent<GameInterface>();
    for (int col = 0; col < 8; ++col) {
        for (int row = 0; row < 8; ++row) {
            Engine::GameObject::Create("Cell_" + std::to_string(col) + "_" + std::to_string(row), board)
                ->AddComponent<Cell>()
                ->Init(Pos2(col, row), 1.0f, 1.0f, 0.1f);
        }
    }
}

class TutorialBoard : public TutorialScene {
protected:
    void SetUp() override {
        TutorialScene::SetUp();
        SetContent(E_SceneBuildIndex::Game, [] { BuildBoard("Board"); });
        SwitchTo(E_SceneBuildIndex::Game);
    }

    // The positions of the cells that are on.
    static std::vector<Pos2> CellsOn() {
        std::vector<Pos2> on;
        for (Engine::GameObject* object : Engine::GameObject::FindGameObjectsWithTag(Cell::TAG, true)) {
            if (object->IsActiveSelf()) {
                on.push_back(object->GetComponent<Cell>()->Pos());
            }
        }
        return on;
    }
};

TEST_F(TutorialBoard, OnlyTheExceptedCellsStayOnAndAllComeBack) {
    struct Case {
        const char* name;
        std::vector<Pos2> except;
        std::vector<Pos2> on;
    };
    for (const Case& c :
         std::vector<Case>{{"empty list", {}, {}},
                           {"two neighbours", {Pos2(5, 4), Pos2(6, 4)}, {Pos2(5, 4), Pos2(6, 4)}},
                           {"off the board", {Pos2(8, 4), Pos2::nonePos}, {}}}) {
        SCOPED_TRACE(c.name);
        process_->DisableAllGameCell(c.except);
        EXPECT_EQ(CellsOn(), c.on);
        process_->EnableAllGameCell();
        EXPECT_EQ(CellsOn().size(), 64u);
    }
    process_->DisableAllGameCell({Pos2(4, 3)});
    process_->DisableAllGameCell();
    EXPECT_TRUE(CellsOn().empty()) << "no list switches every cell off, those left on before too";
    process_->EnableAllGameCell();
    EXPECT_EQ(CellsOn().size(), 64u);
}

TEST_F(TutorialBoard, TheBoardIsKeptUntilTheTutorialEndsAndANewBoardIsLookedUpAfterwards) {
    GameProcess* first = process_->GetGameProcess();
    GameInterface* firstHud = process_->GetGameInterface();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(firstHud, nullptr);
    process_->DisableAllGameCell({Pos2(0, 0)});

    // Another board beside the first, the first put away: the kept objects still answer, and
    // the kept cells are the first board's only.
    BuildBoard("NextBoard");
    first->GetGameObject()->SetActive(false);
    EXPECT_EQ(process_->GetGameProcess(), first);
    EXPECT_EQ(process_->GetGameInterface(), firstHud);
    process_->DisableAllGameCell();
    EXPECT_EQ(CellsOn().size(), 64u);

    process_->StopTutorial();
    GameProcess* next = process_->GetGameProcess();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_EQ(next->GetGameObject()->Name(), "NextBoard");
    EXPECT_EQ(process_->GetGameInterface()->GetGameObject()->Name(), "NextBoard");
    process_->DisableAllGameCell();
    EXPECT_TRUE(CellsOn().empty());
}

TEST_F(TutorialBoard, AMatchWithoutItsObjectsEndsTheTutorialWithAnErrorNamingThem) {
    SetContent(E_SceneBuildIndex::Game, [] {});
    SwitchTo(E_SceneBuildIndex::Game);
    for (const char* missing : {"GameProcess", "GameInterface", "Cell"}) {
        SCOPED_TRACE(missing);
        TestSupport::LogCapture log;
        process_->SetBlockoutActive(true);
        Ornavel::Core::InputHandler::SetEnabled(false);
        if (missing == std::string("GameProcess")) {
            EXPECT_EQ(process_->GetGameProcess(), nullptr);
        } else if (missing == std::string("GameInterface")) {
            EXPECT_EQ(process_->GetGameInterface(), nullptr);
        } else {
            process_->DisableAllGameCell();
            EXPECT_TRUE(process_->GetCells().empty());
        }
        EXPECT_TRUE(log.Contains(std::string("not found: ") + missing));
        EXPECT_FALSE(process_->IsBlockoutActive());
        EXPECT_TRUE(Ornavel::Core::InputHandler::Enabled());
    }
}

}  // namespace
}  // namespace TutorialTest
