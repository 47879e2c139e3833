#pragma once
// The inventory page of the main screen: everything the player holds, as a grid of tabs.
#include "ui/Page.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::Menu::Inventory {

class InventoryPage : public UI::Page {
public:
    static Engine::GameObject* CreateTemplate();
};

}  // namespace Ornavel::Menu::Inventory
