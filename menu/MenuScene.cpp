#include "menu/MenuScene.h"

#include "core/scenes/E_SceneBuildIndex.h"
#include "data/AchievementHandler.h"
#include "data/DailyQuestHandler.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "menu/MenuInterface.h"
#include "menu/battleevents/BattleEventHandler.h"

namespace Ornavel::Menu {

namespace {

void BuildMenuScene(Engine::Scene&) {
    // Touches come through the one event system of Main: a second one here would deliver every
    // tap twice.
    Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas("Canvas");
    Engine::UiBuilder::CreateStretched(canvas->GetGameObject(), "AdaptivePanel");
    // The progress mirrors of what the menu changes: chest openings advance daily quests; ships,
    // levels, seasons, quest claims and skin sales advance achievements.
    Engine::GameObject::Create("DailyQuestHandler")->AddComponent<DailyQuestHandler>();
    Engine::GameObject::Create("AchievementHandler")->AddComponent<AchievementHandler>();
    auto* handler =
        Engine::GameObject::Create("BattleEventHandler")->AddComponent<BattleEvents::BattleEventHandler>();
    Engine::GameObject::Create("MenuInterface")
        ->AddComponent<MenuInterface>()
        ->SetBattleEventHandler(handler);
}

}  // namespace

void RegisterMenuScene() {
    Engine::SceneManager::RegisterScene(static_cast<int>(Core::E_SceneBuildIndex::Menu), "Menu",
                                        BuildMenuScene);
}

}  // namespace Ornavel::Menu
