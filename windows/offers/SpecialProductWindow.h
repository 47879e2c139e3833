#pragma once
// One time-limited special offer: the product's store view with its style icon and the time
// left, closing itself when the offer runs out; or, switched to last chance before the show, the
// ended offer once more, with its plane and the "special_ended" text and no countdown. Its close
// buttons appear 1.5 s after the show animation. Buy raises `onBuyButtonClicked` after the click
// sound; the opener runs the purchase.
#include <memory>
#include <vector>

#include "core/time/Timer.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Sprite.h"
#include "engine/math/Vector2.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ornavel {
class Product;
}  // namespace Ornavel

namespace Ornavel::UI::Window {

class SpecialProductWindow : public DefaultAnimationWindow {
public:
    Engine::Event<> onBuyButtonClicked;

    // Refused with the warning "Use another Show": this window needs its product.
    void Show(bool animation) override;
    void Show(const std::shared_ptr<Product>& product, bool animation);
    void Hide(bool animation) override;
    void OnEndShowAnimation() override;

    // Called by the opener before `Show` for an ended offer.
    void LastChance() { isLastChance_ = true; }
    bool IsLastChance() const { return isLastChance_; }

    Engine::RectTransform* Container() const { return container_.Get(); }
    Engine::Image* StyleIcon() const { return styleIcon_.Get(); }
    Engine::Text* DateEndText() const { return dateEndText_.Get(); }
    Engine::Button* BuyButton() const { return buyButton_.Get(); }
    Engine::GameObject* LastChancePlane() const { return lastChancePlane_.Get(); }
    const Core::Timer* CountdownTimer() const { return timer_.get(); }
    void SetStyleSprites(std::vector<std::shared_ptr<const Engine::Sprite>> sprites) {
        styleSprites_ = std::move(sprites);
    }

    // The template "Windows/SpecialProductWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The frame around the product's card: a band for the title above it, one for the time left
    // and the buy button below it, and a margin on either side.
    static constexpr float kTopBand = 150.0f;
    static constexpr float kBottomBand = 300.0f;
    static constexpr float kSideMargin = 40.0f;
    static constexpr Engine::Vector2 kDefaultCardSize{620.0f, 420.0f};

    void BuyButton_OnClick();

    Engine::Ref<Engine::RectTransform> container_;
    Engine::Ref<Engine::Image> styleIcon_;
    std::vector<std::shared_ptr<const Engine::Sprite>> styleSprites_;
    Engine::Ref<Engine::Text> dateEndText_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::GameObject> lastChancePlane_;
    std::unique_ptr<Core::Timer> timer_;
    bool isLastChance_ = false;
};

}  // namespace Ornavel::UI::Window
