#include "game/match/GameScene.h"

#include "data/quests/AchievementHandler.h"
#include "data/quests/DailyQuestHandler.h"
#include "data/quests/DailyWinHandler.h"
#include "core/behaviours/CameraHandler.h"
#include "core/behaviours/ScreenInfo.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/board/ChipTemplates.h"
#include "game/match/GameController.h"
#include "game/match/GameInterface.h"
#include "game/board/GameProcess.h"
#include "game/battle/BattleTemplates.h"
#include "game/hud/HudTemplates.h"

namespace Ornavel::Game {

namespace {

// The sea behind the ships, where the battle's art leaves it open.
constexpr Engine::Color kSeaColor = Engine::Color::FromBytes(30, 79, 122);

}  // namespace

Engine::Camera* CreateGameCameras() {
    Engine::GameObject* battleObject = Engine::GameObject::Create("BattleCamera");
    battleObject->GetTransform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* battle = battleObject->AddComponent<Engine::Camera>();
    battle->SetDepth(-1.0f);
    battle->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    battle->SetBackgroundColor(kSeaColor);
    battle->SetCullingMask(1u << Battle::kBattleLayer);
    battle->SetOrthographicSize(Core::ScreenInfo::Instance()->OrthographicSize() / Battle::kBattlePixelsPerUnit);

    Engine::GameObject* mainObject = Engine::GameObject::Create("MainCamera");
    mainObject->GetTransform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* main = mainObject->AddComponent<Engine::Camera>();
    main->SetDepth(0.0f);
    main->SetClearFlags(Engine::CameraClearFlags::Depth);
    main->SetCullingMask(Engine::Camera::kEverything & ~(1u << Battle::kBattleLayer));
    mainObject->AddComponent<Core::CameraHandler>();
    return main;
}

void BuildGameScene(Engine::Scene&) {
    RegisterChipTemplates();
    Battle::RegisterBattleTemplates();
    UI::RegisterHudTemplates();
    Engine::Camera* camera = CreateGameCameras();
    auto* process = Engine::GameObject::Create("GameProcess")->AddComponent<GameProcess>();
    process->SetCamera(camera);
    // The board's cells and chips stand under their own object, which the play panel hides and
    // slides with itself; the board loop stays on its own object and keeps running meanwhile.
    Engine::GameObject* board = Engine::GameObject::Create("Chips");
    process->SetBoard(board);
    process->SetChipsContainer(board->GetTransform());
    Battle::BattleHandler* battle = Battle::BuildBattle();
    Engine::GameObject* hudObject = Engine::GameObject::Create("GameInterface");
    hudObject->SetActive(false);
    auto* hud = hudObject->AddComponent<GameInterface>();
    UI::BuildGameInterface(*hud, battle, board->GetTransform(), camera);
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
