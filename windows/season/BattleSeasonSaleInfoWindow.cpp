/*
 * Fills a sale dialog from a season and a product, counts down to the product's end date and
 * passes the buy click on to the opener. CreateTemplate builds the widgets and stores them in the
 * window's fields, Start connects the buy button, and the Show overload with a product puts
 * content into those fields. The window owns the countdown timer until Hide or OnDestroy drops it.
 * Listeners of `onBuyButtonClicked` last for one showing, because Hide clears them.
 */
#include "windows/season/BattleSeasonSaleInfoWindow.h"

#include <string>

#include "base/Format.h"
#include "base/Log.h"
#include "core/AudioManager.h"
#include "data/seasons/BattleSeason.h"
#include "data/seasons/BattleSeasonResources.h"
#include "data/store/Product.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/offers/OfferCountdown.h"

namespace Ornavel::UI::Window {

std::string BattleSeasonSaleInfoWindow::DiscountText(float discount) {
    // The discount is a fraction, so it is scaled by 100 first: 0.25 becomes 25 and reads "-25%".
    return Base::Format("-{0:0}%", static_cast<double>(discount) * 100.0);
}

void BattleSeasonSaleInfoWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = buyButton_.Get()) {
        button->onClick.Subscribe(this, &BattleSeasonSaleInfoWindow::BuyButton_OnClick);
    }
}

void BattleSeasonSaleInfoWindow::Show(bool /*animation*/) {
    Base::Log::Warning("BattleSeasonSaleInfoWindow", "Use another Show");
}

void BattleSeasonSaleInfoWindow::Show(const BattleSeasonInfo& battleSeasonInfo,
                                      const std::shared_ptr<Product>& product, bool animation) {
    // Named with its class because a plain Show(animation) would reach the override above, which
    // logs a warning and shows nothing.
    BaseWindow::Show(animation);
    // Without a product the window is still shown, but its texts, icons and countdown are left as
    // they were.
    if (product == nullptr) {
        return;
    }
    timer_ = OfferCountdown::StartClosing(this, product->EndDate, dateEndText_.Get(),
                                          "window_bp_sale_info_date_end");
    // Bounded by both counts, so a layout with fewer than three icons is filled as far as it goes.
    for (std::size_t i = 0; i < rewardIcons_.size() && i < kRewardIconCount; ++i) {
        if (Engine::Image* icon = rewardIcons_[i].Get()) {
            icon->SetSprite(
                BattleSeasonResources::GetInfoRewardIconSprite(battleSeasonInfo.Id, static_cast<int>(i)));
            icon->SetNativeSize();
        }
    }
    if (Engine::Text* text = oldPriceText_.Get()) {
        text->SetText(product->OldDisplayPrice);
    }
    if (Engine::Text* text = discountText_.Get()) {
        text->SetText(DiscountText(product->Discount));
    }
    if (Engine::Text* text = priceText_.Get()) {
        text->SetText(product->DisplayPrice());
    }
}

void BattleSeasonSaleInfoWindow::Hide(bool animation) {
    onBuyButtonClicked.Clear();
    timer_.reset();
    DefaultAnimationWindow::Hide(animation);
}

void BattleSeasonSaleInfoWindow::OnDestroy() {
    // A window destroyed without Hide still holds its timer, which was given this window and its
    // text, so it goes before the base teardown.
    timer_.reset();
    DefaultAnimationWindow::OnDestroy();
}

void BattleSeasonSaleInfoWindow::BuyButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onBuyButtonClicked.HasListeners()) {
        onBuyButtonClicked.Raise();
    }
}

Engine::GameObject* BattleSeasonSaleInfoWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("BattleSeasonSaleInfoWindow");
    auto* window = root->AddComponent<BattleSeasonSaleInfoWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 1200.0f});
    // The x positions come out as -250, 0 and 250. The order of creation matters, as Show uses the
    // index in `rewardIcons_` to pick the reward's sprite.
    for (int i = 0; i < kRewardIconCount; ++i) {
        window->rewardIcons_.emplace_back(Engine::UiBuilder::CreatePanel(
            panel, "RewardIcon_" + std::to_string(i), {200.0f, 200.0f}, Engine::Color::White(),
            {-250.0f + 250.0f * static_cast<float>(i), 300.0f}));
    }
    window->oldPriceText_ =
        WindowTemplate::CreateLabel(panel, "OldPriceText", {400.0f, 60.0f}, {-150.0f, 0.0f}, 36);
    window->discountText_ =
        WindowTemplate::CreateLabel(panel, "DiscountText", {200.0f, 60.0f}, {250.0f, 0.0f}, 40);
    window->dateEndText_ =
        WindowTemplate::CreateLabel(panel, "DateEndText", {820.0f, 60.0f}, {0.0f, -150.0f}, 32);
    window->buyButton_ =
        WindowTemplate::CreateButton(panel, "BuyButton", "", {420.0f, 130.0f}, {0.0f, -480.0f});
    // The price is the buy button's own label, so the button must exist first and starts with an
    // empty caption.
    window->priceText_ = WindowTemplate::LabelOf(window->buyButton_.Get());
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {390.0f, 540.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
