#pragma once
// Buys one store product end to end for whoever sells it. A real-money product is bought in the
// platform store first (through `PurchaseHandler`) and then confirmed with the game server, which
// receives the store's receipt; a product priced in game currency, or free, is bought on the
// server alone. On success it plays a sound, may show the granted items, and hands the product,
// the items and the store's purchase record to the caller's success callback, which books the
// purchase (`DataManager::BuyProduct`). It never changes the player's state itself.
//
// A paid purchase is never lost on the way: the store keeps it unconfirmed until the server has
// booked it (or answered that it already has, 663, which is then granted as a success); after
// any other stop code, or when this scene is gone, it stays with the store, which offers it again
// at its next start, and `PurchaseDelivery` sends it on.
//
// Created on first use in the active scene and destroyed with it; each purchase runs in step
// routines on this component and keeps its own callback.
#include <functional>
#include <memory>
#include <vector>

#include "core/scenes/SingletonComponent.h"
#include "data/store/Product.h"
#include "data/stuff/ReceivedItem.h"
#include "engine/loop/Routine.h"
#include "services/purchases/PurchaseDelivery.h"
#include "services/purchases/StorePurchase.h"

namespace Ornavel::Services {

class ProductPurchaseHandler : public Core::SingletonComponent<ProductPurchaseHandler> {
public:
    using SuccessCallback =
        std::function<void(const std::shared_ptr<Product>&, const std::vector<std::shared_ptr<ReceivedItem>>&,
                           const std::shared_ptr<StorePurchase>&)>;

    // The server's codes after which a paid purchase is not sent again.
    static constexpr int RECIPE_IS_NOT_VALID = 400;
    static constexpr int STORE_DOES_NOT_EXIST = 613;
    static constexpr int WRONG_STORE_TYPE = 625;
    static constexpr int WRONG_CURRENCY_OF_PRODUCT = 626;
    static constexpr int LIMIT_OF_TRANSACTION_EXCEEDED = 637;
    static constexpr int TRANSACTION_ALREADY_EXIST = 663;
    // How long the OK button of a retried confirmation stays locked.
    static constexpr float kRetryTimeoutSeconds = 3.0f;

    // After one of them a paid purchase is not sent again.
    static bool IsStopCode(int code);

    void PurchaseProduct(std::shared_ptr<Product> product, SuccessCallback success, bool isShowRewardWindow);
    // `count` units in one server call for a game-currency product; a store purchase is always one.
    void PurchaseProduct(std::shared_ptr<Product> product, int count, SuccessCallback success,
                         bool isShowRewardWindow);

private:
    Engine::Routine StoreStep(std::shared_ptr<Product> product, SuccessCallback success,
                              bool isShowRewardWindow);
    Engine::Routine ServerStep(std::shared_ptr<Product> product, int count,
                               std::shared_ptr<StorePurchase> purchase,
                               std::shared_ptr<PurchaseDelivery::Claim> claim, SuccessCallback success,
                               bool isShowRewardWindow);
    // Shows the error of a refused request and waits until the window closed.
    static Engine::Routine ShowServerError(int code, std::string message, float timeout);
};

}  // namespace Ornavel::Services
