#pragma once
// The root of a product's view template in the store: it holds the product it shows and writes
// the product's price text.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Ornavel {
class Product;
}  // namespace Ornavel

namespace Ornavel::UI {

class ProductView : public Engine::Behaviour {
public:
    // Stores the product and sets the price text to its display price.
    void Set(std::shared_ptr<Ornavel::Product> product);

    const std::shared_ptr<Ornavel::Product>& Product() const { return product_; }
    Engine::Text* PriceText() const { return priceText_.Get(); }
    void SetPriceText(Engine::Text* text);

private:
    std::shared_ptr<Ornavel::Product> product_;
    Engine::Ref<Engine::Text> priceText_;
};

}  // namespace Ornavel::UI
