// Store products: bought for game currency, for money with the store's receipt (booked once, also
// across a restart of the server), and the piggy bank.
#include <gtest/gtest.h>

#include "server/inventory/Grant.h"
#include "server/shop/Receipt.h"
#include "tests/server/ShopFixture.h"

namespace ShopTesting {
namespace {

using Ornavel::Network::Response::ReceivedItem;
using Ornavel::Server::Shop::Sha256Hex;

// These ids refer to the source tree's world, which the fixture loads by default, so renumbering
// products there means changing them here. The tests also rely on the kind of payment and the
// limit noted beside each id.
constexpr int kHardPack = 11;   // real money, hard currency
constexpr int kStarter = 100;   // real money, once only
constexpr int kGoldPack = 1;    // hard currency
constexpr int kIronChest = 201; // gold
constexpr int kDailyFree = 401; // free, once

// A receipt in the form the platform store hands over with a completed purchase.
std::string ReceiptFor(const std::string& storeProductId, const std::string& transaction,
                       const std::string& orderId = "", int purchaseState = 0, bool badSignature = false,
                       const std::string& storeName = "GooglePlay") {
    // The order carries the transaction's id unless a test passes another one: ReceiptFor(id,
    // "GPA.7", "GPA.other") puts GPA.other in the order while the receipt around it still says
    // GPA.7.
    const nlohmann::json order = {{"orderId", orderId.empty() ? transaction : orderId},
                                  {"packageName", "desktop"},
                                  {"productId", storeProductId},
                                  {"purchaseTime", 1798459200000LL},
                                  {"purchaseState", purchaseState},
                                  {"purchaseToken", Sha256Hex(transaction)}};
    // The signature is the hash of the order's exact text. Dumping the same object twice gives the
    // same bytes, so the text hashed here equals the one stored under "json" below.
    const std::string signature = badSignature ? Sha256Hex("another order") : Sha256Hex(order.dump());
    const nlohmann::json payload = {{"json", order.dump()}, {"signature", signature}};
    // The layers are nested as text, not as objects: the order is a string inside the payload, and
    // the payload is a string inside the receipt. A reader has to parse three times.
    return nlohmann::json{{"Store", storeName}, {"TransactionID", transaction}, {"Payload", payload.dump()}}.dump();
}

// Request fields are text, so the numbers are converted here. In these tests store type 1 pays
// with game currency and sends an empty recipe, and 2 goes with GooglePlay receipts.
Fields Purchase(int storeType, int productId, int count, std::string recipe) {
    return {{"store_type", std::to_string(storeType)},
            {"product_id", std::to_string(productId)},
            {"count", std::to_string(count)},
            {"recipe", std::move(recipe)}};
}

class StoreShopTest : public ShopTest {
protected:
    // The product must exist in the catalogue, because the lookup's result is dereferenced
    // directly.
    std::string StoreId(int productId) { return shop->Catalogue().Product(productId)->product.google_play_product_id; }
    // Looks at the first received item alone, so it suits products whose first item is the hard
    // currency, such as kHardPack.
    int HardIn(int productId) { return shop->Catalogue().Product(productId)->product.received_items[0].count; }
};

TEST_F(StoreShopTest, ProductsForGameCurrencyArePaidAndGrantedCountTimes) {
    const auto& pack = shop->Catalogue().Product(kGoldPack)->product;
    // Balances are compared as differences from these readings, so the test does not depend on
    // what a new account starts with.
    const std::int64_t hard = shop->Count(player, kHardCurrency);
    const std::int64_t gold = shop->Count(player, kGold);
    const Answer answer = Ask("product/buy", Purchase(1, kGoldPack, 2, ""));
    ASSERT_EQ(answer.code, 200) << answer.message;
    EXPECT_EQ(shop->Count(player, kHardCurrency), hard - 2 * pack.stuff_price[0].count);
    EXPECT_EQ(shop->Count(player, kGold), gold + 2 * pack.received_items[0].count);
    EXPECT_EQ(answer.data["received_items"][0]["count"], 2 * pack.received_items[0].count);

    ASSERT_EQ(Ask("product/buy", Purchase(1, kIronChest, 1, "")).code, 200);
    // This is a total, not a difference, so it also moves if the chests of a new account change.
    EXPECT_EQ(shop->With(player, [](Call& call) { return Inventory::ChestCount(call, 1); }), 2);

    const Answer list = Ask("product/list");
    for (const auto& product : list.data["products"]) {
        if (product["id"] == kGoldPack) {
            // The amount counts units, not requests: one purchase with count 2 shows as 2.
            EXPECT_EQ(product["current_amount"], 2);
        }
    }
}

// Receipts in the table have transaction ids of their own, so no row can be refused merely because
// an earlier one used its receipt.
TEST_F(StoreShopTest, StoreRoutesRefuseWhatCannotBeBought) {
    struct Case {
        const char* what;
        Fields fields;
        int code;
    } cases[] = {
        {"a product that does not exist", Purchase(1, 9999, 1, ""), 404},
        {"a store that does not exist", Purchase(7, kGoldPack, 1, ""), 613},
        {"a game-currency product through the store", Purchase(2, kGoldPack, 1, ReceiptFor(StoreId(kHardPack), "GPA.1")), 626},
        {"a money product for game currency", Purchase(1, kHardPack, 1, ""), 626},
        {"the other platform's store", Purchase(3, kHardPack, 1, ReceiptFor(StoreId(kHardPack), "GPA.2")), 625},
        {"a receipt of another store", Purchase(2, kHardPack, 1, ReceiptFor(StoreId(kHardPack), "GPA.3", "", 0, false, "AppleAppStore")), 625},
        {"no count", Purchase(1, kGoldPack, 0, ""), 400},
        {"more than can be paid", Purchase(1, kGoldPack, 1000, ""), 301},
    };
    // All rows share one player. A refusal rolls its transaction back, so a row leaves nothing
    // behind for the next.
    for (const Case& c : cases)
        EXPECT_EQ(Ask("product/buy", c.fields).code, c.code) << c.what;
}

TEST_F(StoreShopTest, ABrokenOrForgedReceiptIsRefusedWith400) {
    const std::string id = StoreId(kHardPack);
    // Starts from a complete receipt and takes out one key, so the missing payload is the only
    // thing wrong with it.
    nlohmann::json noPayload = nlohmann::json::parse(ReceiptFor(id, "GPA.4"));
    noPayload.erase("Payload");
    // In the last three rows ReceiptFor signs the altered order itself, so the signature matches
    // and the refusal has to come from the order id, the purchase state or the product.
    struct Case {
        const char* what;
        std::string recipe;
    } cases[] = {
        {"an empty receipt", ""},
        {"a receipt that is no JSON", "receipt"},
        {"a receipt without its payload", noPayload.dump()},
        {"a payload that is no JSON", R"({"Store":"GooglePlay","TransactionID":"GPA.5","Payload":"x"})"},
        {"a signature that does not match", ReceiptFor(id, "GPA.6", "", 0, true)},
        {"an order of another transaction", ReceiptFor(id, "GPA.7", "GPA.other")},
        {"a purchase not completed", ReceiptFor(id, "GPA.8", "", 1)},
        {"a receipt of another product", ReceiptFor(StoreId(12), "GPA.9")},
    };
    const std::int64_t hard = shop->Count(player, kHardCurrency);
    for (const Case& c : cases)
        EXPECT_EQ(Ask("product/buy", Purchase(2, kHardPack, 1, c.recipe)).code, 400) << c.what;
    EXPECT_EQ(shop->Count(player, kHardCurrency), hard);
}

TEST_F(StoreShopTest, AReceiptBuysItsProductOnceAlsoAfterARestart) {
    const std::string receipt = ReceiptFor(StoreId(kHardPack), "GPA.desktop-1-1");
    const std::int64_t hard = shop->Count(player, kHardCurrency);
    // Count 5 is sent on purpose: if the grant were multiplied, the balance would rise by five
    // packs instead of one.
    const Answer first = Ask("product/buy", Purchase(2, kHardPack, 5, receipt));
    ASSERT_EQ(first.code, 200) << first.message;
    // A store purchase is one unit whatever count came with it.
    EXPECT_EQ(shop->Count(player, kHardCurrency), hard + HardIn(kHardPack));
    EXPECT_EQ(first.data["received_items"][0]["count"], HardIn(kHardPack));
    // Both counters stand at 1 after a request with count 5, so the count does not reach them
    // either.
    EXPECT_EQ(Accounts::Get(shop->GetStore(), player, "total_inapp"), 1);
    EXPECT_EQ(Accounts::Get(shop->GetStore(), player, "total_hard_inapp"), 1);

    EXPECT_EQ(Ask("product/buy", Purchase(2, kHardPack, 1, receipt)).code, 663);
    const std::int64_t other = shop->NewPlayer();
    EXPECT_EQ(shop->Ask(other, "product/buy", Purchase(2, kHardPack, 1, receipt)).code, 663)
        << "a receipt is no good for a second account either";

    // The old shop must go first. Assigning the new one directly would construct it while the old
    // store still had the database file open. The folder stays, so the player's id remains valid
    // in the reopened store.
    shop.reset();
    shop = std::make_unique<Shop>(folder.Path());
    EXPECT_EQ(Ask("product/buy", Purchase(2, kHardPack, 1, receipt)).code, 663);
    EXPECT_EQ(shop->Count(player, kHardCurrency), hard + HardIn(kHardPack));

    // Only the transaction id differs from the first receipt, which shows that the booking goes by
    // transaction and not by product.
    const Answer next = Ask("product/buy", Purchase(2, kHardPack, 1, ReceiptFor(StoreId(kHardPack), "GPA.desktop-1-2")));
    EXPECT_EQ(next.code, 200) << "another transaction of the same product buys it again";
}

TEST_F(StoreShopTest, AProductWithALimitIsBoughtAtMostThatOften) {
    ASSERT_EQ(Ask("product/buy", Purchase(2, kStarter, 1, ReceiptFor(StoreId(kStarter), "GPA.s1"))).code, 200);
    // A new transaction id is needed here: with GPA.s1 again, the answer could be 663 for a used
    // receipt instead of 637 for the limit.
    EXPECT_EQ(Ask("product/buy", Purchase(2, kStarter, 1, ReceiptFor(StoreId(kStarter), "GPA.s2"))).code, 637);
    ASSERT_EQ(Ask("product/buy", Purchase(1, kDailyFree, 1, "")).code, 200);
    EXPECT_EQ(Ask("product/buy", Purchase(1, kDailyFree, 1, "")).code, 637);
    // The refused purchase left its transaction unbooked.
    const std::int64_t other = shop->NewPlayer();
    // This also shows that the limit is counted per player, since the first player has already
    // used up the starter.
    EXPECT_EQ(shop->Ask(other, "product/buy", Purchase(2, kStarter, 1, ReceiptFor(StoreId(kStarter), "GPA.s2"))).code, 200);
}

TEST_F(StoreShopTest, TimedProductsCarryTheirPeriodAroundTheWorldsStart) {
    const Answer list = Ask("product/list");
    // The clock stands still and the world was read at this same instant, so exact equality works.
    // From 28 December 2026 12:00, the period runs from 27 December 12:00 to 30 December 12:00.
    const auto now = shop->GetClock().Now();
    for (const auto& product : list.data["products"]) {
        if (product["id"] != 300)
            continue;
        EXPECT_EQ(product["date_start"], Clock::Text(now - std::chrono::hours(24)));
        EXPECT_EQ(product["date_end"], Clock::Text(now + std::chrono::hours(48)));
        return;
    }
    // Reached only when no product has id 300, so an absent offer cannot pass unnoticed.
    FAIL() << "the special offer is missing";
}

TEST_F(StoreShopTest, PiggyBankFillsWithWinsAndIsBoughtForWhatItHolds) {
    const Answer first = Ask("user/piggy_bank/current");
    ASSERT_EQ(first.code, 200) << first.message;
    // A reference into first.data, which lives to the end of the test, so the old bank's id can
    // still be compared after the purchase.
    const auto& bank = first.data["piggy_bank"];
    EXPECT_EQ(bank["type_id"], 1);
    EXPECT_EQ(bank["current_value"], 0);
    EXPECT_FALSE(bank["is_buy"].get<bool>());
    const auto& type = *shop->Catalogue().PiggyBankType(1);
    const std::string storeId = StoreId(type.product_id);

    EXPECT_EQ(Ask("product/buy", Purchase(2, type.product_id, 1, ReceiptFor(storeId, "GPA.p0"))).code, 641)
        << "not filled to its minimum";
    // Three wins more than the whole steps that fit, to run past the maximum. With a maximum of
    // 100 and a step of 10, say, 13 wins would make 130, and the bank has to stop at 100.
    const int steps = (type.max_task_value / type.step_task_value) + 3;
    for (int win = 0; win < steps; ++win)
        shop->With(player, [](Call& call) { return Grant(call, {ReceivedItem{.type = 14, .type_id = 1, .count = 1}}); });
    EXPECT_EQ(Ask("user/piggy_bank/current").data["piggy_bank"]["current_value"], type.max_task_value);

    const std::int64_t hard = shop->Count(player, kHardCurrency);
    const Answer bought = Ask("product/buy", Purchase(2, type.product_id, 1, ReceiptFor(storeId, "GPA.p1")));
    ASSERT_EQ(bought.code, 200) << bought.message;
    // The payout is the value the bank had gathered, here its maximum.
    EXPECT_EQ(shop->Count(player, kHardCurrency), hard + type.max_task_value);

    const Answer next = Ask("user/piggy_bank/current");
    // Buying a bank moves the player on to the next type, under a new id.
    EXPECT_EQ(next.data["piggy_bank"]["type_id"], 2);
    EXPECT_NE(next.data["piggy_bank"]["id"], bank["id"]);
    EXPECT_EQ(Ask("product/buy", Purchase(2, type.product_id, 1, ReceiptFor(storeId, "GPA.p2"))).code, 687)
        << "the new bank is bought through another product";
}

TEST_F(StoreShopTest, ABankPastItsEndGainsNothingAndIsReplacedAfterItsLastChance) {
    const Answer first = Ask("user/piggy_bank/current");
    const auto& world = shop->Catalogue();
    // The cast drops any fraction of a second, and the added second puts the clock past the bank's
    // end.
    shop->GetClock().Advance(std::chrono::seconds(static_cast<long>(world.piggyBankDurationHours * 3600) + 1));
    shop->With(player, [](Call& call) { return Grant(call, {ReceivedItem{.type = 14, .type_id = 1, .count = 1}}); });
    const Answer lastChance = Ask("user/piggy_bank/current");
    EXPECT_EQ(lastChance.data["piggy_bank"]["id"], first.data["piggy_bank"]["id"]);
    // The win granted after the end is accepted without an error but adds nothing, and the same
    // bank is still shown.
    EXPECT_EQ(lastChance.data["piggy_bank"]["current_value"], 0);
    // The extra second from the first step still counts. With 24 and 12 hours, say, the clock has
    // moved 86401 + 43200 = 129601 seconds, one past the end of the last chance.
    shop->GetClock().Advance(std::chrono::seconds(static_cast<long>(world.piggyBankLastChanceHours * 3600)));
    const Answer fresh = Ask("user/piggy_bank/current");
    EXPECT_NE(fresh.data["piggy_bank"]["id"], first.data["piggy_bank"]["id"]);
    // A bank that ran out unbought is replaced by one of the same type, unlike a bought one, which
    // leads to type 2.
    EXPECT_EQ(fresh.data["piggy_bank"]["type_id"], 1);
}

}  // namespace
}  // namespace ShopTesting
