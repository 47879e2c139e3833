#pragma once
#include <memory>
#include <vector>

#include "engine/Event.h"

namespace Ornavel {

class Product;
class ReceivedItem;

namespace Services {
class StorePurchase;
}

// Store products of the data store: the catalogue, the starter packs and the daily and special
// offers.
class StoreTopic {
public:
    static constexpr int STARTER_PACK_PRODUCT_ID = 100;
    static constexpr int VIP_STARTER_PACK_PRODUCT_ID = 101;

    // The product, the count bought, the granted items and the platform store's purchase record
    // (null for purchases paid in game currency).
    static inline Engine::Event<std::shared_ptr<Product>, int,
                                const std::vector<std::shared_ptr<ReceivedItem>>&,
                                std::shared_ptr<Services::StorePurchase>>
        onProductBuy;

protected:
    StoreTopic() = default;
    ~StoreTopic() = default;
};

}  // namespace Ornavel
