/*
 * Shows a running battle event as a clickable widget with a countdown, and plays a bounce when a
 * reward icon lands. Set decides visibility and replaces the countdown, while OnDisable drops it,
 * so Set has to be called again after the widget was disabled. Clicks are passed on through
 * onClicked, leaving the reaction to the subscriber.
 */
#include "menu/home/BattleEventView.h"

#include "core/AudioManager.h"
#include "core/SystemExtensions.h"
#include "core/time/TimeManager.h"
#include "data/events/BattleEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace Ornavel::Menu::Home {

// The hashes are computed once and reused by each Play call. The names must match states in the
// animator controller loaded by CreateTemplate.
BattleEventView::BattleEventView()
    : idleHash_(Engine::Animator::StringToHash("IdleAnimation")),
      changeHash_(Engine::Animator::StringToHash("ChangeAnimation")) {}

void BattleEventView::Awake() {
    if (Engine::Button* button = button_.Get()) {
        button->onClick.Subscribe(this, &BattleEventView::Button_OnClick);
    }
    if (Engine::Animator* animator = animator_.Get()) {
        animator->Play(idleHash_, 0, 0.0f);
        // An update of zero seconds applies the first pose at once, without waiting for the
        // animator's next regular update.
        animator->Update(0.0f);
    }
}

void BattleEventView::OnDisable() {
    if (timer_ != nullptr) {
        timer_->Cancel();
        timer_.reset();
    }
}

void BattleEventView::Button_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onClicked.Raise();
}

void BattleEventView::Set(const BattleEvent* battleEvent) {
    if (battleEvent == nullptr) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    // The old countdown is cancelled before it is replaced, so that two of them do not write to
    // the same text.
    if (timer_ != nullptr) {
        timer_->Cancel();
    }
    // Seconds left by network time; the result is negative once the end date has passed.
    const auto total = static_cast<float>(
        (battleEvent->EndDate - Core::TimeManager::Instance()->NetworkDateTime()).TotalSeconds());
    // The callbacks hold a copy of the reference and not the view, and test it on each call,
    // because the text may be destroyed before the timer ends.
    const Engine::Ref<Engine::Text> text = timerText_;
    timer_ = std::make_unique<Core::Timer>(
        total,
        [text] {
            if (text) {
                text->SetText("");
            }
        },
        nullptr,
        [text](float passed, float totalTime) {
            if (text) {
                // The timer reports time passed, so the rest is derived: 600 of 3600 seconds
                // passed leaves 3000 to format.
                text->SetText(Core::SystemExtensions::ToLeftDateTimeFormat(totalTime - passed));
            }
        },
        false, true);
    timer_->Start();
}

void BattleEventView::StartChangeAnimation(int /*stepValue*/) {
    Core::AudioManager::Instance()->PlaySound(kTickSound);
    if (Engine::Animator* animator = animator_.Get()) {
        // Playing from time 0 restarts the bounce, so icons landing in quick succession each show
        // one, even if the previous bounce was still running.
        animator->Play(changeHash_, 0, 0.0f);
        animator->Update(0.0f);
    }
}

Engine::GameObject* BattleEventView::CreateTemplate() {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("BattleEventView");
    root->GetComponent<Engine::RectTransform>()->SetSizeDelta({260.0f, 260.0f});
    auto* view = root->AddComponent<BattleEventView>();
    auto* animator = root->AddComponent<Engine::Animator>();
    animator->SetController(Engine::AnimatorController::Load("Animators/Home/BattleEventView"));
    view->animator_ = animator;
    // The button has the full size of the root, which makes the whole widget clickable. Its label
    // stays empty because the time has its own text.
    view->button_ = Engine::UiBuilder::CreateButton(root, "Button", "", {260.0f, 260.0f});
    view->timerText_ = Engine::UiBuilder::CreateText(root, "TimerText", "", {260.0f, 50.0f}, 28);
    view->timerText_->GetRectTransform()->SetAnchoredPosition({0.0f, -110.0f});
    return root;
}

}  // namespace Ornavel::Menu::Home
