#pragma once
// Every achievement with its next reward: tab 1 of the quests page of the main screen.
#include "ui/Page.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::Menu {

class AchievementsPage : public UI::Page {
public:
    static Engine::GameObject* CreateTemplate();
};

}  // namespace Ornavel::Menu
