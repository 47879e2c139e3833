#pragma once
// A hint view of the tutorial: a panel (speech cloud, pictures, often a pointing hand, sometimes
// a voice clip started by its animation) that the step machine shows and hides. Hidden
// (inactive) until shown; active from `Show` until its hide has ended, so `IsActive` holds
// through the hide animation. A behaviour owned by its object, which the tutorial layer builds.
//
// The optional animator plays "ShowAnimation" and "HideAnimation", whose end events call
// OnEndShowAnimation and OnEndHideAnimation; it is enabled only while one of them runs. Without
// an animator (or without animation) a show or hide completes at once.
//
// The start hook is the behaviour's Awake, which runs when the view first becomes active, inside
// its first Show: anything a view remembers there is in place before a hide can read it.
#include <optional>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "tutorial/E_StepType.h"

namespace Engine {
class Animator;
class RectTransform;
}  // namespace Engine

namespace Ornavel::Tutorial::Steps {

class Step : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    static constexpr std::string_view kShowAnimation = "ShowAnimation";
    static constexpr std::string_view kHideAnimation = "HideAnimation";
    static constexpr std::string_view kEndShowEvent = "OnEndShowAnimation";
    static constexpr std::string_view kEndHideEvent = "OnEndHideAnimation";

    Step();

    virtual void Show(bool withAnimation);
    virtual void Hide(bool withAnimation);
    virtual void OnEndShowAnimation();
    void OnEndHideAnimation();

    // The view's own object is active.
    bool IsActive() const;

    E_StepType StepType() const { return stepType_; }
    void SetStepType(E_StepType value) { stepType_ = value; }
    Engine::Animator* GetAnimator() const { return animator_.Get(); }
    void SetAnimator(Engine::Animator* animator);
    Engine::RectTransform* CloudRT() const { return cloudRT_.Get(); }
    void SetCloudRT(Engine::RectTransform* cloud);
    // Zero until the view first became active.
    Engine::Vector2 CloudSize() const { return cloudSize_.value_or(Engine::Vector2{}); }

protected:
    // The start hook: remembers the cloud's size, which every hide gives back.
    void Awake() override;
    // The show as the base class does it, for views whose own plain show refuses.
    void ShowView(bool withAnimation);

private:
    // Enables the animator, plays the state from its start and applies its first frame at once.
    void PlayAnimation(std::string_view state);

    Engine::Ref<Engine::Animator> animator_;
    E_StepType stepType_ = E_StepType::StartOrSkipTutorial;
    Engine::Ref<Engine::RectTransform> cloudRT_;
    // Unset until the start hook ran: a view hidden before it was ever shown keeps its cloud.
    std::optional<Engine::Vector2> cloudSize_;
};

}  // namespace Ornavel::Tutorial::Steps
