/*
 * Flies a text upwards and fades it, then recycles its object. Show sets the text and replaces the
 * running flight with a new Animation coroutine, which resets the progress, then moves and fades
 * once a frame.
 */
#include "game/board/TextFly.h"

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Waits.h"
#include "engine/ui/canvas/Shadow.h"
#include "engine/ui/text/Text.h"

namespace Ornavel::Game {

void TextFly::SetLabel(Engine::Text* label) {
    label_ = label;
}

void TextFly::SetShadow(Engine::Shadow* shadow) {
    shadow_ = shadow;
}

void TextFly::Show(const std::string& text, Engine::Vector3 fromPosition) {
    if (Engine::Text* label = label_.Get()) {
        label->SetText(text);
    }
    StopRoutine(animation_);
    animation_ = StartRoutine(Animation(fromPosition, fromPosition + Engine::Vector3(0.0f, distance_, 0.0f)));
}

Engine::Routine TextFly::Animation(Engine::Vector3 fromPosition, Engine::Vector3 toPosition) {
    // Read once per flight: each frame keeps these colours and replaces only their alpha.
    const Engine::Color labelColor = label_ ? label_->GetColor() : Engine::Color::White();
    const Engine::Color shadowColor = shadow_ ? shadow_->EffectColor() : Engine::Color::Black();
    progress_ = 0.0f;
    while (true) {
        // Tested before the step, so the final position stays for one frame before the object is
        // recycled.
        if (progress_ >= 1.0f) {
            Core::ObjectPool::Recycle(GetGameObject());
            co_return;
        }
        progress_ += Engine::Time::DeltaTime() * speed_;
        GetTransform()->SetPosition(Engine::Vector3::Lerp(fromPosition, toPosition, progress_));
        if (Engine::Text* label = label_.Get()) {
            label->SetColor(labelColor.WithAlpha(alphaAnimationCurve_.Evaluate(progress_)));
        }
        if (Engine::Shadow* shadow = shadow_.Get()) {
            // With the default curve, progress 0.5 gives the label alpha 0.5 and the shadow, read
            // at 0.75, alpha 0.25.
            shadow->SetEffectColor(shadowColor.WithAlpha(alphaAnimationCurve_.Evaluate(1.5f * progress_)));
        }
        co_await Engine::NextFrame();
    }
}

}  // namespace Ornavel::Game
