/*
 * Offers up to two packs for sale in one dialog and passes the chosen one to whoever listens. The
 * template builds the buttons and the layout, Start wires the clicks, and the typed Show stores
 * the packs, switches the buy buttons and fills the layout. A click goes through Buy, which reads
 * nothing from the views: the stored pack is the one handed over. Hide drops the listeners, so an
 * opener subscribes again for another showing.
 */
#include "windows/offers/DoubleProductWindow.h"

#include "base/Log.h"
#include "core/AudioManager.h"
#include "data/store/Product.h"
#include "data/store/ProductResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/offers/OfferCountdown.h"
#include "ui/views/ProductView.h"

namespace Ornavel::UI::Window {

// The close button is wired by hand because the template does not register it through
// AddCloseButton.
void DoubleProductWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = closeButton_.Get()) {
        button->onClick.Subscribe(static_cast<BaseWindow*>(this), &BaseWindow::CloseButton_OnClick);
    }
    if (Engine::Button* button = buyButton_.Get()) {
        // The lambda reads the pack member at click time instead of capturing a pack, so this one
        // subscription serves whichever pack the latest Show stored. The Ref is tested first
        // because the button may outlive the window.
        button->onClick.Subscribe([self = Engine::Ref<DoubleProductWindow>(this)] {
            if (self) {
                self->Buy(self->starterPack_);
            }
        });
    }
    if (Engine::Button* button = buyVipButton_.Get()) {
        button->onClick.Subscribe([self = Engine::Ref<DoubleProductWindow>(this)] {
            if (self) {
                self->Buy(self->vipStarterPack_);
            }
        });
    }
}

// Logs and returns without calling the base, so this overload brings nothing onto the screen.
void DoubleProductWindow::Show(bool /*animation*/) {
    Base::Log::Warning("DoubleProductWindow", "Use another Show");
}

void DoubleProductWindow::Show(const std::shared_ptr<Product>& starterPack,
                               const std::shared_ptr<Product>& vipStarterPack, bool animation) {
    // The base is named explicitly: an unqualified Show(animation) would land in the override
    // above, which only warns.
    BaseWindow::Show(animation);
    starterPack_ = starterPack;
    vipStarterPack_ = vipStarterPack;
    // With only a starter pack this is false: its buy button is on, the VIP button is off, the
    // first AddView loads the full view and the second returns at once. With two packs it is true
    // and both get the short view.
    const bool both = starterPack != nullptr && vipStarterPack != nullptr;
    if (Engine::Button* button = buyButton_.Get()) {
        button->GetGameObject()->SetActive(starterPack != nullptr);
    }
    if (Engine::Button* button = buyVipButton_.Get()) {
        button->GetGameObject()->SetActive(vipStarterPack != nullptr);
    }
    // The order of these two calls is the order of the views in the layout, and it matches the
    // buttons of the template, starter pack on the left.
    AddView(starterPack, both);
    AddView(vipStarterPack, both);
}

void DoubleProductWindow::AddView(const std::shared_ptr<Product>& pack, bool shortView) {
    Engine::RectTransform* layout = layout_.Get();
    if (pack == nullptr || layout == nullptr) {
        return;
    }
    if (shortView) {
        ProductResources::LoadProductShortView(pack, layout, Engine::Vector3(), Engine::Vector3::One());
    } else {
        ProductResources::LoadProductView(pack, layout);
    }
}

// The button is passed explicitly, since this window keeps it outside the base's list of close
// buttons.
void DoubleProductWindow::OnEndShowAnimation() {
    DefaultAnimationWindow::OnEndShowAnimation();
    StartRoutine(OfferCountdown::ShowLater({closeButton_}, OfferCountdown::kLateCloseButtonsDelay));
}

void DoubleProductWindow::Hide(bool animation) {
    // Cleared before the base hide, so a buy click during the hide animation still plays its sound
    // but reaches no listener.
    onBuyButtonClicked.Clear();
    DefaultAnimationWindow::Hide(animation);
}

void DoubleProductWindow::Buy(const std::shared_ptr<Product>& pack) {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onBuyButtonClicked.HasListeners()) {
        onBuyButtonClicked.Raise(pack);
    }
}

Engine::GameObject* DoubleProductWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("DoubleProductWindow");
    auto* window = root->AddComponent<DoubleProductWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {1040.0f, 1200.0f});
    Engine::RectTransform* layout =
        Engine::UiBuilder::CreateRect(panel, "Layout", {1000.0f, 900.0f}, {0.0f, 60.0f});
    layout->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    window->layout_ = layout;
    window->buyButton_ =
        WindowTemplate::CreateButton(panel, "BuyButton", "button_buy", {400.0f, 130.0f}, {-250.0f, -520.0f});
    // The two buttons are 400 wide and their positions 500 apart, which leaves a gap of 100
    // between them.
    window->buyVipButton_ = WindowTemplate::CreateButton(panel, "BuyVipButton", "button_buy",
                                                         {400.0f, 130.0f}, {250.0f, -520.0f});
    Engine::Button* close =
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {470.0f, 550.0f});
    // Starts inactive; the routine started at the end of the show animation switches it on.
    close->GetGameObject()->SetActive(false);
    window->closeButton_ = close;
    return root;
}

}  // namespace Ornavel::UI::Window
