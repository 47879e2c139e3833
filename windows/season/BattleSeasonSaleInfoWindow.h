#pragma once
// The battle pass at a discount: three reward pictures, the old price, the discount and the
// price, and the time left of the sale product (closing the window when it ends). Buy raises
// `onBuyButtonClicked` after the click sound.
#include <memory>
#include <vector>

#include "core/time/Timer.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleSeasonInfo;
class Product;
}  // namespace Ornavel

namespace Ornavel::UI::Window {

class BattleSeasonSaleInfoWindow : public DefaultAnimationWindow {
public:
    static constexpr int kRewardIconCount = 3;

    Engine::Event<> onBuyButtonClicked;

    // Refused with the warning "Use another Show": this window needs its season and product.
    void Show(bool animation) override;
    void Show(const BattleSeasonInfo& battleSeasonInfo, const std::shared_ptr<Product>& product,
              bool animation);
    void Hide(bool animation) override;

    // "-{0:0}%" of the fraction off.
    static std::string DiscountText(float discount);

    const std::vector<Engine::Ref<Engine::Image>>& RewardIcons() const { return rewardIcons_; }
    Engine::Text* OldPriceText() const { return oldPriceText_.Get(); }
    Engine::Text* PriceText() const { return priceText_.Get(); }
    Engine::Text* DiscountTextLabel() const { return discountText_.Get(); }
    Engine::Button* BuyButton() const { return buyButton_.Get(); }
    Engine::Text* DateEndText() const { return dateEndText_.Get(); }
    const Core::Timer* CountdownTimer() const { return timer_.get(); }

    // The template "Windows/BattleSeasonSaleInfoWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void BuyButton_OnClick();

    std::vector<Engine::Ref<Engine::Image>> rewardIcons_;
    Engine::Ref<Engine::Text> oldPriceText_;
    Engine::Ref<Engine::Text> priceText_;
    Engine::Ref<Engine::Text> discountText_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Text> dateEndText_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::UI::Window
