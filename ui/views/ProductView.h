#pragma once
// One store cell: it shows a product with its price and reports a press of its buy button with
// the product's id. The base greys the button out once the purchase limit is reached; the kinds
// of cells in ProductViews.h add what their products need.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
class Product;
}  // namespace Ornavel

namespace Ornavel::UI {

class ProductView : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    Engine::Event<int> onBuyButtonClicked;

    // Stores the product, writes its display price and, for a product with a stuff price, shows
    // the price icon of its first line; without one (real money, free) the icon is hidden.
    virtual void Set(std::shared_ptr<Ornavel::Product> product);
    // The button is interactable exactly while the product is available.
    virtual void UpdateContent();

    // No limit, or bought fewer times than the limit.
    bool Available() const;
    // Puts the badge of the advert offer at the view's top right corner (a free product's view
    // carries it). The kinds are set before the badge's start hook runs, which subscribes it and
    // takes the count.
    void AttachFreeBadge();

    const std::shared_ptr<Ornavel::Product>& Product() const { return product_; }
    Engine::Button* GetButton() const { return button_.Get(); }
    Engine::Text* PriceText() const { return priceText_.Get(); }
    Engine::Image* PriceImage() const { return priceImage_.Get(); }
    // The button's click is wired here, so a cell copied from its template is wired at once.
    void SetButton(Engine::Button* button);
    void SetPriceText(Engine::Text* text);
    void SetPriceImage(Engine::Image* image);

protected:
    virtual void BuyButton_OnClick();

private:
    std::shared_ptr<Ornavel::Product> product_;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Text> priceText_;
    Engine::Ref<Engine::Image> priceImage_;
};

}  // namespace Ornavel::UI
