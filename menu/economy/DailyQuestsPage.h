#pragma once
// The daily quests with their rewards: tab 0 of the quests page of the main screen.
#include "ui/Page.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::Menu {

class DailyQuestsPage : public UI::Page {
public:
    static Engine::GameObject* CreateTemplate();
};

}  // namespace Ornavel::Menu
