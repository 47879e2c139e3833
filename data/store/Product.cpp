/*
 * Holds a store product and works out the price text shown for it. Until SetDisplayPrice or
 * SetPriceData supplies a price text, DisplayPrice builds one from the product's own data. Both
 * setters also replace OldDisplayPrice, so the later call decides both texts. SetPriceData is the
 * one that derives the old price from the discount.
 */
#include "data/store/Product.h"

#include <utility>

#include "base/Format.h"
#include "core/localization/Localization.h"

namespace Ornavel {

Product::Product(int id, std::string appStoreProductId, std::string googlePlayProductId, bool isDonate,
                 float donatePrice, std::vector<std::shared_ptr<Stuff>> stuffPrice,
                 std::string oldDisplayPrice, float discount, bool isConsumable, int amount, int amountMax,
                 E_ProductGroup group, int sort, Base::DateTime startDate, Base::DateTime endDate,
                 std::vector<std::shared_ptr<ReceivedItem>> receivedItems, ProductExtraData extraData)
    : Id(id),
      AppStoreProductId(std::move(appStoreProductId)),
      GooglePlayProductId(std::move(googlePlayProductId)),
      IsDonate(isDonate),
      DonatePrice(donatePrice),
      StuffPrice(std::move(stuffPrice)),
      OldDisplayPrice(std::move(oldDisplayPrice)),
      Discount(discount),
      IsConsumable(isConsumable),
      Amount(amount),
      AmountMax(amountMax),
      Group(group),
      Sort(sort),
      StartDate(startDate),
      EndDate(endDate),
      ReceivedItems(std::move(receivedItems)),
      ExtraData(extraData) {}

std::string ProductExtraData::ToString() const {
    return Base::Format(
               "[ProductExtraData] X2SwapProductId: {0}, Discount30SwapProductId: {1}, "
               "Discount50SwapProductId: {2}, Discount30X2SwapProductId: {3}, ",
               X2SwapProductId, Discount30SwapProductId, Discount50SwapProductId, Discount30X2SwapProductId) +
           Base::Format(
               "Discount50X2SwapProductId: {0}, Discount80X2SwapProductId: {1}, WaitingTime: {2}, "
               "StyleType: {3}",
               Discount50X2SwapProductId, Discount80X2SwapProductId, WaitingTime, StyleType);
}

std::string SwapProductData::ToString() const {
    return Base::Format("[SwapProductData] Id: {0}, SwapId: {1}", Id, SwapId);
}

// Amount goes up with a purchase, so it counts what was bought and not what is left.
void Product::Buy(int count) {
    Amount += count;
}

std::string Product::DisplayPrice() const {
    // A supplied price text wins over the fallbacks below, which serve until one is set or if it
    // was set to empty text.
    if (!displayPrice_.empty()) {
        return displayPrice_;
    }
    if (IsDonate) {
        return Base::Format("{0} $", DonatePrice);
    }
    // An empty price list means the product is free. This test must stay ahead of front(), which
    // is undefined on an empty vector.
    if (StuffPrice.empty()) {
        return Core::Localization::Instance()->Get("store_price_free");
    }
    // Shows the count of the first price entry alone, so further entries do not appear in the
    // text; a null first entry shows as "0".
    return StuffPrice.front() != nullptr ? std::to_string(StuffPrice.front()->Count) : std::string("0");
}

void Product::SetDisplayPrice(std::string value) {
    // Copied first and moved afterwards; the other way round, the displayed price would be taken
    // from a moved-from string. Both texts end up equal, so no reduction shows.
    displayPrice_ = value;
    OldDisplayPrice = std::move(value);
}

// The localized price is the one already reduced, and the old price is worked back from it.
// Discount is a fraction: at 0.25 a price of 7.50 gives 7.50 / (1 - 0.25) = 10.00 as the old
// price.
void Product::SetPriceData(Base::Decimal localizedPrice, const std::string& currencyCode) {
    displayPrice_ = Base::Format("{0:0.00} {1}", localizedPrice, currencyCode);
    const Base::Decimal discount = Base::Decimal::FromFloat(Discount);
    // Only a discount from 0 up to but not including 1 can be worked back: 1 would divide by zero
    // and more would give a negative price. Otherwise the old price equals the current one.
    if (discount < Base::Decimal(0) || discount >= Base::Decimal(1)) {
        OldDisplayPrice = displayPrice_;
        return;
    }
    OldDisplayPrice =
        Base::Format("{0:0.00} {1}", localizedPrice / (Base::Decimal(1) - discount), currencyCode);
}

// The price comes from DisplayPrice, so the text shows what the player would see. The group is
// printed as its number, not through ToString(E_ProductGroup), and the received items as a count.
std::string Product::ToString() const {
    return Base::Format(
               "[Product] Id: {0}, AppStoreProductId: {1}, GooglePlayProductId: {2}, IsDonate: {3}, ", Id,
               AppStoreProductId, GooglePlayProductId, IsDonate) +
           Base::Format(
               "DisplayPrice: {0}, DonatePrice: {1}, Discount: {2}, IsConsumable: {3}, Amount: {4}, ",
               DisplayPrice(), DonatePrice, Discount, IsConsumable, Amount) +
           Base::Format(
               "AmountMax: {0}, Group: {1}, Sort: {2}, StartDate: {3}, EndDate: {4}, Available: {5}, ",
               AmountMax, static_cast<int>(Group), Sort, StartDate, EndDate, Available()) +
           Base::Format("ReceivedItems: {0}, ExtraData: {1}", static_cast<int>(ReceivedItems.size()),
                        ExtraData.ToString());
}

}  // namespace Ornavel
