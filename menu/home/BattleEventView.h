#pragma once
// The battle event's widget on the home page: a button with the time left to the event's end.
// Hidden while there is no event for the player. The event points flown home from a match land
// on it, each with a tick and a short bounce.
#include <memory>

#include "core/time/Timer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "menu/flyingitems/IFlyingItemTargetView.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleEvent;
}  // namespace Ornavel

namespace Ornavel::Menu::Home {

class BattleEventView : public Engine::Behaviour,
                        public FlyingItemsSystem::IFlyingItemTargetView {
public:
    static constexpr const char* kClickSound = "Sounds/Click";
    static constexpr const char* kTickSound = "Sounds/Tick";

    Engine::Event<> onClicked;

    BattleEventView();

    // Null hides the widget.
    void Set(const BattleEvent* battleEvent);
    // The value of the landed icon is not shown: the widget has no counter.
    void StartChangeAnimation(int stepValue) override;

    Engine::Button* GetButton() const { return button_.Get(); }
    Engine::Text* TimerText() const { return timerText_.Get(); }
    Engine::Animator* GetAnimator() const { return animator_.Get(); }

    // The template "Menu/Home/BattleEventView".
    static Engine::GameObject* CreateTemplate();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Button_OnClick();

    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Text> timerText_;
    Engine::Ref<Engine::Animator> animator_;
    int idleHash_;
    int changeHash_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::Menu::Home
