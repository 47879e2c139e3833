/*
 * Builds the page's template and hands the component its back button, which is created under the
 * same root as the page.
 */
#include "menu/economy/CustomizationPage.h"

#include "engine/GameObject.h"
#include "menu/MenuTemplate.h"

namespace Ornavel::Menu {

Engine::GameObject* CustomizationPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("CustomizationPage");
    auto* page = root->AddComponent<CustomizationPage>();
    page->SetBackButton(MenuTemplate::CreateBackButton(root));
    return root;
}

}  // namespace Ornavel::Menu
