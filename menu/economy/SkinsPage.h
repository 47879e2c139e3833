#pragma once
// The skins of the ship the ships page shows, left with its back button.
#include "menu/SinglePage.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::Menu {

class SkinsPage : public SinglePage {
public:
    static Engine::GameObject* CreateTemplate();
};

}  // namespace Ornavel::Menu
