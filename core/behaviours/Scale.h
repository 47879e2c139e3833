#pragma once
// A repeating scale pulse: every frame its accumulator grows by the engine's fixed time step
// times `speed`, wraps to 0 at 1, and the object's local scale becomes one times the curve at
// the accumulator. `SetEnabled` puts the object back at scale one whenever it switches the pulse
// on or off.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/animation/AnimationCurve.h"

namespace Ornavel::Core {

class Scale : public Engine::Behaviour {
public:
    // As in Rotation: single-precision steps that add up to 1 must wrap on that frame.
    static constexpr float kStepTolerance = 1e-5f;

    const Engine::AnimationCurve& ScaleCurve() const { return scaleCurve_; }
    void SetScaleCurve(Engine::AnimationCurve curve) { scaleCurve_ = std::move(curve); }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // The transform it scales; its own when none is set.
    Engine::Transform* SelfTransform() const { return selfTransform_.Get(); }
    void SetSelfTransform(Engine::Transform* transform) { selfTransform_ = transform; }
    float Factor() const { return factor_; }

    // On a change of the enabled state: scale one and the accumulator 0, then enable or disable.
    // Hides Behaviour::SetEnabled, so owners switch the pulse through this class.
    void SetEnabled(bool value);

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::AnimationCurve scaleCurve_ = Engine::AnimationCurve::Linear({{0.0f, 1.0f}, {1.0f, 1.0f}});
    float speed_ = 1.0f;
    Engine::Ref<Engine::Transform> selfTransform_;
    float factor_ = 0.0f;
};

}  // namespace Ornavel::Core
