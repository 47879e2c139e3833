// The store bridge over the desktop store: its initialisation, one purchase at a time, the
// answers turned into events, and the unconfirmed purchases the store keeps until the game
// confirms them.
#include "services/purchases/PurchaseHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "core/SystemExtensions.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "platform/sdks/DesktopStore.h"
#include "support/LogCapture.h"

namespace ServicesTest {
namespace {

using Ornavel::Services::ConfigurationBuilder;
using Ornavel::Services::PurchaseHandler;
using Ornavel::Services::StoreProduct;
using Ornavel::Services::StorePurchase;
using Platform::DesktopStore;
using Reason = PurchaseHandler::PurchaseFailureReason;

// Each test drives one bridge over one scripted store, both confined to a temporary folder. A
// request to the bridge is answered when a frame runs, so the pattern is to script the store, call
// the bridge, step the runner, then compare the recorded events. A further DesktopStore built over
// the same folder stands for a later run of the game.
class PurchaseHandlerTest : public EngineFixture {
protected:
    void SetUp() override {
        Engine::Application::SetPersistentDataPath(folder_.Path().string());
        // The store keeps its state under this folder, which is why a second store built on the
        // same path sees the first one's unconfirmed purchases.
        store_ = std::make_shared<DesktopStore>(folder_.Path());
        bridge_ = Engine::GameObject::Create("PurchaseHandler")->AddComponent<PurchaseHandler>();
        bridge_->SetStore(store_);
        // The four events belong to the class, not to this bridge, so subscriptions would outlast
        // the test. Tokens are stored in subscription order and TearDown relies on it: 0
        // initialized, 1 initialize failed, 2 purchase failed, 3 purchase complete.
        tokens_.push_back(
            PurchaseHandler::onInitialized.Subscribe([this] { events_.push_back("initialized"); }));
        tokens_.push_back(PurchaseHandler::onInitializeFailed.Subscribe(
            [this] { events_.push_back("initialize failed"); }));
        tokens_.push_back(
            PurchaseHandler::onPurchaseFailed.Subscribe([this](const StoreProduct& product, Reason reason) {
                events_.push_back("failed " + product.Id + " " + Platform::ToString(reason));
            }));
        tokens_.push_back(PurchaseHandler::onPurchaseComplete.Subscribe(
            [this](const std::shared_ptr<StorePurchase>& purchase) {
                // The event text carries the catalogue id, so buying "7" records "complete 7" even
                // though the store knows the product as "gp.gold_small".
                events_.push_back("complete " + purchase->Product.Id);
                purchases_.push_back(purchase);
            }));
    }
    void TearDown() override {
        // The handlers capture this fixture, so each must be removed from its own event before the
        // fixture is destroyed; otherwise a later test's event would call into a dead object. A
        // new subscription in SetUp needs its index here.
        PurchaseHandler::onInitialized.Unsubscribe(tokens_[0]);
        PurchaseHandler::onInitializeFailed.Unsubscribe(tokens_[1]);
        PurchaseHandler::onPurchaseFailed.Unsubscribe(tokens_[2]);
        PurchaseHandler::onPurchaseComplete.Unsubscribe(tokens_[3]);
    }

    // Three products cover the price cases: "7" can be given a store price by a test, "8" falls
    // back to its catalogue price, and "9" has no price at all.
    static ConfigurationBuilder Catalogue() {
        ConfigurationBuilder builder;
        builder
            .AddProduct("7", DesktopStore::ProductType::Consumable, "gp.gold_small", "as.gold_small",
                        *Base::Decimal::Parse("1.99"))
            .AddProduct("8", DesktopStore::ProductType::NonConsumable, "gp.vip", "as.vip",
                        *Base::Decimal::Parse("4.99"))
            .AddProduct("9", DesktopStore::ProductType::Consumable, "gp.unpriced", "as.unpriced", std::nullopt);
        return builder;
    }
    // Brings the bridge to the ready state, then drops the "initialized" event so that a test's
    // expected list starts with its own purchases.
    void Initialized() {
        bridge_->InitializePurchasing(Catalogue());
        runner_.Step();
        ASSERT_TRUE(bridge_->IsInitialized());
        events_.clear();
    }

    std::shared_ptr<DesktopStore> store_;
    PurchaseHandler* bridge_ = nullptr;
    std::vector<Engine::EventToken> tokens_;
    // Everything the bridge raised, in order and as text, so one comparison checks the kind,
    // product, reason, order and absence of extra events.
    std::vector<std::string> events_;
    // Shared ownership keeps the delivered purchases readable after the handler has returned, for
    // checks and for confirmation.
    std::vector<std::shared_ptr<StorePurchase>> purchases_;
};

TEST_F(PurchaseHandlerTest, TheBridgeIsReadyOnlyAfterTheStoreAnsweredWell) {
    // The price is keyed by the store's own id, not by catalogue id "7", and is set before
    // initialisation. The 89.00 RUB then wins over the catalogue's 1.99.
    store_->SetPrice("gp.gold_small", *Base::Decimal::Parse("89.00"), "RUB");
    bridge_->InitializePurchasing(Catalogue());
    EXPECT_FALSE(bridge_->IsInitialized()) << "the answer comes in a later frame";
    runner_.Step();
    EXPECT_TRUE(bridge_->IsInitialized());
    EXPECT_EQ(events_, (std::vector<std::string>{"initialized"}));
    const auto gold = bridge_->GetProduct("7");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->StoreSpecificId, "gp.gold_small");
    EXPECT_EQ(gold->LocalizedPrice, *Base::Decimal::Parse("89.00"));
    EXPECT_EQ(gold->IsoCurrencyCode, "RUB");
    // Without a price of its own the store sells at the catalogue's dollar price.
    EXPECT_EQ(bridge_->GetProduct("8")->LocalizedPrice, *Base::Decimal::Parse("4.99"));
    EXPECT_EQ(bridge_->GetProduct("8")->IsoCurrencyCode, "USD");
    EXPECT_FALSE(bridge_->GetProduct("9")) << "a product with no price anywhere is unknown to the store";
    EXPECT_FALSE(bridge_->GetProduct("10"));
    // Three products were offered and "9" was dropped, which leaves two.
    EXPECT_EQ(bridge_->GetProducts().size(), 2u);
}

TEST_F(PurchaseHandlerTest, AFailedStartLeavesTheBridgeNotReadyAndLogsTheReason) {
    struct Case {
        DesktopStore::InitializationFailure reason;
        const char* line;
    };
    // The same bridge goes through all three reasons, so this also shows that a failed start can
    // be followed by another attempt.
    for (const Case& c :
         {Case{DesktopStore::InitializationFailure::PurchasingUnavailable, "Billing disabled!"},
          Case{DesktopStore::InitializationFailure::NoProductsAvailable,
               "No products available for purchase!"},
          Case{DesktopStore::InitializationFailure::AppNotKnown,
               "Is your App correctly uploaded on the relevant publisher console?"}}) {
        SCOPED_TRACE(c.line);
        // A fresh capture for each case keeps a line logged by an earlier case from satisfying
        // this one.
        TestSupport::LogCapture log;
        events_.clear();
        store_->ScriptInitialize(DesktopStore::InitializeAnswer::Failure, c.reason);
        bridge_->InitializePurchasing(Catalogue());
        runner_.Step();
        EXPECT_FALSE(bridge_->IsInitialized());
        EXPECT_EQ(events_, (std::vector<std::string>{"initialize failed"}));
        EXPECT_TRUE(log.Contains("Billing failed to initialize!"));
        EXPECT_TRUE(log.Contains(c.line));
    }
    events_.clear();
    // A store that stays silent is not a failure: after 30 frames the bridge is still not ready
    // and neither event was raised.
    store_->ScriptInitialize(DesktopStore::InitializeAnswer::Never);
    bridge_->InitializePurchasing(Catalogue());
    runner_.RunFrames(30);
    EXPECT_FALSE(bridge_->IsInitialized());
    EXPECT_TRUE(events_.empty());
}

TEST_F(PurchaseHandlerTest, OnePurchaseAtATimeAndEveryAnswerEndsIt) {
    Initialized();
    TestSupport::LogCapture log;
    // A held answer keeps the first purchase open across frames, which gives the second request
    // something to collide with.
    store_->ScriptPurchase(DesktopStore::PurchaseAnswer::Held);
    bridge_->InitiatePurchase("7");
    EXPECT_TRUE(bridge_->IsPurchaseProcess());
    // The refused request leaves only a log line. It raises no failure event, so the list checked
    // three frames later is still empty.
    bridge_->InitiatePurchase("8");
    EXPECT_TRUE(log.Contains("Please wait, purchasing ..."));
    runner_.RunFrames(3);
    EXPECT_TRUE(events_.empty()) << "the second asked for nothing";
    // Releasing makes the held answer available; the following frame delivers it and ends the
    // purchase.
    ASSERT_TRUE(store_->ReleaseHeld());
    runner_.Step();
    EXPECT_EQ(events_, (std::vector<std::string>{"complete 7"}));
    EXPECT_FALSE(bridge_->IsPurchaseProcess());

    // Each round can start only because the previous failure ended its purchase; a flag left set
    // would turn the next request away and leave the events empty.
    for (const Reason reason : {Reason::UserCancelled, Reason::PaymentDeclined, Reason::Unknown}) {
        events_.clear();
        store_->ScriptPurchase(DesktopStore::PurchaseAnswer::Failure, reason);
        bridge_->InitiatePurchase("8");
        runner_.Step();
        EXPECT_EQ(events_, (std::vector<std::string>{std::string("failed 8 ") + Platform::ToString(reason)}));
        EXPECT_FALSE(bridge_->IsPurchaseProcess());
    }
    events_.clear();
    // The store is scripted to succeed, so the failure for "99" comes from the id being absent
    // from the catalogue and not from the script.
    store_->ScriptPurchase(DesktopStore::PurchaseAnswer::Success);
    bridge_->InitiatePurchase("99");
    runner_.Step();
    EXPECT_EQ(events_, (std::vector<std::string>{"failed 99 ProductUnavailable"}));
}

TEST_F(PurchaseHandlerTest, ACompletedPurchaseStaysWithTheStoreUntilConfirmedEvenAcrossRuns) {
    Initialized();
    bridge_->InitiatePurchase("7");
    runner_.Step();
    ASSERT_EQ(purchases_.size(), 1u);
    // Copied out because the list is cleared before the second run's purchase is compared with it.
    const std::string transaction = purchases_[0]->Product.TransactionId;
    EXPECT_EQ(store_->Unconfirmed(), (std::vector<std::string>{transaction}));

    // A later run: the store of the same data folder offers it again once it is up.
    auto again = std::make_shared<DesktopStore>(folder_.Path());
    bridge_->SetStore(again);
    // Both lists are emptied so that what follows can come only from the new store.
    purchases_.clear();
    events_.clear();
    bridge_->InitializePurchasing(Catalogue());
    // No purchase is requested here. The expected order matters: readiness is announced first, and
    // the unconfirmed purchase arrives after it.
    runner_.RunFrames(2);
    EXPECT_EQ(events_, (std::vector<std::string>{"initialized", "complete 7"}));
    ASSERT_EQ(purchases_.size(), 1u);
    // The same transaction id shows that the old purchase is offered again, not a new one made.
    EXPECT_EQ(purchases_[0]->Product.TransactionId, transaction);
    EXPECT_EQ(purchases_[0]->Product.Receipt.Reveal().empty(), false);

    // Confirmation takes effect at once, with no frame between the call and the check.
    bridge_->ConfirmPendingPurchase(*purchases_[0]);
    EXPECT_TRUE(again->Unconfirmed().empty());
    auto third = std::make_shared<DesktopStore>(folder_.Path());
    EXPECT_TRUE(third->Unconfirmed().empty()) << "the confirmation is kept on disk";
}

TEST_F(PurchaseHandlerTest, TheReceiptReadsBackAsTheOrderRecordAndNeverReachesTheLogs) {
    Initialized();
    TestSupport::LogCapture log;
    bridge_->InitiatePurchase("7");
    runner_.Step();
    ASSERT_EQ(purchases_.size(), 1u);
    const StoreProduct& product = purchases_[0]->Product;
    const auto order = Ornavel::Core::SystemExtensions::JsonToReceiptData(product.Receipt.Reveal());
    ASSERT_TRUE(order);
    EXPECT_EQ(order->OrderId, product.TransactionId);
    // The order record names the store's id, while the log lines below use catalogue id "7".
    EXPECT_EQ(order->ProductId, "gp.gold_small");
    // The token must have content, or the checks that it is missing from the logs would prove
    // nothing.
    EXPECT_FALSE(order->PurchaseToken.empty());
    EXPECT_GT(order->OrderDate, Base::DateTime::UtcNow().AddSeconds(-60));

    EXPECT_TRUE(log.Contains("ProcessPurchase: 7"));
    EXPECT_TRUE(log.Contains("transactionID: " + product.TransactionId));
    EXPECT_FALSE(log.Contains(order->PurchaseToken));
    std::ifstream file(folder_.Path() / DesktopStore::kLogFileName);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Finding the purchase entry first proves that the file was opened and read. A missing file
    // would give an empty string, in which the token is absent anyway.
    EXPECT_NE(written.find("InitiatePurchase 7"), std::string::npos);
    EXPECT_EQ(written.find(order->PurchaseToken), std::string::npos);
}

TEST_F(PurchaseHandlerTest, ADuplicateTransactionClearsOnlyTheStoresCacheAndKeepsUnconfirmedPurchases) {
    namespace fs = std::filesystem;
    Initialized();
    store_->ScriptPurchase(DesktopStore::PurchaseAnswer::Success);
    bridge_->InitiatePurchase("7");
    runner_.Step();
    // The cache folder must exist beforehand, so that its absence later can be put down to the
    // duplicate answer.
    ASSERT_TRUE(fs::exists(store_->TransactionFolder()));
    ASSERT_EQ(store_->Unconfirmed().size(), 1u);
    const std::string kept = store_->Unconfirmed().front();
    std::ofstream(folder_.Path() / "keep.txt") << "not the store's";

    store_->ScriptPurchase(DesktopStore::PurchaseAnswer::Failure, Reason::DuplicateTransaction);
    bridge_->InitiatePurchase("8");
    runner_.Step();
    // Only the last event is compared, since the list still begins with "complete 7".
    EXPECT_EQ(events_.back(), "failed 8 DuplicateTransaction");
    EXPECT_FALSE(fs::exists(store_->TransactionFolder()));
    EXPECT_TRUE(fs::exists(folder_.Path() / "keep.txt"));
    // The paid but unconfirmed purchase survives the clearing, in this run and the next.
    EXPECT_EQ(store_->Unconfirmed(), (std::vector<std::string>{kept}));
    // The first check asks the running store; this one builds a new store that has to read the
    // list from disk.
    EXPECT_EQ(DesktopStore(folder_.Path()).Unconfirmed(), (std::vector<std::string>{kept}));

    // A link in the folder's place is left alone, and so is what it points to.
    TestSupport::TempFolder elsewhere;
    std::ofstream(elsewhere.Path() / "precious.txt") << "outside the data folder";
    // The clearing above removed the folder, which leaves its path free for the link.
    fs::create_directory_symlink(elsewhere.Path(), store_->TransactionFolder());
    bridge_->InitiatePurchase("8");
    runner_.Step();
    EXPECT_TRUE(fs::exists(elsewhere.Path() / "precious.txt"));
    EXPECT_TRUE(fs::is_symlink(store_->TransactionFolder()));
}

TEST_F(PurchaseHandlerTest, AnUnconfirmedListLeftInTheTransactionCacheIsMovedOutOfIt) {
    namespace fs = std::filesystem;
    Initialized();
    // The purchase writes the pending file and creates the transaction folder, and the rename
    // below needs both.
    bridge_->InitiatePurchase("7");
    runner_.Step();
    ASSERT_EQ(store_->Unconfirmed().size(), 1u);
    const std::string kept = store_->Unconfirmed().front();
    // Where an earlier version kept it.
    fs::rename(store_->PendingFolder() / DesktopStore::kPendingFileName,
               store_->TransactionFolder() / DesktopStore::kPendingFileName);

    // Constructing the store is enough to move the list; no initialisation or frame is needed.
    DesktopStore restarted(folder_.Path());
    EXPECT_EQ(restarted.Unconfirmed(), (std::vector<std::string>{kept}));
    EXPECT_FALSE(fs::exists(store_->TransactionFolder() / DesktopStore::kPendingFileName));
    // A further store still finds the purchase, so the move was written to disk and not just held
    // in memory.
    EXPECT_EQ(DesktopStore(folder_.Path()).Unconfirmed(), (std::vector<std::string>{kept}));
}

TEST_F(PurchaseHandlerTest, RestoringIsOfferedOnlyWhereTheStoreHasIt) {
    // Neither restore call needs an initialised bridge, so this test skips that step.
    TestSupport::LogCapture log;
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    EXPECT_FALSE(bridge_->NeedRestoreButton());
    bridge_->RestoreTransactions();
    EXPECT_TRUE(log.Contains("No support recovery function"));
    Engine::Application::SetPlatform(Engine::RuntimePlatform::IPhonePlayer);
    EXPECT_TRUE(bridge_->NeedRestoreButton());
    // The platform is set for the whole application, so it is put back to Android before other
    // tests run.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
}

}  // namespace
}  // namespace ServicesTest
