#pragma once
// The newbie bonus that is running: its potion's icon and the matches it still covers. Opener:
// load, subscribe the close request (hide with animation), typed show, wait while active.
#include "data/stuff/UsedStuff.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::Game::UI {
class UsedStuffView;
}  // namespace Ornavel::Game::UI

namespace Ornavel::UI::Window {

class NewbieBonusWindow : public DefaultAnimationWindow {
public:
    // Refused with the warning "Use another Show".
    void Show(bool animation) override;
    void Show(const UsedStuff& usedStuff, bool animation);

    Game::UI::UsedStuffView* GetUsedStuffView() const { return usedStuffView_.Get(); }

    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Game::UI::UsedStuffView> usedStuffView_;
};

}  // namespace Ornavel::UI::Window
