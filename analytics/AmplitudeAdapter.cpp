/*
 * Passes the analytics calls on to the Amplitude SDK object it owns. Tutorial steps and in-app
 * purchases become named events that go through `SendEvent`, whereas real payments are logged as
 * revenue after a product lookup.
 */
#include "analytics/AmplitudeAdapter.h"

#include "base/Math.h"
#include "data/DataManager.h"
#include "data/store/Product.h"
#include "services/purchases/StorePurchase.h"
#include "analytics/AdapterValues.h"

namespace Ornavel::AnalyticsSided {

void AmplitudeAdapter::Init(const std::optional<std::string>& userId, bool isDebug) {
    // Logging and session tracking are set before the SDK is initialised, so both choices are
    // already made when it starts.
    sdk_.SetLogging(isDebug);
    sdk_.TrackSessionEvents(true);
    sdk_.Init(API_KEY());
    // A missing or empty id sets no user here; `SetUserId` can supply one later.
    if (userId && !userId->empty()) {
        SetUserId(*userId);
    }
}

void AmplitudeAdapter::SetUserId(const std::string& value) {
    sdk_.SetUserId(value);
}

void AmplitudeAdapter::SetUserParam(const std::string& param, const Value& value) {
    sdk_.SetUserProperty(param, ToSdkValue(value));
}

void AmplitudeAdapter::SendEvent(const std::string& eventName, const Parameters* parameters) {
    // A null pointer and an empty set are treated alike: the event goes out by name alone.
    if (parameters && !parameters->Empty()) {
        sdk_.LogEvent(eventName, ToSdkParameters(*parameters));
    } else {
        sdk_.LogEvent(eventName);
    }
}

// Revenue is booked at the game's own price of the product, not the store's localized one.
void AmplitudeAdapter::SendRealPayment(const Services::StorePurchase& purchase, int amount) {
    const std::shared_ptr<Product> product =
        DataManager::Instance()->GetProductByProductId(purchase.Product.StoreSpecificId);
    // Without a matching game product there is no price to book, so the payment is not logged.
    if (!product) {
        return;
    }
    // The amount is passed beside the price and not multiplied into it; a price of 4.996 is logged
    // as 5.
    sdk_.LogRevenue(purchase.Product.StoreSpecificId, amount,
                    Base::Math::Round(static_cast<double>(product->DonatePrice), 2));
}

void AmplitudeAdapter::SendTutorialStep(int value) {
    const Parameters parameters{{"step", value}};
    SendEvent("Tutorial", &parameters);
}

void AmplitudeAdapter::SendInAppPurchase(const std::string& productId, const std::string& purchaseType,
                                         int purchaseAmount, const Counts& price) {
    const Parameters parameters = InAppPurchaseParameters(productId, purchaseType, purchaseAmount, price);
    SendEvent("In-app_purchase", &parameters);
}

}  // namespace Ornavel::AnalyticsSided
