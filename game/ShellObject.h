#pragma once
// The flying cannon shell of one shell kind: the root component of a shell type's template. The
// shell catalogue hands out the template's own component; a battle ship keeps it as the template
// of its shots and spawns copies of it from the object pool.
//
// The flight takes 1 / speed seconds along an arc whose height is `heighModifier`; with
// `turnToDirection` the shell turns along its path. `onAnimationEnded` is raised once when a
// shell arrives.
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace Ornavel::Game {

class ShellObject : public Engine::Behaviour {
public:
    Engine::Event<> onAnimationEnded;

    float Speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value; }
    float HeighModifier() const { return heighModifier_; }
    void SetHeighModifier(float value) { heighModifier_ = value; }
    bool TurnToDirection() const { return turnToDirection_; }
    void SetTurnToDirection(bool value) { turnToDirection_ = value; }

private:
    float speed_ = 2.0f;
    float heighModifier_ = 0.2f;
    bool turnToDirection_ = false;
};

}  // namespace Ornavel::Game
