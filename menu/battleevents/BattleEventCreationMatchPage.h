#pragma once
// Creates the event match against the picked bot once it has the focus; a failure leads back to the event
// page through `onBackButtonClicked`. It has no back button of its own.
#include "engine/GameObject.h"
#include "menu/SinglePage.h"

namespace Ornavel::Menu::BattleEvents {

class BattleEventCreationMatchPage : public SinglePage {
public:
    static Engine::GameObject* CreateTemplate();
};

}  // namespace Ornavel::Menu::BattleEvents
