/*
 * Queues store purchases that no purchase flow has claimed and sends them to the server one after
 * another. `Deliver` claims a transaction and queues it, `Run` empties the queue, and `Send`
 * repeats one purchase until it is booked, refused for good or cannot be sent now. The static set
 * `claimed_` is shared with the purchase flow and decides who owns a transaction. In `Send` the
 * server's answer comes first, then the confirmation to the store, then the booking in the
 * player's data.
 */
#include "services/purchases/PurchaseDelivery.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "base/Log.h"
#include "core/SystemExtensions.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "engine/loop/Waits.h"
#include "engine/scene/SceneManager.h"
#include "network/E_StoreType.h"
#include "network/NetworkController.h"
#include "network/response/ReceivedItem.h"
#include "services/purchases/ProductPurchaseHandler.h"
#include "services/purchases/PurchaseHandler.h"

namespace Ornavel::Services {

namespace {

constexpr const char* kLogPrefix = "PurchaseDelivery";

// The game's product id of a catalogue id; 0 when it is none.
int ProductIdOf(const StorePurchase& purchase) {
    // The whole text has to be a number: "42" gives 42, while "42a" stops at the letter and gives
    // 0. Text without digits or a number too large for `int` also gives 0, which callers treat as
    // no product.
    const std::string& text = purchase.Product.Id;
    int id = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), id);
    return failure == std::errc() && end == text.data() + text.size() ? id : 0;
}

}  // namespace

// Runs when the last shared owner lets go, after which the same transaction can be claimed again.
// The set has no lock, so claims must be taken and dropped on one thread.
PurchaseDelivery::Claim::~Claim() {
    claimed_.erase(transactionId_);
}

std::shared_ptr<PurchaseDelivery::Claim> PurchaseDelivery::TryClaim(const std::string& transactionId) {
    // `insert` tests and reserves in one step: its `second` is false when the id was already
    // present, and the existing owner keeps it.
    if (!claimed_.insert(transactionId).second) {
        return nullptr;
    }
    return std::make_shared<Claim>(transactionId);
}

bool PurchaseDelivery::IsClaimed(const std::string& transactionId) {
    return claimed_.contains(transactionId);
}

void PurchaseDelivery::Awake() {
    SingletonComponent::Awake();
    // Keeps the queue and its routine across scene loads; otherwise a scene change would cut off a
    // purchase that is waiting for its next try.
    Engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

void PurchaseDelivery::Deliver(std::shared_ptr<StorePurchase> purchase) {
    if (!purchase) {
        return;
    }
    // Claimed before it is queued, so a purchase that waits its turn is already protected from
    // being queued twice when the store offers it again.
    std::shared_ptr<Claim> claim = TryClaim(purchase->Product.TransactionId);
    if (!claim) {
        return;
    }
    Base::Log::Info(kLogPrefix, "sending the unconfirmed purchase " + purchase->Product.Id +
                                    " transactionID: " + purchase->Product.TransactionId);
    queue_.push_back({std::move(purchase), std::move(claim)});
    // A running routine finds the new entry by itself, because it looks at the queue again after
    // each send.
    if (!running_) {
        StartRoutine(Run());
    }
}

Engine::Routine PurchaseDelivery::Run() {
    running_ = true;
    // Cleared however the routine ends, a stop with its object included.
    struct Running {
        // A reference to the member, so the destructor resets the real flag. If it stayed true
        // after the routine was stopped, later deliveries would be queued but never started.
        bool& flag;
        ~Running() { flag = false; }
    } running{running_};
    while (!queue_.empty()) {
        // Moved out before the pop, and on into `Send`, so the claim lasts exactly as long as that
        // send, including its waits.
        Entry entry = std::move(queue_.front());
        queue_.pop_front();
        Engine::Routine send = Send(std::move(entry));
        co_await std::move(send);
    }
}

Engine::Routine PurchaseDelivery::Send(Entry entry) {
    // Refers into `entry`, which belongs to this coroutine, so it stays valid across every wait
    // below.
    const StorePurchase& purchase = *entry.purchase;
    const int productId = ProductIdOf(purchase);
    if (productId == 0) {
        Base::Log::Warning(kLogPrefix, "an unconfirmed purchase of no known product is left with the store");
        co_return;
    }
    float wait = kFirstRetrySeconds;
    while (true) {
        // Looked up on each pass, because the account or the controller may have changed during a
        // wait of up to a minute.
        Network::NetworkController* network = Network::NetworkController::Existing();
        if (network == nullptr || network->ApiUrl().empty() || network->UserKey().Empty()) {
            // No account to book it to yet: the store offers it again at its next start.
            Base::Log::Warning(kLogPrefix, "no account yet; the unconfirmed purchase stays with the store");
            co_return;
        }
        const Network::RequestPtr request = network->BuyProduct(
            Network::E_StoreType::GooglePlay, productId, 1, purchase.Product.Receipt.Reveal());
        while (!request->IsDone()) {
            co_await Engine::NextFrame();
        }
        if (!request->IsError()) {
            const auto body = request->GetResponse<Network::Response::ReceivedItemsBody>();
            PurchaseHandler::Instance()->ConfirmPendingPurchase(purchase);
            Book(entry.purchase, body ? DataExtensions::ToReceivedItems(body->data.received_items)
                                      : std::vector<std::shared_ptr<ReceivedItem>>{});
            co_return;
        }
        const int code = request->ResponseCode();
        // Must come before the stop-code test below, which is also true for 663 and would leave a
        // booked purchase unconfirmed.
        if (code == ProductPurchaseHandler::TRANSACTION_ALREADY_EXIST) {
            // Booked on the server by an earlier send whose reply never arrived; never here, or
            // the store would not hold it any more. When the player's counts were loaded after
            // the purchase (a later start), they hold its items already: it is booked without them.
            PurchaseHandler::Instance()->ConfirmPendingPurchase(purchase);
            const std::shared_ptr<Product>* product = DataManager::Instance()->Products().Get(productId);
            // Compares the order's time with the last load of the player's counts. Counts loaded
            // five seconds after the order already include the items, so an empty list is booked;
            // counts loaded before it give a negative difference, and the product's items are
            // granted. A receipt that yields no order date is handled like the second case.
            const auto order = Core::SystemExtensions::JsonToReceiptData(purchase.Product.Receipt.Reveal());
            // The receipt's time has whole milliseconds: a load within the same one counts as before.
            const bool loadedSince =
                order && DataManager::Instance()->StuffsSetAt() - order->OrderDate > Base::TimeSpan::FromMilliseconds(1);
            Book(entry.purchase, product && *product && !loadedSince ? (*product)->ReceivedItems
                                                                     : std::vector<std::shared_ptr<ReceivedItem>>{});
            co_return;
        }
        if (ProductPurchaseHandler::IsStopCode(code)) {
            Base::Log::Warning(kLogPrefix, "the server refused an unconfirmed purchase with code " +
                                               std::to_string(code) + "; it stays with the store");
            co_return;
        }
        co_await Engine::WaitSecondsRealtime(wait);
        // The waits run 3, 6, 12, 24, 48 and then 60 seconds, where they stay.
        wait = std::min(wait * 2.0f, kLongestRetrySeconds);
    }
}

bool PurchaseDelivery::Book(const std::shared_ptr<StorePurchase>& purchase,
                            const std::vector<std::shared_ptr<ReceivedItem>>& items) {
    // The lookup returns a pointer to a shared pointer, so both the entry and the product in it
    // can be null. Either way nothing is booked.
    const std::shared_ptr<Product>* product = DataManager::Instance()->Products().Get(ProductIdOf(*purchase));
    if (product == nullptr || *product == nullptr) {
        Base::Log::Warning(kLogPrefix, "a delivered purchase of a product not in the catalogue is not booked here");
        return false;
    }
    DataManager::Instance()->BuyProduct(*product, items, purchase);
    return true;
}

}  // namespace Ornavel::Services
