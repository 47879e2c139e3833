/*
 * Shows one revealed item and counts the owned amount up by what the chest gave. Set takes both
 * numbers and fills the card, StartAnimation runs the CountUp routine, and EndAnimation stops it
 * and writes the final sum. The routine and an early break both finish in EndAnimation, so the
 * card ends on the same number either way.
 */
#include "windows/chest/AnimationReceivedItemView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AudioManager.h"
#include "data/stuff/E_StuffTypeId.h"
#include "data/stuff/ReceivedItemResources.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/views/ReceivedItemView.h"

namespace Ornavel::UI::Window::OpenChest {

namespace {
constexpr const char* kControllerPath = "Animators/OpenChest/AnimationReceivedItemView";
}  // namespace

AnimationReceivedItemView::AnimationReceivedItemView()
    : changeHash_(Engine::Animator::StringToHash(kChangeAnimation)) {}

// A null item is recorded by the base class and the method stops there, leaving the texts and both
// amounts as they were.
void AnimationReceivedItemView::Set(const std::shared_ptr<ReceivedItem>& receivedItem) {
    BaseAnimationReceivedItemView::Set(receivedItem);
    if (!receivedItem) {
        return;
    }
    count_ = receivedItem->Count();
    // Read once and kept as the starting value, so the count does not shift if the player's data
    // changes while the card is open.
    totalCount_ = ReceivedItemResources::GetCurrentValue(*receivedItem);

    if (UI::ReceivedItemView* view =
            ReceivedItemResources::LoadReceivedItemView(*receivedItem, container_.Get())) {
        // The card has its own name label, so the name inside the item's view is blanked to avoid
        // showing it twice.
        view->SetName("");
    }
    if (Engine::Text* text = nameText_.Get()) {
        // Stuff takes its name from its type id; other kinds are named from the item itself.
        text->SetText(receivedItem->Type() == E_ReceivedItemType::Stuff
                          ? StuffTypeResources::GetName(static_cast<E_StuffTypeId>(receivedItem->TypeId()))
                          : ReceivedItemResources::GetName(*receivedItem));
    }
    if (Engine::Text* text = groupText_.Get()) {
        text->SetText(ReceivedItemResources::GetGroupName(*receivedItem));
    }
    if (Engine::Text* text = totalValueText_.Get()) {
        text->SetText(std::to_string(totalCount_));
    }
    if (Engine::Image* image = totalIconImage_.Get()) {
        image->SetSprite(ReceivedItemResources::GetIconSprite(*receivedItem));
        image->SetNativeSize();
    }
}

// A count still running is stopped before a new one begins, as two routines would write to the
// same label.
void AnimationReceivedItemView::StartAnimation() {
    BaseAnimationReceivedItemView::StartAnimation();
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(true);
    }
    if (IsCounting()) {
        StopRoutine(animationCoroutine_);
    }
    animationCoroutine_ = StartRoutine(CountUp());
}

Engine::Routine AnimationReceivedItemView::CountUp() {
    // Rounding up keeps the count to ten ticks at most and the step at one or more. For 25 the
    // step is 3: the label adds 3, 6 and so on to 24, then 25, in nine ticks. For 7 the step is 1,
    // in seven ticks. An amount of 0 skips the loop.
    const int step = static_cast<int>(std::ceil(static_cast<double>(count_) / 10.0));
    std::int64_t added = 0;
    while (added < count_) {
        Core::AudioManager::Instance()->PlaySound(kTickSound);
        if (Engine::Animator* animator = animator_.Get()) {
            // Restarts the pulse from its first frame even if the last one is still playing; the
            // zero-length update applies that pose at once.
            animator->Play(changeHash_, -1, 0.0f);
            animator->Update(0.0f);
        }
        added += step;
        // The last step may overshoot, such as 27 for an amount of 25, so the shown value is
        // capped.
        ShowTotal(std::min<std::int64_t>(added, count_));
        co_await Engine::WaitSeconds(kTickSeconds);
    }
    // This routine is finishing: EndAnimation must not stop it from inside.
    animationCoroutine_ = Engine::RoutineHandle();
    EndAnimation();
}

// Can be called before, during or after the count, because the result depends only on the two
// amounts taken in Set.
void AnimationReceivedItemView::EndAnimation() {
    BaseAnimationReceivedItemView::EndAnimation();
    if (animationCoroutine_) {
        StopRoutine(animationCoroutine_);
        animationCoroutine_ = Engine::RoutineHandle();
    }
    ShowTotal(count_);
}

void AnimationReceivedItemView::ShowTotal(std::int64_t added) {
    if (Engine::Text* text = totalValueText_.Get()) {
        text->SetText(std::to_string(static_cast<std::int64_t>(totalCount_) + added));
    }
}

Engine::GameObject* AnimationReceivedItemView::CreateTemplate() {
    Engine::GameObject* root =
        Engine::GameObject::CreateWith<Engine::RectTransform>("AnimationReceivedItemView");
    static_cast<Engine::RectTransform*>(root->GetTransform())->SetSizeDelta({700.0f, 900.0f});
    auto* view = root->AddComponent<AnimationReceivedItemView>();
    view->animator_ = WindowTemplate::AddAnimator(root, kControllerPath);
    view->container_ = Engine::UiBuilder::CreateRect(root, "Container", {300.0f, 300.0f})->GetTransform();
    static_cast<Engine::RectTransform*>(view->container_.Get())->SetAnchoredPosition({0.0f, 150.0f});
    view->nameText_ = WindowTemplate::CreateLabel(root, "NameText", {660.0f, 80.0f}, {0.0f, -80.0f}, 48);
    view->groupText_ = WindowTemplate::CreateLabel(root, "GroupText", {660.0f, 60.0f}, {0.0f, -150.0f}, 32);
    view->totalValueText_ =
        WindowTemplate::CreateLabel(root, "TotalValueText", {400.0f, 80.0f}, {40.0f, -260.0f}, 56);
    Engine::RectTransform* icon = Engine::UiBuilder::CreateRect(root, "TotalIconImage", {80.0f, 80.0f});
    icon->SetAnchoredPosition({-220.0f, -260.0f});
    view->totalIconImage_ = icon->GetGameObject()->AddComponent<Engine::Image>();
    view->totalIconImage_->SetRaycastTarget(false);
    return root;
}

}  // namespace Ornavel::UI::Window::OpenChest
