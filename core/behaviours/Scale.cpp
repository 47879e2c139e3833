/*
 * Loops a curve over an accumulator that Update advances and SetEnabled resets.
 */
#include "core/behaviours/Scale.h"

#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"

namespace Ornavel::Core {

void Scale::Awake() {
    if (selfTransform_.Get() == nullptr) {
        selfTransform_ = GetTransform();
    }
}

void Scale::Update() {
    factor_ += Engine::Time::FixedDeltaTime() * speed_;
    // The wrap comes before the curve is read, so that frame shows the value at 0. With steps of
    // 0.02 and speed 1 the pulse repeats every 50 frames.
    if (factor_ + kStepTolerance >= 1.0f) {
        factor_ = 0.0f;
    }
    if (Engine::Transform* transform = selfTransform_.Get()) {
        transform->SetLocalScale(Engine::Vector3::One() * scaleCurve_.Evaluate(factor_));
    }
}

void Scale::SetEnabled(bool value) {
    if (IsEnabled() == value) {
        return;
    }
    // Falls back to its own transform, since Awake may not have filled the reference yet.
    if (Engine::Transform* transform =
            selfTransform_.Get() != nullptr ? selfTransform_.Get() : GetTransform()) {
        transform->SetLocalScale(Engine::Vector3::One());
    }
    factor_ = 0.0f;
    Behaviour::SetEnabled(value);
}

}  // namespace Ornavel::Core
