/*
 * Loads the real menu scene beside Main and checks that its builder placed the shell, both
 * progress handlers and the adaptive panel, without adding a second event system.
 */
#include <gtest/gtest.h>

#include "core/scenes/E_SceneBuildIndex.h"
#include "data/quests/AchievementHandler.h"
#include "data/quests/DailyQuestHandler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/events/EventSystem.h"
#include "menu/shell/MenuInterface.h"
#include "ui/WindowTestFixture.h"

namespace {

using MenuSceneTest = WindowTest::MainScene;

TEST_F(MenuSceneTest, BuilderPlacesTheShellAndTheProgressMirrorsBesideMain) {
    Engine::SceneManager::LoadSceneAsync(static_cast<int>(Ornavel::Core::E_SceneBuildIndex::Menu));
    // The load is asynchronous, so frames must run before the lookups; their number is fixed, and
    // a load needing more would fail them.
    runner.RunFrames(3);
    EXPECT_NE(Engine::GameObject::FindObjectOfType<Ornavel::Menu::MenuInterface>(), nullptr);
    EXPECT_NE(Engine::GameObject::FindObjectOfType<Ornavel::DailyQuestHandler>(), nullptr);
    EXPECT_NE(Engine::GameObject::FindObjectOfType<Ornavel::AchievementHandler>(), nullptr);
    EXPECT_NE(Engine::GameObject::Find("Canvas/AdaptivePanel"), nullptr);
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<Engine::EventSystem>().size(), 1u)
        << "a second event system would deliver every tap twice";
}

}  // namespace
