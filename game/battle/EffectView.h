#pragma once
// A one-shot effect of a battle ship (the ship-bonus glow, the explosions): Show plays the
// animator's "ShowAnimation" from its start, and the clip's end event "OnEndAnimation" hides the
// object again. A view owned by the ship that holds it.
#include "engine/scene/Behaviour.h"
#include "engine/animation/AnimationEventReceiver.h"

namespace Engine {
class Animator;
}

namespace Ornavel::Game::Battle {

class EffectView : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    static constexpr const char* kShowAnimation = "ShowAnimation";

    EffectView();

    // Activates the object and shows the animation's first frame at once.
    void Show();
    void Hide();
    void OnEndAnimation() { Hide(); }

private:
    Engine::Animator* GetAnimator() const;
};

}  // namespace Ornavel::Game::Battle
