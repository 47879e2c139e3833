/*
 * Builds the page's template by putting an AchievementsPage component on a root made by
 * MenuTemplate, adding nothing more here.
 */
#include "menu/economy/AchievementsPage.h"

#include "engine/GameObject.h"
#include "menu/MenuTemplate.h"

namespace Ornavel::Menu {

Engine::GameObject* AchievementsPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("AchievementsPage");
    root->AddComponent<AchievementsPage>();
    return root;
}

}  // namespace Ornavel::Menu
