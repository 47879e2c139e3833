#include "game/match/GameScene.h"

#include "data/quests/AchievementHandler.h"
#include "data/quests/DailyQuestHandler.h"
#include "data/quests/DailyWinHandler.h"
#include "engine/scene/GameObject.h"
#include "game/board/ChipTemplates.h"
#include "game/match/GameController.h"
#include "game/match/GameInterface.h"
#include "game/board/GameProcess.h"
#include "game/battle/BattleTemplates.h"
#include "game/hud/HudTemplates.h"

namespace Ornavel::Game {

void BuildGameScene(Engine::Scene&) {
    RegisterChipTemplates();
    Battle::RegisterBattleTemplates();
    UI::RegisterHudTemplates();
    auto* process = Engine::GameObject::Create("GameProcess")->AddComponent<GameProcess>();
    // The board's cells and chips stand under their own object, which the play panel hides and
    // slides with itself; the board loop stays on its own object and keeps running meanwhile.
    Engine::GameObject* board = Engine::GameObject::Create("Chips");
    process->SetBoard(board);
    process->SetChipsContainer(board->GetTransform());
    Battle::BattleHandler* battle = Battle::BuildBattle();
    Engine::GameObject* hudObject = Engine::GameObject::Create("GameInterface");
    hudObject->SetActive(false);
    auto* hud = hudObject->AddComponent<GameInterface>();
    UI::BuildGameInterface(*hud, battle, board->GetTransform());
    hudObject->SetActive(true);
    // Inactive until wired: it subscribes when it is enabled and reads the board when it starts.
    Engine::GameObject* controllerObject = Engine::GameObject::Create("GameController");
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<GameController>();
    controller->SetGameProcess(process);
    controller->SetGameInterface(hud);
    controllerObject->SetActive(true);
    Engine::GameObject::Create("DailyQuestHandler")->AddComponent<DailyQuestHandler>();
    Engine::GameObject::Create("AchievementHandler")->AddComponent<AchievementHandler>();
    Engine::GameObject::Create("DailyWinHandler")->AddComponent<DailyWinHandler>();
}

}  // namespace Ornavel::Game
