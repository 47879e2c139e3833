/*
 * Runs the offer button: it relays clicks, plays the idle animation and counts down to the offer's
 * end. Create builds the objects and hands them to SetParts, Start then connects the button, and
 * Show starts a countdown whose ticks write the time text and whose end calls Hide. OnDisable
 * stops the countdown. The view owns its one timer and refers to its widgets through Ref, testing
 * each before use.
 */
#include "menu/economy/store/SpecialOfferView.h"

#include "core/AudioManager.h"
#include "core/SystemExtensions.h"
#include "data/store/Product.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "windows/offers/OfferCountdown.h"

namespace Ornavel::Menu {

void SpecialOfferView::SetParts(Engine::SkeletonAnimation* skeletonGraphic, Engine::Button* button,
                                Engine::Text* timeText) {
    skeletonGraphic_ = Engine::Ref<Engine::SkeletonAnimation>(skeletonGraphic);
    button_ = Engine::Ref<Engine::Button>(button);
    timeText_ = Engine::Ref<Engine::Text>(timeText);
}

// SetParts has to come before this, or clicks are never relayed to onClicked.
void SpecialOfferView::Start() {
    if (Engine::Button* button = button_.Get()) {
        button->onClick.Subscribe(this, &SpecialOfferView::Button_OnClick);
    }
}

void SpecialOfferView::OnDisable() {
    CancelTimer();
}

void SpecialOfferView::Button_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onClicked.Raise();
}

void SpecialOfferView::Show(const std::shared_ptr<Product>& specialOffer) {
    GetGameObject()->SetActive(true);
    // Show may be called again while a countdown runs; the old one is stopped first, so that it
    // cannot go on writing its time or hide the view at the former end date. A null offer then
    // leaves no countdown running.
    CancelTimer();
    if (specialOffer != nullptr) {
        StartTimer(specialOffer->EndDate);
    }
    if (Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get()) {
        skeleton->SetAnimation(0, idleAnimation_, true);
    }
}

void SpecialOfferView::Hide() {
    GetGameObject()->SetActive(false);
}

// The cancelled timer is kept, so CountdownTimer still returns it until StartTimer replaces it.
void SpecialOfferView::CancelTimer() {
    if (timer_ != nullptr) {
        timer_->Cancel();
    }
}

void SpecialOfferView::StartTimer(Base::DateTime endDateTime) {
    // The callbacks hold a Ref and test it, so a tick that arrives after the view is gone does
    // nothing.
    const Engine::Ref<SpecialOfferView> self(this);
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
            if (self) {
                self->Hide();
            }
        });
}

SpecialOfferView* SpecialOfferView::Create(Engine::GameObject* parent, Engine::Vector2 position) {
    Engine::Button* button =
        Engine::UiBuilder::CreateButton(parent, "SpecialOfferView", "", {220.0f, 220.0f}, position);
    Engine::GameObject* root = button->GetGameObject();
    // The view sits on the button's own object, so hiding it also hides the skeleton and the time
    // text beneath it.
    auto* view = root->AddComponent<SpecialOfferView>();
    auto* rect = Engine::UiBuilder::CreateRect(root, "Skeleton", {200.0f, 200.0f});
    auto* skeleton = rect->GetGameObject()->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(Engine::SkeletonData::Load(kSkeletonPath));
    Engine::Text* time = Engine::UiBuilder::CreateText(root, "TimeText", "", {220.0f, 40.0f}, 24);
    time->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, -125.0f});
    view->SetParts(skeleton, button, time);
    return view;
}

}  // namespace Ornavel::Menu
