#pragma once
// The search for a match opponent, opened by the home page's attack button and left with its back button.
#include "engine/GameObject.h"
#include "menu/SinglePage.h"

namespace Ornavel::Menu::SearchOpponent {

class SearchOpponentPage : public SinglePage {
public:
    static Engine::GameObject* CreateTemplate();
};

}  // namespace Ornavel::Menu::SearchOpponent
