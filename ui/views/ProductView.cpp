/*
 * Ties one product to a price text, a price icon and a buy button, and turns a click into an event
 * carrying the product's id. Set fills in the price but does not touch the button, so
 * UpdateContent has to follow it, and has to run again when availability changes.
 */
#include "ui/views/ProductView.h"

#include <utility>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "data/store/ProductResources.h"
#include "data/store/Product.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/ui/widgets/Button.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "ui/notices/NoticeView.h"

namespace Ornavel::UI {

void ProductView::Set(std::shared_ptr<Ornavel::Product> product) {
    product_ = std::move(product);
    // With a null product the old price stays on screen, but Available turns false and clicks
    // raise no event.
    if (product_ == nullptr) {
        return;
    }
    if (Engine::Text* text = priceText_.Get()) {
        text->SetText(product_->DisplayPrice());
    }
    Engine::Image* image = priceImage_.Get();
    if (image == nullptr) {
        return;
    }
    // A product paid in real money or given free has no price icon: the price text says it all.
    std::shared_ptr<const Engine::Sprite> icon;
    // Only the first price line is looked at; the empty check must come before front(), which is
    // undefined on an empty vector.
    if (!product_->StuffPrice.empty() && product_->StuffPrice.front() != nullptr) {
        icon = StuffTypeResources::GetPriceIconSprite(product_->StuffPrice.front()->StuffTypeId);
    }
    // Testing the sprite covers both a product without a stuff price and a stuff type that yields
    // no icon.
    image->GetGameObject()->SetActive(icon != nullptr);
    if (icon != nullptr) {
        image->SetSprite(std::move(icon));
        image->SetNativeSize();
    }
}

void ProductView::UpdateContent() {
    if (Engine::Button* button = button_.Get()) {
        button->SetInteractable(Available());
    }
}

bool ProductView::Available() const {
    return product_ != nullptr && product_->Available();
}

void ProductView::SetButton(Engine::Button* button) {
    // Dropping the old subscription stops a replaced button from reporting purchases, and binding
    // the same button twice still gives one event per click.
    if (Engine::Button* old = button_.Get()) {
        old->onClick.Unsubscribe(this, &ProductView::BuyButton_OnClick);
    }
    button_ = button;
    if (button != nullptr) {
        button->onClick.Subscribe(this, &ProductView::BuyButton_OnClick);
    }
}

void ProductView::SetPriceText(Engine::Text* text) {
    priceText_ = text;
}

void ProductView::SetPriceImage(Engine::Image* image) {
    priceImage_ = image;
}

void ProductView::BuyButton_OnClick() {
    // The sound answers every click, even when no product is set or nobody listens.
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (product_ != nullptr && onBuyButtonClicked.HasListeners()) {
        onBuyButtonClicked.Raise(product_->Id);
    }
}

void ProductView::AttachFreeBadge() {
    const std::shared_ptr<const Engine::Template> recipe =
        Engine::Resources::Load<Engine::Template>(ProductResources::FREE_BADGE_TEMPLATE);
    if (!recipe) {
        Base::Log::Warning("ProductResources", "No badge template for a free product's view");
        return;
    }
    Engine::GameObject* badge = recipe->Instantiate(GetGameObject());
    auto* notice = badge != nullptr ? badge->GetComponent<NoticeView>() : nullptr;
    if (notice == nullptr) {
        // An instance without the notice component would stay on the cell with nothing to drive
        // it, so it is destroyed.
        if (badge != nullptr) {
            Engine::Destroy(badge);
        }
        Base::Log::Warning("ProductResources", "The badge template carries no NoticeView");
        return;
    }
    notice->SetTypes({Menu::E_NoticeType::AdsProductAvailable});
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(badge->GetTransform())) {
        // Equal minimum and maximum anchors pin the badge to the parent's top right corner without
        // stretching it; the same offset then applies on both axes.
        rect->SetAnchorMin({1.0f, 1.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetAnchoredPosition({ProductResources::FREE_BADGE_OFFSET, ProductResources::FREE_BADGE_OFFSET});
    }
}

}  // namespace Ornavel::UI
