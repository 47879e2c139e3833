/*
 * Builds the page's template by putting an InventoryPage component on a root made by MenuTemplate,
 * adding nothing more here.
 */
#include "menu/economy/InventoryPage.h"

#include "engine/GameObject.h"
#include "menu/MenuTemplate.h"

namespace Ornavel::Menu::Inventory {

Engine::GameObject* InventoryPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("InventoryPage");
    root->AddComponent<InventoryPage>();
    return root;
}

}  // namespace Ornavel::Menu::Inventory
