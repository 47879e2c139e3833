#include "menu/searchopponent/SearchOpponentPage.h"

#include "menu/MenuTemplate.h"

namespace Ornavel::Menu::SearchOpponent {

Engine::GameObject* SearchOpponentPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("SearchOpponentPage");
    auto* page = root->AddComponent<SearchOpponentPage>();
    page->SetBackButton(MenuTemplate::CreateBackButton(root));
    return root;
}

}  // namespace Ornavel::Menu::SearchOpponent
