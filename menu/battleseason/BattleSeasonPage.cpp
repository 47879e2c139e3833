#include "menu/battleseason/BattleSeasonPage.h"

#include "menu/MenuTemplate.h"

namespace Ornavel::Menu::BattleSeason {

Engine::GameObject* BattleSeasonPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("BattleSeasonPage");
    auto* page = root->AddComponent<BattleSeasonPage>();
    page->SetBackButton(MenuTemplate::CreateBackButton(root));
    return root;
}

}  // namespace Ornavel::Menu::BattleSeason
