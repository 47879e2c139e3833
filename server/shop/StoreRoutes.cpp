/*
 * Answers the requests about products and piggy banks and carries out purchases. A purchase is
 * first checked for product, store type and currency; then a real-money one has its receipt
 * booked, the stuff price is paid, the player's count in shop_purchases is raised and the items
 * are granted. Bought reads that same count back, both for the product list and as the base of the
 * purchase limit. A failed check throws Refused, which ends the handler before its later steps.
 */
#include <algorithm>

#include "server/core/Accounts.h"
#include "server/core/Clock.h"
#include "server/core/Refusal.h"
#include "server/inventory/Grant.h"
#include "server/inventory/Inventory.h"
#include "server/shop/PiggyBanks.h"
#include "server/shop/Receipt.h"
#include "server/core/Json.h"
#include "server/shop/Routes.h"
#include "server/shop/Purchases.h"

namespace Ornavel::Server::Shop {
namespace {

constexpr int kInside = 1;
constexpr int kGooglePlay = 2;
constexpr int kAppStore = 3;

// A player who has not bought the product has no row, and that counts as 0.
int Bought(Call& call, int productId) {
    return static_cast<int>(call.store
                                .QueryInt("SELECT amount FROM shop_purchases WHERE user_id = ? AND product_id = ?",
                                          call.userId, productId)
                                .value_or(0));
}

// Works on a copy, since current_amount belongs to one player while the catalogue entry serves
// them all. A date without an hour offset keeps what the catalogue record holds.
Response::Product ProductFor(Call& call, const ProductKind& kind) {
    Response::Product product = kind.product;
    product.current_amount = Bought(call, product.id);
    if (kind.startsInHours)
        product.date_start = Clock::Text(call.world.HoursFromLoad(*kind.startsInHours));
    if (kind.endsInHours)
        product.date_end = Clock::Text(call.world.HoursFromLoad(*kind.endsInHours));
    return product;
}

nlohmann::json Products(Call& call) {
    std::vector<Response::Product> products;
    for (const ProductKind& kind : Inventory::Catalogue(call).products)
        products.push_back(ProductFor(call, kind));
    return {{"products", ToJson(products)}};
}

// Checks the receipt of a real-money purchase and books its transaction; refuses a receipt that
// does not hold (400), one of another store (625) and one already booked (663).
void BookReceipt(Call& call, int storeType, const Response::Product& product, const std::string& recipe) {
    if (storeType == kAppStore)
        throw Refused(Code::WRONG_STORE_TYPE, "this server takes purchases of the Google Play store only");
    std::string why;
    const auto receipt = ReadReceipt(recipe, why);
    if (!receipt)
        throw Refused(Code::RECIPE_IS_NOT_VALID, why);
    if (receipt->store != "GooglePlay")
        throw Refused(Code::WRONG_STORE_TYPE, "the receipt is not of the store the purchase names");
    // Ties the receipt to this product by its Google Play id; without this, a receipt for a cheap
    // product would pay for a dear one.
    if (receipt->productId != product.google_play_product_id)
        throw Refused(Code::RECIPE_IS_NOT_VALID, "the receipt is for another product");
    // Looked up before booking, so a receipt sent a second time ends here with nothing granted.
    if (IsTransactionBooked(call.store, receipt->transactionId))
        throw Refused(Code::TRANSACTION_ALREADY_EXIST, "this purchase was booked already");
    BookTransaction(call.store, receipt->transactionId, call.userId, product.id, call.clock.Now());
}

nlohmann::json Buy(Call& call) {
    const int storeType = call.params.Int("store_type");
    const int productId = call.params.Int("product_id");
    // The range is checked for a real-money purchase too: a count of 0 is refused there, although
    // a valid count is later replaced by 1.
    int count = CountField(call.params, "count");
    const std::string recipe = call.params.Text("recipe");
    const ProductKind* kind = Inventory::Catalogue(call).Product(productId);
    if (kind == nullptr)
        throw Refused(Code::SOMETHING_NOT_FOUND, "product " + std::to_string(productId) + " does not exist");
    if (storeType != kInside && storeType != kGooglePlay && storeType != kAppStore)
        throw Refused(Code::STORE_DOES_NOT_EXIST, "store type " + std::to_string(storeType) + " does not exist");
    const Response::Product& product = kind->product;
    // Both sides must agree: a product sold for money needs one of the two outside stores, and any
    // other product needs kInside.
    if (product.is_donate != (storeType != kInside))
        throw Refused(Code::WRONG_CURRENCY_OF_PRODUCT, product.is_donate ? "this product is sold for money"
                                                                         : "this product is sold for game currency");
    if (product.is_donate) {
        // A store purchase is one unit, whatever count came with it.
        count = 1;
        BookReceipt(call, storeType, product, recipe);
    }
    const int bought = Bought(call, product.id);
    // A max_amount of 0 or less sets no limit. With a limit of 5 and 4 already bought, a count of
    // 1 gives 5 and passes, while 2 gives 6 and is refused.
    if (product.max_amount > 0 && bought + count > product.max_amount)
        throw Refused(Code::LIMIT_OF_TRANSACTION_EXCEEDED, "this product cannot be bought that many times");

    Inventory::Pay(call, product.stuff_price, count);
    // Copied because the counts are scaled: an item of 50 bought 3 times becomes 150 here, while
    // the catalogue keeps 50.
    std::vector<Response::ReceivedItem> items = product.received_items;
    for (auto& item : items)
        item.count *= count;
    // Added after the scaling, so the amount BreakPiggyBank returns is granted as it is and not
    // multiplied by count.
    if (IsPiggyBankProduct(call, product.id))
        items.push_back({.type = static_cast<int>(ItemKind::Stuff),
                         .type_id = kHardCurrency,
                         .count = BreakPiggyBank(call, product.id)});
    // The first purchase inserts the row and later ones add to it: 4 on record and a count of 2
    // give 6. The limit check must read the row before this, or it would count the purchase twice.
    call.store.Exec(
        "INSERT INTO shop_purchases(user_id, product_id, amount) VALUES (?, ?, ?) "
        "ON CONFLICT(user_id, product_id) DO UPDATE SET amount = amount + excluded.amount",
        call.userId, product.id, count);
    if (product.is_donate)
        NoteMoneySpent(call, product);
    return {{"received_items", Grant(call, items)}};
}

nlohmann::json PiggyBankTypes(Call& call) {
    return {{"piggy_bank_types", ToJson(Inventory::Catalogue(call).piggyBankTypes)}};
}

nlohmann::json PiggyBank(Call& call) {
    auto bank = CurrentPiggyBank(call);
    if (!bank)
        throw Refused(Code::ABSENCE_PIGGY_BANK, "there is no piggy bank");
    return {{"piggy_bank", ToJson(*bank)}};
}

}  // namespace

void AddStoreRoutes(Router& router) {
    router.Add(MakeRoute(Method::Get, "product/list", {}, Products));
    router.Add(MakeRoute(Method::Post, "product/buy", {"store_type", "product_id", "count", "recipe"}, Buy));
    router.Add(MakeRoute(Method::Get, "user/piggy_bank/type_list", {}, PiggyBankTypes));
    router.Add(MakeRoute(Method::Get, "user/piggy_bank/current", {}, PiggyBank));
}

}  // namespace Ornavel::Server::Shop
