/*
 * Stores one catalogue product as it was mapped and counts purchases on it. The strings and lists
 * are moved in, while the price and reward records inside the lists stay shared with their other
 * holders.
 */
#include "data/Product.h"

#include <utility>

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

// Changes only this object. An `Amount` of 2 and a count of 3 give 5, whatever `AmountMax` is, so
// a limit has to be applied by the caller.
void Product::Buy(int count) {
    Amount += count;
}

}  // namespace Ornavel
