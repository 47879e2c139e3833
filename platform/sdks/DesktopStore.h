#pragma once
// The platform's in-app purchase service on this machine, which has no store: it offers the
// service's operations and callbacks as the game sees them (answers come in a later frame, never
// inside the call) and is scripted by tests: how initialisation answers (success, a failure
// reason, or never), a product's local price and currency, and how the next purchase ends
// (success, the user's cancel, another failure reason, or a store dialogue held open until the
// test releases it).
//
// A completed purchase stays unconfirmed until the game confirms it (`ConfirmPendingPurchase`);
// the unconfirmed ones are kept in their own folder of the data folder, apart from the store's
// transaction cache (which the game may clear), and offered again after the next successful
// initialisation, in this run or a later one, as a real store does until it refunds them. A list
// an earlier version left in the transaction cache is moved over when the store is made. Receipts have the store's nested form:
//   {"Store":"GooglePlay","TransactionID":...,"Payload":"{\"json\":\"{...order...}\",\"signature\":...}"}
//
// Every call is written one line each to "store_sdk.log" in the data folder; receipts and
// purchase tokens never are. Main thread only.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "base/Secret.h"
#include "platform/FrameDeliveries.h"
#include "platform/sdks/OnceWarning.h"

namespace Platform {

class DesktopStore final {
public:
    static constexpr const char* kLogFileName = "store_sdk.log";
    // The store's local transaction cache: one file per completed purchase, by transaction id.
    static constexpr const char* kTransactionFolderName = "store_transactions";
    // Where the unconfirmed purchases are kept.
    static constexpr const char* kPendingFolderName = "store_pending";
    static constexpr const char* kPendingFileName = "unconfirmed.json";
    static constexpr const char* kGooglePlay = "GooglePlay";
    // The currency of a catalogue entry's reference price.
    static constexpr const char* kReferenceCurrency = "USD";

    enum class ProductType { Consumable, NonConsumable };
    enum class InitializationFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
    enum class PurchaseFailure {
        PurchasingUnavailable,
        ExistingPurchasePending,
        ProductUnavailable,
        SignatureInvalid,
        UserCancelled,
        PaymentDeclined,
        DuplicateTransaction,
        Unknown
    };

    // A product the game registers. The stand-in sells it at the price set for its store id, else
    // at its reference price in US dollars (what the game's own catalogue says it costs); one with
    // neither is unknown to the store and left out of its products, as a real store leaves out a
    // product its console does not list.
    struct CatalogueEntry {
        std::string id;
        ProductType type = ProductType::Consumable;
        std::string googlePlayId;
        std::string appStoreId;
        std::optional<Base::Decimal> referencePrice;
    };

    // A catalogue product; the transaction and receipt are set on the copy a purchase hands over.
    struct Product {
        std::string id;
        std::string storeSpecificId;
        Base::Decimal localizedPrice;
        std::string isoCurrencyCode;
        std::string transactionId;
        Base::Secret receipt;
        ProductType type = ProductType::Consumable;
    };

    struct Listener {
        std::function<void()> onInitialized;
        std::function<void(InitializationFailure)> onInitializeFailed;
        // A completed purchase; it stays unconfirmed until `ConfirmPendingPurchase`.
        std::function<void(const Product&)> processPurchase;
        std::function<void(const Product&, PurchaseFailure)> onPurchaseFailed;
    };

    enum class InitializeAnswer { Success, Failure, Never };
    enum class PurchaseAnswer { Success, Failure, Held };

    // Without a data folder nothing is written and unconfirmed purchases last for this object only.
    explicit DesktopStore(std::filesystem::path dataFolder = {});
    ~DesktopStore();
    DesktopStore(const DesktopStore&) = delete;
    DesktopStore& operator=(const DesktopStore&) = delete;

    // How the next initialisations answer; at first they succeed.
    void ScriptInitialize(InitializeAnswer answer,
                          InitializationFailure reason = InitializationFailure::PurchasingUnavailable);
    // How the next purchases end; at first they succeed.
    void ScriptPurchase(PurchaseAnswer answer, PurchaseFailure reason = PurchaseFailure::Unknown);
    // The local price of a store-specific product id, in place of the catalogue entry's own.
    void SetPrice(const std::string& storeSpecificId, Base::Decimal price, std::string currencyCode);
    // Ends a held purchase: with success, or with that failure. False when none is held.
    bool ReleaseHeld(std::optional<PurchaseFailure> failure = std::nullopt);

    // The calls asked for, in order, as written to the log.
    const std::vector<std::string>& Calls() const { return calls_; }
    // The transaction ids of completed purchases not confirmed yet, oldest first.
    std::vector<std::string> Unconfirmed() const;
    std::filesystem::path TransactionFolder() const;
    std::filesystem::path PendingFolder() const;

    // The service's operations.
    void Initialize(std::vector<CatalogueEntry> catalogue, Listener listener);
    // No answer reaches the listener any more.
    void DropListener() { listener_ = {}; }
    bool IsInitialized() const { return initialized_; }
    void InitiatePurchase(const std::string& productId);
    void ConfirmPendingPurchase(const std::string& transactionId);
    const std::vector<Product>& Products() const { return products_; }

private:
    void Log(std::string line);
    void Complete(const std::string& productId);
    void Fail(const std::string& productId, PurchaseFailure reason);
    Product* Find(const std::string& productId);
    void LoadUnconfirmed();
    // False when the list could not be written.
    bool SaveUnconfirmed() const;
    // Notes a completed purchase in the transaction cache.
    void RecordTransaction(const std::string& transactionId) const;

    std::filesystem::path dataFolder_;
    InitializeAnswer initializeAnswer_ = InitializeAnswer::Success;
    InitializationFailure initializeFailure_ = InitializationFailure::PurchasingUnavailable;
    PurchaseAnswer purchaseAnswer_ = PurchaseAnswer::Success;
    PurchaseFailure purchaseFailure_ = PurchaseFailure::Unknown;
    std::map<std::string, std::pair<Base::Decimal, std::string>> prices_;
    std::vector<Product> products_;
    Listener listener_;
    bool initialized_ = false;
    std::optional<std::string> held_;
    std::vector<Product> unconfirmed_;
    std::vector<std::string> calls_;
    int transactions_ = 0;
    FrameDeliveries deliveries_;
    OnceWarning callLogWarning_{"DesktopStore", "the call log could not be written"};
    mutable OnceWarning unconfirmedWarning_{"DesktopStore", "the unconfirmed purchases could not be written"};
};

// The member name of a failure reason ("UserCancelled").
const char* ToString(DesktopStore::PurchaseFailure reason);
const char* ToString(DesktopStore::InitializationFailure reason);

}  // namespace Platform
