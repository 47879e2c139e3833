#pragma once
#include <string>
#include <utility>

#include "base/DateTime.h"

namespace Ornavel {

// The order data of a store purchase, read out of its receipt text. It has no text form: the
// purchase token belongs to the receipt and must not reach a log.
class TransactionReceiptData {
public:
    TransactionReceiptData(std::string orderId, std::string productId, std::string purchaseToken,
                           Base::DateTime orderDate)
        : OrderId(std::move(orderId)),
          ProductId(std::move(productId)),
          PurchaseToken(std::move(purchaseToken)),
          OrderDate(orderDate) {}

    std::string OrderId;
    std::string ProductId;
    std::string PurchaseToken;
    // UTC.
    Base::DateTime OrderDate;
};

}  // namespace Ornavel
