/*
 * Lets the player choose how many season levels to buy and keeps count, price, discount and
 * buttons in step. Show stores the limit, unit price and discount, then calls SetCount. Typing,
 * minus and plus end in SetCount too, which makes it the one place where count_ changes and the
 * widgets are refreshed. Buying raises the event with count_, and Hide clears the listeners, so
 * the opener subscribes for each showing.
 */
#include "windows/season/BattleSeasonRewardsLevelBuyWindow.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Log.h"
#include "core/AudioManager.h"
#include "data/store/Product.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/season/BattleSeasonSaleInfoWindow.h"
#include "windows/inventory/StuffCountPicker.h"

namespace Ornavel::UI::Window {

void BattleSeasonRewardsLevelBuyWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::InputField* field = inputField_.Get()) {
        field->onEndEdit.Subscribe(this, &BattleSeasonRewardsLevelBuyWindow::InputField_OnEndEdit);
    }
    if (Engine::Button* button = removeButton_.Get()) {
        button->onClick.Subscribe(this, &BattleSeasonRewardsLevelBuyWindow::RemoveButton_OnClick);
    }
    if (Engine::Button* button = addButton_.Get()) {
        button->onClick.Subscribe(this, &BattleSeasonRewardsLevelBuyWindow::AddButton_OnClick);
    }
    if (Engine::Button* button = buyButton_.Get()) {
        button->onClick.Subscribe(this, &BattleSeasonRewardsLevelBuyWindow::BuyButton_OnClick);
    }
}

void BattleSeasonRewardsLevelBuyWindow::Show(bool /*animation*/) {
    Base::Log::Error("BattleSeasonRewardsLevelBuyWindow", "Use another Show");
}

// Takes over what the window needs from the product by value, so later count changes do not read
// the product again.
void BattleSeasonRewardsLevelBuyWindow::Show(const std::shared_ptr<Product>& product, int countMax,
                                             bool animation) {
    BaseWindow::Show(animation);
    countMax_ = countMax;
    // Price and discount are reset first, so a null product or an empty price list gives a price
    // of 0 and not the one from an earlier showing.
    priceStuff_ = Stuff();
    discountPercent_ = 0.0f;
    if (product != nullptr) {
        // Only the first price entry is used as the price of one level.
        if (!product->StuffPrice.empty() && product->StuffPrice.front() != nullptr) {
            priceStuff_ = *product->StuffPrice.front();
        }
        // Despite the name, the value is used as a fraction: 0.25 means a quarter off.
        discountPercent_ = product->Discount;
    }
    // Comes last because SetCount reads the limit, price and discount set above.
    SetCount(countStep_);
}

void BattleSeasonRewardsLevelBuyWindow::Hide(bool animation) {
    onBuyButtonClicked.Clear();
    DefaultAnimationWindow::Hide(animation);
}

// Brings any requested count into range and refreshes everything that depends on it. With
// countMax_ 5, a request for 9 gives 5 and a request for 0 gives 1; with countMax_ 0 the count is
// 0.
void BattleSeasonRewardsLevelBuyWindow::SetCount(int value) {
    // No level left to buy: a purchase of 0 levels is never offered.
    const bool open = countMax_ >= countMin;
    // std::clamp needs its lower bound not to exceed the upper one, so it is reached only when
    // open is true.
    count_ = open ? std::clamp(value, countMin, countMax_) : 0;
    if (Engine::InputField* field = inputField_.Get()) {
        // The accepted count is written back because it can differ from what was typed: 9 turns
        // into 5 when five levels are left.
        field->SetTextWithoutNotify(std::to_string(count_));
    }
    // Widened before the multiplication, so a large unit price times the count is not computed in
    // int.
    const std::int64_t price = static_cast<std::int64_t>(priceStuff_.Count) * count_;
    if (Engine::Text* text = priceText_.Get()) {
        text->SetText(std::to_string(price));
    }
    // With a step of 1, minus is hidden at count 1 and plus at the limit; when nothing is left to
    // buy, both are hidden, since 0 is neither above the step nor below a limit of 0.
    StuffCountPicker::SetShown(removeButton_, count_ > countStep_);
    StuffCountPicker::SetShown(addButton_, count_ < countMax_);
    if (Engine::Button* button = buyButton_.Get()) {
        button->SetInteractable(open);
    }
    UpdateDiscount(price);
}

void BattleSeasonRewardsLevelBuyWindow::UpdateDiscount(std::int64_t price) {
    // A discount of 1 or more has no price before it.
    const bool discounted = discountPercent_ > 0.0f && discountPercent_ < 1.0f;
    if (Engine::Text* text = oldPriceText_.Get()) {
        text->GetGameObject()->SetActive(discounted);
        if (discounted) {
            text->SetText(Base::Format("{0:0}", static_cast<double>(price) / (1.0 - discountPercent_)));
        }
    }
    // The discount text is a child of the badge in the template, so hiding the badge hides the
    // text as well.
    if (Engine::GameObject* badge = discountGO_.Get()) {
        badge->SetActive(discounted);
    }
    if (Engine::Text* text = discountText_.Get(); text != nullptr && discounted) {
        text->SetText(BattleSeasonSaleInfoWindow::DiscountText(discountPercent_));
    }
}

void BattleSeasonRewardsLevelBuyWindow::InputField_OnEndEdit(const std::string& text) {
    // The parsed number needs no range check here, as SetCount clamps it.
    SetCount(StuffCountPicker::ParseCount(text));
}

void BattleSeasonRewardsLevelBuyWindow::RemoveButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // The step starts from the accepted count_, not from the field's text.
    SetCount(StuffCountPicker::PreviousStep(count_, countStep_));
}

void BattleSeasonRewardsLevelBuyWindow::AddButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // A step past the limit is cut back by SetCount: from 4 with a limit of 5, a result of 6 would
    // become 5.
    SetCount(StuffCountPicker::NextStep(count_, countStep_));
}

void BattleSeasonRewardsLevelBuyWindow::BuyButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onBuyButtonClicked.HasListeners()) {
        onBuyButtonClicked.Raise(count_);
    }
}

Engine::GameObject* BattleSeasonRewardsLevelBuyWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("BattleSeasonRewardsLevelBuyWindow");
    auto* window = root->AddComponent<BattleSeasonRewardsLevelBuyWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 800.0f});
    WindowTemplate::CreateLabel(panel, "TitleText", {820.0f, 90.0f}, {0.0f, 320.0f}, 48);
    Engine::InputField* field = Engine::UiBuilder::CreateInputField(panel, "InputField", {360.0f, 110.0f});
    field->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, 120.0f});
    // A single line of integer content keeps the typed text close to what ParseCount has to read.
    field->SetLineType(Engine::InputField::LineType::SingleLine);
    field->SetContentType(Engine::InputField::ContentType::IntegerNumber);
    window->inputField_ = field;
    window->removeButton_ =
        WindowTemplate::CreateButton(panel, "RemoveButton", "", {110.0f, 110.0f}, {-270.0f, 120.0f});
    // The button is created with an empty caption, and the sign is then written straight into its
    // label.
    WindowTemplate::LabelOf(window->removeButton_.Get())->SetText("-");
    window->addButton_ =
        WindowTemplate::CreateButton(panel, "AddButton", "", {110.0f, 110.0f}, {270.0f, 120.0f});
    WindowTemplate::LabelOf(window->addButton_.Get())->SetText("+");
    // Old and current price are each 300 wide around x -150 and 150, so they sit side by side and
    // meet at 0.
    window->oldPriceText_ =
        WindowTemplate::CreateLabel(panel, "OldPriceText", {300.0f, 60.0f}, {-150.0f, -40.0f}, 36);
    window->priceText_ =
        WindowTemplate::CreateLabel(panel, "PriceText", {300.0f, 70.0f}, {150.0f, -40.0f}, 44);
    Engine::GameObject* badge = Engine::UiBuilder::CreatePanel(panel, "DiscountBadge", {160.0f, 90.0f},
                                                               Engine::Color::White(), {330.0f, 250.0f})
                                    ->GetGameObject();
    window->discountGO_ = badge;
    window->discountText_ = WindowTemplate::CreateLabel(badge, "DiscountText", {150.0f, 80.0f}, {}, 36);
    window->buyButton_ =
        WindowTemplate::CreateButton(panel, "BuyButton", "button_buy", {420.0f, 130.0f}, {0.0f, -260.0f});
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {390.0f, 340.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
