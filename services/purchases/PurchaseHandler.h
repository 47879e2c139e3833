#pragma once
// The game's one connection to the platform store: it starts the store with the catalogue of
// real-money products, starts one store purchase at a time and turns the store's answers into
// static events. It neither talks to the game server nor changes the player's state; the purchase
// flow listens to its events and confirms each purchase with the server.
//
// A completed purchase is answered as pending: the store keeps it until the flow confirms it
// (`ConfirmPendingPurchase`) after the game server booked it, so a purchase the server never saw
// is offered again at the next start rather than lost. Receipts are never logged.
//
// Lives in Main for the whole process. The store is the desktop stand-in of this machine, made in
// the data folder on first use unless a test sets its own.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/scenes/SingletonComponent.h"
#include "engine/scene/Event.h"
#include "platform/sdks/DesktopStore.h"
#include "services/purchases/ConfigurationBuilder.h"
#include "services/purchases/StorePurchase.h"

namespace Ornavel::Services {

class PurchaseHandler : public Core::SingletonComponent<PurchaseHandler> {
public:
    using PurchaseFailureReason = Platform::DesktopStore::PurchaseFailure;
    using InitializationFailureReason = Platform::DesktopStore::InitializationFailure;
    enum class PurchaseProcessingResult { Complete, Pending };

    static inline Engine::Event<> onInitialized;
    static inline Engine::Event<> onInitializeFailed;
    static inline Engine::Event<StoreProduct, PurchaseFailureReason> onPurchaseFailed;
    static inline Engine::Event<std::shared_ptr<StorePurchase>> onPurchaseComplete;
    static inline Engine::Event<bool> onTransactionsRestored;

    void SetStore(std::shared_ptr<Platform::DesktopStore> store);
    Platform::DesktopStore& Store();

    void InitializePurchasing(const ConfigurationBuilder& builder);
    bool IsInitialized() const { return initialized_; }
    void InitiatePurchase(const std::string& id);
    bool IsPurchaseProcess() const { return isPurchaseProcess_; }
    std::vector<StoreProduct> GetProducts();
    // The catalogue product with that id; none before the store answered or for an unknown id.
    std::optional<StoreProduct> GetProduct(const std::string& productId);
    // Tells the store the game has delivered the purchase; it is not offered again.
    void ConfirmPendingPurchase(const StorePurchase& purchase);
    // Only the stores of Apple and Windows restore earlier purchases; this client is Android.
    bool NeedRestoreButton() const;
    void RestoreTransactions();

    // The store's answers.
    void OnInitialized();
    void OnInitializeFailed(InitializationFailureReason reason);
    PurchaseProcessingResult ProcessPurchase(std::shared_ptr<StorePurchase> purchase);
    void OnPurchaseFailed(StoreProduct product, PurchaseFailureReason reason);
    void OnTransactionsRestored(bool success);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static StoreProduct FromStore(const Platform::DesktopStore::Product& product);
    // The store's own transaction folder, removed with what it holds when it lies inside the data
    // folder; a link in its place is left alone.
    void ClearTransactionFolder();

    std::shared_ptr<Platform::DesktopStore> store_;
    bool initialized_ = false;
    bool isPurchaseProcess_ = false;
};

}  // namespace Ornavel::Services
