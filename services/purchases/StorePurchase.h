#pragma once
// The platform store's records as the game reads them: a catalogue product with its local price,
// and a completed purchase, which carries the product bought with its transaction id and receipt.
// The receipt is the store's proof of payment that the game server checks; it is a secret, so no
// text form of these records shows it.
#include <string>
#include <utility>

#include "base/Decimal.h"
#include "base/Secret.h"

namespace Ornavel::Services {

enum class E_StoreProductType { Consumable, NonConsumable, Subscription };

// The member's name.
const char* ToString(E_StoreProductType type);

class StoreProduct {
public:
    // The catalogue id: the decimal text of the game's product id.
    std::string Id;
    std::string StoreSpecificId;
    Base::Decimal LocalizedPrice;
    std::string IsoCurrencyCode;
    // Set once bought.
    std::string TransactionId;
    Base::Secret Receipt;
    E_StoreProductType Type = E_StoreProductType::Consumable;
};

class StorePurchase {
public:
    explicit StorePurchase(StoreProduct product) : Product(std::move(product)) {}

    StoreProduct Product;
};

}  // namespace Ornavel::Services
