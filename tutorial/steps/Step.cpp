/*
 * Runs the show and hide cycle shared by the tutorial hints. ShowView activates the object and
 * Hide leads to its deactivation; each either plays a clip, whose end event calls the matching
 * OnEnd method, or calls that method directly. Both paths therefore finish with the same cleanup.
 */
#include "tutorial/steps/Step.h"

#include <string>

#include "core/AudioManager.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Ornavel::Tutorial::Steps {

Step::Step() {
    // The handlers dispatch at call time, so a subclass's override of a hook is the one called.
    RegisterAnimationEvent(std::string(kEndShowEvent), [this] { OnEndShowAnimation(); });
    RegisterAnimationEvent(std::string(kEndHideEvent), [this] { OnEndHideAnimation(); });
}

void Step::SetAnimator(Engine::Animator* animator) {
    animator_ = animator;
}

void Step::SetCloudRT(Engine::RectTransform* cloud) {
    cloudRT_ = cloud;
}

bool Step::IsActive() const {
    return GetGameObject()->IsActiveSelf();
}

void Step::Awake() {
    if (Engine::RectTransform* cloud = cloudRT_.Get()) {
        cloudSize_ = cloud->SizeDelta();
    }
}

void Step::PlayAnimation(std::string_view state) {
    Engine::Animator* animator = animator_.Get();
    animator->SetEnabled(true);
    animator->Play(state, -1, 0.0f);
    // A zero-length update applies the clip's first pose now, so the view is not drawn for a frame
    // in its previous pose.
    animator->Update(0.0f);
}

void Step::Show(bool withAnimation) {
    ShowView(withAnimation);
}

void Step::ShowView(bool withAnimation) {
    // Must come first: on the first show this runs Awake, which has to store the cloud's size
    // before a clip can change it.
    GetGameObject()->SetActive(true);
    if (animator_ && withAnimation) {
        PlayAnimation(kShowAnimation);
    } else {
        OnEndShowAnimation();
    }
}

void Step::OnEndShowAnimation() {
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
}

void Step::Hide(bool withAnimation) {
    if (animator_ && withAnimation) {
        PlayAnimation(kHideAnimation);
    } else {
        OnEndHideAnimation();
    }
}

void Step::OnEndHideAnimation() {
    Engine::RectTransform* cloud = cloudRT_.Get();
    // Without a stored size there is nothing to restore, and the cloud is left as it is.
    if (cloud != nullptr && cloudSize_) {
        cloud->SetSizeDelta(*cloudSize_);
    }
    GetGameObject()->SetActive(false);
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
    Core::AudioManager* audio = Core::AudioManager::Instance();
    if (audio->IsPlayVoice()) {
        audio->StopVoice();
    }
}

}  // namespace Ornavel::Tutorial::Steps
