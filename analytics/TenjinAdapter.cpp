/*
 * Connects to Tenjin and reports purchases whose receipt can be unpacked. SendRealPayment opens
 * two nested layers of JSON with ParseObject and TextEntry, and gives up quietly at the first
 * layer that does not fit. Init and the return to the foreground share Connect, with isInit_
 * keeping the latter from connecting too early.
 */
#include "analytics/TenjinAdapter.h"

#include <nlohmann/json.hpp>

#include "services/purchases/StorePurchase.h"

namespace Ornavel::AnalyticsSided {
namespace {

std::optional<nlohmann::json> ParseObject(const std::string& text) {
    // With exceptions turned off, bad text gives a discarded value instead of throwing. Valid JSON
    // that is not an object, such as an array, is refused too.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    return json;
}

// The pointer refers into the given object, which must outlive it; a missing key or a non-text
// value gives null.
const std::string* TextEntry(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

void TenjinAdapter::Init(const std::optional<std::string>& /*userId*/, bool /*isDebug*/) {
    Connect();
    sdk_.SetAppStoreType("googleplay");
    isInit_ = true;
}

void TenjinAdapter::Connect() {
    sdk_.GetInstance(API_KEY());
    sdk_.Connect();
}

void TenjinAdapter::OnApplicationPause(bool paused) {
    if (!paused && isInit_) {
        Connect();
    }
}

// The receipt is the store's envelope: a JSON object whose "Payload" is JSON text again, holding
// the store receipt ("json") and its signature. A receipt of any other shape sends nothing.
void TenjinAdapter::SendRealPayment(const Services::StorePurchase& purchase, int /*amount*/) {
    const std::optional<nlohmann::json> envelope = ParseObject(purchase.Product.Receipt.Reveal());
    if (!envelope) {
        return;
    }
    const std::string* payloadText = TextEntry(*envelope, "Payload");
    const std::optional<nlohmann::json> payload = payloadText ? ParseObject(*payloadText) : std::nullopt;
    if (!payload) {
        return;
    }
    const std::string* receipt = TextEntry(*payload, "json");
    const std::string* signature = TextEntry(*payload, "signature");
    if (!receipt || !signature) {
        return;
    }
    const Services::StoreProduct& product = purchase.Product;
    // The price is passed without the rounding used by other adapters, and the quantity is fixed
    // at 1 whatever the amount.
    sdk_.Transaction(product.StoreSpecificId, product.IsoCurrencyCode, 1, product.LocalizedPrice.ToDouble(),
                     std::nullopt, *receipt, *signature);
}

}  // namespace Ornavel::AnalyticsSided
