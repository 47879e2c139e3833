#pragma once
// A flying text of the board (combos, multipliers): shown at a scene point, it rises by
// `distance` while its progress grows by `speed` per second of game time, its label fading along
// the alpha curve and the shadow ahead of it (at 1.5 times the progress), and goes back to its
// pool on the frame after the progress reached 1. A pooled object; a Show while flying starts
// the flight again from the new point.
#include <string>
#include <utility>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/math/Vector3.h"
#include "engine/animation/AnimationCurve.h"

namespace Engine {
class Shadow;
class Text;
}  // namespace Engine

namespace Ornavel::Game {

class TextFly : public Engine::Behaviour {
public:
    void Show(const std::string& text, Engine::Vector3 fromPosition);
    float Progress() const { return progress_; }

    Engine::Text* Label() const { return label_.Get(); }
    void SetLabel(Engine::Text* label);
    Engine::Shadow* GetShadow() const { return shadow_.Get(); }
    void SetShadow(Engine::Shadow* shadow);
    const Engine::AnimationCurve& AlphaAnimationCurve() const { return alphaAnimationCurve_; }
    void SetAlphaAnimationCurve(Engine::AnimationCurve curve) { alphaAnimationCurve_ = std::move(curve); }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float Distance() const { return distance_; }
    void SetDistance(float distance) { distance_ = distance; }

private:
    Engine::Routine Animation(Engine::Vector3 fromPosition, Engine::Vector3 toPosition);

    Engine::Ref<Engine::Text> label_;
    Engine::Ref<Engine::Shadow> shadow_;
    Engine::AnimationCurve alphaAnimationCurve_ =
        Engine::AnimationCurve::Linear({{0.0f, 1.0f}, {1.0f, 0.0f}});
    float speed_ = 1.0f;
    float distance_ = 100.0f;
    float progress_ = 0.0f;
    Engine::RoutineHandle animation_;
};

}  // namespace Ornavel::Game
