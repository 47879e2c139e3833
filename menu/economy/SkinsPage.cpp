/*
 * Builds the page's object tree: a root carrying the page component, which is handed a back button
 * made for that root.
 */
#include "menu/economy/SkinsPage.h"

#include "engine/GameObject.h"
#include "menu/MenuTemplate.h"

namespace Ornavel::Menu {

Engine::GameObject* SkinsPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("SkinsPage");
    auto* page = root->AddComponent<SkinsPage>();
    page->SetBackButton(MenuTemplate::CreateBackButton(root));
    return root;
}

}  // namespace Ornavel::Menu
