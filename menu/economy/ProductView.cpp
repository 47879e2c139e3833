/*
 * Keeps a product and writes its price; SetPriceText only stores the text, so it must come before
 * Set for the price to appear.
 */
#include "menu/economy/ProductView.h"

#include <utility>

#include "data/Product.h"
#include "engine/ui/Text.h"

namespace Ornavel::UI {

void ProductView::Set(std::shared_ptr<Ornavel::Product> product) {
    product_ = std::move(product);
    if (product_ != nullptr && priceText_.Get() != nullptr) {
        priceText_.Get()->SetText(product_->DisplayPrice());
    }
}

void ProductView::SetPriceText(Engine::Text* text) {
    priceText_ = text;
}

}  // namespace Ornavel::UI
