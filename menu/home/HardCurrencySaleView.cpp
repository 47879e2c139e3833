/*
 * Shows a sale banner with the time left and hides it when the sale ends. Create builds the button
 * and its text, and Show activates the object and starts a countdown. The countdown's ticks
 * rewrite the text and its end calls Hide. A tap plays the click sound and raises onClicked,
 * leaving the navigation to the subscriber.
 */
#include "menu/home/HardCurrencySaleView.h"

#include "core/AudioManager.h"
#include "core/SystemExtensions.h"
#include "data/store/HardCurrencyDiscount.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "windows/offers/OfferCountdown.h"

namespace Ornavel::Menu::Home {

void HardCurrencySaleView::SetParts(Engine::Button* button, Engine::Text* timeText) {
    button_ = Engine::Ref<Engine::Button>(button);
    timeText_ = Engine::Ref<Engine::Text>(timeText);
}

void HardCurrencySaleView::Start() {
    if (Engine::Button* button = button_.Get()) {
        button->onClick.Subscribe(this, &HardCurrencySaleView::Button_OnClick);
    }
}

void HardCurrencySaleView::OnDisable() {
    CancelTimer();
}

void HardCurrencySaleView::Button_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onClicked.Raise();
}

void HardCurrencySaleView::CancelTimer() {
    // timer_ is null until the first StartTimer, and OnDisable may come before that.
    if (timer_ != nullptr) {
        timer_->Cancel();
    }
}

void HardCurrencySaleView::Show(const HardCurrencyDiscount& hardCurrencyDiscount) {
    GetGameObject()->SetActive(true);
    // A repeated Show stops the running countdown first, so the new end date alone drives the text
    // and the hiding.
    CancelTimer();
    StartTimer(hardCurrencyDiscount.EndDate);
}

void HardCurrencySaleView::StartTimer(Base::DateTime endDateTime) {
    // The callbacks test this Ref instead of capturing a bare this, so a tick after the view is
    // gone does nothing.
    const Engine::Ref<HardCurrencySaleView> self(this);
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

void HardCurrencySaleView::Hide() {
    GetGameObject()->SetActive(false);
}

HardCurrencySaleView* HardCurrencySaleView::Create(Engine::GameObject* parent) {
    Engine::Button* button = Engine::UiBuilder::CreateButton(parent, "HardCurrencySaleView", "",
                                                             {260.0f, 200.0f}, {-390.0f, -120.0f});
    Engine::GameObject* root = button->GetGameObject();
    auto* view = root->AddComponent<HardCurrencySaleView>();
    Engine::Text* time = Engine::UiBuilder::CreateText(root, "TimeText", "", {260.0f, 40.0f}, 24);
    // The text's box spans -140 to -100, just under the 200-high button's lower edge at -100.
    time->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, -120.0f});
    view->SetParts(button, time);
    return view;
}

}  // namespace Ornavel::Menu::Home
