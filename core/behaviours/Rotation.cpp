/*
 * Counts fixed steps per frame and turns the transform when the count reaches the threshold.
 */
#include "core/behaviours/Rotation.h"

#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"

namespace Ornavel::Core {

void Rotation::Awake() {
    if (selfTransform_.Get() == nullptr) {
        selfTransform_ = GetTransform();
    }
}

void Rotation::Update() {
    factor_ += Engine::Time::FixedDeltaTime();
    if (factor_ + kStepTolerance >= deltaTime_) {
        if (Engine::Transform* transform = selfTransform_.Get()) {
            transform->Rotate(angle_);
        }
        // The excess is dropped, not carried over: with steps of 0.02 and a threshold of 0.03, it
        // turns on every second frame.
        factor_ = 0.0f;
    }
}

}  // namespace Ornavel::Core
