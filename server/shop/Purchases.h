#pragma once
// The store's bookkeeping: how many of each product a player bought, and every real-money
// transaction booked, by its store transaction id, so a receipt buys its product exactly once
// (also when the client sends it again after a crash, or to another account).
#include <chrono>
#include <cstdint>
#include <string_view>

#include "network/response/Product.h"
#include "server/core/Router.h"
#include "server/core/Store.h"
#include "server/shop/ShopWorld.h"

namespace Ornavel::Server::Shop {

void MigratePurchases(Store& store);

bool IsTransactionBooked(Store& store, std::string_view transactionId);
void BookTransaction(Store& store, std::string_view transactionId, std::int64_t userId, int productId,
                     std::chrono::system_clock::time_point at);

// The account's money totals, which the client's sale rules read.
void NoteMoneySpent(Call& call, const Response::Product& product);

}  // namespace Ornavel::Server::Shop
