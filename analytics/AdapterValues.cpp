/*
 * Turns the analytics layer's values and store purchases into the forms that the SDK adapters
 * send. Parameter sets are converted entry by entry through `ToSdkValue`, keeping their order, and
 * no function here holds state between calls.
 */
#include "analytics/AdapterValues.h"

#include "base/Math.h"
#include "core/SystemExtensions.h"
#include "services/purchases/StorePurchase.h"

namespace Ornavel::AnalyticsSided {

Platform::AnalyticsValue ToSdkValue(const Value& value) {
    // `std::visit` compiles only if each alternative of `Value` finds a matching overload here, so
    // a new alternative usually needs its own.
    struct Visitor {
        Platform::AnalyticsValue operator()(int v) const { return static_cast<std::int32_t>(v); }
        Platform::AnalyticsValue operator()(std::int64_t v) const { return v; }
        Platform::AnalyticsValue operator()(float v) const { return v; }
        Platform::AnalyticsValue operator()(double v) const { return v; }
        Platform::AnalyticsValue operator()(bool v) const { return v; }
        Platform::AnalyticsValue operator()(const std::string& v) const { return v; }
        Platform::AnalyticsValue operator()(E_DailyQuestType v) const { return ToString(v); }
        Platform::AnalyticsValue operator()(E_AchievementTypeId v) const { return ToString(v); }
    };
    return std::visit(Visitor{}, value);
}

Platform::AnalyticsParameters ToSdkParameters(const Parameters& parameters) {
    Platform::AnalyticsParameters result;
    result.reserve(parameters.Count());
    for (const auto& [key, value] : parameters) {
        result.emplace_back(key, ToSdkValue(value));
    }
    return result;
}

Parameters InAppPurchaseParameters(const std::string& productId, const std::string& purchaseType,
                                   int purchaseAmount, const Counts& price) {
    Parameters parameters;
    parameters.Set("productId", productId);
    parameters.Set("type", purchaseType);
    parameters.Set("amount", purchaseAmount);
    for (const auto& [key, amount] : price) {
        // A price entry "gold" with amount 50 becomes the parameter "price_gold" with 50.
        parameters.Set("price_" + key, amount);
    }
    return parameters;
}

double RoundedPrice(const Services::StorePurchase& purchase) {
    // Rounding comes before the conversion to double, so ties are judged on exact decimals: 2.345
    // gives 2.34 and 2.355 gives 2.36.
    return purchase.Product.LocalizedPrice.Round(2, Base::Math::MidpointRounding::ToEven).ToDouble();
}

std::string OrderId(const Services::StorePurchase& purchase) {
    // A receipt that parses wins even when its order id is empty; the transaction id serves only
    // when parsing yields nothing.
    if (const auto receipt = Core::SystemExtensions::JsonToReceiptData(purchase.Product.Receipt.Reveal())) {
        return receipt->OrderId;
    }
    return purchase.Product.TransactionId;
}

}  // namespace Ornavel::AnalyticsSided
