#pragma once
// A stepped rotation: every frame it adds the engine's fixed time step (not the frame time) to
// its accumulator, and once that reaches `deltaTime` it turns the object by `angle` degrees about
// its own z axis and starts counting again. Its speed therefore follows the frame rate, as the
// templates that use it expect.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Ornavel::Core {

class Rotation : public Engine::Behaviour {
public:
    // Accumulated float steps fall a hair short of the sum they stand for (five steps of 0.02
    // add up to less than 0.1 in single precision), which would cost a whole frame per turn.
    static constexpr float kStepTolerance = 1e-5f;

    float Angle() const { return angle_; }
    void SetAngle(float degrees) { angle_ = degrees; }
    float DeltaTime() const { return deltaTime_; }
    void SetDeltaTime(float seconds) { deltaTime_ = seconds; }
    // The transform it turns; its own when none is set.
    Engine::Transform* SelfTransform() const { return selfTransform_.Get(); }
    void SetSelfTransform(Engine::Transform* transform) { selfTransform_ = transform; }
    float Factor() const { return factor_; }

protected:
    void Awake() override;
    void Update() override;

private:
    float angle_ = 0.0f;
    float deltaTime_ = 0.0f;
    Engine::Ref<Engine::Transform> selfTransform_;
    float factor_ = 0.0f;
};

}  // namespace Ornavel::Core
