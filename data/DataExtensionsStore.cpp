// The mappers of the store catalogue, the piggy bank and the holiday event.
#include <optional>

#include "base/DateTime.h"
#include "base/Log.h"
#include "data/DataExtensions.h"
#include "data/seasons/ServerDates.h"

namespace Ornavel {
namespace {

namespace Response = Network::Response;

using ServerDates::ToOptionalDate;
using ServerDates::ToRequiredDate;

}  // namespace

// The first record of an id wins: the id is tested before `ToProduct` runs, so a repeat is neither
// mapped nor allowed to replace the earlier product. Ids 7, 9, 7 give two products, and 7 holds
// the data of the first entry.
StoreTopic::ProductMap DataExtensions::ToProducts(const std::vector<Response::Product>& values) {
    StoreTopic::ProductMap products;
    for (const Response::Product& value : values) {
        if (!products.Contains(value.id)) {
            products.Add(value.id, ToProduct(value));
        }
    }
    return products;
}

// The arguments are matched by position, so neighbours of one type, such as the two store ids or
// the two amounts, would swap without a compile error. The seventh argument fills
// `OldDisplayPrice`, which is not taken from the response. The group id is cast straight to the
// enum, so the enumerators must keep the server's numbers.
std::shared_ptr<Product> DataExtensions::ToProduct(const Response::Product& value) {
    return std::make_shared<Product>(
        value.id, value.app_store_product_id, value.google_play_product_id, value.is_donate,
        value.donate_price, ToArrayStuffs(value.stuff_price), "", value.discount, value.is_consumable,
        value.current_amount, value.max_amount, static_cast<E_ProductGroup>(value.group_id), value.sort,
        ToOptionalDate(value.date_start, "product date_start"),
        ToOptionalDate(value.date_end, "product date_end"), ToReceivedItems(value.received_items),
        ToProductMetaData(value.parameters));
}

// Six swap ids stand in a row here, so a new one must be added at the same place as in the
// constructor of `ProductExtraData`.
ProductExtraData DataExtensions::ToProductMetaData(const Response::ProductExtraData& value) {
    return ProductExtraData(value.x2_swap_product_id, value.sale_30_swap_product_id,
                            value.sale_50_swap_product_id, value.sale_30_x2_swap_product_id,
                            value.sale_50_x2_swap_product_id, value.sale_80_x2_swap_product_id,
                            value.waiting_time, value.style_type);
}

// The result is the lookup table that `ToPiggyBank` needs, so the types must be mapped before the
// bank itself.
PiggyBankTopic::PiggyBankTypeMap DataExtensions::ToPiggyBankTypes(
    const std::vector<Response::PiggyBankType>& values) {
    PiggyBankTopic::PiggyBankTypeMap types;
    for (const Response::PiggyBankType& value : values) {
        types.Set(value.id, ToPiggyBankType(value));
    }
    return types;
}

std::shared_ptr<PiggyBankType> DataExtensions::ToPiggyBankType(const Response::PiggyBankType& value) {
    return std::make_shared<PiggyBankType>(value.id, value.min_task_value, value.max_task_value,
                                           value.step_task_value, value.product_id);
}

// Joins the bank to its type by `type_id`. The type is shared with the map, not copied, so both
// see the same record. Callers must allow a null result, which means that the type was not found.
std::shared_ptr<PiggyBank> DataExtensions::ToPiggyBank(
    const Response::PiggyBank& value, const PiggyBankTopic::PiggyBankTypeMap& piggyBankTypes) {
    const std::shared_ptr<PiggyBankType>* type = piggyBankTypes.Get(value.type_id);
    // Two cases end here: the id is not in the map, or it is there with a null record. Testing the
    // outer pointer first keeps the second test from dereferencing null.
    if (type == nullptr || *type == nullptr) {
        Base::Log::Warning("DataExtensions",
                           "Does not exist PiggyBankType id: " + std::to_string(value.type_id));
        return nullptr;
    }
    return std::make_shared<PiggyBank>(value.id, ToOptionalDate(value.date_start, "piggy bank date_start"),
                                       ToOptionalDate(value.date_end, "piggy bank date_end"),
                                       value.current_value, value.is_buy, *type);
}

// Both dates go through `ToRequiredDate`, unlike those of products and piggy banks, which may be
// absent. The label passed with each date names the field it came from. The discount type is cast
// by number, as the product group is.
std::shared_ptr<HolidayEvent> DataExtensions::ToHolidayEvent(const Response::HolidayEvent& value) {
    return std::make_shared<HolidayEvent>(
        value.id, ToRequiredDate(value.date_start, "holiday event date_start"),
        ToRequiredDate(value.date_end, "holiday event date_end"), ToReceivedItems(value.reward),
        value.is_reward_received, ToHolidayEventProducts(value.products), value.special_product_ids,
        value.daily_quest_multiplier, static_cast<E_HardCurrencyDiscountType>(value.discount_type),
        value.is_themed);
}

// Each entry is keyed by the same id that its `SwapProductData` carries first, so a product's swap
// can be looked up by the product's own id.
HolidayEvent::SwapProductMap DataExtensions::ToHolidayEventProducts(
    const std::vector<Response::HolidayEventProduct>& values) {
    HolidayEvent::SwapProductMap products;
    for (const Response::HolidayEventProduct& value : values) {
        products.Set(value.id, ToHolidayEventProduct(value));
    }
    return products;
}

SwapProductData DataExtensions::ToHolidayEventProduct(const Response::HolidayEventProduct& value) {
    return SwapProductData(value.id, value.swap_id);
}

}  // namespace Ornavel
