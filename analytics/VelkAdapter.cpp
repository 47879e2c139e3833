/*
 * Reports identity and purchases through the Velk SDK and its tracker. Init fills both parameter
 * sets and starts the SDK with them, and only then sets the user id. Registration and login each
 * set the id again before signalling the tracker.
 */
#include "analytics/VelkAdapter.h"

#include "services/purchases/StorePurchase.h"

namespace Ornavel::AnalyticsSided {

void VelkAdapter::Init(const std::optional<std::string>& userId, bool /*isDebug*/) {
    Platform::DesktopVelkSdk::Parameters parameters;
    parameters.appId = VELK_APP_ID();
    parameters.clientSecret = CLIENT_SECRET();
    parameters.paymentsCheck = false;
    parameters.autoPaymentTracking = true;
    Platform::DesktopVelkSdk::TrackerParameters tracker;
    tracker.sdkKey = TRACKER_SDK_KEY();
    tracker.forwardMetrics = true;
    sdk_.Initialize(parameters, tracker);
    if (userId && !userId->empty()) {
        SetUserId(*userId);
    }
}

void VelkAdapter::SetUserId(const std::string& value) {
    sdk_.SetUserId(value);
}

void VelkAdapter::SendRegistrationUser(const std::string& userId) {
    // The id comes first, so that the registration is recorded under the new player and not under
    // an earlier id or none.
    SetUserId(userId);
    sdk_.TrackerRegistration();
}

void VelkAdapter::SendLoginUser(const std::string& userId) {
    SetUserId(userId);
    sdk_.TrackerLogin();
}

void VelkAdapter::SendRealPayment(const Services::StorePurchase& purchase, int /*amount*/) {
    const Services::StoreProduct& product = purchase.Product;
    // Sends the localized price unrounded, with the product's own transaction id; the amount is
    // not used.
    sdk_.MetricsTrackPurchase(product.StoreSpecificId, product.LocalizedPrice.ToDouble(),
                              product.IsoCurrencyCode, product.TransactionId);
}

}  // namespace Ornavel::AnalyticsSided
