/*
 * Fills the game scene in dependency order: templates first, then the board, the HUD and the
 * battle, then the controller that is handed the board and the HUD, and last the quest,
 * achievement and daily-win handlers. The passed scene is not used directly.
 */
#include "game/GameScene.h"

#include "data/AchievementHandler.h"
#include "data/DailyQuestHandler.h"
#include "data/DailyWinHandler.h"
#include "engine/GameObject.h"
#include "game/ChipTemplates.h"
#include "game/GameController.h"
#include "game/GameInterface.h"
#include "game/GameProcess.h"
#include "game/battle/BattleTemplates.h"

namespace Ornavel::Game {

void BuildGameScene(Engine::Scene&) {
    // Both registrations come before the first object is created, so nothing built below can look
    // for a template that is not there yet.
    RegisterChipTemplates();
    Battle::RegisterBattleTemplates();
    auto* process = Engine::GameObject::Create("GameProcess")->AddComponent<GameProcess>();
    auto* hud = Engine::GameObject::Create("GameInterface")->AddComponent<GameInterface>();
    Battle::BuildBattle();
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
