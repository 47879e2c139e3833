#pragma once
// A store product and its per-product parameters.
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Decimal.h"
#include "data/store/E_ProductGroup.h"
#include "data/stuff/ReceivedItem.h"
#include "data/stuff/Stuff.h"

namespace Ornavel {

// The swap ids name the product shown in this one's place while a discount of the matching kind
// is in force (0: no replacement).
struct ProductExtraData {
    ProductExtraData() = default;
    ProductExtraData(int x2SwapProductId, int discount30SwapProductId, int discount50SwapProductId,
                     int discount30X2SwapProductId, int discount50X2SwapProductId,
                     int discount80X2SwapProductId, int waitingTime, int styleType)
        : X2SwapProductId(x2SwapProductId),
          Discount30SwapProductId(discount30SwapProductId),
          Discount50SwapProductId(discount50SwapProductId),
          Discount30X2SwapProductId(discount30X2SwapProductId),
          Discount50X2SwapProductId(discount50X2SwapProductId),
          Discount80X2SwapProductId(discount80X2SwapProductId),
          WaitingTime(waitingTime),
          StyleType(styleType) {}

    int X2SwapProductId = 0;
    int Discount30SwapProductId = 0;
    int Discount50SwapProductId = 0;
    int Discount30X2SwapProductId = 0;
    int Discount50X2SwapProductId = 0;
    int Discount80X2SwapProductId = 0;
    // Seconds a daily offer stays locked after the previous daily offer was taken.
    int WaitingTime = 0;
    // The style icon the special-offer window shows for this product.
    int StyleType = 0;

    // "[ProductExtraData] X2SwapProductId: ..., " with every field by name in order.
    std::string ToString() const;
};

// A holiday event's pair: the product replaced and the product shown instead.
struct SwapProductData {
    SwapProductData() = default;
    SwapProductData(int id, int swapId) : Id(id), SwapId(swapId) {}

    int Id = 0;
    int SwapId = 0;

    // "[SwapProductData] Id: {0}, SwapId: {1}".
    std::string ToString() const;
};

class Product {
public:
    Product(int id, std::string appStoreProductId, std::string googlePlayProductId, bool isDonate,
            float donatePrice, std::vector<std::shared_ptr<Stuff>> stuffPrice, std::string oldDisplayPrice,
            float discount, bool isConsumable, int amount, int amountMax, E_ProductGroup group, int sort,
            Base::DateTime startDate, Base::DateTime endDate,
            std::vector<std::shared_ptr<ReceivedItem>> receivedItems, ProductExtraData extraData);

    int Id;
    std::string AppStoreProductId;
    // The Android platform store's id, the store this client buys from.
    std::string GooglePlayProductId;
    // Bought for real money through the platform store, at DonatePrice US dollars.
    bool IsDonate;
    float DonatePrice;
    // The price in game currencies; never null, may be empty.
    std::vector<std::shared_ptr<Stuff>> StuffPrice;
    std::string OldDisplayPrice;
    // The fraction off: 0 up to below 1.
    float Discount;
    bool IsConsumable;
    // How many times the player has bought it, and the limit (0: unlimited).
    int Amount;
    int AmountMax;
    E_ProductGroup Group;
    int Sort;
    // UTC; the minimum date when the server sent none.
    Base::DateTime StartDate;
    Base::DateTime EndDate;
    std::vector<std::shared_ptr<ReceivedItem>> ReceivedItems;
    ProductExtraData ExtraData;

    const std::string& StoreProductId() const { return GooglePlayProductId; }
    // The platform store's price text once it is known; before that "{0} $" with the reference
    // price for a real-money product, the localized "store_price_free" for a free one, else the
    // count of the first price line.
    std::string DisplayPrice() const;
    bool IsFree() const { return !IsDonate && StuffPrice.empty(); }
    bool Available() const { return AmountMax == 0 || Amount < AmountMax; }
    void Buy(int count);
    void SetStartDate(Base::DateTime value) { StartDate = value; }
    void SetEndDate(Base::DateTime value) { EndDate = value; }
    // Both the price text and the crossed-out text become the value.
    void SetDisplayPrice(std::string value);
    // "{0:0.00} {1}" with the store's local price, and the crossed-out text with the price
    // before the discount (price / (1 - Discount), in decimal arithmetic). A discount outside
    // [0, 1) has no price before it: the crossed-out text is the price text itself.
    void SetPriceData(Base::Decimal localizedPrice, const std::string& currencyCode);

    // "[Product] Id: {0}, ..." with every member by name; the items as their count.
    std::string ToString() const;

private:
    std::string displayPrice_;
};

}  // namespace Ornavel
