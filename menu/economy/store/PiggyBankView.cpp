/*
 * Keeps the bank button in step by one refresh path: Init stores the bank, and UpdateContent then
 * either hides the object or sets the count, skin, idle loop and countdown in turn. Arriving
 * rubies take a second path, where a routine raises the shown count and plays the fill animation
 * without touching the bank. The shown count can therefore run ahead of the bank until the next
 * refresh sets it back to the bank's own value. SetParts has to run before Start, which subscribes
 * to the button it finds.
 */
#include "menu/economy/store/PiggyBankView.h"

#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/SystemExtensions.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/store/PiggyBank.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "windows/offers/OfferCountdown.h"

namespace Ornavel::Menu {

PiggyBankView::PiggyBankView() : changeRubiesHash_(Engine::Animator::StringToHash(kChangeRubiesAnimation)) {
    // The handler for this event switches the animator off, and that is what ShowChangeRubies
    // waits for; under another name the event would never end that wait.
    RegisterAnimationEvent("OnEndChangeRubiesAnimation", [this] { OnEndChangeRubiesAnimation(); });
}

void PiggyBankView::SetParts(Engine::SkeletonAnimation* skeletonGraphic, Engine::Animator* animator,
                             Engine::Button* button, Engine::Text* countText, Engine::Text* timeText) {
    skeletonGraphic_ = Engine::Ref<Engine::SkeletonAnimation>(skeletonGraphic);
    animator_ = Engine::Ref<Engine::Animator>(animator);
    button_ = Engine::Ref<Engine::Button>(button);
    countText_ = Engine::Ref<Engine::Text>(countText);
    timeText_ = Engine::Ref<Engine::Text>(timeText);
}

void PiggyBankView::Start() {
    if (Engine::Animator* animator = animator_.Get()) {
        // Off is the resting state: an enabled animator means that a ruby change is still playing.
        animator->SetEnabled(false);
    }
    if (Engine::Button* button = button_.Get()) {
        button->onClick.Subscribe(this, &PiggyBankView::Button_OnClick);
    }
}

void PiggyBankView::OnDisable() {
    // A hidden button has no running countdown. Show does not start one by itself; UpdateContent
    // does so right after it.
    CancelTimer();
}

void PiggyBankView::Button_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onClicked.Raise();
}

void PiggyBankView::Init(std::shared_ptr<PiggyBank> piggyBank) {
    piggyBank_ = std::move(piggyBank);
    UpdateContent();
}

void PiggyBankView::UpdateContent() {
    if (piggyBank_ == nullptr || !DataManager::Instance()->IsPiggyBankAvailable()) {
        Hide();
        return;
    }
    // Overwrites whatever the ruby steps have added to the shown count.
    SetProgress(piggyBank_->CurrentValue);
    UpdateSkin();
    Show();
    StartTimer(piggyBank_->DateEnd);
}

void PiggyBankView::Show() {
    GetGameObject()->SetActive(true);
    if (Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get()) {
        // Replaces what plays on track 0, so a refresh during a fill animation cuts it short.
        skeleton->SetAnimation(0, idleAnimation_, true);
    }
}

void PiggyBankView::Hide() {
    GetGameObject()->SetActive(false);
}

void PiggyBankView::SetProgress(int value) {
    // Stored before the early return, so later ruby steps add to the right number even when there
    // is no text to write.
    currentValue_ = value;
    Engine::Text* text = countText_.Get();
    if (text == nullptr || piggyBank_ == nullptr || piggyBank_->Type == nullptr) {
        return;
    }
    const int max = piggyBank_->Type->MaxTaskValue;
    // With a maximum of 100, a value of 99 reads "99/100", while 100 and 130 both give the
    // localized full text.
    text->SetText(value >= max ? Core::Localization::Instance()->Get("piggy_bank_full")
                               : std::to_string(value) + "/" + std::to_string(max));
}

void PiggyBankView::UpdateSkin() {
    Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get();
    if (skeleton == nullptr || piggyBank_ == nullptr || piggyBank_->Type == nullptr) {
        return;
    }
    // Tests the bank's own value, not the shown count, so ruby steps do not switch the skin. With
    // a minimum of 50, 49 is still empty and 50 is full.
    skeleton->SetSkin(piggyBank_->CurrentValue < piggyBank_->Type->MinTaskValue ? kEmptySkinName
                                                                                : kFullSkinName);
}

void PiggyBankView::CancelTimer() {
    if (timer_ != nullptr) {
        // The cancelled timer stays in timer_ until StartTimer replaces it, so CountdownTimer()
        // can return one that no longer runs.
        timer_->Cancel();
    }
}

void PiggyBankView::StartTimer(Base::DateTime endDateTime) {
    CancelTimer();
    // The callbacks hold a Ref instead of a bare pointer, so they can tell when the view has gone.
    const Engine::Ref<PiggyBankView> self(this);
    timer_ = UI::Window::OfferCountdown::Start(
        endDateTime,
        [self](float secondsLeft) {
            if (self) {
                if (Engine::Text* text = self->timeText_.Get()) {
                    text->SetText(Core::SystemExtensions::ToLeftDateTimeFormat(secondsLeft));
                }
            }
        },
        [self] {
            if (!self) {
                return;
            }
            // Hidden before the event is raised, so a listener that shows the button again with a
            // new bank is not undone here. The Ref is tested again in case the view went away
            // during Hide.
            self->Hide();
            if (self) {
                self->onTimerCompleted.Raise();
            }
        });
}

void PiggyBankView::StartChangeAnimation(int stepValue) {
    StartRoutine(ShowChangeRubies(stepValue));
}

void PiggyBankView::OnEndChangeRubiesAnimation() {
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
}

Engine::Routine PiggyBankView::ShowChangeRubies(int step) {
    Core::AudioManager::Instance()->PlaySound(kTickSound);
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(true);
        // Starting at time 0 replays the clip when a second ruby lands during the first, and the
        // zero-length update applies the opening pose at once.
        animator->Play(changeRubiesHash_, -1, 0.0f);
        animator->Update(0.0f);
    }
    if (Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get()) {
        skeleton->SetAnimation(0, fillAnimation_, false);
    }
    // Steps add to the shown count: from 40, two rubies of 5 give 45 and then 50.
    SetProgress(currentValue_ + step);
    co_await Engine::WaitSeconds(0.1f);
    // Waits until OnEndChangeRubiesAnimation disables the animator. Overlapping rubies share that
    // animator, so an earlier routine waits for the later clip as well. Without an animator the
    // idle loop returns after the 0.1 seconds alone.
    while (true) {
        const Engine::Animator* animator = animator_.Get();
        if (animator == nullptr || !animator->IsEnabled()) {
            break;
        }
        co_await Engine::NextFrame();
    }
    if (Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get()) {
        skeleton->SetAnimation(0, idleAnimation_, true);
    }
}

PiggyBankView* PiggyBankView::Create(Engine::GameObject* parent, Engine::Vector2 position) {
    Engine::Button* button =
        Engine::UiBuilder::CreateButton(parent, "PiggyBankView", "", {220.0f, 220.0f}, position);
    // The view sits on the button's own object, so Hide takes the button, skeleton and texts away
    // together.
    Engine::GameObject* root = button->GetGameObject();
    auto* view = root->AddComponent<PiggyBankView>();
    // Stays null when the controller does not load; the view then works without the clip, as its
    // uses of the animator test for null.
    Engine::Animator* animator = nullptr;
    if (auto controller = Engine::AnimatorController::Load(kControllerPath)) {
        animator = root->AddComponent<Engine::Animator>();
        animator->SetController(std::move(controller));
    }
    auto* rect = Engine::UiBuilder::CreateRect(root, "Skeleton", {200.0f, 200.0f});
    auto* skeleton = rect->GetGameObject()->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(Engine::SkeletonData::Load(kSkeletonPath));
    Engine::Text* count = Engine::UiBuilder::CreateText(root, "CountText", "", {220.0f, 50.0f}, 30);
    count->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, -80.0f});
    Engine::Text* time = Engine::UiBuilder::CreateText(root, "TimeText", "", {220.0f, 40.0f}, 24);
    time->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, -125.0f});
    view->SetParts(skeleton, animator, button, count, time);
    return view;
}

}  // namespace Ornavel::Menu
