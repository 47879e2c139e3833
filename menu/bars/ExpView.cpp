/*
 * Shows a player's level with the experience gained inside it, and plays a short effect for each
 * gain. Set turns a total into the texts and the fill; StartChangeAnimation runs a routine that
 * reveals the progress part, starts the clip, adds the step through Set and waits for the clip to
 * end. The animator's enabled flag is the signal between them: the routine turns it on, the clip's
 * end event turns it off, and the routine polls it before hiding the progress part.
 */
#include "menu/bars/ExpView.h"

#include <string>

#include "core/AudioManager.h"
#include "data/player/UserLevel.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/views/ShipStatView.h"
#include "ui/widgets/ShowAndHideTransiter.h"

namespace Ornavel::Menu {

ExpView::ExpView() : changeExpHash_(Engine::Animator::StringToHash(kChangeExpAnimation)) {
    // The name must equal that of the event in the clip. If the handler is not called, the
    // animator stays enabled and ShowChangeExp keeps waiting with the progress part visible.
    RegisterAnimationEvent("OnEndChangeExpAnimation", [this] { OnEndChangeExpAnimation(); });
}

void ExpView::SetParts(Engine::Animator* animator, Engine::Text* levelText, Engine::Text* expText,
                       UI::ProgressFillView* expProgressFillView,
                       UI::ShowAndHideTransiter* expProgressTransiter) {
    animator_ = Engine::Ref<Engine::Animator>(animator);
    levelText_ = Engine::Ref<Engine::Text>(levelText);
    expText_ = Engine::Ref<Engine::Text>(expText);
    expProgressFillView_ = Engine::Ref<UI::ProgressFillView>(expProgressFillView);
    expProgressTransiter_ = Engine::Ref<UI::ShowAndHideTransiter>(expProgressTransiter);
}

// At rest the animator is off and the progress part is hidden, here without a transition.
void ExpView::Start() {
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
    if (UI::ShowAndHideTransiter* transiter = expProgressTransiter_.Get()) {
        transiter->Hide(false);
    }
}

// Takes the total experience, not the part within the level. If a level runs from 100 to 300, a
// total of 150 shows "50" and a fill of 50 / 200 = 0.25. The level's maxExp must differ from its
// minExp, as their difference is the divisor.
void ExpView::Set(int value) {
    const UserLevel level = UserLevel::GetUserLevel(value);
    if (Engine::Text* text = expText_.Get()) {
        text->SetText(std::to_string(value - level.minExp));
    }
    if (UI::ProgressFillView* fill = expProgressFillView_.Get()) {
        fill->Set(static_cast<float>(value - level.minExp) / static_cast<float>(level.maxExp - level.minExp));
    }
    if (Engine::Text* text = levelText_.Get()) {
        text->SetText(std::to_string(level.level));
    }
    currentValue_ = value;
}

// A new step does not stop the routine of an earlier one, so several may be waiting at the same
// time.
void ExpView::StartChangeAnimation(int stepValue) {
    StartRoutine(ShowChangeExp(stepValue));
}

Engine::Routine ExpView::ShowChangeExp(int step) {
    if (UI::ShowAndHideTransiter* transiter = expProgressTransiter_.Get()) {
        transiter->Show(true);
    }
    Core::AudioManager::Instance()->PlaySound(kTickSound);
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(true);
        // Start time 0 rewinds the clip, so a step that arrives during the clip plays it from the
        // beginning. The zero-length update applies the first pose at once instead of on the next
        // frame.
        animator->Play(changeExpHash_, -1, 0.0f);
        animator->Update(0.0f);
    }
    // Builds on the stored total, so overlapping steps add up: two steps of 10 from 50 end at 70.
    // The numbers change as the clip starts, not when it ends.
    Set(currentValue_ + step);
    co_await Engine::WaitSeconds(0.1f);
    // Overlapping routines watch the same flag, so none of them hides the progress part while a
    // later step's clip is still playing. Without an animator the wait is over at once, and the
    // part is hidden after the 0.1 s above.
    co_await Engine::WaitWhile([this] {
        const Engine::Animator* animator = animator_.Get();
        return animator != nullptr && animator->IsEnabled();
    });
    if (UI::ShowAndHideTransiter* transiter = expProgressTransiter_.Get()) {
        transiter->Hide(true);
    }
}

// Null when no level text is set, so callers have to check.
Engine::Transform* ExpView::GetExpLvlTransform() const {
    const Engine::Text* text = levelText_.Get();
    return text != nullptr ? text->GetGameObject()->GetTransform() : nullptr;
}

void ExpView::OnEndChangeExpAnimation() {
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
}

ExpView* ExpView::Create(Engine::GameObject* parent) {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(parent, "ExpView", {300.0f, 120.0f}, {-360.0f, 0.0f})->GetGameObject();
    auto* view = root->AddComponent<ExpView>();
    Engine::Animator* animator = nullptr;
    // The animator is added only if its controller loads. Otherwise the view keeps a null
    // animator, which the methods above check for, and steps still change the numbers and play the
    // tick.
    if (auto controller = Engine::AnimatorController::Load(kControllerPath)) {
        animator = root->AddComponent<Engine::Animator>();
        animator->SetController(std::move(controller));
    }
    Engine::Text* level = Engine::UiBuilder::CreateText(root, "LevelText", "1", {110.0f, 110.0f}, 48);
    Engine::GameObject* progress =
        Engine::UiBuilder::CreateRect(root, "Progress", {180.0f, 110.0f}, {70.0f, 0.0f})->GetGameObject();
    auto* group = progress->AddComponent<Engine::CanvasGroup>();
    auto* transiter = progress->AddComponent<UI::ShowAndHideTransiter>();
    transiter->SetCanvasGroup(group);
    transiter->SetSpeed(4.0f);
    Engine::Image* bar = Engine::UiBuilder::CreatePanel(progress, "Bar", {180.0f, 30.0f},
                                                        Engine::Color::Black(), {0.0f, -30.0f});
    bar->SetRaycastTarget(false);
    Engine::Image* fillImage = Engine::UiBuilder::CreatePanel(bar->GetGameObject(), "Fill", {180.0f, 30.0f});
    fillImage->SetRaycastTarget(false);
    auto* fill = bar->GetGameObject()->AddComponent<UI::ProgressFillView>();
    fill->SetParts(bar->GetGameObject()->GetComponent<Engine::RectTransform>(),
                   fillImage->GetGameObject()->GetComponent<Engine::RectTransform>(), false);
    Engine::Text* exp = Engine::UiBuilder::CreateText(progress, "ExpText", "0", {180.0f, 60.0f}, 30);
    // Called last, when the parts exist. The texts show "1" and "0" until the first call of Set.
    view->SetParts(animator, level, exp, fill, transiter);
    return view;
}

}  // namespace Ornavel::Menu
