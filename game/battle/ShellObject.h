#pragma once
// The flying cannon shell of one shell kind: the root component of a shell type's template. The
// shell catalogue hands out the template's own component; a battle ship keeps it as the template
// of its shots and spawns copies of it from the object pool.
//
// `Shoot` flies a spawned copy in 1 / speed seconds (scaled time) along an arc whose height is
// `heighModifier`; with `turnToDirection` the shell turns along its path. On arrival it shows
// its hit burst (hits only), lets its trail fade on its own, raises `onAnimationEnded` once
// (then clears it) and goes back to the pool. The flash, burst and trail templates are optional.
//
// The transforms turn about z only, so a half turn about the vertical axis (the right side's
// shells, the muzzle flash) is drawn as a mirror in x: that is how it looks from the side.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
}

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

    // Template roots (cached instances of registered templates), or null.
    Engine::GameObject* FlashTemplate() const { return flashTemplate_.Get(); }
    void SetFlashTemplate(Engine::GameObject* value) { flashTemplate_ = value; }
    Engine::GameObject* HitTemplate() const { return hitTemplate_.Get(); }
    void SetHitTemplate(Engine::GameObject* value) { hitTemplate_ = value; }
    Engine::GameObject* TrailTemplate() const { return trailTemplate_.Get(); }
    void SetTrailTemplate(Engine::GameObject* value) { trailTemplate_ = value; }

    // Starts the flight of this copy from `fromPosition` to `toPosition` (in its parent's space).
    void Shoot(bool isLeftPosition, bool isMiss, Engine::Vector3 fromPosition, Engine::Vector3 toPosition);

private:
    Engine::Routine Flight(bool isLeftPosition, bool isMiss, Engine::Vector3 from, Engine::Vector3 to);
    void Place(float t, bool isLeftPosition, Engine::Vector3 from, Engine::Vector3 to);

    float speed_ = 2.0f;
    float heighModifier_ = 0.2f;
    bool turnToDirection_ = false;
    Engine::Ref<Engine::GameObject> flashTemplate_;
    Engine::Ref<Engine::GameObject> hitTemplate_;
    Engine::Ref<Engine::GameObject> trailTemplate_;
};

}  // namespace Ornavel::Game
