// Buying products end to end on the scene Main: real-money products through the desktop store
// and then the fake game server, game-currency products on the server alone, with the windows a
// player sees on the way.
#include "services/purchases/ProductPurchaseHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/DataManager.h"
#include "data/store/Product.h"
#include "engine/loop/Application.h"
#include "engine/assets/Resources.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "platform/sdks/DesktopStore.h"
#include "services/purchases/PurchaseHandler.h"
#include "support/LogCapture.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "windows/rewards/MultiRewardWindow.h"
#include "windows/rewards/RewardWindow.h"
#include "windows/ServerWindowFixture.h"

namespace WindowsTest {
namespace {

using Ornavel::E_ProductGroup;
using Ornavel::Product;
using Ornavel::ReceivedItem;
using Ornavel::Services::ConfigurationBuilder;
using Ornavel::Services::ProductPurchaseHandler;
using Ornavel::Services::PurchaseHandler;
using Ornavel::Services::StorePurchase;
using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::LoadingWindow;
using Ornavel::UI::Window::MultiRewardWindow;
using Platform::DesktopStore;
using TestSupport::FakeReply;

constexpr const char* kBuyPath = "product/buy";
// Each line is a key and its text, split by " ~ ". The texts differ from one another so that a
// test can tell from the window alone which key was used; {0} is filled with the reason of a store
// failure.
constexpr const char* kPurchaseTexts =
    "window_error_title ~ Oops\n"
    "error_init_purchase ~ No store\n"
    "error_purchase ~ Failed: {0}\n"
    "error_500 ~ Server trouble\n"
    "error_663 ~ Already booked\n"
    "error_400 ~ Bad receipt\n"
    "window_reward_ads_product_title ~ Ad reward\n"
    "window_reward_ads_product_message ~ For watching\n"
    "window_success_purchase_title ~ Bought\n"
    "window_success_purchase_message ~ Enjoy\n";

// A paid product has no price in stuff, while the others cost 300 gold; this flag decides between
// the store and the server alone. The item list is left empty, so items that turn up later come
// from the server's reply, unless a test adds some to the product.
std::shared_ptr<Product> MakeProduct(int id, bool paid, E_ProductGroup group = E_ProductGroup::Golds) {
    std::vector<std::shared_ptr<Ornavel::Stuff>> price;
    if (!paid) {
        price.push_back(std::make_shared<Ornavel::Stuff>(Ornavel::E_StuffTypeId::Gold, 300));
    }
    return std::make_shared<Product>(id, "as." + std::to_string(id), "gp." + std::to_string(id), paid, 4.99f,
                                     std::move(price), "", 0.0f, true, 0, 0, group, 0, Base::DateTime(),
                                     Base::DateTime(), std::vector<std::shared_ptr<ReceivedItem>>{},
                                     Ornavel::ProductExtraData{});
}

// Grants 500, while the catalogued product holds 200. That difference lets the tests tell whether
// items were taken from the reply or from the product.
FakeReply Granted() {
    return FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":1,"count":500}]})");
}

// Runs purchases through the real handlers, with a scriptable store on one side and a fake server
// on the other. The store keeps its purchases in a temporary folder, which is what makes a restart
// possible within one test.
class ProductPurchaseTest : public ServerWindowFixture {
protected:
    void SetUp() override {
        ServerWindowFixture::SetUp();
        ASSERT_NE(PurchaseHandler::Existing(), nullptr) << "Main holds the store bridge";
        SetTexts(kPurchaseTexts);
        Engine::Application::SetPersistentDataPath(dataFolder_.Path().string());
        // Each test gets its own store over its own folder, so purchases left unconfirmed by one
        // test are not offered in the next.
        store_ = std::make_shared<DesktopStore>(dataFolder_.Path());
        PurchaseHandler::Instance()->SetStore(store_);
    }

    void TearDown() override {
        // Runs for tests that never called Catalogued too; the token is then still
        // default-constructed. The handler captures this, so it has to be gone before the fixture
        // is.
        Ornavel::DataManager::onProductBuy.Unsubscribe(bookedToken_);
        // The catalogue belongs to a shared instance and would otherwise reach the next test.
        Ornavel::DataManager::Instance()->SetProducts({});
        ServerWindowFixture::TearDown();
    }

    // The clip is registered so that the purchase sound can be played and then counted.
    void RegisterExtras() override { Engine::Resources::RegisterAudioClip("Sounds/BuyProduct", 0.5f); }

    // Product 7 in the player's catalogue, granting 200 of stuff 1, and a count of its bookings.
    std::shared_ptr<Product> Catalogued() {
        auto product = MakeProduct(7, true);
        // Added to the same object that goes into the catalogue and is returned, so a test that
        // buys the returned product and the catalogue lookup see the same items.
        product->ReceivedItems.push_back(
            std::make_shared<ReceivedItem>(Ornavel::E_ReceivedItemType::Stuff, 1, 200));
        Ornavel::DataManager::Instance()->SetProducts({{7, product}});
        bookedToken_ = Ornavel::DataManager::onProductBuy.Subscribe(
            [this](const std::shared_ptr<Product>& bought, int, const std::vector<std::shared_ptr<ReceivedItem>>& items,
                   const std::shared_ptr<StorePurchase>&) {
                // An empty item list is written as 0. So "7x500" means the server's items, "7x200"
                // the product's own and "7x0" a booking without items.
                booked_.push_back(std::to_string(bought->Id) + "x" +
                                  std::to_string(items.empty() ? 0 : items[0]->Count()));
            });
        return product;
    }

    // The process ends and starts again: a new store over the same data folder.
    void Restart() {
        // Only the store object is replaced; the purchase handler stays. Unconfirmed purchases
        // come back from the folder, but nothing is offered until StartStore runs again.
        store_ = std::make_shared<DesktopStore>(dataFolder_.Path());
        PurchaseHandler::Instance()->SetStore(store_);
    }

    // Can be called more than once in a test: each further start makes the store offer its
    // unconfirmed purchases again. The assertion leaves this helper only, not the test that called
    // it.
    void StartStore() {
        ConfigurationBuilder builder;
        builder.AddProduct("7", DesktopStore::ProductType::Consumable, "gp.7", "as.7", Base::Decimal(1));
        PurchaseHandler::Instance()->InitializePurchasing(builder);
        // The store answers in a later frame, so the handler is not initialized until the runner
        // has stepped.
        runner.Step();
        ASSERT_TRUE(PurchaseHandler::Instance()->IsInitialized());
    }

    // Buys and records what the success callback received.
    void Buy(const std::shared_ptr<Product>& product, int count, bool showRewards) {
        // Returns before the purchase is finished; tests wait for successes_ and then look at the
        // recorded values.
        ProductPurchaseHandler::Instance()->PurchaseProduct(
            product, count,
            [this](const std::shared_ptr<Product>& bought,
                   const std::vector<std::shared_ptr<ReceivedItem>>& items,
                   const std::shared_ptr<StorePurchase>& purchase) {
                ++successes_;
                boughtId_ = bought->Id;
                items_ = items;
                purchase_ = purchase;
                // Taken inside the callback, because by the time a test looks the window could
                // have closed on its own and the order would be lost.
                rewardOpenAtCallback_ = Manager()->GetInTurn<MultiRewardWindow>() != nullptr;
            },
            showRewards);
    }

    ErrorWindow* OpenError() const { return Manager()->GetInTurn<ErrorWindow>(); }
    bool LoadingShown() const {
        const LoadingWindow* loading = Manager()->GetInTurn<LoadingWindow>();
        // Being in the manager's turn is not enough: the window also has to be active to count as
        // shown.
        return loading != nullptr && loading->IsActive();
    }
    // A player's tap comes a frame after the window showed at the earliest.
    void CloseError() {
        runner.Step();
        ErrorWindow* window = OpenError();
        ASSERT_NE(window, nullptr);
        // For a server failure that may be tried again, this click is also what sends the next
        // request.
        window->OkButton()->Click();
        Settle();
    }
    // One string for each request in the order sent: store type, product id, count and receipt. A
    // missing field shows as "?", an empty one stays empty, so "1,12,5," is a request that carried
    // an empty receipt.
    std::vector<std::string> SentForms() const {
        std::vector<std::string> forms;
        for (const auto& request : server_.RequestsTo(kBuyPath)) {
            const std::string recipe = request.FormValue("recipe").value_or("?");
            // Without the check for an empty receipt_, a request with an empty receipt would equal
            // it and be listed as "receipt".
            forms.push_back(request.FormValue("store_type").value_or("?") + "," +
                            request.FormValue("product_id").value_or("?") + "," +
                            request.FormValue("count").value_or("?") + "," +
                            (!receipt_.empty() && recipe == receipt_ ? std::string("receipt") : recipe));
        }
        return forms;
    }

    TestSupport::TempFolder dataFolder_;
    std::shared_ptr<DesktopStore> store_;
    // Counts callbacks instead of keeping a flag, so a purchase reported twice is noticed.
    int successes_ = 0;
    int boughtId_ = 0;
    std::vector<std::shared_ptr<ReceivedItem>> items_;
    std::shared_ptr<StorePurchase> purchase_;
    bool rewardOpenAtCallback_ = false;
    // The receipt the store handed over; the sent forms show "receipt" where it went.
    std::string receipt_;
    // Set by Catalogued and released in TearDown.
    Engine::EventToken bookedToken_;
    // Each booking in the player's state: "<product id>x<count of the first item>".
    std::vector<std::string> booked_;
};

TEST_F(ProductPurchaseTest, ARealMoneyProductIsBoughtOnceInTheStoreThenConfirmedWithItsReceipt) {
    StartStore();
    server_.SetReply(kBuyPath, Granted());
    // The receipt exists only once the store has answered, so it is picked up from the event as it
    // passes to the handler.
    const Engine::EventToken token =
        PurchaseHandler::onPurchaseComplete.Subscribe([this](const std::shared_ptr<StorePurchase>& purchase) {
            receipt_ = purchase->Product.Receipt.Reveal();
        });
    TestSupport::LogCapture log;
    // Asks for 5 units; the form below is still expected to carry a count of 1.
    Buy(MakeProduct(7, true), 5, false);
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(RunUntil([&] { return successes_ == 1; }));
    // Unsubscribed before the assertions, since a fatal one would leave the test early and the
    // handler, which captures this, would stay behind.
    PurchaseHandler::onPurchaseComplete.Unsubscribe(token);

    // Guards the later checks: comparing with an empty receipt would prove little.
    ASSERT_FALSE(receipt_.empty());
    EXPECT_EQ(SentForms(), (std::vector<std::string>{"2,7,1,receipt"})) << "one unit, whatever was asked";
    EXPECT_EQ(boughtId_, 7);
    ASSERT_NE(purchase_, nullptr);
    EXPECT_EQ(purchase_->Product.Receipt.Reveal(), receipt_);
    ASSERT_EQ(items_.size(), 1u);
    EXPECT_EQ(items_[0]->Count(), 500);
    EXPECT_TRUE(store_->Unconfirmed().empty()) << "confirmed to the store once the server booked it";
    EXPECT_EQ(Audio().CountPlayed("BuyProduct"), 1);
    EXPECT_FALSE(rewardOpenAtCallback_) << "no reward window was asked for";
    // The receipt is proof of payment and must not show up in the log.
    EXPECT_FALSE(log.Contains(receipt_));
}

TEST_F(ProductPurchaseTest, AGameCurrencyProductIsBoughtOnTheServerAloneWithItsCount) {
    server_.SetReply(kBuyPath, Granted());
    // StartStore is not called, so this also shows that game-currency purchases work without a
    // started store.
    Buy(MakeProduct(12, false), 5, false);
    ASSERT_TRUE(RunUntil([&] { return successes_ == 1; }));
    EXPECT_EQ(SentForms(), (std::vector<std::string>{"1,12,5,"}));
    // No store purchase took place, so the callback gets null here. Callers have to allow for
    // that.
    EXPECT_EQ(purchase_, nullptr);
    EXPECT_TRUE(store_->Calls().empty()) << "the store is never asked";
}

TEST_F(ProductPurchaseTest, EachPurchaseKeepsItsOwnCallback) {
    server_.SetReply(kBuyPath, Granted());
    // Both requests are signed before either reply rotates the salt.
    server_.SetAcceptedSaltCount(2);
    std::vector<int> calls;
    // Builds a callback that knows its caller: caller 1 with product 12 gives 112. Swapped
    // callbacks would give 113 and 212 instead.
    const auto record = [&calls](int caller) {
        return [&calls, caller](
                   const std::shared_ptr<Product>& product, const std::vector<std::shared_ptr<ReceivedItem>>&,
                   const std::shared_ptr<StorePurchase>&) { calls.push_back(caller * 100 + product->Id); };
    };
    ProductPurchaseHandler::Instance()->PurchaseProduct(MakeProduct(12, false), record(1), false);
    // Started while the first is still waiting for its reply; a handler with a single callback
    // slot would lose the first one here.
    ProductPurchaseHandler::Instance()->PurchaseProduct(MakeProduct(13, false), record(2), false);
    ASSERT_TRUE(RunUntil([&] { return calls.size() == 2; }));
    // Leaves time for a surplus callback, which would make the list longer than two.
    Settle();
    // The two replies may arrive in either order.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<int>{112, 213}));
}

TEST_F(ProductPurchaseTest, TheStoreStepTakesOnlyTheAnswerForTheProductItAskedFor) {
    StartStore();
    // The store keeps its answer back, so the purchase stays in the store step while the foreign
    // answer is raised.
    store_->ScriptPurchase(DesktopStore::PurchaseAnswer::Held);
    Buy(MakeProduct(7, true), 1, false);
    runner.Step();
    Ornavel::Services::StoreProduct other;
    other.Id = "8";
    // A failure for product 8, raised by hand. Taking it as the answer would close the loading
    // window and show an error.
    PurchaseHandler::onPurchaseFailed.Raise(other, DesktopStore::PurchaseFailure::PaymentDeclined);
    Settle();
    EXPECT_TRUE(LoadingShown()) << "still waiting for its own product";
    EXPECT_EQ(OpenError(), nullptr);
    // Set this late because the server is not asked until the store has answered.
    server_.SetReply(kBuyPath, Granted());
    ASSERT_TRUE(store_->ReleaseHeld());
    ASSERT_TRUE(RunUntil([&] { return successes_ == 1; }));
    EXPECT_EQ(boughtId_, 7);
}

TEST_F(ProductPurchaseTest, AServerFailureIsRetriedWithTheSameReceiptAfterALockedErrorWindow) {
    StartStore();
    // A queued reply is used up first and the standing one answers afterwards: the first try is
    // refused and the second granted.
    server_.QueueReply(kBuyPath, FakeReply::Refusal(500, "busy"));
    server_.SetReply(kBuyPath, Granted());
    const Engine::EventToken token =
        PurchaseHandler::onPurchaseComplete.Subscribe([this](const std::shared_ptr<StorePurchase>& purchase) {
            receipt_ = purchase->Product.Receipt.Reveal();
        });
    Buy(MakeProduct(7, true), 1, false);
    ASSERT_TRUE(RunUntil([&] { return OpenError() != nullptr && OpenError()->IsActive(); }));
    PurchaseHandler::onPurchaseComplete.Unsubscribe(token);
    ErrorWindow* error = OpenError();
    EXPECT_EQ(error->TitleText()->GetText(), "Error 500");
    EXPECT_FALSE(error->OkButton()->Interactable()) << "locked for three seconds";
    // Just past the three seconds. No retry has started by itself by then: the purchase waits for
    // the click.
    runner.RunSeconds(3.1f);
    EXPECT_TRUE(error->OkButton()->Interactable());
    EXPECT_EQ(successes_, 0);
    CloseError();
    ASSERT_TRUE(RunUntil([&] { return successes_ == 1; }));
    // The same receipt twice, so the retry repeats the server step alone and the player is not
    // charged again by the store.
    EXPECT_EQ(SentForms(), (std::vector<std::string>{"2,7,1,receipt", "2,7,1,receipt"}));
    EXPECT_TRUE(store_->Unconfirmed().empty());
}

TEST_F(ProductPurchaseTest, AStopCodeEndsThePurchaseAndTheKeptPurchaseIsSentOnAtTheNextStart) {
    Catalogued();
    StartStore();
    // 400 ends the purchase at once, unlike 500, which leads to another try after the window.
    server_.SetReply(kBuyPath, FakeReply::Refusal(400, "no"));
    Buy(MakeProduct(7, true), 1, true);
    ASSERT_TRUE(RunUntil([&] { return OpenError() != nullptr && OpenError()->IsActive(); }));
    EXPECT_EQ(OpenError()->TitleText()->GetText(), "Error 400");
    EXPECT_TRUE(OpenError()->OkButton()->Interactable()) << "no countdown: nothing is sent again";
    CloseError();
    EXPECT_EQ(OpenError(), nullptr);
    EXPECT_EQ(server_.RequestsTo(kBuyPath).size(), 1u);
    EXPECT_EQ(successes_, 0);
    // The player has paid, so the purchase stays unconfirmed: confirming it now would stop the
    // store from offering it again.
    ASSERT_EQ(store_->Unconfirmed().size(), 1u);
    // Read from the request itself, as proof that the second sending carries the very same
    // receipt.
    const std::string receipt = server_.RequestsTo(kBuyPath)[0].FormValue("recipe").value_or("");

    // The store offers it again at its next start, and it goes to the server with its receipt.
    server_.SetReply(kBuyPath, Granted());
    int offered = 0;
    const Engine::EventToken token = PurchaseHandler::onPurchaseComplete.Subscribe(
        [&](const std::shared_ptr<StorePurchase>&) { ++offered; });
    // Starts the same store object again; an unconfirmed purchase is offered at each start, not
    // just after a restart.
    StartStore();
    ASSERT_TRUE(RunUntil([&] { return store_->Unconfirmed().empty(); }));
    // Gives a second offer or a third request the chance to appear before the counts are checked.
    Settle();
    PurchaseHandler::onPurchaseComplete.Unsubscribe(token);
    EXPECT_EQ(offered, 1);
    ASSERT_EQ(server_.RequestsTo(kBuyPath).size(), 2u);
    EXPECT_EQ(server_.RequestsTo(kBuyPath)[1].FormValue("recipe"), receipt);
    // The purchase has no caller waiting any more, so the handler books it in the player's state
    // itself.
    EXPECT_EQ(booked_, (std::vector<std::string>{"7x500"})) << "booked with the items the server granted";
}

TEST_F(ProductPurchaseTest, APurchaseWhoseFlowDiedIsSentAfterARestartOnceAtATime) {
    Catalogued();
    StartStore();
    // The reply never comes back before the process ends.
    server_.SetReply(kBuyPath, FakeReply::Refusal(500, "busy"));
    Buy(MakeProduct(7, true), 1, true);
    ASSERT_TRUE(RunUntil([&] { return OpenError() != nullptr && OpenError()->IsActive(); }));
    // Takes away the flow and its callback while the error window is open, as the end of the
    // process would.
    Engine::GameObject::Destroy(ProductPurchaseHandler::Instance()->GetGameObject());
    Settle();
    ASSERT_EQ(store_->Unconfirmed().size(), 1u);

    Restart();
    ASSERT_EQ(store_->Unconfirmed().size(), 1u) << "kept on disk";
    // The first send after the restart fails as well: it is sent again after a pause, never at
    // frame rate, and a second start of the store meanwhile sends nothing of its own.
    FakeReply slow = Granted();
    // The delay keeps the last request under way for a while, so a duplicate sent meanwhile would
    // show up as a fourth request.
    slow.delay = std::chrono::milliseconds(300);
    server_.QueueReply(kBuyPath, FakeReply::Refusal(500, "busy"));
    server_.SetReply(kBuyPath, slow);
    StartStore();
    // The count includes the request sent before the restart: one from then, one refused now and,
    // after the pause, one granted make 3.
    ASSERT_TRUE(RunUntil([&] { return server_.RequestsTo(kBuyPath).size() == 2; }));
    // The store offers the same purchase again while its retry is pending. The handler has to
    // recognise it and not start a second sending.
    StartStore();
    Settle();
    EXPECT_EQ(server_.RequestsTo(kBuyPath).size(), 2u) << "waits before the next try";
    runner.RunSeconds(3.1f);
    ASSERT_TRUE(RunUntil([&] { return store_->Unconfirmed().empty(); }));
    Settle();
    EXPECT_EQ(server_.RequestsTo(kBuyPath).size(), 3u);
    EXPECT_EQ(booked_, (std::vector<std::string>{"7x500"}));
}

TEST_F(ProductPurchaseTest, AKeptPurchaseTheServerBookedBeforeTheCountsWereLoadedIsNotBookedTwice) {
    // 663 for a purchase kept across a restart: the server had booked it before the counts of
    // this start were loaded (they hold its items), or only after them (they do not).
    Catalogued();
    // Both rounds end in the same refusal, so the difference in booking comes from nothing but the
    // moment the counts were loaded.
    for (const bool loadedSince : {true, false}) {
        SCOPED_TRACE(loadedSince ? "counts loaded after the purchase" : "counts loaded before it");
        // Bookings and requests are cleared because the fixture lives through both rounds.
        booked_.clear();
        server_.Loopback().ClearRequests();
        // Loaded before the purchase here, so these counts cannot contain its items and the
        // handler must add them.
        if (!loadedSince)
            Ornavel::DataManager::Instance()->SetStuffs({});
        StartStore();
        server_.SetReply(kBuyPath, FakeReply::Refusal(500, "busy"));
        Buy(MakeProduct(7, true), 1, true);
        ASSERT_TRUE(RunUntil([&] { return OpenError() != nullptr && OpenError()->IsActive(); }));
        Engine::GameObject::Destroy(ProductPurchaseHandler::Instance()->GetGameObject());
        Settle();
        ASSERT_EQ(store_->Unconfirmed().size(), 1u);

        Restart();
        if (loadedSince) {
            // Real time has to pass, so that the load that follows falls clearly after the
            // purchase; within the same clock tick the two could not be ordered.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));  // a start takes its time
            Ornavel::DataManager::Instance()->SetStuffs({});
        }
        // With 663 the server sends no items, so the handler must decide what to book without its
        // help.
        server_.SetReply(kBuyPath, FakeReply::Refusal(663, "exists"));
        StartStore();
        ASSERT_TRUE(RunUntil([&] { return store_->Unconfirmed().empty(); }));
        Settle();
        // Counts loaded since already hold the items, so the booking carries none: "7x0". Older
        // counts lack them, so the catalogue's 200 are booked: "7x200".
        EXPECT_EQ(booked_, (std::vector<std::string>{loadedSince ? "7x0" : "7x200"}));
    }
}

TEST_F(ProductPurchaseTest, BuyingTheSameProductAgainLeavesNoPurchaseUnconfirmed) {
    Catalogued();
    StartStore();
    // Leaves one paid but unconfirmed purchase behind for the second half of the test.
    server_.SetReply(kBuyPath, FakeReply::Refusal(400, "no"));
    Buy(MakeProduct(7, true), 1, false);
    ASSERT_TRUE(RunUntil([&] { return OpenError() != nullptr && OpenError()->IsActive(); }));
    CloseError();
    ASSERT_EQ(store_->Unconfirmed().size(), 1u);

    Restart();
    server_.SetReply(kBuyPath, Granted());
    // The kept purchase and the new one are under way together and can be signed with the same
    // salt, so the server must still accept the older one after the first reply.
    server_.SetAcceptedSaltCount(2);
    StartStore();
    Buy(MakeProduct(7, true), 1, false);
    // Both conditions are needed: the callback belongs to the new purchase, the empty list also
    // covers the kept one.
    ASSERT_TRUE(RunUntil([&] { return successes_ == 1 && store_->Unconfirmed().empty(); }));
    Settle();
    const auto sent = server_.RequestsTo(kBuyPath);
    ASSERT_EQ(sent.size(), 3u);
    // Request 0 is the refused one from before the restart; 1 and 2 are the kept and the new
    // purchase. Equal receipts would mean that one was sent twice and the other not at all.
    EXPECT_NE(sent[1].FormValue("recipe"), sent[2].FormValue("recipe")) << "each purchase sent once";
    EXPECT_EQ(booked_, (std::vector<std::string>{"7x500"})) << "the kept one is booked here; the caller books its own";
    EXPECT_EQ(successes_, 1);
}

TEST_F(ProductPurchaseTest, AnAlreadyBookedReceiptAfterALostReplyIsTheSuccessOnce) {
    const std::shared_ptr<Product> product = Catalogued();
    StartStore();
    // The connection is cut instead of answered, so the client cannot know whether the purchase
    // was booked.
    FakeReply lost;
    lost.resetConnection = true;
    server_.QueueReply(kBuyPath, lost);
    server_.SetReply(kBuyPath, FakeReply::Refusal(663, "exists"));
    Buy(product, 1, true);
    // The lost reply carried the next salt, so the next try is refused for its signature (600)
    // while the policy renews the salt; the one after finds the receipt booked.
    for (const char* title : {"Error 0", "Error 600"}) {
        ASSERT_TRUE(RunUntil([&] { return OpenError() != nullptr && OpenError()->IsActive(); }));
        EXPECT_EQ(OpenError()->TitleText()->GetText(), title);
        // The button is locked for three seconds after a failure that will be retried; clicking
        // earlier would not close the window.
        runner.RunSeconds(3.1f);
        CloseError();
    }
    ASSERT_TRUE(RunUntil([&] {
        const MultiRewardWindow* window = Manager()->GetInTurn<MultiRewardWindow>();
        return window != nullptr && window->CurrentPage() != nullptr && window->CurrentPage()->IsActive();
    }));
    EXPECT_EQ(OpenError(), nullptr) << "no error for a purchase the server holds";
    Ornavel::UI::Window::RewardWindow* page = Manager()->GetInTurn<MultiRewardWindow>()->CurrentPage();
    EXPECT_EQ(page->TitleText()->GetText(), "Bought");
    // The callback waits for this click, so successes_ stays at 0 until the reward page is closed.
    page->CloseButtons().front()->Click();
    ASSERT_TRUE(RunUntil([&] { return successes_ == 1; }));
    Settle();
    ASSERT_EQ(items_.size(), 1u);
    // The refusal brings no items, so they come from the product that was passed in. That is why
    // this test buys the catalogued product and not a new one.
    EXPECT_EQ(items_[0]->Count(), 200) << "the product's own items";
    EXPECT_TRUE(store_->Unconfirmed().empty());
    EXPECT_EQ(server_.RequestsTo(kBuyPath).size(), 3u);
    EXPECT_EQ(Audio().CountPlayed("BuyProduct"), 1);
    EXPECT_TRUE(booked_.empty()) << "the caller books it, in its callback, and nothing else does";
}

TEST_F(ProductPurchaseTest, StoreFailuresCloseTheLoadingWindowAndOnlyRealErrorsShowOne) {
    StartStore();
    using Reason = DesktopStore::PurchaseFailure;
    struct Case {
        Reason reason;
        // Cancelling is the player's own choice, so that case shows no window; the unknown reason
        // is treated alike.
        const char* message;  // null: no window
    };
    for (const Case& c : {Case{Reason::UserCancelled, nullptr}, Case{Reason::Unknown, nullptr},
                          Case{Reason::PaymentDeclined, "Failed: PaymentDeclined"},
                          Case{Reason::ProductUnavailable, "Failed: ProductUnavailable"}}) {
        SCOPED_TRACE(Platform::ToString(c.reason));
        store_->ScriptPurchase(DesktopStore::PurchaseAnswer::Failure, c.reason);
        // The script covers one purchase, so it is set anew for each case before buying.
        Buy(MakeProduct(7, true), 1, true);
        Settle();
        EXPECT_FALSE(LoadingShown());
        if (c.message == nullptr) {
            EXPECT_EQ(OpenError(), nullptr);
        } else {
            ASSERT_NE(OpenError(), nullptr);
            EXPECT_EQ(OpenError()->TitleText()->GetText(), "Oops");
            EXPECT_EQ(OpenError()->MessageText()->GetText(), c.message);
            // Closed so that the next case does not find this window and take it for its own.
            CloseError();
        }
    }
    // All four cases end in the store step, so the server must not hear of any of them.
    EXPECT_TRUE(server_.RequestsTo(kBuyPath).empty());
    EXPECT_EQ(successes_, 0);
}

TEST_F(ProductPurchaseTest, WithoutAStartedStoreARealMoneyPurchaseOnlyExplains) {
    // StartStore is left out on purpose. The handler has to notice this before it asks the store,
    // as the empty call list confirms.
    Buy(MakeProduct(7, true), 1, true);
    Settle();
    ASSERT_NE(OpenError(), nullptr);
    EXPECT_EQ(OpenError()->TitleText()->GetText(), "Oops");
    EXPECT_EQ(OpenError()->MessageText()->GetText(), "No store");
    EXPECT_TRUE(store_->Calls().empty());
}

TEST_F(ProductPurchaseTest, TheRewardWindowShowsTheGrantedItemsAndTheCallbackWaitsForItsClose) {
    server_.SetReply(kBuyPath, Granted());
    struct Case {
        E_ProductGroup group;
        const char* title;
        const char* message;
    };
    // The product group alone picks the texts: the daily offer gets the wording for a watched ad,
    // the other group that of a purchase.
    for (const Case& c : {Case{E_ProductGroup::FirstDailyOffer, "Ad reward", "For watching"},
                          Case{E_ProductGroup::Golds, "Bought", "Enjoy"}}) {
        SCOPED_TRACE(c.title);
        // Reset for each round, since the wait below looks for exactly 1.
        successes_ = 0;
        Buy(MakeProduct(12, false, c.group), 1, true);
        // The window can be in turn before its page exists or is active, so all three are checked
        // before the texts are read.
        ASSERT_TRUE(RunUntil([&] {
            const MultiRewardWindow* window = Manager()->GetInTurn<MultiRewardWindow>();
            return window != nullptr && window->CurrentPage() != nullptr && window->CurrentPage()->IsActive();
        }));
        Ornavel::UI::Window::RewardWindow* page = Manager()->GetInTurn<MultiRewardWindow>()->CurrentPage();
        EXPECT_EQ(page->TitleText()->GetText(), c.title);
        EXPECT_EQ(page->MessageText()->GetText(), c.message);
        Settle();
        EXPECT_EQ(successes_, 0) << "not before the window closed";
        page->CloseButtons().front()->Click();
        ASSERT_TRUE(RunUntil([&] { return successes_ == 1; }));
        // The callback runs once the window has left the manager, so a caller may open its own
        // window from there.
        EXPECT_FALSE(rewardOpenAtCallback_);
    }
}

}  // namespace
}  // namespace WindowsTest
