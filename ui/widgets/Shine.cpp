/*
 * Runs a repeating sweep as a routine that Show starts and Hide ends by deactivating the object.
 */
#include "ui/widgets/Shine.h"

#include "base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/loop/Waits.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Ornavel::UI {

void Shine::Awake() {
    selfRectTransform_ = Engine::RectTransform::Of(GetGameObject());
}

void Shine::Show() {
    GetGameObject()->SetActive(true);
    // A second Show while sweeping restarts the sweep rather than running two at once.
    StopRoutine(sweep_);
    sweep_ = StartRoutine(Sweep());
}

void Shine::Hide() {
    GetGameObject()->SetActive(false);
}

Engine::Routine Shine::Sweep() {
    // Brings the layout up to date first, since the widths below are read only once per Show.
    Engine::Canvas::ForceUpdateCanvases();
    float targetX = 0.0f;
    if (const Engine::RectTransform* self = selfRectTransform_.Get()) {
        const Engine::RectTransform* parent = self->ParentRect();
        // A parent 200 wide and a shine 40 wide give a target of 220.
        targetX = (parent != nullptr ? parent->GetRect().width : 0.0f) + self->GetRect().width * 0.5f;
    }
    const Engine::Vector3 target(targetX, 0.0f, 0.0f);
    Engine::Transform* transform = GetTransform();
    while (true) {
        float factor = 0.0f;
        transform->SetLocalPosition(Engine::Vector3());
        while (transform->LocalPosition().x < target.x) {
            factor += Engine::Time::FixedDeltaTime() * moveSpeed_;
            const Engine::Vector3 position = transform->LocalPosition();
            // The curve gives a share of the distance still left, not of the whole way: towards
            // 220, a value of 0.25 moves to 55, then 0.5 covers half of the remaining 165 and
            // reaches 137.5.
            transform->SetLocalPosition(position + (target - position) *
                                                       Base::Math::Clamp01(animationCurve_.Evaluate(factor)));
            co_await Engine::NextFrame();
        }
        co_await Engine::WaitSeconds(fadeInterval_);
    }
}

}  // namespace Ornavel::UI
