#pragma once
// Fades a group in and out along a curve. A fade interrupted by the opposite call turns around
// from where it was; the end of a hide deactivates the object.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/animation/AnimationCurve.h"

namespace Engine {
class CanvasGroup;
}  // namespace Engine

namespace Ornavel::UI {

class ShowAndHideTransiter : public Engine::Behaviour {
public:
    enum class TransitionType { InShow = 0, InHide = 1, None = 2 };

    void Show(bool withAnimation);
    void Hide(bool withAnimation);
    // Active and not fading out.
    bool IsShow() const;

    void SetCanvasGroup(Engine::CanvasGroup* group) { canvasGroup_ = group; }
    void SetAnimationCurve(Engine::AnimationCurve curve) { animationCurve_ = std::move(curve); }
    void SetSpeed(float speed) { speed_ = speed; }
    TransitionType CurrTransitionType() const { return currTransitionType_; }
    float Factor() const { return factor_; }

protected:
    void Update() override;

private:
    void EndShow();
    void EndHide();
    void SetAlpha(float alpha);

    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    Engine::AnimationCurve animationCurve_ = Engine::AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}});
    float speed_ = 1.0f;
    TransitionType currTransitionType_ = TransitionType::None;
    float factor_ = 0.0f;
};

}  // namespace Ornavel::UI
