/*
 * Presents an event's banner with a running countdown and raises an event when the store is
 * wanted. The typed Show loads the banner into the container and starts a timer the window owns;
 * the timer's callbacks touch only the date text, so its end does not close anything. Close
 * buttons begin hidden and are revealed by a routine after the show animation, while Hide and
 * OnDestroy release the timer.
 */
#include "windows/offers/HolidayEventWindow.h"

#include "base/Log.h"
#include "data/events/HolidayEvent.h"
#include "data/events/HolidayEventResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/offers/OfferCountdown.h"

namespace Ornavel::UI::Window {

void HolidayEventWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = storeButton_.Get()) {
        button->onClick.Subscribe(this, &HolidayEventWindow::StoreButton_OnClick);
    }
}

// Warns and does nothing more; the base Show is reached only through the typed overload.
void HolidayEventWindow::Show(bool /*animation*/) {
    Base::Log::Warning("HolidayEventWindow", "Use another Show");
}

void HolidayEventWindow::Show(const std::shared_ptr<HolidayEvent>& holidayEvent, bool animation) {
    BaseWindow::Show(animation);
    // The base Show has already run here, so a null event still opens the window, but loads no
    // banner and starts no countdown.
    if (holidayEvent == nullptr) {
        return;
    }
    HolidayEventResources::GetWindowBanner(holidayEvent->Id, contianer_.Get());
    // The callbacks capture this Ref by value and not the window, and test it on each call, so a
    // destroyed text is skipped.
    const Engine::Ref<Engine::Text> text = dateEndText_;
    // Uses the plain Start instead of StartClosing because the window must stay open at the end.
    // The assignment also destroys the timer of an earlier Show.
    timer_ = OfferCountdown::Start(
        holidayEvent->EndDate,
        [text](float secondsLeft) {
            if (text) {
                text->SetText(OfferCountdown::LeftText("holiday_event_date_end", secondsLeft));
            }
        },
        [text] {
            if (text) {
                text->SetText("");
            }
        });
}

void HolidayEventWindow::OnEndShowAnimation() {
    DefaultAnimationWindow::OnEndShowAnimation();
    // Takes the close buttons from the base's list, so it covers whatever was registered through
    // AddCloseButton.
    StartRoutine(OfferCountdown::ShowLater(CloseButtons(), OfferCountdown::kLateCloseButtonsDelay));
}

void HolidayEventWindow::Hide(bool animation) {
    // Listeners are dropped on each hide, so the opener has to subscribe again before the next use
    // of the same window.
    onStoreButtonClicked.Clear();
    timer_.reset();
    DefaultAnimationWindow::Hide(animation);
}

void HolidayEventWindow::OnDestroy() {
    timer_.reset();
    DefaultAnimationWindow::OnDestroy();
}

void HolidayEventWindow::StoreButton_OnClick() {
    if (onStoreButtonClicked.HasListeners()) {
        onStoreButtonClicked.Raise();
    }
}

Engine::GameObject* HolidayEventWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("HolidayEventWindow");
    auto* window = root->AddComponent<HolidayEventWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 1200.0f});
    window->contianer_ = Engine::UiBuilder::CreateRect(panel, "Contianer", {860.0f, 860.0f}, {0.0f, 120.0f});
    window->dateEndText_ =
        WindowTemplate::CreateLabel(panel, "DateEndText", {700.0f, 60.0f}, {0.0f, -380.0f}, 36);
    window->storeButton_ =
        WindowTemplate::CreateButton(panel, "StoreButton", "button_store", {420.0f, 130.0f}, {0.0f, -500.0f});
    Engine::Button* close =
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {390.0f, 540.0f});
    // Hidden in the template and still registered below: registration is how ShowLater finds the
    // button to reveal.
    close->GetGameObject()->SetActive(false);
    window->AddCloseButton(close);
    return root;
}

}  // namespace Ornavel::UI::Window
