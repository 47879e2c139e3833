/*
 * Runs a one-shot effect: Show restarts the clip, and the clip's end event, bound by name in the
 * constructor, leads back to Hide.
 */
#include "game/battle/EffectView.h"

#include "engine/scene/GameObject.h"
#include "engine/animation/Animator.h"

namespace Ornavel::Game::Battle {

EffectView::EffectView() {
    RegisterAnimationEvent("OnEndAnimation", [this] { OnEndAnimation(); });
}

Engine::Animator* EffectView::GetAnimator() const {
    return GetGameObject()->GetComponent<Engine::Animator>();
}

void EffectView::Show() {
    GetGameObject()->SetActive(true);
    if (Engine::Animator* animator = GetAnimator()) {
        // Hide leaves the animator disabled, so it has to be enabled again before Play.
        animator->SetEnabled(true);
        animator->Play(kShowAnimation, 0, 0.0f);
        animator->Update(0.0f);
    }
}

void EffectView::Hide() {
    if (Engine::Animator* animator = GetAnimator()) {
        animator->SetEnabled(false);
    }
    GetGameObject()->SetActive(false);
}

}  // namespace Ornavel::Game::Battle
