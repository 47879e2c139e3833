/*
 * Holds the shop catalogue and answers which offers can be shown or bought. SetProducts sorts a
 * fresh catalogue, files the special, daily and battle-pass products into their own slots, and
 * then has the data store choose its sales again; the queries read those slots and the product
 * map, so it has to run first. BuyProduct books a purchase: payment, received items, the product's
 * own count, the wait for the next daily offer, and the event last. Time limits are measured
 * against the network clock.
 */
#include "data/topics/StoreTopic.h"

#include <algorithm>
#include <utility>

#include "core/time/TimeManager.h"
#include "data/DataManager.h"
#include "data/store/Product.h"
#include "data/stuff/ReceivedItem.h"

namespace Ornavel {
namespace {

Base::DateTime ServerNow() {
    return Core::TimeManager::Instance()->NetworkDateTime();
}

// Slots and map lookups may yield null, which counts as not available.
bool IsAvailable(const std::shared_ptr<Product>& product) {
    return product != nullptr && product->Available();
}

}  // namespace

void StoreTopic::SetProducts(ProductMap values) {
    DataManager& store = *DataManager::Instance();
    std::vector<std::shared_ptr<Product>> ordered;
    ordered.reserve(values.Count());
    for (const auto& [id, product] : values) {
        // Nulls are dropped here, so the loops over the finished map can use each product without
        // a check.
        if (product != nullptr) {
            ordered.push_back(product);
        }
    }
    // Two stable passes, as the catalogue has always been ordered: the second key decides, the
    // first breaks its ties, the server's order breaks the rest.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->Group < b->Group; });
    // Stability matters, since an unstable sort would lose the group order made above. With
    // (group, sort) pairs (2,1), (1,1), (1,0), the first pass gives (1,1), (1,0), (2,1) and this
    // one (1,0), (1,1), (2,1).
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->Sort < b->Sort; });
    products_.Clear();
    for (const std::shared_ptr<Product>& product : ordered) {
        products_.Set(product->Id, product);
    }

    // Emptied first, so a group absent from the new catalogue leaves an empty slot instead of a
    // product from the old one.
    specialProduct_.reset();
    lastChanceSpecialProduct_.reset();
    battleSeasonPassProduct_.reset();
    battleSeasonPassSaleProduct_.reset();
    battleSeasonRewarsLevelProduct_.reset();
    dailyOfferEndDate_ = Base::DateTime::MinValue();
    firstDailyOfferProducts_ = ProductMap();

    // Read once, so the special products are all judged against the same moment.
    const Base::DateTime now = ServerNow();
    for (const auto& [id, product] : products_) {
        switch (product->Group) {
            case E_ProductGroup::Special:
                if (product->EndDate < now) {
                    lastChanceSpecialProduct_ = product;
                    // The shown count belongs to one product id. If 41 is stored and 41 arrives
                    // again, the count survives the reload; if 42 arrives, the new id is stored
                    // and the count starts from 0. The running special offer below works the same
                    // way with its own id and count.
                    if (product->Id != store.LastLastChanceSpecialProductId()) {
                        store.SetLastLastChanceSpecialProductId(product->Id);
                        store.SetLastChanceSpecialProductShownCount(0);
                    }
                } else {
                    specialProduct_ = product;
                    if (product->Id != store.LastSpecialProductId()) {
                        store.SetLastSpecialProductId(product->Id);
                        store.SetSpecialProductShowCount(0);
                    }
                }
                break;
            case E_ProductGroup::FirstDailyOffer:
                firstDailyOfferProducts_.Set(product->Id, product);
                // The minimum date stands for no end date, so such a product does not wipe out a
                // date taken from another daily offer.
                if (product->EndDate != Base::DateTime::MinValue()) {
                    dailyOfferEndDate_ = product->EndDate;
                }
                break;
            case E_ProductGroup::BattleSeasonPass:
                battleSeasonPassProduct_ = product;
                break;
            case E_ProductGroup::BattleSeasonRewarsLevel:
                battleSeasonRewarsLevelProduct_ = product;
                break;
            case E_ProductGroup::BattleSeasonPassSale:
                // Activation has to come before the end time is read below; otherwise a sale
                // granted just now would leave its product with the earlier stored date.
                if (store.CanActivateBattleSeasonPassSale()) {
                    store.ActivateBattleSeasonPassSale();
                }
                battleSeasonPassSaleProduct_ = product;
                product->SetEndDate(store.BattleSeasonPassSaleEndTime());
                break;
            default:
                break;
        }
    }

    // The grant goes first because a running personal sale is one of the things the discount
    // choice looks at; the other way round, a new sale would be missed until the next update.
    store.CheckAndActivateLimitedHardCurrencySale();
    store.UpdateHardCurrencyDiscount();
}

// The product must not be null. The received items are applied as given, without the count, so
// they have to cover the whole purchase already.
void StoreTopic::BuyProduct(const std::shared_ptr<Product>& product, int count,
                            const ReceivedItems& receivedItems,
                            std::shared_ptr<Services::StorePurchase> record) {
    DataManager& store = *DataManager::Instance();
    if (!product->IsDonate) {
        store.SubtractStuffs(product->StuffPrice, count);
    }
    store.ApplyReceivedItems(receivedItems);
    product->Buy(count);
    // Done after the purchase is counted, so if it used up this offer, the wait is set on the next
    // available one.
    if (product->Group == E_ProductGroup::FirstDailyOffer) {
        UpdateStartDateFirstDaiyOffer();
    }
    onProductBuy.Raise(product, count, receivedItems, std::move(record));
}

void StoreTopic::BuyProduct(const std::shared_ptr<Product>& product, const ReceivedItems& receivedItems,
                            std::shared_ptr<Services::StorePurchase> record) {
    BuyProduct(product, 1, receivedItems, std::move(record));
}

bool StoreTopic::CanBuyProduct(const Product& product) const {
    if (!product.Available()) {
        return false;
    }
    // These need no stuff, so the price check is skipped; the others are tested for a single unit.
    if (product.IsDonate || product.IsFree()) {
        return true;
    }
    return DataManager::Instance()->EnoughStuffs(product.StuffPrice, 1);
}

// The map is keyed by the product's own id, so the store id needs a scan; the first match wins.
std::shared_ptr<Product> StoreTopic::GetProductByProductId(const std::string& productId) const {
    for (const auto& [id, product] : products_) {
        if (product->StoreProductId() == productId) {
            return product;
        }
    }
    return nullptr;
}

// The current offer is the first one still available; later ones get their turn once those before
// them no longer are.
std::shared_ptr<Product> StoreTopic::GetCurrentFirstDailyOffer() const {
    for (const auto& [id, product] : firstDailyOfferProducts_) {
        if (IsAvailable(product)) {
            return product;
        }
    }
    return nullptr;
}

bool StoreTopic::IsCurrentFirstDailyOfferTimerPassed() const {
    const std::shared_ptr<Product> offer = GetCurrentFirstDailyOffer();
    // With no offer available this is false, not passed. The start date itself still counts as
    // waiting.
    return offer != nullptr && ServerNow() > offer->StartDate;
}

void StoreTopic::UpdateStartDateFirstDaiyOffer() {
    if (const std::shared_ptr<Product> offer = GetCurrentFirstDailyOffer()) {
        // The wait is in seconds: with a waiting time of 3600 at 12:00:00, the start date becomes
        // 13:00:00 and the timer counts as passed just after that.
        offer->SetStartDate(ServerNow().AddSeconds(offer->ExtraData.WaitingTime));
    }
}

bool StoreTopic::CheckEndedDailyOffer() const {
    // Without the first test, a missing date would lie before the present and read as an ended
    // offer.
    return dailyOfferEndDate_ != Base::DateTime::MinValue() && dailyOfferEndDate_ < ServerNow();
}

bool StoreTopic::CheckAvailableSpecial() const {
    // IsAvailable goes first because it also rules out a null slot before the end date is read.
    return IsAvailable(specialProduct_) && ServerNow() < specialProduct_->EndDate;
}

bool StoreTopic::NeedShowDoubleProductWindow() const {
    // A running special offer or a due battle season window takes precedence over the starter
    // packs.
    if (CheckAvailableSpecial() || DataManager::Instance()->NeedShowBattleSeasonInfoWindow()) {
        return false;
    }
    const auto [starterPack, vipStarterPack] = GetStarterPackProducts();
    return starterPack != nullptr || vipStarterPack != nullptr;
}

// One owned item is enough: a product with a frame the player has and a shell the player lacks
// gives true. Only the four kinds below are compared; a product with none of them gives false.
bool StoreTopic::ContainsReceivedUniqueReceivedItems(const Product& product) const {
    const DataManager& store = *DataManager::Instance();
    for (const std::shared_ptr<ReceivedItem>& item : product.ReceivedItems) {
        if (item == nullptr) {
            continue;
        }
        const int typeId = item->TypeId();
        switch (item->Type()) {
            case E_ReceivedItemType::Frame:
                if (store.Frames().Contains(typeId))
                    return true;
                break;
            case E_ReceivedItemType::Emotion:
                if (store.Emotions().Contains(typeId))
                    return true;
                break;
            case E_ReceivedItemType::Shell:
                if (store.Shells().Contains(typeId))
                    return true;
                break;
            case E_ReceivedItemType::Location:
                if (store.Locations().Contains(typeId))
                    return true;
                break;
            default:
                break;
        }
    }
    return false;
}

std::pair<std::shared_ptr<Product>, std::shared_ptr<Product>> StoreTopic::GetStarterPackProducts() const {
    // Either half of the pair may be null on its own, when that pack is not in the catalogue or
    // not available.
    const auto pick = [this](int id) -> std::shared_ptr<Product> {
        const std::shared_ptr<Product>* product = products_.Get(id);
        return product != nullptr && IsAvailable(*product) ? *product : nullptr;
    };
    return {pick(STARTER_PACK_PRODUCT_ID), pick(VIP_STARTER_PACK_PRODUCT_ID)};
}

}  // namespace Ornavel
