#include "windows/offers/SpecialProductWindow.h"

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "data/store/Product.h"
#include "data/store/ProductResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/views/ProductView.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/offers/OfferCountdown.h"

namespace Ornavel::UI::Window {

void SpecialProductWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = buyButton_.Get()) {
        button->onClick.Subscribe(this, &SpecialProductWindow::BuyButton_OnClick);
    }
    OfferCountdown::SetCloseButtonsShown(*this, false);
}

void SpecialProductWindow::Show(bool /*animation*/) {
    Base::Log::Warning("SpecialProductWindow", "Use another Show");
}

void SpecialProductWindow::Show(const std::shared_ptr<Product>& product, bool animation) {
    BaseWindow::Show(animation);
    if (product == nullptr) {
        return;
    }
    if (Engine::RectTransform* container = container_.Get()) {
        if (ProductView* view = ProductResources::LoadProductView(product, container)) {
            Engine::RectTransform* panel = Look().panelTransform.Get();
            auto* viewRect = view->GetGameObject()->GetComponent<Engine::RectTransform>();
            if (panel != nullptr && viewRect != nullptr) {
                panel->SetSizeDelta(viewRect->Size());
            }
        }
    }
    const int style = product->ExtraData.StyleType;
    if (Engine::Image* icon = styleIcon_.Get();
        icon != nullptr && style >= 0 && style < static_cast<int>(styleSprites_.size())) {
        icon->SetSprite(styleSprites_[static_cast<std::size_t>(style)]);
    }
    // A style without its picture shows no mark rather than a blank one.
    if (Engine::Image* icon = styleIcon_.Get()) {
        icon->SetEnabled(icon->GetSprite() != nullptr);
    }
    if (Engine::GameObject* plane = lastChancePlane_.Get()) {
        plane->SetActive(isLastChance_);
    }
    timer_.reset();
    if (isLastChance_) {
        if (Engine::Text* text = dateEndText_.Get()) {
            text->SetText(Core::Localization::Instance()->Get("special_ended"));
        }
        return;
    }
    timer_ = OfferCountdown::StartClosing(this, product->EndDate, dateEndText_.Get(), "time_left");
}

void SpecialProductWindow::OnEndShowAnimation() {
    DefaultAnimationWindow::OnEndShowAnimation();
    StartRoutine(OfferCountdown::ShowLater(CloseButtons(), OfferCountdown::kLateCloseButtonsDelay));
}

void SpecialProductWindow::Hide(bool animation) {
    onBuyButtonClicked.Clear();
    timer_.reset();
    DefaultAnimationWindow::Hide(animation);
}

void SpecialProductWindow::OnDestroy() {
    timer_.reset();
    DefaultAnimationWindow::OnDestroy();
}

void SpecialProductWindow::BuyButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onBuyButtonClicked.HasListeners()) {
        onBuyButtonClicked.Raise();
    }
}

Engine::GameObject* SpecialProductWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("SpecialProductWindow");
    auto* window = root->AddComponent<SpecialProductWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 1200.0f});
    window->container_ = Engine::UiBuilder::CreateRect(panel, "Container", {860.0f, 900.0f}, {0.0f, 60.0f});
    window->styleIcon_ = Engine::UiBuilder::CreatePanel(panel, "StyleIcon", {160.0f, 160.0f},
                                                        Engine::Color::White(), {-340.0f, 520.0f});
    window->dateEndText_ =
        WindowTemplate::CreateLabel(panel, "DateEndText", {700.0f, 60.0f}, {0.0f, -440.0f}, 36);
    window->buyButton_ =
        WindowTemplate::CreateButton(panel, "BuyButton", "button_buy", {420.0f, 130.0f}, {0.0f, -540.0f});
    Engine::GameObject* plane = Engine::UiBuilder::CreatePanel(panel, "LastChancePlane", {860.0f, 120.0f},
                                                               Engine::Color::White(), {0.0f, 420.0f})
                                    ->GetGameObject();
    plane->SetActive(false);
    window->lastChancePlane_ = plane;
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {390.0f, 540.0f}));
    // Where the template puts the panel is where it rests once shown.
    window->Look().panelPosition = window->Look().panelTransform->LocalPosition();
    return root;
}

}  // namespace Ornavel::UI::Window
