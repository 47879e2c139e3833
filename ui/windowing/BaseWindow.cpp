/*
 * Runs a window's show and hide as paired steps: Show or Hide sets the flags, raises its start
 * event and plays an animation, and the matching end hook finishes the state and raises the end
 * event. Without an animator or animation the end hook is called directly, so both events come
 * before Show or Hide returns. Close buttons and Close meet in CloseButton_OnClick, which only
 * asks the opener to act.
 */
#include "ui/windowing/BaseWindow.h"

#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/widgets/Button.h"

namespace Ornavel::UI::Window {

BaseWindow::BaseWindow()
    : showHash_(Engine::Animator::StringToHash(kShowAnimation)),
      hideHash_(Engine::Animator::StringToHash(kHideAnimation)) {
    // The handlers dispatch at call time, so a subclass's override of a hook is the one called.
    RegisterAnimationEvent(std::string(kEndShowEvent), [this] { OnEndShowAnimation(); });
    RegisterAnimationEvent(std::string(kEndHideEvent), [this] { OnEndHideAnimation(); });
}

Engine::EventToken BaseWindow::SubscribeCloseButtonClicked(std::function<void()> listener) {
    return onCloseButtonClicked.Subscribe(std::move(listener));
}

bool BaseWindow::UnsubscribeCloseButtonClicked(Engine::EventToken token) {
    return onCloseButtonClicked.Unsubscribe(token);
}

void BaseWindow::SetAnimator(Engine::Animator* animator) {
    animator_ = animator;
}

void BaseWindow::AddCloseButton(Engine::Button* button) {
    closeButtons_.emplace_back(button);
}

void BaseWindow::Start() {
    for (const Engine::Ref<Engine::Button>& button : closeButtons_) {
        if (button) {
            button->onClick.Subscribe(this, &BaseWindow::CloseButton_OnClick);
        }
    }
}

void BaseWindow::Init() {
    GetGameObject()->SetActive(false);
    isActive_ = false;
    isStopped_ = false;
    isAnimation_ = false;
}

void BaseWindow::Close() {
    CloseButton_OnClick();
}

void BaseWindow::PlayAnimation(int stateHash) {
    // There is no null check here: callers test `animator_` first.
    Engine::Animator* animator = animator_.Get();
    animator->SetEnabled(true);
    animator->Play(stateHash, -1, 0.0f);
    // A zero-length update applies the first frame now, so the old pose is not left on view until
    // the animator's next update.
    animator->Update(0.0f);
}

void BaseWindow::Show(bool animation) {
    if (isActive_) {
        return;
    }
    GetGameObject()->SetActive(true);
    isActive_ = true;
    isAnimation_ = true;
    // A counter is needed because `isActive_` stays true while a hide animation runs, so it cannot
    // reveal a hide begun by a handler.
    const std::uint64_t hidesBefore = hideCount_;
    onShowed.RaiseAndClear(this);
    // A handler of the show's start may already have hidden the window (or destroyed it);
    // playing the show animation now would undo that hide.
    if (hideCount_ != hidesBefore || IsDestroyed()) {
        return;
    }
    if (!animator_ || !animation) {
        OnEndShowAnimation();
        return;
    }
    PlayAnimation(showHash_);
}

void BaseWindow::OnEndShowAnimation() {
    isStopped_ = true;
    isAnimation_ = false;
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
    onAfterShowed.RaiseAndClear(this);
}

void BaseWindow::Hide(bool animation) {
    // Counted before any event is raised, so HideStarted is already true in the handlers below.
    ++hideCount_;
    isStopped_ = false;
    isAnimation_ = true;
    onBeforeHided.RaiseAndClear(this);
    // Cleared after onBeforeHided, so close listeners added by its handlers are dropped too.
    onCloseButtonClicked.Clear();
    if (!animator_ || !animation) {
        OnEndHideAnimation();
        return;
    }
    PlayAnimation(hideHash_);
}

void BaseWindow::OnEndHideAnimation() {
    GetGameObject()->SetActive(false);
    isAnimation_ = false;
    isActive_ = false;
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
    // Raised last, so handlers find the object inactive and the flags cleared.
    onHided.RaiseAndClear(this);
}

void BaseWindow::CloseButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (!HideStarted() && onCloseButtonClicked.HasListeners()) {
        onCloseButtonClicked.Raise();
    }
}

}  // namespace Ornavel::UI::Window
