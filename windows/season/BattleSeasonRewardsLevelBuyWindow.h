#pragma once
// Buying battle pass levels: a count between minus and plus (typed or stepped, kept within 1 and
// the levels still open), the price of that many levels and, for a discounted product, the price
// before the discount and the badge. Buy raises `onBuyButtonClicked` with the count after the
// click sound; the opener hides the window and runs the purchase. With no level left to buy the
// count reads 0 and buy is locked.
#include <cstdint>
#include <memory>
#include <string>

#include "data/stuff/Stuff.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace Engine

namespace Ornavel {
class Product;
}  // namespace Ornavel

namespace Ornavel::UI::Window {

class BattleSeasonRewardsLevelBuyWindow : public DefaultAnimationWindow {
public:
    static constexpr int countMin = 1;

    Engine::Event<int> onBuyButtonClicked;

    // Refused with the error "Use another Show": this window needs its product.
    void Show(bool animation) override;
    void Show(const std::shared_ptr<Product>& product, int countMax, bool animation);
    void Hide(bool animation) override;

    int Count() const { return count_; }
    int CountStep() const { return countStep_; }
    int CountMax() const { return countMax_; }
    float DiscountPercent() const { return discountPercent_; }

    Engine::InputField* GetInputField() const { return inputField_.Get(); }
    Engine::Button* RemoveButton() const { return removeButton_.Get(); }
    Engine::Button* AddButton() const { return addButton_.Get(); }
    Engine::Button* BuyButton() const { return buyButton_.Get(); }
    Engine::Text* PriceText() const { return priceText_.Get(); }
    Engine::Text* OldPriceText() const { return oldPriceText_.Get(); }
    Engine::Text* DiscountText() const { return discountText_.Get(); }
    Engine::GameObject* DiscountGO() const { return discountGO_.Get(); }

    // The template "Windows/BattleSeasonRewardsLevelBuyWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void SetCount(int value);
    void UpdateDiscount(std::int64_t price);
    void InputField_OnEndEdit(const std::string& text);
    void RemoveButton_OnClick();
    void AddButton_OnClick();
    void BuyButton_OnClick();

    Engine::Ref<Engine::InputField> inputField_;
    Engine::Ref<Engine::Button> removeButton_;
    Engine::Ref<Engine::Button> addButton_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Text> priceText_;
    Engine::Ref<Engine::Text> oldPriceText_;
    Engine::Ref<Engine::Text> discountText_;
    Engine::Ref<Engine::GameObject> discountGO_;
    int countStep_ = 1;
    int countMax_ = 0;
    Stuff priceStuff_;
    float discountPercent_ = 0.0f;
    int count_ = 0;
};

}  // namespace Ornavel::UI::Window
