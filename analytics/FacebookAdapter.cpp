/*
 * Sends events and purchases to Facebook once its SDK has finished starting. Init only begins that
 * start; its callback then sets the user id and activates the app. The SDK's own IsInitialized is
 * the gate for the sending methods, so no separate flag is kept. Tutorial steps and in-app
 * purchases are packed into parameter maps and go through SendEvent, which applies the gate for
 * them.
 */
#include "analytics/FacebookAdapter.h"

#include "engine/scene/Ref.h"
#include "services/purchases/StorePurchase.h"
#include "analytics/AdapterValues.h"

namespace Ornavel::AnalyticsSided {

void FacebookAdapter::Init(const std::optional<std::string>& userId, bool /*isDebug*/) {
    // The callback can run after Init has returned, so it holds a copy of the id and a Ref that
    // yields null if the component is gone, rather than a bare this.
    sdk_.Init([self = Engine::Ref<FacebookAdapter>(this), userId] {
        FacebookAdapter* adapter = self.Get();
        if (!adapter || !adapter->sdk_.IsInitialized()) {
            return;
        }
        if (userId && !userId->empty()) {
            adapter->SetUserId(*userId);
        }
        adapter->sdk_.ActivateApp();
    });
}

void FacebookAdapter::OnApplicationPause(bool paused) {
    if (!paused && sdk_.IsInitialized()) {
        sdk_.ActivateApp();
    }
}

void FacebookAdapter::SetUserId(const std::string& value) {
    if (sdk_.IsInitialized()) {
        sdk_.SetUserId(value);
    }
}

void FacebookAdapter::SetUserParam(const std::string& param, const Value& value) {
    if (sdk_.IsInitialized()) {
        sdk_.UpdateUserProperties({{param, ToText(value)}});
    }
}

void FacebookAdapter::SendEvent(const std::string& eventName, const Parameters* parameters) {
    if (!sdk_.IsInitialized()) {
        return;
    }
    std::optional<Platform::AnalyticsParameters> values;
    // An empty map is sent as no parameters at all, the same as a null one.
    if (parameters && !parameters->Empty()) {
        values = ToSdkParameters(*parameters);
    }
    sdk_.LogAppEvent(eventName, std::nullopt, values);
}

void FacebookAdapter::SendRealPayment(const Services::StorePurchase& purchase, int /*amount*/) {
    if (!sdk_.IsInitialized()) {
        return;
    }
    sdk_.LogPurchase(
        RoundedPrice(purchase), purchase.Product.IsoCurrencyCode,
        {{"transaction_id", OrderId(purchase)}, {"product_id", purchase.Product.StoreSpecificId}});
}

void FacebookAdapter::SendTutorialStep(int value) {
    // The step code is passed as it is, so -1 arrives as an event with step -1. The local map
    // needs to live only for this call.
    const Parameters parameters{{"step", value}};
    SendEvent("Tutorial", &parameters);
}

void FacebookAdapter::SendInAppPurchase(const std::string& productId, const std::string& purchaseType,
                                        int purchaseAmount, const Counts& price) {
    const Parameters parameters = InAppPurchaseParameters(productId, purchaseType, purchaseAmount, price);
    SendEvent("In-app_purchase", &parameters);
}

}  // namespace Ornavel::AnalyticsSided
