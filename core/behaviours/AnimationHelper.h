#pragma once
// The end-of-animation handlers that animation events of templates call by name:
// "OnAnimationEnd" raises `onAnimationEnded`; "Destroy", "Recycle" and "Disable" raise it and
// then destroy the object, return it to the object pool, or deactivate it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/animation/AnimationEventReceiver.h"

namespace Ornavel::Core {

class AnimationHelper : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    Engine::Event<> onAnimationEnded;

    AnimationHelper();

    void OnAnimationEnd();
    // Hides the engine's static Destroy inside this class; use Engine::Destroy there.
    void Destroy();
    void Recycle();
    void Disable();
};

}  // namespace Ornavel::Core
