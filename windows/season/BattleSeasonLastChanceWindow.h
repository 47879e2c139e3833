#pragma once
// After a season has ended, the offer to buy its pass rewards once more: every reward listed
// (premium ones on their own background), their count, the time left (closing the window when
// the offer ends) and the price. Its close buttons appear 1.5 s after the show animation. Buy
// raises `onBuyButtonClicked` after the click sound.
#include <memory>

#include "core/time/Timer.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Sprite.h"
#include "engine/math/Vector3.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleSeasonLastChance;
class Product;
}  // namespace Ornavel

namespace Ornavel::UI::Window {

class BattleSeasonLastChanceWindow : public DefaultAnimationWindow {
public:
    Engine::Event<> onBuyButtonClicked;

    // Refused with the warning "Use another Show": this window needs its offer.
    void Show(bool animation) override;
    void Show(const BattleSeasonLastChance& battleSeasonLastChance, const std::shared_ptr<Product>& product,
              bool animation);
    void Hide(bool animation) override;
    void OnEndShowAnimation() override;

    Engine::Text* NumberText() const { return numberText_.Get(); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Text* DateEndText() const { return dateEndText_.Get(); }
    Engine::ScrollRect* GetScrollRect() const { return scrollRect_.Get(); }
    Engine::Button* BuyButton() const { return buyButton_.Get(); }
    Engine::Text* BuyButtonText() const { return buyButtonText_.Get(); }
    Engine::Text* RewardsCountText() const { return rewardsCountText_.Get(); }
    const std::shared_ptr<const Engine::Sprite>& PremiumBgSprite() const { return premiumBgSprite_; }
    void SetPremiumBgSprite(std::shared_ptr<const Engine::Sprite> sprite) {
        premiumBgSprite_ = std::move(sprite);
    }
    Engine::Vector3 BattleSeasonRewardScale() const { return battleSeasonRewardScale_; }
    const Core::Timer* CountdownTimer() const { return timer_.get(); }

    // The template "Windows/BattleSeasonLastChanceWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void BuyButton_OnClick();

    Engine::Ref<Engine::Text> numberText_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Text> dateEndText_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Text> buyButtonText_;
    std::shared_ptr<const Engine::Sprite> premiumBgSprite_;
    Engine::Ref<Engine::Text> rewardsCountText_;
    Engine::Vector3 battleSeasonRewardScale_{0.85f, 0.85f, 1.0f};
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::UI::Window
