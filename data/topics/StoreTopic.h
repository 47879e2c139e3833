#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "engine/scene/Event.h"

namespace Ornavel {

class Product;
class ReceivedItem;

namespace Services {
class StorePurchase;
}

// Store products of the data store: the catalogue, the starter packs and the daily and special
// offers.
class StoreTopic {
public:
    using ProductMap = Base::OrderedMap<int, std::shared_ptr<Product>>;
    using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;

    static constexpr int STARTER_PACK_PRODUCT_ID = 100;
    static constexpr int VIP_STARTER_PACK_PRODUCT_ID = 101;

    // The product, the count bought, the granted items and the platform store's purchase record
    // (null for purchases paid in game currency).
    static inline Engine::Event<std::shared_ptr<Product>, int,
                                const std::vector<std::shared_ptr<ReceivedItem>>&,
                                std::shared_ptr<Services::StorePurchase>>
        onProductBuy;

    // The whole catalogue in display order.
    const ProductMap& Products() const { return products_; }
    const std::shared_ptr<Product>& SpecialProduct() const { return specialProduct_; }
    // A special offer whose end has passed and that is offered once more.
    const std::shared_ptr<Product>& LastChanceSpecialProduct() const { return lastChanceSpecialProduct_; }
    const std::shared_ptr<Product>& BattleSeasonPassProduct() const { return battleSeasonPassProduct_; }
    const std::shared_ptr<Product>& BattleSeasonPassSaleProduct() const {
        return battleSeasonPassSaleProduct_;
    }
    const std::shared_ptr<Product>& BattleSeasonRewarsLevelProduct() const {
        return battleSeasonRewarsLevelProduct_;
    }
    const ProductMap& FirstDailyOfferProducts() const { return firstDailyOfferProducts_; }
    // The unset date when no daily offer has an end.
    Base::DateTime DailyOfferEndDate() const { return dailyOfferEndDate_; }

    // Replaces the catalogue: ordered by Sort, ties in Group order, ties in both in the given
    // order; picks out the special, daily and battle-pass products (a special offer with a new
    // id restarts its show counter); grants a due personal sale and chooses the discount.
    void SetProducts(ProductMap values);
    // Applies a purchase the server confirmed: charges a game-currency price, grants the items,
    // counts the purchase, locks the next daily offer after a daily one, then onProductBuy.
    // Neither the price nor the limit is checked: the server is authoritative.
    void BuyProduct(const std::shared_ptr<Product>& product, int count, const ReceivedItems& receivedItems,
                    std::shared_ptr<Services::StorePurchase> record);
    void BuyProduct(const std::shared_ptr<Product>& product, const ReceivedItems& receivedItems,
                    std::shared_ptr<Services::StorePurchase> record);
    bool CanBuyProduct(const Product& product) const;
    // The first product in catalogue order with this platform store id.
    std::shared_ptr<Product> GetProductByProductId(const std::string& productId) const;
    // The first available daily offer in order.
    std::shared_ptr<Product> GetCurrentFirstDailyOffer() const;
    bool IsCurrentFirstDailyOfferTimerPassed() const;
    // Locks the current daily offer for its waiting time from now.
    void UpdateStartDateFirstDaiyOffer();
    bool CheckEndedDailyOffer() const;
    bool CheckAvailableSpecial() const;
    // One of the items is a frame, emotion, shell or location of a type the player owns.
    bool ContainsReceivedUniqueReceivedItems(const Product& product) const;
    // Products 100 and 101, each null when missing or not available.
    std::pair<std::shared_ptr<Product>, std::shared_ptr<Product>> GetStarterPackProducts() const;
    // The starter-pack window is due: no special product on offer, the battle pass info window
    // not due, and product 100 or 101 available.
    bool NeedShowDoubleProductWindow() const;

protected:
    StoreTopic() = default;
    ~StoreTopic() = default;

    ProductMap products_;
    std::shared_ptr<Product> specialProduct_;
    std::shared_ptr<Product> lastChanceSpecialProduct_;
    std::shared_ptr<Product> battleSeasonPassProduct_;
    std::shared_ptr<Product> battleSeasonPassSaleProduct_;
    std::shared_ptr<Product> battleSeasonRewarsLevelProduct_;
    ProductMap firstDailyOfferProducts_;
    Base::DateTime dailyOfferEndDate_;
};

}  // namespace Ornavel
