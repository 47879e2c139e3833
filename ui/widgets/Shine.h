#pragma once
// A highlight that sweeps across its parent from the left edge until it has fully left it on the
// right, waits `fadeInterval` seconds and starts again, for as long as it is shown. Each frame's
// step counts the fixed time step, so a sweep lasts a number of frames, not of seconds. The curve
// must reach 1 within the sweep, or the shine only approaches the end and never restarts.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/animation/AnimationCurve.h"

namespace Engine {
class RectTransform;
}  // namespace Engine

namespace Ornavel::UI {

class Shine : public Engine::Behaviour {
public:
    void Show();
    // Deactivates the shine, which stops the sweep with it.
    void Hide();

    void SetMoveSpeed(float moveSpeed) { moveSpeed_ = moveSpeed; }
    void SetFadeInterval(float seconds) { fadeInterval_ = seconds; }
    void SetAnimationCurve(Engine::AnimationCurve curve) { animationCurve_ = std::move(curve); }
    float MoveSpeed() const { return moveSpeed_; }
    float FadeInterval() const { return fadeInterval_; }

protected:
    void Awake() override;

private:
    Engine::Routine Sweep();

    float moveSpeed_ = 0.4f;
    float fadeInterval_ = 0.5f;
    Engine::AnimationCurve animationCurve_ = Engine::AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}});
    Engine::Ref<Engine::RectTransform> selfRectTransform_;
    Engine::RoutineHandle sweep_;
};

}  // namespace Ornavel::UI
