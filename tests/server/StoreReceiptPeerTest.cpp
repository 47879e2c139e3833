// The receipts the platform store stand-in really issues are taken by the server, once each.
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "base/Secret.h"
#include "engine/loop/HeadlessRunner.h"
#include "platform/sdks/DesktopStore.h"
#include "tests/server/ShopFixture.h"

namespace ShopTesting {
namespace {

using Platform::DesktopStore;

class StoreReceiptPeerTest : public ShopTest {
protected:
    // Buys the store product of `productId` in the stand-in and hands over its receipt.
    std::string BuyInStore(int productId) {
        const auto& product = shop->Catalogue().Product(productId)->product;
        DesktopStore store(storeFolder.Path());
        std::optional<DesktopStore::Product> bought;
        DesktopStore::Listener listener;
        listener.processPurchase = [&](const DesktopStore::Product& p) { bought = p; };
        store.Initialize({{std::to_string(product.id), DesktopStore::ProductType::Consumable,
                           product.google_play_product_id, product.app_store_product_id,
                           Base::Decimal::FromFloat(product.donate_price)}},
                         std::move(listener));
        runner.RunFrames(2);
        store.InitiatePurchase(std::to_string(product.id));
        EXPECT_TRUE(runner.RunUntil([&] { return bought.has_value(); }, 30));
        return bought ? bought->receipt.Reveal() : std::string();
    }

    Engine::HeadlessRunner runner;
    TestSupport::TempFolder storeFolder{"ornavel-store"};
};

TEST_F(StoreReceiptPeerTest, TheStoresReceiptBuysItsProductOnce) {
    const int pack = 12;
    const std::string receipt = BuyInStore(pack);
    ASSERT_FALSE(receipt.empty());
    const Fields purchase = {{"store_type", "2"}, {"product_id", std::to_string(pack)}, {"count", "1"}, {"recipe", receipt}};
    const std::int64_t hard = shop->Count(player, kHardCurrency);
    const Answer first = Ask("product/buy", purchase);
    ASSERT_EQ(first.code, 200) << first.message;
    const int granted = shop->Catalogue().Product(pack)->product.received_items[0].count;
    EXPECT_EQ(shop->Count(player, kHardCurrency), hard + granted);
    EXPECT_EQ(Ask("product/buy", purchase).code, 663);
    // The same receipt for another product of the store is not that product's.
    EXPECT_EQ(Ask("product/buy", {{"store_type", "2"}, {"product_id", "13"}, {"count", "1"}, {"recipe", receipt}}).code,
              400);
    EXPECT_EQ(shop->Count(player, kHardCurrency), hard + granted);
}

}  // namespace
}  // namespace ShopTesting
