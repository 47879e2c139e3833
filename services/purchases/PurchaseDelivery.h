#pragma once
// Gets every paid store purchase to the game server, also those no purchase flow waits for: the
// store offers its unconfirmed purchases again at each start (after a restart, or after the
// scene of the flow that bought one was unloaded), and those are sent to `product/buy` here, one
// at a time, with the same receipt until the server booked it (or answers that it already has,
// 663), then confirmed to the store and booked in the player's state.
//
// A transaction is delivered by one owner at a time: the purchase flow claims the purchase it
// asked the store for, this component takes whatever nobody claimed. So a purchase the store
// offers again while it is on its way is never sent twice at once, and a second purchase of the
// same product is never left unconfirmed behind the first.
//
// Lives in Main for the whole process, made by the store bridge on first need.
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/scenes/SingletonComponent.h"
#include "data/stuff/ReceivedItem.h"
#include "engine/loop/Routine.h"
#include "services/purchases/StorePurchase.h"

namespace Ornavel::Services {

class PurchaseDelivery : public Core::SingletonComponent<PurchaseDelivery> {
public:
    // The first wait before a refused purchase is sent again; it doubles up to the longest.
    static constexpr float kFirstRetrySeconds = 3.0f;
    static constexpr float kLongestRetrySeconds = 60.0f;

    // Held by whoever delivers a transaction; released when dropped.
    class Claim {
    public:
        explicit Claim(std::string transactionId) : transactionId_(std::move(transactionId)) {}
        ~Claim();
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;
        const std::string& TransactionId() const { return transactionId_; }

    private:
        std::string transactionId_;
    };

    // The transaction's claim, or null when someone delivers it already.
    static std::shared_ptr<Claim> TryClaim(const std::string& transactionId);
    static bool IsClaimed(const std::string& transactionId);

    // Sends a purchase nobody claimed, after those queued before it; one already claimed is left
    // to its owner.
    void Deliver(std::shared_ptr<StorePurchase> purchase);

    // Books a purchase the server has booked: the product of the catalogue id takes its price
    // and grants the items (raising the product-bought event); false for an unknown product.
    static bool Book(const std::shared_ptr<StorePurchase>& purchase,
                     const std::vector<std::shared_ptr<ReceivedItem>>& items);

protected:
    void Awake() override;

private:
    struct Entry {
        std::shared_ptr<StorePurchase> purchase;
        std::shared_ptr<Claim> claim;
    };
    Engine::Routine Run();
    Engine::Routine Send(Entry entry);

    std::deque<Entry> queue_;
    bool running_ = false;
    static inline std::set<std::string> claimed_;
};

}  // namespace Ornavel::Services
