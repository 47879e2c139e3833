/*
 * Drives a group's alpha from a factor between 0 and 1. Show and Hide with animation only choose
 * the direction, and Update moves the factor each frame; without animation they jump to the end
 * state. Both ways finish in EndShow or EndHide.
 */
#include "ui/widgets/ShowAndHideTransiter.h"

#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"

namespace Ornavel::UI {

void ShowAndHideTransiter::SetAlpha(float alpha) {
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) {
        group->SetAlpha(alpha);
    }
}

bool ShowAndHideTransiter::IsShow() const {
    return GetGameObject()->IsActiveSelf() && currTransitionType_ != TransitionType::InHide;
}

void ShowAndHideTransiter::EndShow() {
    factor_ = 1.0f;
    SetAlpha(1.0f);
    currTransitionType_ = TransitionType::None;
}

void ShowAndHideTransiter::EndHide() {
    factor_ = 0.0f;
    SetAlpha(0.0f);
    currTransitionType_ = TransitionType::None;
    GetGameObject()->SetActive(false);
}

void ShowAndHideTransiter::Show(bool withAnimation) {
    if (!withAnimation) {
        GetGameObject()->SetActive(true);
        EndShow();
        return;
    }
    if (IsShow()) {
        return;
    }
    // The factor is kept, so a hide turned around at 0.6 rises again from 0.6.
    GetGameObject()->SetActive(true);
    currTransitionType_ = TransitionType::InShow;
}

void ShowAndHideTransiter::Hide(bool withAnimation) {
    if (!withAnimation) {
        EndHide();
        return;
    }
    if (IsShow()) {
        currTransitionType_ = TransitionType::InHide;
    }
}

void ShowAndHideTransiter::Update() {
    switch (currTransitionType_) {
        case TransitionType::InHide:
            // At speed 2 a frame of 0.1 seconds moves the factor by 0.2, so a full fade takes half
            // a second.
            factor_ -= Engine::Time::DeltaTime() * speed_;
            if (factor_ <= 0.0f) {
                EndHide();
                // Returning here keeps the curve's value from overwriting the exact end alpha.
                return;
            }
            break;
        case TransitionType::InShow:
            factor_ += Engine::Time::DeltaTime() * speed_;
            if (factor_ >= 1.0f) {
                EndShow();
                return;
            }
            break;
        case TransitionType::None:
            return;
    }
    SetAlpha(animationCurve_.Evaluate(factor_));
}

}  // namespace Ornavel::UI
