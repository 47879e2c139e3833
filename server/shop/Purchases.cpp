/*
 * Keeps the shop's purchase records in the database and adds real-money purchases to the account's
 * running totals. Booking and counting are separate steps: the transaction functions touch only
 * their own table, while the totals go through Accounts under the calling player. The tables have
 * to be migrated before a transaction can be looked up or booked.
 */
#include "server/shop/Purchases.h"

#include <algorithm>
#include <cmath>

#include "server/core/Accounts.h"
#include "server/shop/ShopWorld.h"

namespace Ornavel::Server::Shop {

// Purchase counts are keyed by player and product together, one row per pair. Transactions are
// keyed by their id alone, so one id cannot be booked for two accounts.
void MigratePurchases(Store& store) {
    store.Migrate("shop-purchases-1", R"sql(
CREATE TABLE shop_purchases (
    user_id INTEGER NOT NULL,
    product_id INTEGER NOT NULL,
    amount INTEGER NOT NULL,
    PRIMARY KEY (user_id, product_id)
);
CREATE TABLE shop_transactions (
    transaction_id TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL,
    product_id INTEGER NOT NULL,
    booked_at INTEGER NOT NULL
);
)sql");
}

bool IsTransactionBooked(Store& store, std::string_view transactionId) {
    return store.QueryInt("SELECT 1 FROM shop_transactions WHERE transaction_id = ?", transactionId).has_value();
}

// A plain INSERT, so booking an id a second time breaks the primary key instead of overwriting the
// first owner.
void BookTransaction(Store& store, std::string_view transactionId, std::int64_t userId, int productId,
                     std::chrono::system_clock::time_point at) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
    store.Exec("INSERT INTO shop_transactions(transaction_id, user_id, product_id, booked_at) VALUES (?, ?, ?, ?)",
               transactionId, userId, productId, seconds);
}

void NoteMoneySpent(Call& call, const Response::Product& product) {
    // Rounded, not cut off: a price held as slightly under 4.99 gives 498.99..., which a bare cast
    // would turn into 498 cents.
    const auto cents = static_cast<std::int64_t>(std::llround(static_cast<double>(product.donate_price) * 100.0));
    Accounts::Add(call.store, call.userId, "total_inapp", 1);
    Accounts::Add(call.store, call.userId, "total_inapp_price_cents", cents);
    const bool hard = std::any_of(product.received_items.begin(), product.received_items.end(), [](const auto& item) {
        return item.type == static_cast<int>(ItemKind::Stuff) && item.type_id == kHardCurrency;
    });
    if (hard) {
        Accounts::Add(call.store, call.userId, "total_hard_inapp", 1);
        Accounts::Add(call.store, call.userId, "total_hard_inapp_price_cents", cents);
    }
}

}  // namespace Ornavel::Server::Shop
