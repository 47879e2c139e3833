/*
 * Plays a store with scripted answers and purchases that survive a restart. `Initialize` builds
 * the product list from the catalogue and the price table, and `InitiatePurchase` then follows the
 * script to a failure, a completed purchase or a held one. A completed purchase gets a transaction
 * id and a receipt and stays in the unconfirmed list, on disk when there is a data folder, until
 * `ConfirmPendingPurchase` names it. The constructor reads that list back, and a successful
 * `Initialize` offers its entries to the listener again. Results reach the listener through
 * `deliveries_`.
 */
#include "platform/sdks/DesktopStore.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/Log.h"
#include "platform/Digest.h"
#include "platform/Files.h"

namespace Platform {

namespace {

constexpr const char* kLogPrefix = "DesktopStore";

// Wall-clock time since the epoch; it becomes both the purchase time and a part of the transaction
// id.
long long NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The switch has no default, so a compiler can point out an enumerator without a text; the last
// return serves values outside the enum.
const char* ToString(DesktopStore::PurchaseFailure reason) {
    using R = DesktopStore::PurchaseFailure;
    switch (reason) {
        case R::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case R::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case R::ProductUnavailable:
            return "ProductUnavailable";
        case R::SignatureInvalid:
            return "SignatureInvalid";
        case R::UserCancelled:
            return "UserCancelled";
        case R::PaymentDeclined:
            return "PaymentDeclined";
        case R::DuplicateTransaction:
            return "DuplicateTransaction";
        case R::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

const char* ToString(DesktopStore::InitializationFailure reason) {
    using R = DesktopStore::InitializationFailure;
    switch (reason) {
        case R::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case R::NoProductsAvailable:
            return "NoProductsAvailable";
        case R::AppNotKnown:
            return "AppNotKnown";
    }
    return "PurchasingUnavailable";
}

DesktopStore::DesktopStore(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {
    // Done on construction, so `Unconfirmed` lists the purchases of a former run even before
    // `Initialize`.
    LoadUnconfirmed();
}

DesktopStore::~DesktopStore() = default;

void DesktopStore::ScriptInitialize(InitializeAnswer answer, InitializationFailure reason) {
    initializeAnswer_ = answer;
    initializeFailure_ = reason;
}

// The script stays in force for every later purchase until it is changed. The reason matters only
// when the answer is `Failure`.
void DesktopStore::ScriptPurchase(PurchaseAnswer answer, PurchaseFailure reason) {
    purchaseAnswer_ = answer;
    purchaseFailure_ = reason;
}

void DesktopStore::SetPrice(const std::string& storeSpecificId, Base::Decimal price,
                            std::string currencyCode) {
    // Keyed by the store's id, not the game's product id. The entry stays in the table, so a later
    // `Initialize` prefers it to the catalogue's reference price.
    prices_[storeSpecificId] = {price, std::move(currencyCode)};
    for (Product& product : products_) {
        if (product.storeSpecificId == storeSpecificId) {
            product.localizedPrice = price;
            // Read back from the table because `currencyCode` was moved into it above.
            product.isoCurrencyCode = prices_[storeSpecificId].second;
        }
    }
}

// An empty path when nothing is kept on disk; code that writes there tests `dataFolder_` first, or
// the files would land relative to the working directory.
std::filesystem::path DesktopStore::TransactionFolder() const {
    return dataFolder_.empty() ? std::filesystem::path() : dataFolder_ / kTransactionFolderName;
}

std::filesystem::path DesktopStore::PendingFolder() const {
    return dataFolder_.empty() ? std::filesystem::path() : dataFolder_ / kPendingFolderName;
}

std::vector<std::string> DesktopStore::Unconfirmed() const {
    std::vector<std::string> ids;
    for (const auto& entry : unconfirmed_) {
        ids.push_back(entry.transactionId);
    }
    return ids;
}

void DesktopStore::Initialize(std::vector<CatalogueEntry> catalogue, Listener listener) {
    Log("Initialize products=" + std::to_string(catalogue.size()));
    // Replaced even when the script never answers. Deliveries read `listener_` when they run, so
    // they reach the newest listener.
    listener_ = std::move(listener);
    const InitializeAnswer answer = initializeAnswer_;
    if (answer == InitializeAnswer::Never) {
        return;
    }
    if (answer == InitializeAnswer::Failure || catalogue.empty()) {
        // A scripted failure keeps its own reason even when the catalogue is empty as well.
        const InitializationFailure reason = answer == InitializeAnswer::Failure
                                                 ? initializeFailure_
                                                 : InitializationFailure::NoProductsAvailable;
        deliveries_.Deliver([this, reason] {
            // A failed second initialization also closes a store that was open: purchases then
            // fail with `PurchasingUnavailable`.
            initialized_ = false;
            if (listener_.onInitializeFailed) {
                listener_.onInitializeFailed(reason);
            }
        });
        return;
    }
    // The products are built inside the delivery, so the price table counts as it stands when the
    // delivery runs.
    deliveries_.Deliver([this, catalogue = std::move(catalogue)] {
        products_.clear();
        for (const CatalogueEntry& entry : catalogue) {
            Product product;
            product.id = entry.id;
            product.storeSpecificId = entry.googlePlayId;
            product.type = entry.type;
            // A price set by `SetPrice` wins over the reference price. An entry with neither is
            // left out of the list, and buying it later fails with `ProductUnavailable`.
            if (const auto price = prices_.find(entry.googlePlayId); price != prices_.end()) {
                product.localizedPrice = price->second.first;
                product.isoCurrencyCode = price->second.second;
            } else if (entry.referencePrice) {
                product.localizedPrice = *entry.referencePrice;
                product.isoCurrencyCode = kReferenceCurrency;
            } else {
                Log("UnknownProduct " + entry.id);
                continue;
            }
            products_.push_back(std::move(product));
        }
        // Set before the callback so that the game can start a purchase from inside
        // `onInitialized`.
        initialized_ = true;
        if (listener_.onInitialized) {
            listener_.onInitialized();
        }
        // A real store offers what the game never confirmed again once it is up.
        for (const auto& entry : unconfirmed_) {
            // Each purchase is captured by value, so its delivery does not depend on the entry
            // still being in `unconfirmed_`.
            deliveries_.Deliver([this, product = entry] {
                if (listener_.processPurchase) {
                    listener_.processPurchase(product);
                }
            });
        }
    });
}

// Searches by the game's product id and gives null when there is none. The pointer leads into
// `products_` and is good only until the list is rebuilt, which is why deliveries carry the id and
// search again.
DesktopStore::Product* DesktopStore::Find(const std::string& productId) {
    const auto found =
        std::find_if(products_.begin(), products_.end(), [&](const Product& p) { return p.id == productId; });
    return found != products_.end() ? &*found : nullptr;
}

void DesktopStore::InitiatePurchase(const std::string& productId) {
    Log("InitiatePurchase " + productId);
    const auto fail = [this, productId](PurchaseFailure reason) {
        deliveries_.Deliver([this, productId, reason] { Fail(productId, reason); });
    };
    // The order of the checks decides the reason: before initialization even an unknown product
    // fails with `PurchasingUnavailable`.
    if (!initialized_) {
        fail(PurchaseFailure::PurchasingUnavailable);
        return;
    }
    if (Find(productId) == nullptr) {
        fail(PurchaseFailure::ProductUnavailable);
        return;
    }
    // One held purchase blocks every product, not only its own, until `ReleaseHeld` ends it.
    if (held_) {
        fail(PurchaseFailure::ExistingPurchasePending);
        return;
    }
    switch (purchaseAnswer_) {
        case PurchaseAnswer::Success:
            deliveries_.Deliver([this, productId] { Complete(productId); });
            break;
        case PurchaseAnswer::Failure:
            fail(purchaseFailure_);
            break;
        case PurchaseAnswer::Held:
            // Nothing is delivered here; the listener hears of this purchase only after
            // `ReleaseHeld`.
            held_ = productId;
            break;
    }
}

// Ends the held purchase: with a reason it fails, without one it completes. False means that none
// was held.
bool DesktopStore::ReleaseHeld(std::optional<PurchaseFailure> failure) {
    if (!held_) {
        return false;
    }
    // Copied out first because the reset destroys the held id. With the slot empty, the next
    // purchase is no longer refused as pending.
    const std::string productId = *held_;
    held_.reset();
    if (failure) {
        deliveries_.Deliver([this, productId, reason = *failure] { Fail(productId, reason); });
    } else {
        deliveries_.Deliver([this, productId] { Complete(productId); });
    }
    return true;
}

void DesktopStore::Fail(const std::string& productId, PurchaseFailure reason) {
    // The listener gets the full product when it is known. Otherwise, as after
    // `ProductUnavailable`, it gets one that carries just the requested id.
    Product product;
    if (const Product* known = Find(productId)) {
        product = *known;
    } else {
        product.id = productId;
    }
    Log(std::string("PurchaseFailed ") + productId + " " + ToString(reason));
    if (listener_.onPurchaseFailed) {
        listener_.onPurchaseFailed(product, reason);
    }
}

void DesktopStore::Complete(const std::string& productId) {
    const Product* known = Find(productId);
    if (known == nullptr) {
        return;
    }
    // A copy, so that the transaction id and receipt belong to this purchase and the listed
    // product stays without them.
    Product product = *known;
    const long long time = NowMilliseconds();
    // The counter keeps two purchases made within the same millisecond apart: their ids share the
    // time and differ in the last number.
    product.transactionId = "GPA.desktop-" + std::to_string(time) + "-" + std::to_string(++transactions_);
    const std::string token = Digest::Sha256Hex(product.transactionId + product.storeSpecificId);
    const nlohmann::json order = {{"orderId", product.transactionId},
                                  {"packageName", "desktop"},
                                  {"productId", product.storeSpecificId},
                                  {"purchaseTime", time},
                                  {"purchaseState", 0},
                                  {"purchaseToken", token}};
    // The order is nested as text inside the payload, and the payload as text inside the receipt,
    // so a reader has to parse three times to reach the order. The signature is taken over exactly
    // the text stored under "json".
    const nlohmann::json payload = {{"json", order.dump()}, {"signature", Digest::Sha256Hex(order.dump())}};
    const nlohmann::json receipt = {
        {"Store", kGooglePlay}, {"TransactionID", product.transactionId}, {"Payload", payload.dump()}};
    product.receipt = Base::Secret(receipt.dump());
    // Listed and saved before the listener hears of it. If the process ends before the game
    // confirms, the next run can offer the purchase again, and a listener that confirms inside the
    // callback finds the entry to remove.
    unconfirmed_.push_back(product);
    SaveUnconfirmed();
    RecordTransaction(product.transactionId);
    Log("PurchaseCompleted " + product.id + " transaction=" + product.transactionId);
    if (listener_.processPurchase) {
        // Passes the local copy, which stays valid when the callback confirms the purchase and so
        // erases the list's entry.
        listener_.processPurchase(product);
    }
}

void DesktopStore::ConfirmPendingPurchase(const std::string& transactionId) {
    Log("ConfirmPendingPurchase " + transactionId);
    const auto before = unconfirmed_.size();
    std::erase_if(unconfirmed_, [&](const Product& entry) { return entry.transactionId == transactionId; });
    // An unknown or already confirmed id removes nothing, and the file is then not written again.
    if (unconfirmed_.size() != before) {
        SaveUnconfirmed();
    }
}

void DesktopStore::Log(std::string line) {
    if (!dataFolder_.empty()) {
        // The file comes first because the line is moved into `calls_` afterwards. With an empty
        // data folder the calls are kept in memory only.
        callLogWarning_.Report(AppendLine(dataFolder_ / kLogFileName, line));
    }
    calls_.push_back(std::move(line));
}

namespace {

// The entries of a stored list; false when the text is not a list at all.
bool ReadUnconfirmed(const std::string& text, std::vector<DesktopStore::Product>& into) {
    // The last argument turns parse exceptions off: broken text gives a discarded value, which is
    // not an array and so ends in false.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) {
        return false;
    }
    for (const nlohmann::json& item : list) {
        // The object test must come first, since `value` throws on anything else. A missing key
        // yields null, which is not a string, so incomplete and mistyped items are both skipped
        // without losing the rest.
        if (!item.is_object() || !item.value("id", nlohmann::json()).is_string() ||
            !item.value("transaction", nlohmann::json()).is_string() ||
            !item.value("receipt", nlohmann::json()).is_string()) {
            continue;
        }
        const std::string transaction = item["transaction"].get<std::string>();
        // `into` may already hold entries from another file; the first one read for a transaction
        // is kept.
        if (std::any_of(into.begin(), into.end(),
                        [&](const DesktopStore::Product& known) { return known.transactionId == transaction; })) {
            continue;
        }
        DesktopStore::Product product;
        product.id = item["id"].get<std::string>();
        product.storeSpecificId = item.value("store_id", std::string());
        product.transactionId = transaction;
        product.receipt = Base::Secret(item["receipt"].get<std::string>());
        into.push_back(std::move(product));
    }
    // True even when every item was skipped: the text was a list, which is all the result tells.
    return true;
}

}  // namespace

void DesktopStore::LoadUnconfirmed() {
    if (dataFolder_.empty()) {
        return;
    }
    // No text means nothing to restore and gives no warning; only text that is not a list does.
    if (const std::optional<std::string> text = Files::ReadText(PendingFolder() / kPendingFileName)) {
        if (!ReadUnconfirmed(*text, unconfirmed_)) {
            Base::Log::Warning(kLogPrefix, "the unconfirmed purchases could not be read; they are dropped");
        }
    }
    // An earlier version kept the list inside the transaction cache: move it over, once.
    const std::filesystem::path earlier = TransactionFolder() / kPendingFileName;
    if (const std::optional<std::string> text = Files::ReadText(earlier)) {
        ReadUnconfirmed(*text, unconfirmed_);
        // The earlier file goes only once the merged list is written. If that write fails, the
        // file stays and the next run tries again, with the transaction check keeping entries from
        // doubling.
        if (SaveUnconfirmed()) {
            std::error_code failure;
            std::filesystem::remove(earlier, failure);
        }
    }
}

void DesktopStore::RecordTransaction(const std::string& transactionId) const {
    if (dataFolder_.empty()) {
        return;
    }
    std::error_code failure;
    // The error is not looked at here, because a folder that could not be made shows up as a
    // failed write below.
    std::filesystem::create_directories(TransactionFolder(), failure);
    const nlohmann::json record = {{"transaction", transactionId}};
    // One file for each transaction, named by the hash of its id, so the name has a fixed length
    // and no character of the id can upset the path.
    if (!Files::WriteAtomically(TransactionFolder() / (Digest::Sha256Hex(transactionId) + ".json"),
                                record.dump())) {
        Base::Log::Warning(kLogPrefix, "the transaction cache could not be written");
    }
}

bool DesktopStore::SaveUnconfirmed() const {
    if (dataFolder_.empty()) {
        // With no folder there is nothing to write, which counts as success.
        return true;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& entry : unconfirmed_) {
        // Only these four fields are stored, so a restored purchase has default values for its
        // type and price. The receipt is revealed because the game needs it when the purchase is
        // offered again.
        list.push_back({{"id", entry.id},
                        {"store_id", entry.storeSpecificId},
                        {"transaction", entry.transactionId},
                        {"receipt", entry.receipt.Reveal()}});
    }
    std::error_code failure;
    std::filesystem::create_directories(PendingFolder(), failure);
    std::string problem;
    // The whole list is written each time, so a confirmed purchase disappears from the file by
    // being absent here.
    const bool written = Files::WriteAtomically(PendingFolder() / kPendingFileName, list.dump(), &problem);
    // Successes are reported as well as failures. The result is also returned, because
    // `LoadUnconfirmed` decides by it whether the earlier file may go.
    unconfirmedWarning_.Report(written, problem);
    return written;
}

}  // namespace Platform
