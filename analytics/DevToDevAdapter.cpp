/*
 * Passes game analytics to devtodev with little filtering, converting the layer's ordered maps
 * into the SDK's own containers on the way. Event parameters go through EventValue and resource or
 * price maps through ToSdkCounts, both keeping the order of the entries. The adapter holds no
 * state besides the SDK object, so each call is complete in itself.
 */
#include "analytics/DevToDevAdapter.h"

#include "services/purchases/StorePurchase.h"
#include "analytics/AdapterValues.h"

namespace Ornavel::AnalyticsSided {
namespace {

// Appends entry by entry, so the SDK receives the counts in the map's order; an empty map gives an
// empty list.
Platform::AnalyticsCounts ToSdkCounts(const Counts& counts) {
    Platform::AnalyticsCounts result;
    for (const auto& [key, count] : counts) {
        result.emplace_back(key, count);
    }
    return result;
}

// Numbers stay numbers (a float widened to a double); booleans, texts and enumeration values go
// as their text.
Platform::AnalyticsValue EventValue(const Value& value) {
    // std::get_if matches the stored alternative exactly, so a bool is not caught by the int test
    // and reaches ToText at the end.
    if (const auto* v = std::get_if<float>(&value)) {
        return static_cast<double>(*v);
    }
    if (const auto* v = std::get_if<double>(&value)) {
        return *v;
    }
    if (const auto* v = std::get_if<int>(&value)) {
        return static_cast<std::int32_t>(*v);
    }
    if (const auto* v = std::get_if<std::int64_t>(&value)) {
        return *v;
    }
    return ToText(value);
}

}  // namespace

void DevToDevAdapter::Init(const std::optional<std::string>& userId, bool isDebug) {
    // The id is handed over before Initialize here, so it is in place when the SDK comes up; an
    // absent or empty id is left unset.
    if (userId && !userId->empty()) {
        SetUserId(*userId);
    }
    sdk_.Initialize(APP_ID(), SECRET_KEY());
    sdk_.SetLogEnabled(isDebug);
}

void DevToDevAdapter::SetUserId(const std::string& value) {
    sdk_.SetUserId(value);
}

void DevToDevAdapter::SetUserParam(const std::string& param, const Value& value) {
    // User data goes through the shared ToSdkValue, so a change to EventValue affects events
    // alone.
    sdk_.SetCustomUserData(param, ToSdkValue(value));
}

void DevToDevAdapter::SendEvent(const std::string& eventName, const Parameters* parameters) {
    // A null map and an empty one are treated alike: both use the call without parameters.
    if (!parameters || parameters->Empty()) {
        sdk_.CustomEvent(eventName);
        return;
    }
    Platform::AnalyticsParameters values;
    for (const auto& [key, value] : *parameters) {
        values.emplace_back(key, EventValue(value));
    }
    sdk_.CustomEvent(eventName, values);
}

void DevToDevAdapter::SendRealPayment(const Services::StorePurchase& purchase, int /*amount*/) {
    sdk_.RealPayment(OrderId(purchase), RoundedPrice(purchase), purchase.Product.StoreSpecificId,
                     purchase.Product.IsoCurrencyCode);
}

void DevToDevAdapter::SendTutorialStep(int value) {
    sdk_.Tutorial(value);
}

void DevToDevAdapter::SendLevelUp(int /*beforeLevel*/, int level, const Counts& resources) {
    sdk_.LevelUp(level, ToSdkCounts(resources));
}

void DevToDevAdapter::SendInAppPurchase(const std::string& productId, const std::string& purchaseType,
                                        int purchaseAmount, const Counts& price) {
    sdk_.InAppPurchase(productId, purchaseType, purchaseAmount, ToSdkCounts(price));
}

}  // namespace Ornavel::AnalyticsSided
