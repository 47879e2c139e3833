#pragma once
// What several service adapters derive alike from the layer's calls: the SDK value of a layer
// value, the parameters of an in-app purchase event, and a store purchase's rounded price and
// order id.
#include <string>

#include "platform/sdks/DesktopAnalyticsSdks.h"
#include "analytics/IAdapter.h"

namespace Ornavel::AnalyticsSided {

// The value as it is; an enumeration value becomes its member's name.
Platform::AnalyticsValue ToSdkValue(const Value& value);
Platform::AnalyticsParameters ToSdkParameters(const Parameters& parameters);

// {"productId", "type", "amount"}, then "price_" + each price key with its amount, in order.
Parameters InAppPurchaseParameters(const std::string& productId, const std::string& purchaseType,
                                   int purchaseAmount, const Counts& price);

// The store's localized price rounded on the decimal to two places, halves to even.
double RoundedPrice(const Services::StorePurchase& purchase);
// The order id of the receipt when the receipt reads as one, else the store's transaction id.
std::string OrderId(const Services::StorePurchase& purchase);

}  // namespace Ornavel::AnalyticsSided
