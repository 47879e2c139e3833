#pragma once
// The player card's cosmetics, one tab page per kind, left with its back button.
#include "menu/SinglePageWithPageTabGroup.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::Menu {

class CustomizationPage : public SinglePageWithPageTabGroup {
public:
    static Engine::GameObject* CreateTemplate();
};

}  // namespace Ornavel::Menu
