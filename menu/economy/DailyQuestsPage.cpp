/*
 * Builds the page's template from a MenuTemplate root that gets a DailyQuestsPage component and
 * nothing more here.
 */
#include "menu/economy/DailyQuestsPage.h"

#include "engine/GameObject.h"
#include "menu/MenuTemplate.h"

namespace Ornavel::Menu {

Engine::GameObject* DailyQuestsPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("DailyQuestsPage");
    root->AddComponent<DailyQuestsPage>();
    return root;
}

}  // namespace Ornavel::Menu
