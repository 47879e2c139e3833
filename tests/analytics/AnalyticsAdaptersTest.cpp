// The analytics service adapters against the SDK stand-ins: what each service receives for the
// layer's calls, and the group's forwarding.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnalyticsRecording.h"
#include "services/ServicesFixture.h"
#include "data/seasons/BattleSeason.h"
#include "data/DataManager.h"
#include "data/seasons/Season.h"
#include "services/statistics/StatisticsManager.h"
#include "services/purchases/StorePurchase.h"
#include "analytics/AmplitudeAdapter.h"
#include "analytics/AppsFlyerAdapter.h"
#include "analytics/DevToDevAdapter.h"
#include "analytics/FacebookAdapter.h"
#include "analytics/GroupAdapter.h"
#include "analytics/TenjinAdapter.h"
#include "analytics/VelkAdapter.h"

namespace ServicesTest {
namespace {

using Ornavel::DataManager;
using Ornavel::ReceivedItem;
using Ornavel::AnalyticsSided::Counts;
using Ornavel::AnalyticsSided::Parameters;
using Ornavel::Services::StorePurchase;
using Calls = std::vector<std::string>;

// A fixed UTC moment, used both as the network time and as the dates of the seasons and
// statistics.
const Base::DateTime kNow(2025, 3, 4, 12, 0, 0, 0, Base::DateTimeKind::Utc);

// The store's envelope around a receipt whose order data names "GPA.1234".
const char* kReceiptWithOrder =
    R"({"Store":"GooglePlay","TransactionID":"T-9","Payload":"{\"json\":\"{\\\"orderId\\\":\\\"GPA.1234\\\",)"
    R"(\\\"productId\\\":\\\"gp.7\\\",\\\"purchaseToken\\\":\\\"tok\\\",\\\"purchaseTime\\\":1700000000000}\",)"
    R"(\"signature\":\"SIG\"}"})";

// Builds a store purchase of product gp.7 with transaction id T-9. The default price has three
// decimals on purpose: an adapter that shortens it sends 4.98, where rounding halves up would give
// 4.99, and one that passes it on sends 4.985. The price text must parse, since the result is
// dereferenced unchecked.
StorePurchase Purchase(const std::string& receipt, const char* price = "4.985") {
    Ornavel::Services::StoreProduct product{"7",   "gp.7", *Base::Decimal::Parse(price),
                                            "EUR", "T-9",  Base::Secret(receipt)};
    product.Type = Ornavel::Services::E_StoreProductType::NonConsumable;
    return StorePurchase(product);
}

// Sets up the data that adapters look up on their own: the network time, a season with three ranks
// and the statistics component. Each test then drives one adapter and compares the recorded SDK
// calls as text.
class AnalyticsAdapters : public EngineFixture {
protected:
    void SetUp() override {
        Time().SetNetworkDateTime(kNow);
        Ornavel::SeasonInfo::RankMap ranks;
        // Rank n covers the points from (n - 1) * 100 to n * 100 - 1, so rank 1 is 0 to 99, rank 2
        // is 100 to 199 and rank 3 is 200 to 299. The rank cases below depend on these borders.
        for (int number = 1; number <= 3; ++number) {
            ranks.Set(number,
                      std::make_shared<Ornavel::Rank>(number, (number - 1) * 100, number * 100 - 1, 0, 0,
                                                      std::vector<std::shared_ptr<ReceivedItem>>{}));
        }
        DataManager::Instance()->SetSeasonInfo(std::make_shared<Ornavel::SeasonInfo>(1, ranks, kNow, kNow));
        // Created before a test calls Seed, because Seed only raises an event and the component
        // has to be there to hear it.
        statistics_ = Engine::GameObject::Create("StatisticsManager")
                          ->AddComponent<Ornavel::Services::StatisticsManager>();
    }
    // The data store outlives the test: a product left in its catalogue would be booked by a
    // later test's payment of an unknown product.
    void TearDown() override {
        DataManager::Instance()->SetProducts({});
    }

    // The mirror's figures: `won` matches won of `ended`, the best rank points `best`.
    void Seed(int won, int ended, int best) {
        // The third argument is the matches not won, so Seed(2, 3, 0) raises 2 won and 1 lost,
        // which add up to 3 ended. The figures that no test here needs stay at zero.
        DataManager::onUserInfoChanged.Raise(MakeUser(), std::make_shared<Ornavel::BaseStatisticsData>(
                                                             kNow, won, ended - won, 0, 0, 0, 0, 0, 0, 0,
                                                             0.0f, 0, 0.0f, 0, 0, 0, 0, best, 0, 0, 0, 0));
    }

    // Puts an adapter on a game object of its own, which owns it. No frame is run here, so a test
    // that needs one runs it itself.
    template <class T>
    T* Make() {
        return Engine::GameObject::Create("Adapter")->AddComponent<T>();
    }

    Ornavel::Services::StatisticsManager* statistics_ = nullptr;
};

TEST_F(AnalyticsAdapters, AppsFlyerSendsItsMilestonesWithoutValues) {
    auto* adapter = Make<Ornavel::AnalyticsSided::AppsFlyerAdapter>();
    auto& sdk = adapter->Sdk();
    adapter->Init(std::string("501"), false);
    // The user id is set after the SDK's init and before its start. The calls are compared as one
    // list, so a change of order fails as well.
    EXPECT_EQ(sdk.Calls(), (Calls{"appsflyer.setIsDebug False", "appsflyer.initSDK",
                                  "appsflyer.setCustomerUserId 501", "appsflyer.startSDK"}));
    EXPECT_EQ(sdk.Key(), Ornavel::AnalyticsSided::AppsFlyerAdapter::DEV_KEY());

    // A milestone is sent when the old level lies below it and the new one reaches or passes it.
    // From 29 to 31 the level 30 is skipped over and still counts; from 30 to 31 it was reached
    // before and is not sent again. The counts passed along do not appear in the event.
    const std::vector<std::pair<std::pair<int, int>, Calls>> levels{
        {{29, 30}, {"appsflyer.sendEvent af_levelup_30 {}"}},
        {{29, 31}, {"appsflyer.sendEvent af_levelup_30 {}"}},
        {{30, 31}, {}},
        {{31, 32}, {}},
        {{4, 5}, {"appsflyer.sendEvent af_levelup_5 {}"}},
    };
    for (const auto& [change, expected] : levels) {
        sdk.Log().Clear();
        adapter->SendLevelUp(change.first, change.second, Counts{{"gold", 1}});
        EXPECT_EQ(sdk.Calls(), expected) << change.first << " to " << change.second;
    }

    // Three codes have an event: -1 is the start, -2 the completion and 0 the skip. Other codes,
    // negative or positive, send nothing.
    const std::vector<std::pair<int, Calls>> tutorial{{-1, {"appsflyer.sendEvent af_tutorial_start {}"}},
                                                      {-2, {"appsflyer.sendEvent af_tutorial_completion {}"}},
                                                      {0, {"appsflyer.sendEvent af_tutorial_skip {}"}},
                                                      {-3, {}},
                                                      {2000, {}}};
    for (const auto& [code, expected] : tutorial) {
        sdk.Log().Clear();
        adapter->SendTutorialStep(code);
        EXPECT_EQ(sdk.Calls(), expected) << code;
    }

    struct ShipCase {
        int level;
        bool success;
        Calls expected;
    };
    // The event name is put together from the ship type and the level, here 3 and 10. Level 11 is
    // no milestone, and an upgrade that failed sends nothing even at level 10.
    for (const ShipCase& c : {ShipCase{10, true, {"appsflyer.sendEvent af_levelup_ship_3_10 {}"}},
                              ShipCase{11, true, {}}, ShipCase{10, false, {}}}) {
        sdk.Log().Clear();
        // Events take their parameters by pointer, so the object is a named local that lives
        // through the call.
        const Parameters parameters{{"ship_type", 3},
                                    {"ship_level", c.level},
                                    {"extra_styff_type", std::string("None")},
                                    {"success", c.success}};
        adapter->SendEvent("Ship_upgrade", &parameters);
        EXPECT_EQ(sdk.Calls(), c.expected) << c.level << " " << c.success;
    }

    sdk.Log().Clear();
    // Of the three names only this one has a counterpart in the service; an event without one is
    // dropped rather than passed on under its own name.
    adapter->SendEvent("App_first_start", nullptr);
    adapter->SendEvent("Coins_Get", nullptr);
    adapter->SendEvent("", nullptr);
    EXPECT_EQ(sdk.Calls(), Calls{"appsflyer.sendEvent af_app_first_start {}"});

    sdk.Log().Clear();
    // The unreadable receipt does no harm here, because the event is filled from the product
    // alone. The price 4.985 arrives as 4.98.
    adapter->SendRealPayment(Purchase("not json"), 1);
    EXPECT_EQ(sdk.Calls(),
              Calls{"appsflyer.sendEvent af_purchase {af_revenue: 4.98, af_content_type: NonConsumable, "
                    "af_content_id: gp.7, af_currency: EUR, af_quantity: 1}"});
}

TEST_F(AnalyticsAdapters, AppsFlyerReadsTheMirrorForFirstBattleWinAndRank) {
    auto* adapter = Make<Ornavel::AnalyticsSided::AppsFlyerAdapter>();
    auto& sdk = adapter->Sdk();
    const Parameters win{{"status", std::string("Win")}};
    const Parameters loss{{"status", std::string("Loss")}};
    // The won and ended figures are what the statistics hold at the moment the event is sent.
    struct MatchCase {
        int won;
        int ended;
        const char* event;
        const Parameters* parameters;
        Calls expected;
    };
    // At the start of a battle the first one shows as 0 ended matches. At the end the match is
    // already counted, so the first win shows as 1 won and not 0. The last row also has 1 won, but
    // this match was lost, so that win was an earlier one.
    const std::vector<MatchCase> matches{
        {0, 0, "Battle_start_v2", nullptr, {"appsflyer.sendEvent af_first_battle {}"}},
        {0, 1, "Battle_start_v2", nullptr, {}},
        {1, 1, "Battle_end_v2", &win, {"appsflyer.sendEvent af_first_win {}"}},
        {2, 3, "Battle_end_v2", &win, {}},
        {1, 2, "Battle_end_v2", &loss, {}},
    };
    for (const MatchCase& c : matches) {
        // Seeding comes before the event, since the adapter reads the statistics while it handles
        // the call.
        Seed(c.won, c.ended, 0);
        sdk.Log().Clear();
        adapter->SendEvent(c.event, c.parameters);
        EXPECT_EQ(sdk.Calls(), c.expected) << c.event << " " << c.won << "/" << c.ended;
    }

    // A change of rank points from before to after, with the best points ever reached as the
    // statistics know them.
    struct RankCase {
        int before;
        int after;
        bool increase;
        int best;
        Calls expected;
    };
    // From 90 to 150 the player moves from rank 1 to rank 2, and a best of 27 says that rank 2 is
    // new. With a best of 250 it had been reached before. From 120 to 150 the rank stays the same,
    // and a fall is never a first time. In the last row 199 is the highest score of rank 2, so 210
    // opens rank 3.
    for (const RankCase& c :
         {RankCase{90, 150, true, 27, {"appsflyer.sendEvent af_first_time_rank_2 {}"}},
          RankCase{90, 150, true, 250, {}}, RankCase{120, 150, true, 27, {}},
          RankCase{250, 150, false, 27, {}},
          RankCase{150, 210, true, 199, {"appsflyer.sendEvent af_first_time_rank_3 {}"}}}) {
        Seed(0, 0, c.best);
        sdk.Log().Clear();
        // The rank parameter is 2 in every row, yet the last one expects the event for rank 3: the
        // rank is worked out from the points and the season's table.
        const Parameters parameters{{"before_rank_points", c.before},
                                    {"rank_points", c.after},
                                    {"increase", c.increase},
                                    {"rank", 2}};
        adapter->SendEvent("PvP_score_change", &parameters);
        EXPECT_EQ(sdk.Calls(), c.expected) << c.before << " to " << c.after << ", best " << c.best;
    }
}

TEST_F(AnalyticsAdapters, AppsFlyerSendsEachBattlePassLevelPassed) {
    Ornavel::BattleSeasonInfo::RewardMap rewards;
    for (int level = 1; level <= 5; ++level) {
        // The points are a running total and not a price per level: level 1 needs 10, level 2
        // needs 20 and level 5 needs 50.
        rewards.Set(level, std::make_shared<Ornavel::BattleSeasonReward>(
                               level, false, level * 10, std::vector<std::shared_ptr<ReceivedItem>>{}));
    }
    DataManager::Instance()->SetBattleSeasonInfo(
        std::make_shared<Ornavel::BattleSeasonInfo>(1, rewards, kNow, kNow));
    auto* adapter = Make<Ornavel::AnalyticsSided::AppsFlyerAdapter>();
    // The balance is the one after the gain, so the points before it are the balance minus the
    // amount. In the first row 45 - 20 = 25 stands at level 2 and 45 at level 4, which sends
    // levels 3 and 4, one event each. In the second, 28 - 3 = 25 and 28 are both within level 2.
    struct PointsCase {
        int balance;
        int amount;
        Calls expected;
    };
    // 25 points have completed level 2, 45 level 4.
    for (const PointsCase& c : {PointsCase{45,
                                           20,
                                           {"appsflyer.sendEvent af_battlepass_progress_3 {}",
                                            "appsflyer.sendEvent af_battlepass_progress_4 {}"}},
                                PointsCase{28, 3, {}}}) {
        adapter->Sdk().Log().Clear();
        const Parameters parameters{
            {"Source_Type_General", std::string("Free")}, {"Amount", c.amount}, {"Balance", c.balance}};
        adapter->SendEvent("BattleSeason_points_get", &parameters);
        EXPECT_EQ(adapter->Sdk().Calls(), c.expected) << c.balance;
    }
}

TEST_F(AnalyticsAdapters, DevToDevTypesNumbersAndTextsAndUsesTheOrderId) {
    auto* adapter = Make<Ornavel::AnalyticsSided::DevToDevAdapter>();
    auto& sdk = adapter->Sdk();
    adapter->Init(std::string("501"), false);
    // Unlike the adapter tested above, this one sets the user id before it initialises the SDK.
    EXPECT_EQ(sdk.Calls(),
              (Calls{"devtodev.setUserId 501", "devtodev.initialize", "devtodev.setLogEnabled False"}));
    EXPECT_EQ(sdk.SecretKey(), Ornavel::AnalyticsSided::DevToDevAdapter::SECRET_KEY());

    sdk.Log().Clear();
    // One value of each kind. The service gets no booleans or floats in events: true becomes the
    // text True and 0.25f a double. The two integer widths stay apart as int and long, and an
    // enumeration is sent by the name of its value.
    const Parameters parameters{{"flag", true},
                                {"share", 0.25f},
                                {"count", 3},
                                {"time", std::int64_t{5}},
                                {"price", 20.5},
                                {"name", std::string("x")},
                                {"quest", Ornavel::E_DailyQuestType::WIN_MATCHES}};
    // Parameters that are present but hold nothing lead to the same SDK call as a null pointer.
    const Parameters empty;
    adapter->SendEvent("Quest_complete", &parameters);
    adapter->SendEvent("App_first_start", nullptr);
    adapter->SendEvent("Empty", &empty);
    // A user property keeps its boolean type, although the same value in an event turns into text.
    adapter->SetUserParam("Premium_battle_pass", true);
    // This receipt holds an order id two JSON layers deep, and the payment is booked under it. The
    // broken one after it cannot be read, so the store's transaction id T-9 takes its place and
    // the payment is still sent.
    adapter->SendRealPayment(Purchase(kReceiptWithOrder), 1);
    adapter->SendRealPayment(Purchase("{broken"), 1);
    // The tutorial code goes through as it is, without the translation into named events that the
    // first adapter does.
    adapter->SendTutorialStep(-2);
    // Only the level reached is sent, along with the counts; the level before it does not appear.
    adapter->SendLevelUp(4, 5, Counts{{"gold", 10}, {"bp_points", 2}});
    adapter->SendInAppPurchase("BuyStuff_BoostCatch", "buy_stuff", 3, Counts{{"Gold", 100}});
    EXPECT_EQ(
        sdk.Calls(),
        (Calls{"devtodev.customEvent Quest_complete {flag: text True, share: double 0.25, count: int 3, "
               "time: long 5, price: double 20.5, name: text x, quest: text WIN_MATCHES}",
               "devtodev.customEvent App_first_start", "devtodev.customEvent Empty",
               "devtodev.setCustomUserData Premium_battle_pass bool True",
               "devtodev.realPayment GPA.1234 4.98 gp.7 EUR", "devtodev.realPayment T-9 4.98 gp.7 EUR",
               "devtodev.tutorial -2", "devtodev.levelUp 5 {gold: 10, bp_points: 2}",
               "devtodev.inAppPurchase BuyStuff_BoostCatch buy_stuff 3 {Gold: 100}"}));
}

TEST_F(AnalyticsAdapters, FacebookDropsCallsUntilItsSdkIsInitialised) {
    auto* adapter = Make<Ornavel::AnalyticsSided::FacebookAdapter>();
    auto& sdk = adapter->Sdk();
    adapter->Init(std::string("501"), false);
    const Parameters parameters{{"count", 3}, {"flag", false}};
    // The SDK has not answered yet. This call and the two after it are dropped and not kept for
    // later, since none of them appears in the final list either.
    adapter->SendEvent("Early", &parameters);
    adapter->SetUserParam("Level", 7);
    adapter->SendRealPayment(Purchase(kReceiptWithOrder), 1);
    EXPECT_EQ(sdk.Calls(), Calls{"facebook.init"});

    sdk.CompleteInit(true);
    // The SDK has reported success, but the adapter acts on it only in the next frame, so this
    // event is lost too.
    adapter->SendEvent("StillEarly", nullptr);
    // In this frame the adapter sets the user id and activates the app, and from then on its calls
    // go through.
    runner_.RunFrames(1);
    adapter->SendEvent("Battle_Round", &parameters);
    adapter->SendEvent("App_first_start", nullptr);
    adapter->SetUserParam("Winrate", 0.5f);
    adapter->SendRealPayment(Purchase(kReceiptWithOrder), 1);
    // Valid JSON, but not an object in which an order id could be found, so the transaction id is
    // used as for a broken receipt.
    adapter->SendRealPayment(Purchase("[]"), 1);
    adapter->SendTutorialStep(2000);
    // Each currency of the price becomes a parameter of its own with price_ before its name, here
    // price_USD.
    adapter->SendInAppPurchase("gp.7", "Golds", 1, Counts{{"USD", 5}});
    // Coming back from a pause activates the app once more, which is the last call in the list.
    runner_.Pause();
    runner_.Resume();
    EXPECT_EQ(sdk.Calls(),
              (Calls{"facebook.init", "facebook.setUserID 501", "facebook.activateApp",
                     "facebook.logAppEvent Battle_Round null {count: int 3, flag: bool False}",
                     "facebook.logAppEvent App_first_start null null",
                     "facebook.updateUserProperties {Winrate: 0.5}",
                     "facebook.logPurchase 4.98 EUR {transaction_id: GPA.1234, product_id: gp.7}",
                     "facebook.logPurchase 4.98 EUR {transaction_id: T-9, product_id: gp.7}",
                     "facebook.logAppEvent Tutorial null {step: int 2000}",
                     "facebook.logAppEvent In-app_purchase null {productId: text gp.7, type: text Golds, "
                     "amount: int 1, price_USD: int 5}",
                     "facebook.activateApp"}));
}

TEST_F(AnalyticsAdapters, FacebookNeverInitialisedStaysSilent) {
    auto* adapter = Make<Ornavel::AnalyticsSided::FacebookAdapter>();
    adapter->Init(std::string("501"), false);
    // The SDK answers that its start failed. Neither an event nor a return from a pause reaches it
    // after that, so the one init call is all it ever sees.
    adapter->Sdk().CompleteInit(false);
    runner_.RunFrames(1);
    adapter->SendEvent("Battle_Round", nullptr);
    runner_.Pause();
    runner_.Resume();
    EXPECT_EQ(adapter->Sdk().Calls(), Calls{"facebook.init"});
}

TEST_F(AnalyticsAdapters, AmplitudeBooksRevenueAtTheGamesPrice) {
    auto* adapter = Make<Ornavel::AnalyticsSided::AmplitudeAdapter>();
    auto& sdk = adapter->Sdk();
    // Without a user id the adapter makes no call to set one.
    adapter->Init(std::nullopt, false);
    EXPECT_EQ(sdk.Calls(),
              (Calls{"amplitude.setLogging False", "amplitude.trackSessionEvents True", "amplitude.init"}));

    sdk.Log().Clear();
    // The catalogue does not hold this product yet, so the payment is not booked. The list below
    // has a single revenue entry, from the repeat after SetProducts.
    adapter->SendRealPayment(Purchase(""), 1);
    // The catalogue price is 4.99 while the purchase says 4.985. The booked revenue shows which of
    // the two was taken.
    auto product = MakeProduct(Ornavel::E_ProductGroup::Golds, 4.99f);
    Ornavel::StoreTopic::ProductMap products;
    products.Set(product->Id, product);
    DataManager::Instance()->SetProducts(products);
    adapter->SendRealPayment(Purchase(""), 1);
    // The enumeration goes out by name as with the other service, but the float stays a float and
    // is not widened to a double.
    const Parameters parameters{{"quest", Ornavel::E_DailyQuestType::WIN_MATCHES}, {"share", 0.25f}};
    adapter->SendEvent("Quest_complete", &parameters);
    adapter->SendEvent("App_first_start", nullptr);
    adapter->SetUserParam("Paying_capacity", std::string("0.98"));
    // Both currencies end up in one event, as price_Gold and price_Wood.
    adapter->SendInAppPurchase("CreateShip_Brig", "create_ship", 1, Counts{{"Gold", 300}, {"Wood", 5}});
    EXPECT_EQ(
        sdk.Calls(),
        (Calls{"amplitude.logRevenue gp.7 1 4.99",
               "amplitude.logEvent Quest_complete {quest: text WIN_MATCHES, share: float 0.25}",
               "amplitude.logEvent App_first_start", "amplitude.setUserProperty Paying_capacity text 0.98",
               "amplitude.logEvent In-app_purchase {productId: text CreateShip_Brig, type: text create_ship, "
               "amount: int 1, price_Gold: int 300, price_Wood: int 5}"}));
}

TEST_F(AnalyticsAdapters, TenjinSendsOnlyAReadableReceipt) {
    auto* adapter = Make<Ornavel::AnalyticsSided::TenjinAdapter>();
    auto& sdk = adapter->Sdk();
    adapter->Init(std::string("501"), false);
    EXPECT_TRUE(adapter->IsInit());
    sdk.Log().Clear();
    // Five ways for a receipt to be of no use: it is not JSON, it is not an object, its payload
    // lacks the signature, its payload is a number, or it has no payload at all. In each case the
    // whole transaction is left out.
    for (const char* receipt : {"not json", "[1]", R"({"Payload":"{\"json\":\"R\"}"})", R"({"Payload":7})",
                                R"({"Store":"GooglePlay"})"}) {
        adapter->SendRealPayment(Purchase(receipt), 1);
    }
    EXPECT_EQ(sdk.Calls(), Calls{});
    // A payload with both the json and the signature field is enough; the other fields of the
    // store's envelope are not needed. The price goes out in full as 4.985.
    adapter->SendRealPayment(Purchase(R"({"Payload":"{\"json\":\"RECEIPT\",\"signature\":\"SIG\"}"})"), 3);
    runner_.Pause();
    // Resuming fetches the instance and connects again, which accounts for the last two calls.
    runner_.Resume();
    EXPECT_EQ(sdk.Calls(),
              (Calls{"tenjin.transaction gp.7 EUR 1 4.985 null", "tenjin.getInstance", "tenjin.connect"}));
    EXPECT_EQ(sdk.LastReceipt(), "RECEIPT");
    EXPECT_EQ(sdk.LastSignature(), "SIG");
}

TEST_F(AnalyticsAdapters, VelkTiesRegistrationAndLoginToTheUser) {
    auto* adapter = Make<Ornavel::AnalyticsSided::VelkAdapter>();
    auto& sdk = adapter->Sdk();
    adapter->Init(std::nullopt, false);
    // Registration and login each set the user id first and then send their tracker call, so the
    // tracker knows whom it is about. The id is set again at login although it has not changed.
    adapter->SendRegistrationUser("501");
    adapter->SendLoginUser("501");
    adapter->SendRealPayment(Purchase(""), 1);
    // This event produces no call at all: the purchase is the last entry in the list.
    adapter->SendEvent("Coins_Get", nullptr);
    EXPECT_EQ(sdk.Calls(),
              (Calls{"velk.initialize paymentsCheck False autoPaymentTracking True forwardMetrics True",
                     "velk.setUserId 501", "velk.trackerRegistration", "velk.setUserId 501",
                     "velk.trackerLogin", "velk.metricsTrackPurchase gp.7 4.985 EUR T-9"}));
    EXPECT_EQ(sdk.ServiceParameters().clientSecret, Ornavel::AnalyticsSided::VelkAdapter::CLIENT_SECRET());
}

TEST_F(AnalyticsAdapters, TheGroupForwardsEveryCallToItsChildrenInOrder) {
    // Both recorders write into this one list, which makes the order between the children visible
    // and not just the order within each.
    std::vector<std::string> journal;
    std::vector<Engine::GameObject*> children;
    for (const char* name : {"A", "B"}) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        auto* recorder = object->AddComponent<RecordingAdapter>();
        recorder->name = name;
        recorder->journal = &journal;
        children.push_back(object);
    }
    // An object without an adapter adds no child.
    children.push_back(Engine::GameObject::Create("Empty"));
    auto* group = Make<Ornavel::AnalyticsSided::GroupAdapter>();
    // Only hands over the objects. The adapters are looked up in Init, so the event sent before it
    // reaches nobody and the journal stays clean.
    group->SetAdapterGOs(children);
    group->SendEvent("Before_init", nullptr);
    EXPECT_TRUE(group->Adpters().empty());

    group->Init(std::string("501"), false);
    const Parameters parameters{{"count", 3}};
    group->SendEvent("Battle_Round", &parameters);
    group->SetUserParam("Level", 7);
    group->SendLevelUp(4, 5, Counts{{"gold", 1}});
    // What a single child should see. The event sent before Init is missing from it on purpose.
    const Calls expected{"Init 501 False", "SendEvent Battle_Round {count: int 3}",
                         "SetUserParam Level int 7", "SendLevelUp 4 5 {gold: 1}"};
    // Each call goes to A and then to B before the next call starts, so the expected lines
    // alternate instead of forming one block per child.
    Calls interleaved;
    for (const std::string& line : expected) {
        interleaved.push_back("A: " + line);
        interleaved.push_back("B: " + line);
    }
    EXPECT_EQ(journal, interleaved);
    // Three objects were handed over, but the one without an adapter does not count.
    EXPECT_EQ(group->Adpters().size(), 2u);
    for (Engine::GameObject* child : {children[0], children[1]}) {
        // Compares addresses and not contents: the children receive the caller's own parameters
        // object, with no copy made on the way.
        EXPECT_EQ(child->GetComponent<RecordingAdapter>()->lastParameters, &parameters);
    }
}

}  // namespace
}  // namespace ServicesTest
