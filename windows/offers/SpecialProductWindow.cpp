/*
 * Sells one product, shown as its store card in a frame sized to fit it. The opener subscribes to
 * `onBuyButtonClicked`, calls `LastChance` first if the offer has ended, and then calls `Show`
 * with the product. `Show` loads the card, puts the price on the window's own button and either
 * starts a countdown that closes the window or writes that the offer is over. `Start` hides the
 * close buttons, and the end of the show animation begins the wait that brings them back. `Hide`
 * and `OnDestroy` both drop the countdown.
 */
#include "windows/offers/SpecialProductWindow.h"

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizedText.h"
#include "data/store/Product.h"
#include "data/store/ProductResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/look/Look.h"
#include "ui/views/ProductView.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/offers/OfferCountdown.h"

namespace Ornavel::UI::Window {

void SpecialProductWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = buyButton_.Get()) {
        button->onClick.Subscribe(this, &SpecialProductWindow::BuyButton_OnClick);
    }
    // Covers the buttons in the window's close list, including the one the template adds;
    // `OnEndShowAnimation` brings them back.
    OfferCountdown::SetCloseButtonsShown(*this, false);
}

void SpecialProductWindow::Show(bool /*animation*/) {
    Base::Log::Warning("SpecialProductWindow", "Use another Show");
}

// Reads the last-chance flag, so `LastChance` has to come first; nothing in the class clears that
// flag again. Without a product the window opens but its contents stay as they were.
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
                // The frame holds the card with the title band above it and the time left and
                // the buy button below.
                const Engine::Vector2 card = viewRect->Size();
                // The default card of 620 by 420 gives a panel of 700 by 870: 40 on either side,
                // 150 above and 300 below.
                panel->SetSizeDelta({card.x + 2.0f * kSideMargin, card.y + kTopBand + kBottomBand});
                container->SetSizeDelta(card);
                // The lower band is taller than the upper one, so the card sits half the
                // difference, 75, above the middle. In a panel 870 high, a card 420 high then
                // leaves exactly 150 above and 300 below.
                container->SetAnchoredPosition({0.0f, (kBottomBand - kTopBand) / 2.0f});
            }
            // The window's own button buys, with the price on it; the card's would be a second
            // way to the same purchase that nobody listens to.
            if (Engine::Button* cardButton = view->GetButton()) {
                cardButton->GetGameObject()->SetActive(false);
            }
        }
    }
    if (Engine::Button* button = buyButton_.Get()) {
        if (Engine::Text* label = WindowTemplate::LabelOf(button)) {
            label->SetText(product->DisplayPrice());
        }
    }
    const int style = product->ExtraData.StyleType;
    // The style is an index into the sprites, so with three of them 0 to 2 are accepted. A
    // negative or larger style leaves the icon's sprite as it is. Casting the size to int keeps
    // the comparison signed.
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
    // Dropped before the branch, since the last-chance path starts no new timer and an old one
    // would overwrite its text and close the window.
    timer_.reset();
    if (isLastChance_) {
        if (Engine::Text* text = dateEndText_.Get()) {
            text->SetText(Core::Localization::Instance()->Get("special_ended"));
        }
        return;
    }
    timer_ = OfferCountdown::StartClosing(this, product->EndDate, dateEndText_.Get(), "time_left");
}

// The delay counts from the end of the animation, not from the `Show` call. The wait runs as this
// window's own routine, so it ends with the window.
void SpecialProductWindow::OnEndShowAnimation() {
    DefaultAnimationWindow::OnEndShowAnimation();
    StartRoutine(OfferCountdown::ShowLater(CloseButtons(), OfferCountdown::kLateCloseButtonsDelay));
}

void SpecialProductWindow::Hide(bool animation) {
    // The opener has to subscribe again for another showing, as no listener outlives this one.
    onBuyButtonClicked.Clear();
    timer_.reset();
    DefaultAnimationWindow::Hide(animation);
}

void SpecialProductWindow::OnDestroy() {
    // Ends the countdown of a window destroyed without a `Hide`, before the base class tears it
    // down.
    timer_.reset();
    DefaultAnimationWindow::OnDestroy();
}

void SpecialProductWindow::BuyButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onBuyButtonClicked.HasListeners()) {
        onBuyButtonClicked.Raise();
    }
}

namespace {

// A rectangle at `offset` from the point (ax, ay) of its parent (0 left or bottom, 1 right or top).
void PinTo(Engine::RectTransform* rect, float ax, float ay, Engine::Vector2 offset) {
    // With both anchors on one point the rectangle keeps its size and its distance from that point
    // when the parent is resized. `Show` relies on this: a title 75 below the top edge stays
    // centred in the 150 band whatever the card's height.
    rect->SetAnchors({ax, ay}, {ax, ay});
    rect->SetAnchoredPosition(offset);
}

}  // namespace

// Parts of the title band are pinned to the panel's top and those of the lower band to its bottom,
// so only the card's area changes when `Show` resizes the panel.
Engine::GameObject* SpecialProductWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("SpecialProductWindow");
    auto* window = root->AddComponent<SpecialProductWindow>();
    // Sized again around the product's card at the show.
    Engine::GameObject* panel = WindowTemplate::DressDialog(
        window, {kDefaultCardSize.x + 2.0f * kSideMargin, kDefaultCardSize.y + kTopBand + kBottomBand});
    // Created before the title, which shares its place, so that it is drawn behind the words.
    Engine::GameObject* plane = Engine::UiBuilder::CreatePanel(panel, "LastChancePlane", {640.0f, 110.0f},
                                                               Ornavel::UI::Look::kGold, {})
                                    ->GetGameObject();
    PinTo(plane->GetComponent<Engine::RectTransform>(), 0.5f, 1.0f, {0.0f, -kTopBand / 2.0f});
    plane->SetActive(false);
    window->lastChancePlane_ = plane;
    Engine::Text* title = WindowTemplate::CreateLabel(panel, "TitleText", {460.0f, 80.0f}, {}, 48);
    title->GetGameObject()->AddComponent<Core::LocalizedText>()->SetLocalizedKey("product_group_name_10");
    PinTo(title->GetRectTransform(), 0.5f, 1.0f, {0.0f, -kTopBand / 2.0f});
    window->styleIcon_ = Engine::UiBuilder::CreatePanel(panel, "StyleIcon", {110.0f, 110.0f});
    PinTo(window->styleIcon_->GetRectTransform(), 0.0f, 1.0f, {85.0f, -kTopBand / 2.0f});
    // Centred with the same offset that `Show` sets, so the layout already fits the default card
    // before a product is loaded.
    window->container_ = Engine::UiBuilder::CreateRect(panel, "Container", kDefaultCardSize,
                                                       {0.0f, (kBottomBand - kTopBand) / 2.0f});
    window->dateEndText_ = WindowTemplate::CreateLabel(panel, "DateEndText", {600.0f, 60.0f}, {}, 36);
    // Centred 250 above the bottom edge, the label covers 220 to 280, clear of the buy button,
    // which reaches from 45 to 175.
    PinTo(window->dateEndText_->GetRectTransform(), 0.5f, 0.0f, {0.0f, kBottomBand - 50.0f});
    window->buyButton_ = WindowTemplate::CreateButton(panel, "BuyButton", "", {420.0f, 130.0f}, {});
    PinTo(window->buyButton_->GetGameObject()->GetComponent<Engine::RectTransform>(), 0.5f, 0.0f,
          {0.0f, 110.0f});
    Engine::Button* close = WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {});
    PinTo(close->GetGameObject()->GetComponent<Engine::RectTransform>(), 1.0f, 1.0f, {-70.0f, -kTopBand / 2.0f});
    // Joining the window's close list is what lets `Start` hide this button and the delayed
    // routine show it.
    window->AddCloseButton(close);
    // Where the template puts the panel is where it rests once shown.
    window->Look().panelPosition = window->Look().panelTransform->LocalPosition();
    return root;
}

}  // namespace Ornavel::UI::Window
