/*
 * Announces a discount, counts down to its end if it has one, and sends the player on to the store
 * by an event. The typed Show picks the text and decides whether a countdown runs; the window owns
 * that countdown and releases it on the next Show, on Hide and on destruction. When the time runs
 * out, the countdown closes the window through the base class.
 */
#include "windows/offers/HardCurrencySaleWindow.h"

#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "data/store/HardCurrencyDiscount.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/offers/OfferCountdown.h"

namespace Ornavel::UI::Window {

void HardCurrencySaleWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = storeButton_.Get()) {
        button->onClick.Subscribe(this, &HardCurrencySaleWindow::StoreButton_OnClick);
    }
}

// Only logs; the base is not called, so no window appears without a discount.
void HardCurrencySaleWindow::Show(bool /*animation*/) {
    Base::Log::Warning("HardCurrencySaleWindow", "Use another Show");
}

void HardCurrencySaleWindow::Show(const HardCurrencyDiscount& hardCurrencyDiscount, bool animation) {
    BaseWindow::Show(animation);
    if (Engine::Text* text = messageText_.Get()) {
        std::string key = "window_hard_currency_sale_text_";
        // The numeric value of the type completes the key: a type of value 2 reads
        // "window_hard_currency_sale_text_2". Renumbering the enum therefore changes which text is
        // shown, and a new value needs its own localization entry.
        key += std::to_string(static_cast<int>(hardCurrencyDiscount.Type));
        text->SetText(Core::Localization::Instance()->Get(key));
    }
    // Released before the check for a limit, so that a countdown left from an earlier Show cannot
    // close the window over a discount without one.
    timer_.reset();
    const bool limited = hardCurrencyDiscount.IsTimeLimit();
    // The date text is a child of this block, so switching the block off hides the text as well.
    if (Engine::GameObject* block = dataEndGO_.Get()) {
        block->SetActive(limited);
    }
    if (limited) {
        timer_ =
            OfferCountdown::StartClosing(this, hardCurrencyDiscount.EndDate, dateEndText_.Get(), "time_left");
    }
}

void HardCurrencySaleWindow::Hide(bool animation) {
    // Listeners and timer go before the base hide: a late store click raises nothing, and the
    // countdown is not kept through the hide animation.
    onStoreButtonClicked.Clear();
    timer_.reset();
    DefaultAnimationWindow::Hide(animation);
}

// Covers a window destroyed without a Hide; resetting an already empty timer does nothing.
void HardCurrencySaleWindow::OnDestroy() {
    timer_.reset();
    DefaultAnimationWindow::OnDestroy();
}

void HardCurrencySaleWindow::StoreButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onStoreButtonClicked.HasListeners()) {
        onStoreButtonClicked.Raise();
    }
}

Engine::GameObject* HardCurrencySaleWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("HardCurrencySaleWindow");
    auto* window = root->AddComponent<HardCurrencySaleWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 800.0f});
    window->messageText_ =
        WindowTemplate::CreateLabel(panel, "MessageText", {820.0f, 320.0f}, {0.0f, 120.0f}, 40);
    Engine::GameObject* block = Engine::UiBuilder::CreatePanel(panel, "DataEnd", {600.0f, 80.0f},
                                                               Engine::Color::White(), {0.0f, -130.0f})
                                    ->GetGameObject();
    window->dataEndGO_ = block;
    // Parented to the block and not to the panel, which is what lets Show hide both with one call.
    window->dateEndText_ = WindowTemplate::CreateLabel(block, "DateEndText", {580.0f, 70.0f}, {}, 34);
    window->storeButton_ =
        WindowTemplate::CreateButton(panel, "StoreButton", "button_store", {420.0f, 130.0f}, {0.0f, -300.0f});
    // Registered with the base, so unlike the store button it needs no subscription in Start.
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {390.0f, 340.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
