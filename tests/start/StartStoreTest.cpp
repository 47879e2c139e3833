// The store step of the boot against the desktop store stand-in: the real-money products are
// registered, their local prices copied, and a failure or a silent store costs one window and
// leaves "-" prices. The wait runs on the unscaled fake clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/localization/Localization.h"
#include "data/DataExtensions.h"
#include "data/store/Product.h"
#include "engine/loop/Time.h"
#include "network/response/Product.h"
#include "platform/sdks/DesktopStore.h"
#include "services/purchases/ConfigurationBuilder.h"
#include "services/purchases/PurchaseHandler.h"
#include "start/StartStepFixture.h"

namespace StartTest {
namespace {

using Ornavel::DataExtensions;
using Ornavel::Services::PurchaseHandler;
using Platform::DesktopStore;

// SetUp gives the store a price of its own for gp.gems only, so after a successful start 301 shows
// that price and 302 falls back to its 4.99 dollars.
constexpr const char* kRealMoney = R"([
    {"id":301,"is_donate":true,"donate_price":9.99,"is_consumable":true,
     "google_play_product_id":"gp.gems","app_store_product_id":"as.gems"},
    {"id":302,"is_donate":true,"donate_price":4.99,"is_consumable":false,
     "google_play_product_id":"gp.noads","app_store_product_id":"as.noads"}])";
// It has no is_donate and costs 500 of stuff 1. SetProducts appends it to whatever list it is
// given, so product 410 is present in each test and must come through the step unchanged.
constexpr const char* kGameCurrency = R"([{"id":410,"stuff_price":[{"id":1,"count":500}]}])";

class StartStore : public StartSteps {
protected:
    // The base SetUp comes first because Existing() is dereferenced below and needs a handler by
    // then. Each test gets a new store, so Calls() holds nothing from an earlier test.
    void SetUp() override {
        StartSteps::SetUp();
        store_ = std::make_shared<DesktopStore>();
        PurchaseHandler::Existing()->SetStore(store_);
        // 12.99 EUR differs from the record's 9.99 in amount and currency, so a displayed price
        // tells which of the two it was taken from.
        store_->SetPrice("gp.gems", *Base::Decimal::Parse("12.99"), "EUR");
        Ornavel::Core::Localization::Instance()->SetLanguage(
            "EN", "window_error_title ~ Error\nerror_init_purchase ~ No store\n");
    }
    // The time scale is static and outlives the fixture: an ASSERT that leaves the test during the
    // stopped-clock case would otherwise hand a scale of 0 to later tests.
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        StartSteps::TearDown();
    }

    // Reads the given list and then the game-currency one into records, and stores them converted
    // as the current products. ReadValue returns a value only on an error. The ASSERT leaves this
    // helper but not the calling test, and the products set before then stay in place.
    static void SetProducts(const std::string& realMoney) {
        std::vector<Ornavel::Network::Response::Product> records;
        for (const char* list : {realMoney.c_str(), kGameCurrency}) {
            for (const auto& item : nlohmann::json::parse(list)) {
                Ornavel::Network::Response::Product record;
                ASSERT_FALSE(Platform::Json::ReadValue(item, record).has_value());
                records.push_back(record);
            }
        }
        Data().SetProducts(DataExtensions::ToProducts(records));
    }
    // The id must be in the current product list, as the result of At() is dereferenced.
    static std::string Price(int id) { return Data().Products().At(id)->DisplayPrice(); }

    // Frames of 0.1 s of unscaled time.
    void Advance(float seconds) {
        // The margin of half a frame keeps float rounding in the sum from adding a frame: for 0.3
        // s the limit is 0.25, so frames start at 0, 0.1 and 0.2 and three of them run.
        for (float passed = 0.0f; passed < seconds - 0.05f; passed += 0.1f) {
            runner.Step(0.1f);
        }
    }

    std::shared_ptr<DesktopStore> store_;
};

TEST_F(StartStore, TheStoreAnswersOrNotAndThePricesFollow) {
    // SuccessWithout302 is a store that comes up from a configuration lacking 302, so a product
    // can end without a price although the initialisation succeeded.
    enum class Answer { Success, SuccessWithout302, Failure, Never };
    struct Case {
        const char* name;
        Answer answer;
        float timeScale;
        std::vector<std::string> calls;
        // The seconds after which the window is up; none when there is none.
        std::optional<float> windowAfter;
        std::string price301, price302;
    };
    // The failures first: once up, the store stays initialised for the process.
    const Case cases[] = {
        {"failure at 2 s", Answer::Failure, 1.0f, {"error 0 failed authorization plugin"}, 2.0f, "-", "-"},
        {"silence", Answer::Never, 1.0f, {"error 0 time out"}, 15.0f, "-", "-"},
        {"silence, game clock stopped", Answer::Never, 0.0f, {"error 0 time out"}, 15.0f, "-", "-"},
        {"success at 2 s", Answer::Success, 1.0f, {"success"}, std::nullopt, "12.99 EUR", "4.99 USD"},
        {"success without one product",
         Answer::SuccessWithout302,
         1.0f,
         {"success"},
         std::nullopt,
         "12.99 EUR",
         "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case: the previous one has already changed the display prices, and
        // the check for "9.99 $" below needs them as they were before the step.
        SetProducts(kRealMoney);
        calls_.clear();
        Engine::Time::SetTimeScale(c.timeScale);
        // The store is silent when the step starts it, whatever the case, so the test and not the
        // store decides when the answer comes.
        store_->ScriptInitialize(DesktopStore::InitializeAnswer::Never);
        // The caller is reused, so a flag left from the previous case would satisfy the check at
        // the end of this one.
        caller_->done = false;
        caller_->Run(steps_->InitializePurchase(Success(), Error()));

        Advance(2.0f);
        EXPECT_TRUE(calls_.empty());
        if (c.answer != Answer::Never) {
            // The store comes up (or fails) now: started again as it then answers.
            store_->ScriptInitialize(c.answer == Answer::Failure ? DesktopStore::InitializeAnswer::Failure
                                                                 : DesktopStore::InitializeAnswer::Success);
            // This configuration goes through the same handler the step is waiting on, so its
            // answer ends the step's wait. Ids and prices repeat those of kRealMoney.
            Ornavel::Services::ConfigurationBuilder builder;
            builder.AddProduct("301", DesktopStore::ProductType::Consumable, "gp.gems", "as.gems",
                               *Base::Decimal::Parse("9.99"));
            // Left out here, 302 is unknown to the store once it is up, and its price becomes "-".
            if (c.answer != Answer::SuccessWithout302) {
                builder.AddProduct("302", DesktopStore::ProductType::NonConsumable, "gp.noads", "as.noads",
                                   *Base::Decimal::Parse("4.99"));
            }
            PurchaseHandler::Existing()->InitializePurchasing(builder);
            Advance(0.3f);
        } else {
            // 2 + 12.5 = 14.5 s is still inside the wait of 15 s; the further 0.8 s below lead to
            // 15.3 s, just past it.
            Advance(12.5f);
            EXPECT_TRUE(calls_.empty()) << "still waiting at 14.5 s";
            EXPECT_EQ(ErrorWindow(), nullptr);
            Advance(0.8f);
        }
        EXPECT_EQ(calls_, c.calls);
        if (c.windowAfter) {
            // The error callback has run by now, yet the step is not done until the click. ASSERT,
            // because the window is dereferenced below.
            ASSERT_TRUE(AnyActive(ErrorWindow()));
            EXPECT_TRUE(ErrorWindow()->OkButton()->IsInteractable()) << "no countdown";
            EXPECT_FALSE(caller_->done) << "the step waits for the window";
            EXPECT_EQ(Price(301), "9.99 $") << "prices change only after the window";
            ErrorWindow()->OkButton()->Click();
            Advance(0.3f);
        } else {
            EXPECT_EQ(ErrorWindow(), nullptr);
        }
        EXPECT_TRUE(caller_->done);
        EXPECT_EQ(Price(301), c.price301);
        EXPECT_EQ(Price(302), c.price302);
        EXPECT_EQ(Data().Products().At(410)->StuffPrice.size(), 1u) << "a game-currency product is untouched";
    }
    // Every initialisation named the real-money products only.
    for (const std::string& call : store_->Calls()) {
        if (call.starts_with("Initialize")) {
            // The step registers 301 and 302, which makes 2; with 410 it would be 3. The 1 comes
            // from the configuration without 302.
            EXPECT_TRUE(call == "Initialize products=2" || call == "Initialize products=1") << call;
        }
    }
}

TEST_F(StartStore, OnlyRealMoneyProductsAreRegisteredAndEachShowsItsOwnPrice) {
    // 303 has no dollar price, and the store has none set for it either.
    SetProducts(R"([
        {"id":301,"is_donate":true,"donate_price":9.99,"google_play_product_id":"gp.gems"},
        {"id":302,"is_donate":true,"donate_price":4.99,"google_play_product_id":"gp.noads"},
        {"id":303,"is_donate":true,"donate_price":0,"google_play_product_id":"gp.unpriced"},
        {"id":304,"is_donate":true,"donate_price":2.5,"discount":0.5,"google_play_product_id":"gp.half"}])");
    ASSERT_TRUE(Run(steps_->InitializePurchase(Success(), Error())));
    EXPECT_EQ(calls_, std::vector<std::string>{"success"});
    // Five products are loaded, counting 410, and four are registered. 303 is among the four
    // although the store does not list it afterwards.
    EXPECT_TRUE(std::find(store_->Calls().begin(), store_->Calls().end(), "Initialize products=4") !=
                store_->Calls().end())
        << ::testing::PrintToString(store_->Calls());
    std::vector<std::string> known;
    for (const DesktopStore::Product& product : store_->Products()) {
        known.push_back(product.id + " " + product.storeSpecificId);
    }
    EXPECT_EQ(known, (std::vector<std::string>{"301 gp.gems", "302 gp.noads", "304 gp.half"}));
    struct Case {
        int id;
        std::string price, oldPrice;
    };
    // 304 shows the old price being derived: 2.50 at a discount of 0.5 was 5.00 before it. Without
    // a discount both texts are equal.
    const Case cases[] = {
        {301, "12.99 EUR", "12.99 EUR"},  // the store's own price wins
        {302, "4.99 USD", "4.99 USD"},    // else the product's dollar price
        {303, "-", "-"},                  // unknown to the store: no price at all
        {304, "2.50 USD", "5.00 USD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Price(c.id), c.price);
        EXPECT_EQ(Data().Products().At(c.id)->OldDisplayPrice, c.oldPrice);
    }
}

TEST_F(StartStore, WithoutARealMoneyProductNothingIsAskedAndNothingReported) {
    // The product list is not empty even so: 410 is still added, so the step finds a product but
    // none to register.
    SetProducts("[]");
    const std::string before = Price(410);
    ASSERT_TRUE(Run(steps_->InitializePurchase(Success(), Error())));
    // The step completes, as Run shows, but calls neither callback, so a caller cannot rely on
    // success or error to learn that it is over.
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(ErrorWindow(), nullptr);
    // Not even an initialisation with zero products reaches the store.
    EXPECT_TRUE(store_->Calls().empty()) << ::testing::PrintToString(store_->Calls());
    EXPECT_EQ(Price(410), before);
}

}  // namespace
}  // namespace StartTest
