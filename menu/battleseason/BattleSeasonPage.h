#pragma once
// The battle season's reward ladder, opened from the home page's season widget and left with its back button.
#include "engine/GameObject.h"
#include "menu/SinglePage.h"

namespace Ornavel::Menu::BattleSeason {

class BattleSeasonPage : public SinglePage {
public:
    static Engine::GameObject* CreateTemplate();
};

}  // namespace Ornavel::Menu::BattleSeason
