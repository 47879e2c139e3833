/*
 * Stands between the platform store and the game: it starts the store with a catalogue, passes
 * purchase requests on and turns the store's answers into static events. The flag
 * `isPurchaseProcess_` lets one request run at a time and is cleared by each kind of answer. A
 * completed purchase is first offered to the event's subscribers, and goes to `PurchaseDelivery`
 * if none of them claimed it. It stays pending in the store until `ConfirmPendingPurchase` is
 * called with its transaction.
 */
#include "services/purchases/PurchaseHandler.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/Log.h"
#include "engine/loop/Application.h"
#include "engine/scene/SceneManager.h"
#include "services/purchases/PurchaseDelivery.h"

namespace Ornavel::Services {

namespace {

constexpr const char* kLogPrefix = "PurchaseHandler";

}  // namespace

void PurchaseHandler::Awake() {
    SingletonComponent::Awake();
    // Store answers can arrive in any scene, so the component has to outlive the one it was made
    // in.
    Engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

void PurchaseHandler::OnDestroy() {
    // The store may be shared and outlive this component; its answers must not reach it.
    if (store_) {
        // Done before the base class tears the component down, so no answer arrives halfway
        // through.
        store_->DropListener();
    }
    SingletonComponent::OnDestroy();
}

// Has to come before `InitializePurchasing`, which registers the listener on whichever store is
// current; a store set afterwards has no listener from here.
void PurchaseHandler::SetStore(std::shared_ptr<Platform::DesktopStore> store) {
    store_ = std::move(store);
}

Platform::DesktopStore& PurchaseHandler::Store() {
    // Made on first use, in the persistent data folder, unless `SetStore` already supplied one.
    if (!store_) {
        store_ = std::make_shared<Platform::DesktopStore>(Engine::Application::PersistentDataPath());
    }
    return *store_;
}

void PurchaseHandler::InitializePurchasing(const ConfigurationBuilder& builder) {
    Base::Log::Info(kLogPrefix, "InitializePurchasing");
    Platform::DesktopStore::Listener listener;
    // Each callback holds this reference instead of a bare `this` and tests it first, so an answer
    // that comes after the component is gone does nothing.
    const Engine::Ref<PurchaseHandler> self(this);
    listener.onInitialized = [self] {
        if (self)
            self->OnInitialized();
    };
    listener.onInitializeFailed = [self](InitializationFailureReason reason) {
        if (self)
            self->OnInitializeFailed(reason);
    };
    // The store's product is copied into a shared record, because the purchase flow and the
    // delivery queue keep it long after this callback returns. The result of `ProcessPurchase` is
    // not passed to the store; only `ConfirmPendingPurchase` completes a purchase.
    listener.processPurchase = [self](const Platform::DesktopStore::Product& product) {
        if (self)
            self->ProcessPurchase(std::make_shared<StorePurchase>(FromStore(product)));
    };
    listener.onPurchaseFailed = [self](const Platform::DesktopStore::Product& product,
                                       PurchaseFailureReason reason) {
        if (self)
            self->OnPurchaseFailed(FromStore(product), reason);
    };
    Store().Initialize(builder.Products(), std::move(listener));
}

void PurchaseHandler::InitiatePurchase(const std::string& id) {
    Base::Log::Info(kLogPrefix, "InitiatePurchase: " + id);
    if (isPurchaseProcess_) {
        Base::Log::Warning(kLogPrefix, "Please wait, purchasing ...");
        return;
    }
    // Set before the store is called: if the store answered inside the call, setting it afterwards
    // would overwrite the reset and block all later purchases.
    isPurchaseProcess_ = true;
    Store().InitiatePurchase(id);
}

std::vector<StoreProduct> PurchaseHandler::GetProducts() {
    std::vector<StoreProduct> products;
    for (const auto& product : Store().Products()) {
        products.push_back(FromStore(product));
    }
    return products;
}

// Searches by the catalogue id, not by the store's own id, and returns a copy; an unknown id gives
// no value.
std::optional<StoreProduct> PurchaseHandler::GetProduct(const std::string& productId) {
    for (const auto& product : Store().Products()) {
        if (product.id == productId) {
            return FromStore(product);
        }
    }
    return std::nullopt;
}

void PurchaseHandler::ConfirmPendingPurchase(const StorePurchase& purchase) {
    // Confirms by transaction, not by product, so a second pending purchase of the same product is
    // left untouched.
    Store().ConfirmPendingPurchase(purchase.Product.TransactionId);
}

bool PurchaseHandler::NeedRestoreButton() const {
    using Engine::RuntimePlatform;
    switch (Engine::Application::Platform()) {
        // Of the stores that restore (Apple's and the Windows Store), the engine runs on these.
        case RuntimePlatform::IPhonePlayer:
        case RuntimePlatform::OSXPlayer:
            return true;
        default:
            return false;
    }
}

void PurchaseHandler::RestoreTransactions() {
    Base::Log::Info(kLogPrefix, "RestoreTransactions");
    if (!NeedRestoreButton()) {
        Base::Log::Warning(kLogPrefix, "No support recovery function");
    }
}

void PurchaseHandler::OnInitialized() {
    Base::Log::Info(kLogPrefix, "OnInitialized");
    // Both flags are updated before the event, so a subscriber that starts a purchase at once is
    // not turned away.
    initialized_ = true;
    isPurchaseProcess_ = false;
    onInitialized.Raise();
}

void PurchaseHandler::OnInitializeFailed(InitializationFailureReason reason) {
    Base::Log::Info(kLogPrefix, "Billing failed to initialize!");
    // Only the request flag is reset; `initialized_` is left as it was. The reason goes to the
    // log, and the event tells subscribers no more than that the start failed.
    isPurchaseProcess_ = false;
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            Base::Log::Error(kLogPrefix, "Billing disabled!");
            break;
        case InitializationFailureReason::NoProductsAvailable:
            Base::Log::Error(kLogPrefix, "No products available for purchase!");
            break;
        case InitializationFailureReason::AppNotKnown:
            Base::Log::Error(kLogPrefix, "Is your App correctly uploaded on the relevant publisher console?");
            break;
    }
    onInitializeFailed.Raise();
}

PurchaseHandler::PurchaseProcessingResult PurchaseHandler::ProcessPurchase(
    std::shared_ptr<StorePurchase> purchase) {
    Base::Log::Info(kLogPrefix, "ProcessPurchase: " + purchase->Product.Id +
                                    " transactionID: " + purchase->Product.TransactionId);
    // Cleared before the event, so a subscriber can start the next purchase from its handler.
    isPurchaseProcess_ = false;
    // The claim check below relies on subscribers claiming during this call. If a flow waits for
    // product "42", it claims the transaction here and delivery is skipped; after a restart no
    // flow is waiting, the transaction stays unclaimed and `Deliver` takes it.
    onPurchaseComplete.Raise(purchase);
    // A purchase no flow took (one the store offers again, or whose flow is gone) is still sent.
    if (!PurchaseDelivery::IsClaimed(purchase->Product.TransactionId)) {
        PurchaseDelivery::Instance()->Deliver(purchase);
    }
    return PurchaseProcessingResult::Pending;
}

void PurchaseHandler::OnPurchaseFailed(StoreProduct product, PurchaseFailureReason reason) {
    Base::Log::Info(kLogPrefix, "Purchase failed: " + product.Id + " " + Platform::ToString(reason));
    isPurchaseProcess_ = false;
    // Only this reason removes the store's transaction folder, and it does so before the event, so
    // a subscriber that buys again at once starts without the old files.
    if (reason == PurchaseFailureReason::DuplicateTransaction) {
        ClearTransactionFolder();
    }
    onPurchaseFailed.Raise(product, reason);
}

void PurchaseHandler::OnTransactionsRestored(bool success) {
    Base::Log::Info(kLogPrefix, "Transactions restored.");
    isPurchaseProcess_ = false;
    onTransactionsRestored.Raise(success);
}

const char* ToString(E_StoreProductType type) {
    // The switch has no default, so a compiler can point out a type added later. The last return
    // covers a value outside the enumeration.
    switch (type) {
        case E_StoreProductType::Consumable:
            return "Consumable";
        case E_StoreProductType::NonConsumable:
            return "NonConsumable";
        case E_StoreProductType::Subscription:
            return "Subscription";
    }
    return "Consumable";
}

StoreProduct PurchaseHandler::FromStore(const Platform::DesktopStore::Product& product) {
    // The values are matched by position, so their order must follow the fields of `StoreProduct`.
    // Every type except NonConsumable becomes Consumable, so `Subscription` never results from
    // this conversion.
    return {product.id,
            product.storeSpecificId,
            product.localizedPrice,
            product.isoCurrencyCode,
            product.transactionId,
            product.receipt,
            product.type == Platform::DesktopStore::ProductType::NonConsumable ? E_StoreProductType::NonConsumable
                                                                               : E_StoreProductType::Consumable};
}

void PurchaseHandler::ClearTransactionFolder() {
    namespace fs = std::filesystem;
    // The calls below report through this code instead of throwing, so a file system problem
    // cannot interrupt the failure handling that called this.
    std::error_code failure;
    // Resolves links in the data path itself, so the folder name is added to the real location. An
    // error or an empty result stops here, because the name alone would be a path relative to the
    // working directory.
    const fs::path dataFolder = fs::weakly_canonical(Engine::Application::PersistentDataPath(), failure);
    if (failure || dataFolder.empty()) {
        return;
    }
    const fs::path folder = dataFolder / Platform::DesktopStore::kTransactionFolderName;
    // Looks at the entry itself without following it: a link in the folder's place is recognised
    // and left alone, and a missing folder or a plain file ends here too.
    const fs::file_status status = fs::symlink_status(folder, failure);
    if (failure || !fs::is_directory(status) || fs::is_symlink(status)) {
        return;
    }
    // remove_all deletes links inside as links, never what they point to.
    fs::remove_all(folder, failure);
    // Some of the content may already be gone when this is set. It is only logged, and the
    // purchase failure is still reported to subscribers.
    if (failure) {
        Base::Log::Warning(kLogPrefix, "the store's transaction folder could not be removed");
    }
}

}  // namespace Ornavel::Services
