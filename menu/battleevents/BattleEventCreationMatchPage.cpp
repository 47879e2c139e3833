#include "menu/battleevents/BattleEventCreationMatchPage.h"

#include "menu/MenuTemplate.h"

namespace Ornavel::Menu::BattleEvents {

Engine::GameObject* BattleEventCreationMatchPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("BattleEventCreationMatchPage");
    root->AddComponent<BattleEventCreationMatchPage>();
    return root;
}

}  // namespace Ornavel::Menu::BattleEvents
