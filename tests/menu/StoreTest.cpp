// The store over the real Main and menu: cells and group views from the built-in templates the
// product bundles name, the buy dispatch against the fake game server and the desktop store
// stand-in, and the jumps to a product group.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "BattleSeasonMenuFixture.h"
#include "core/boot/AppConfig.h"
#include "core/bundles/BundleFixture.h"
#include "data/DataManager.h"
#include "data/store/E_HardCurrencyDiscountType.h"
#include "data/stuff/E_ReceivedItemType.h"
#include "data/stuff/StuffTypeResources.h"
#include "data/cosmetics/Frame.h"
#include "data/cosmetics/FrameType.h"
#include "data/events/HolidayEvent.h"
#include "data/store/Product.h"
#include "data/ServedBundles.h"
#include "data/player/UserInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/pages/MainPage.h"
#include "menu/economy/store/GroupView.h"
#include "menu/economy/store/ProductViews.h"
#include "menu/economy/store/StorePage.h"
#include "menu/economy/store/StorePageWithTabGroup.h"
#include "menu/economy/store/StoreTemplates.h"
#include "menu/economy/store/StoreTopBar.h"
#include "ui/notices/NoticeManager.h"
#include "ui/notices/NoticeView.h"
#include "platform/sdks/DesktopAdSdk.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AppLovinAdapter.h"
#include "services/purchases/ConfigurationBuilder.h"
#include "services/purchases/PurchaseHandler.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/pages/PageTabGroup.h"
#include "ui/pages/PaginalScrollRect.h"
#include "ui/views/PlayerInfoView.h"
#include "ui/views/ShipRenderHandler.h"
#include "windows/season/BattleSeasonInfoWindow.h"
#include "windows/season/BattleSeasonSaleInfoWindow.h"
#include "windows/skins/CustomizationPreviewWindow.h"
#include "windows/rewards/MultiRewardWindow.h"
#include "windows/rewards/RewardWindow.h"
#include "windows/offers/SpecialProductWindow.h"
#include "windows/offers/StoreTransitWindow.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/views/ReceivedItemView.h"

namespace MenuTest {
namespace {

using Ornavel::E_ProductGroup;
using Ornavel::E_StuffTypeId;
using Ornavel::Product;
using Ornavel::Stuff;
using Ornavel::Menu::Store::GroupView;
using Ornavel::Menu::Store::StorePage;
using Ornavel::Menu::Store::StorePageWithTabGroup;
using Ornavel::UI::Window::MessageWindow;
using Ornavel::UI::Window::StoreTransitWindow;
using TestSupport::FakeReply;

// The tests script replies for these two server paths and count the requests that reached them, so
// they must match the paths the game code posts to.
constexpr const char* kBuyPath = "product/buy";
constexpr const char* kAdsWatchedPath = "user/ads_watched";
// A scene path given to Tap, which looks it up by object name. Renaming a node on the way makes
// Tap fail and print this path.
constexpr const char* kStoreButton = "Canvas/AdaptivePanel/BottomMenu/Group/StoreButton";
// A hard-currency pack sold for real money; the store stand-in knows it beside the passes.
constexpr int kDonateId = 305;
// The holiday's unique product, a frame.
constexpr int kUniqueId = 701;
// The number appears twice in the holiday test, in the product's received item and in the player's
// owned frame. That match is what makes the cell count as owned.
constexpr int kUniqueFrameType = 5;

// Rows of key and text. The tests compare finished sentences: the {0} in the confirmation takes
// the name of product 301, giving "Buy Sack of gold?", and the {0} in the shortage text takes
// stuff name 1, giving "Not enough Gold to buy". Changing a row here means changing the matching
// assertion.
constexpr const char* kStoreTexts =
    "window_confirm_title ~ Confirmation\n"
    "window_confirm_buy_inside_product ~ Buy {0}?\n"
    "window_not_enough_buy ~ Not enough {0} to buy\n"
    "window_no_ads_free_rewards ~ No video, take it anyway\n"
    "product_name_301 ~ Sack of gold\n"
    "stuff_name_1 ~ Gold\n";

// Builds a product that is paid in game stuff, not real money. A gold amount of zero or less gives
// an empty price list instead of a line of zero gold, and the tests use that as the free product.
std::shared_ptr<Product> Priced(int id, E_ProductGroup group, int gold) {
    return MakeProduct(
        id, group, false,
        gold > 0 ? std::vector<Stuff>{Stuff(E_StuffTypeId::Gold, gold)} : std::vector<Stuff>{});
}

// Makes one bundle asset whose bytes are a small JSON recipe pointing at a built-in template.
// Cell("ProductView_501", "DailyAdsProductView") is stored under the name ProductView_501 and
// holds {"template": "Store/DailyAdsProductView"}. The asset name carries the product id, while
// the kind alone picks the look and the cell class.
Ornavel::Core::BundleAsset Cell(const std::string& name, const char* kind) {
    return {name, Ornavel::Core::AssetKind::Template,
            BundleTest::Bytes(std::string(R"({"template": "Store/)") + kind + "\"}")};
}

// Fixture for the store over the running menu. A page test fills the data store with Catalogue
// first and then calls OpenStore, because the group views are built from the products present when
// their tab is shown. After that it reaches views and cells through Tab, View and CellOf. Tests of
// single cells or groups skip the menu and use Instantiate instead.
class StoreTest : public BattleSeasonMenuFixture {
protected:
    void SetUp() override {
        BattleSeasonMenuFixture::SetUp();
        // A fatal assertion in the base set-up leaves only that function, so without this check
        // the code below would go on with a half-built fixture.
        if (HasFatalFailure()) {
            return;
        }
        // The store's flows also open reward and season windows, so their texts are joined with
        // the store's own in one table.
        SetTexts(std::string(WindowsTest::kRewardTexts) + kSeasonTexts + kStoreTexts);
        // A second set of served bundles would switch the data folder again, so the product
        // views join the fixture's bundles through a fresh load.
        bundles_.reset();
        // The reset comes first because a plain assignment would construct the new set while the
        // old one was still alive, and two sets would then overlap.
        bundles_ = std::make_unique<DataTest::ServedBundles>(runner);
        std::vector<Ornavel::Core::BundleAsset> mainCells = {
            Cell("CustomizationProductView", "CustomizationProductView"),
            Cell("BattleSeasonPassProductView", "BattleSeasonPassProductView"),
            Cell("BattleSeasonPassSaleProductView", "BattleSeasonPassSaleProductView")};
        // Covers ids 301 to 315 inclusive. The jump test numbers its six products 310 to 315, so
        // it uses this range up to its last id, and a seventh product there would need a wider
        // loop.
        for (int id = 301; id <= 315; ++id) {
            mainCells.push_back(Cell("ProductView_" + std::to_string(id), "ProductView"));
        }
        bundles_->Add("products/main_products", std::move(mainCells));
        // Two daily cells, because the daily offer tests work with products 501 and 502.
        bundles_->Add("products/daily_offer_products", {Cell("ProductView_501", "DailyAdsProductView"),
                                                        Cell("ProductView_502", "DailyAdsProductView")});
        // Here the product id is part of the bundle's name and the cell inside is plainly
        // ProductView, while the daily and unique bundles carry the id in the name of the cell.
        bundles_->Add("products/special_product_601", {Cell("ProductView", "SpecialProductView")});
        bundles_->Add("products/unique_products",
                      {Cell("ProductView_" + std::to_string(kUniqueId), "UniqueProductView")});
        // Loading comes after the last Add, so the load sees the whole set. The wrapper is needed
        // because a fatal failure inside Load returns only from Load.
        ASSERT_NO_FATAL_FAILURE(bundles_->Load());

        Ornavel::Services::ConfigurationBuilder builder;
        for (const int id : {kPassId, kSaleId, kDonateId}) {
            // The decimal id is the key under which the purchase handler later finds the product,
            // as in GetProduct("305") below. The two prefixed strings are its identifiers in the
            // separate platform stores.
            builder.AddProduct(std::to_string(id), Platform::DesktopStore::ProductType::Consumable,
                               "gp." + std::to_string(id), "as." + std::to_string(id),
                               Base::Decimal(1));
        }
        Ornavel::Services::PurchaseHandler::Instance()->InitializePurchasing(builder);
        // Initialisation finishes some time after the call, so the test runs the loop until the
        // handler knows the real-money pack. A purchase pressed earlier would find no such
        // product.
        ASSERT_TRUE(runner.RunUntil(
            [] {
                return Ornavel::Services::PurchaseHandler::Instance()
                    ->GetProduct(std::to_string(kDonateId))
                    .has_value();
            },
            10));
    }

    // Clears the two pieces of player state that the holiday test writes straight into the data
    // store, while the base fixture is still up. For the other tests, which set neither, this
    // changes nothing.
    void TearDown() override {
        Store().SetHolidayEvent(nullptr);
        Store().SetFrames({});
        BattleSeasonMenuFixture::TearDown();
    }

    // Looks the store page up afresh on each call, so no test holds a pointer from an earlier
    // menu. The menu must be loaded, since Tab and ActiveTab use the result directly.
    static StorePageWithTabGroup* StoreRoot() {
        return Engine::GameObject::FindObjectOfType<StorePageWithTabGroup>(true);
    }
    // The tests rely on this order of tabs: 0 holds the offers, passes and holiday products, 1 the
    // gold and hard currency, 2 the skins. The result is null if the page at the index is not a
    // StorePage.
    static StorePage* Tab(int index) {
        return dynamic_cast<StorePage*>(StoreRoot()->PageTabGroup()->GetPage(index));
    }
    static int ActiveTab() { return StoreRoot()->PageTabGroup()->ActiveTabIndex(); }
    // Unwraps two layers: the lookup gives a pointer to a reference, or null when the tab has no
    // view for the group, and the reference then gives the view itself. Callers check for null
    // before use.
    static GroupView* View(int tab, E_ProductGroup key) {
        const auto* view = Tab(tab)->GroupViews().Get(key);
        return view != nullptr ? view->Get() : nullptr;
    }
    // Finds a cell by the id of the product it shows now. Empty references and cells without a
    // product are passed over, so a missing product ends in null and not in a crash.
    static Ornavel::UI::ProductView* CellOf(GroupView* view, int productId) {
        for (const auto& cell : view->ProductViews()) {
            if (cell && cell->Product() != nullptr && cell->Product()->Id == productId) {
                return cell.Get();
            }
        }
        return nullptr;
    }

    Ornavel::Menu::MainPage* Main() const {
        return dynamic_cast<Ornavel::Menu::MainPage*>(menu_->MainPage());
    }
    // Being in the store takes both conditions: the pager stands on page 0, and the main page's
    // current page is the store itself. Checking both catches a pager that has moved while the
    // current page has not, or the reverse.
    bool StoreInView() const {
        const Ornavel::UI::PaginalScrollRect* scroll = Main()->GetPaginalScrollRect();
        return scroll->CurrPageIndex() == 0 && Main()->GetCurrentPage() == StoreRoot();
    }

    // A tap on the button's centre through Main's event system, then one frame.
    void Tap(const std::string& path) {
        // Fails with a readable path both when the object is missing and when it has no button.
        // The assertions return only from Tap, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        Engine::GameObject* object = Engine::GameObject::Find(path, true);
        Engine::Button* button = object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
        ASSERT_NE(button, nullptr) << path;
        Engine::EventSystem* events = Engine::EventSystem::Current();
        ASSERT_NE(events, nullptr);
        // Clicks a point on the screen, not the button object, so the event system has to route
        // the tap to the button as it would for a player.
        events->Click(Engine::UiBuilder::ScreenPointOf(button));
        runner.Step();
    }

    // The main page at home, then the store by its bottom button.
    void OpenStore() {
        // The page switch must be over before the tap, or the tap would meet a menu that is still
        // moving. The check that the store is not yet in view gives the later wait its meaning:
        // only the button can have brought the store there.
        menu_->ShowNextPage(menu_->MainPage());
        ASSERT_TRUE(runner.RunUntil([&] { return !menu_->IsSwitching(); }, 600));
        runner.RunFrames(3);
        ASSERT_FALSE(StoreInView()) << "the menu opens at home";
        ASSERT_NO_FATAL_FAILURE(Tap(kStoreButton));
        ASSERT_TRUE(runner.RunUntil([&] { return StoreInView(); }, 600)) << "the store button scrolls to it";
        // StoreInView looks at the page index and the current page, not at whether motion has
        // ended, so these frames give the scroll time to come to rest.
        runner.RunFrames(60);
        // View and CellOf read the group views directly, and a tab that was not shown yet would
        // have none to give. The loop relies on the store having three tabs.
        for (int tab = 0; tab < 3; ++tab) {
            // Every tab shown once, so each has built its group views.
            StoreRoot()->ShowTabPage(tab);
            runner.Step();
        }
        // Leaves the first tab active, so each test that opens the store starts from the same
        // place.
        StoreRoot()->ShowTabPage(0);
        runner.Step();
    }

    // Replaces the whole catalogue with the given products, keyed by id. The order of the
    // arguments is kept when filling the map, and the pass test depends on it: the later of two
    // pass products becomes the model's pass.
    void Catalogue(std::vector<std::shared_ptr<Product>> products) {
        Ornavel::StoreTopic::ProductMap map;
        for (auto& product : products) {
            map.Set(product->Id, product);
        }
        Store().SetProducts(std::move(map));
    }

    // Returns the first window of the type that is active in the hierarchy, or null. The activity
    // check matters because a hidden window may still exist as an object, and the tests read a
    // non-null result as "this window is open".
    template <class T>
    static T* OpenWindow() {
        for (T* window : Engine::GameObject::FindObjectsOfType<T>()) {
            if (window->GetGameObject()->IsActiveInHierarchy()) {
                return window;
            }
        }
        return nullptr;
    }
};

// Presses buy on one product per case, then reads the road taken from three signs: which window
// opened, whether the game server got a buy request, and whether the platform store was asked for
// a purchase. The prices are chosen for the fixture's player, who can afford 5 gold but not
// 1000000000.
TEST_F(StoreTest, TheBuyButtonPicksTheRoadByGroupAndPrice) {
    auto customization = Priced(303, E_ProductGroup::Customizations, 5);
    // The preview window shows what the product grants, so the customisation needs a received
    // item, here a frame.
    customization->ReceivedItems = {WindowsTest::Item(Ornavel::E_ReceivedItemType::Frame, 1, 1)};
    // Real money goes to the platform even with a stuff price the player cannot pay.
    auto donate =
        MakeProduct(kDonateId, E_ProductGroup::HardCurrency, true, {Stuff(E_StuffTypeId::Gold, 1000000000)});
    // Product 302 has a price of 0 and so no price line, which makes it the free case, while 304
    // costs more gold than the player has and leads to the store prompt.
    Catalogue({Priced(301, E_ProductGroup::Golds, 5), Priced(302, E_ProductGroup::Golds, 0),
               Priced(304, E_ProductGroup::Golds, 1000000000), customization, donate});
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    server_.SetReply(kBuyPath, FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":1,"count":1}]})"));

    // Purchase: asked of the game server at once; Platform: the store purchase first.
    enum class Road { Confirmation, Purchase, Platform, StorePrompt, Preview };
    struct Case {
        const char* name;
        int productId;
        Road road;
        // For the confirmation: OK (true) or close.
        bool ok;
    };
    // The closed confirmation runs before the accepted one on the same product, so the first
    // proves that opening the window alone sends nothing.
    const Case cases[] = {
        {"enough gold: the confirmation, closed", 301, Road::Confirmation, false},
        {"enough gold: the confirmation, OK", 301, Road::Confirmation, true},
        {"free: bought at once", 302, Road::Purchase, false},
        {"a short first price line", 304, Road::StorePrompt, false},
        {"a customisation: the preview", 303, Road::Preview, false},
        {"real money: the platform purchase", kDonateId, Road::Platform, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests are cleared for each case, so the counts below belong to this press alone.
        server_.Loopback().ClearRequests();
        const std::size_t storeCalls = store_->Calls().size();
        // Calls the page's handler directly, and with tab 1 for every case, because the road
        // depends on the product and not on the cell or tab that was pressed.
        Tab(1)->GroupView_OnBuyProductClicked(c.productId);
        runner.RunFrames(40);
        auto* message = OpenWindow<MessageWindow>();
        auto* transit = OpenWindow<StoreTransitWindow>();
        auto* preview = OpenWindow<Ornavel::UI::Window::CustomizationPreviewWindow>();
        // These three comparisons work in both directions. A window that should be open must be
        // there, and one that belongs to another road must not, so the direct and platform
        // purchases pass only if none of the three appeared.
        EXPECT_EQ(message != nullptr, c.road == Road::Confirmation);
        EXPECT_EQ(transit != nullptr, c.road == Road::StorePrompt);
        EXPECT_EQ(preview != nullptr, c.road == Road::Preview);
        if (message != nullptr) {
            EXPECT_EQ(message->TitleText()->GetText(), "Confirmation");
            EXPECT_EQ(message->MessageText()->GetText(), "Buy Sack of gold?");
            if (c.ok) {
                message->OkButton()->Click();
            } else {
                // Raising the event does what a press on the close button would do, without going
                // through a particular button.
                message->onCloseButtonClicked.Raise();
            }
        }
        if (transit != nullptr) {
            EXPECT_EQ(transit->MessageText()->GetText(), "Not enough Gold to buy");
            // The prompt must lead to the group that sells what is short, so a shortage of gold
            // has to carry the gold group.
            EXPECT_EQ(transit->ProductGroup(), E_ProductGroup::Golds);
            transit->Hide(false);
        }
        if (preview != nullptr) {
            ASSERT_NE(preview->GetPlayerInfoView(), nullptr);
            EXPECT_NE(Tab(1)->ShipRenderHandler(), nullptr) << "the store has a ship preview";
            // The preview must draw through the store page's own ship renderer, so the two
            // pointers are compared for identity.
            EXPECT_EQ(preview->GetPlayerInfoView()->GetShipRenderHandler(), Tab(1)->ShipRenderHandler())
                << "and hands it to the preview window";
            preview->Hide(false);
        }
        // Three roads end in a request to the game server. The platform road counts too, since the
        // server is asked once the store purchase has gone through.
        const bool bought =
            c.road == Road::Purchase || c.road == Road::Platform || (c.road == Road::Confirmation && c.ok);
        if (bought) {
            // Waits only where a request is due. In the other cases the wait would run out, so
            // they depend on the settling below to let an unwanted request show itself before the
            // count.
            ASSERT_TRUE(RunUntil([&] { return !server_.RequestsTo(kBuyPath).empty(); }));
        }
        Settle();
        runner.RunFrames(60);
        ASSERT_EQ(server_.RequestsTo(kBuyPath).size(), bought ? 1u : 0u);
        if (bought) {
            EXPECT_EQ(server_.RequestsTo(kBuyPath).front().FormValue("product_id"),
                      std::to_string(c.productId));
        }
        // Copies the tail recorded since the press. With 4 earlier calls it starts at index 4, so
        // a purchase from a previous case cannot be counted again.
        const std::vector<std::string> calls(
            store_->Calls().begin() + static_cast<std::ptrdiff_t>(storeCalls), store_->Calls().end());
        // Exactly one "InitiatePurchase 305" is expected for the real-money case and none
        // otherwise, so a purchase for gold that also reached the platform would fail here.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "InitiatePurchase " + std::to_string(kDonateId)),
                  c.road == Road::Platform ? 1 : 0);
        // A grant leaves its reward window open. It is closed here because the next case would
        // otherwise find windows it did not open.
        for (auto* window : Engine::GameObject::FindObjectsOfType<Ornavel::UI::Window::BaseWindow>()) {
            if (window->GetGameObject()->IsActiveInHierarchy()) {
                window->Hide(false);
            }
        }
        runner.RunFrames(30);
    }
}

// No advert is loaded in this test, so the press falls back to a message that offers the reward
// without a video. Accepting it sends two requests in order, first the report of the watched
// advert and then the purchase, and the purchase must depend on the report being accepted.
TEST_F(StoreTest, TheDailyOfferWithoutAnAdvertIsReportedThenBoughtAndARefusedReportGrantsNothing) {
    // The placement is a fixed prefix followed by the two numbers in plain decimal, without
    // padding or separator: 2 and 1 give "21", and 12 and 3 give "123".
    EXPECT_EQ(StorePage::DailyAdsPlacement(0, 0), "DailyFreeChest_00");
    EXPECT_EQ(StorePage::DailyAdsPlacement(2, 1), "DailyFreeChest_21");
    EXPECT_EQ(StorePage::DailyAdsPlacement(12, 3), "DailyFreeChest_123");

    Catalogue({Priced(501, E_ProductGroup::FirstDailyOffer, 0)});
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    server_.SetReply(kBuyPath, FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":1,"count":1}]})"));
    // The refusal comes first, while the offer has not been bought yet, so the accepted pass that
    // follows starts from the same state.
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused report" : "report accepted");
        server_.SetReply(kAdsWatchedPath, refused ? FakeReply::Refusal(659, "no") : FakeReply::Ok());
        server_.Loopback().ClearRequests();
        Tab(0)->GroupView_OnBuyProductClicked(501);
        runner.RunFrames(40);
        auto* message = OpenWindow<MessageWindow>();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->MessageText()->GetText(), "No video, take it anyway");
        EXPECT_FALSE(message->onCloseButtonClicked.HasListeners()) << "OK only";
        message->OkButton()->Click();
        ASSERT_TRUE(RunUntil([&] { return !server_.RequestsTo(kAdsWatchedPath).empty(); }));
        // The report names the product in its id field, and its type must be 3 for this kind of
        // advert. Both arrive as form text, so they are compared as strings.
        EXPECT_EQ(server_.RequestsTo(kAdsWatchedPath).front().FormValue("type"), "3");
        EXPECT_EQ(server_.RequestsTo(kAdsWatchedPath).front().FormValue("id"), "501");
        if (refused) {
            // A refused report ends in an error window, which gives the test something definite to
            // wait for before it checks that no purchase followed.
            ASSERT_TRUE(RunUntil([&] { return OpenWindow<Ornavel::UI::Window::ErrorWindow>() != nullptr; }));
            OpenWindow<Ornavel::UI::Window::ErrorWindow>()->Hide(false);
        } else {
            ASSERT_TRUE(RunUntil([&] { return !server_.RequestsTo(kBuyPath).empty(); }));
        }
        Settle();
        // Settling first gives a wrongly sent purchase time to arrive, so that zero after a
        // refusal means something.
        EXPECT_EQ(server_.RequestsTo(kBuyPath).size(), refused ? 0u : 1u);
        for (auto* window : Engine::GameObject::FindObjectsOfType<Ornavel::UI::Window::BaseWindow>()) {
            if (window->GetGameObject()->IsActiveInHierarchy()) {
                window->Hide(false);
            }
        }
        runner.RunFrames(30);
    }
}

TEST_F(StoreTest, AJumpPicksTheTabHoldingTheGroupAndTheTopBarsPlusButtonsJump) {
    Catalogue({Priced(301, E_ProductGroup::Golds, 5)});
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    struct Case {
        const char* name;
        E_ProductGroup group;
        int tab;
    };
    for (const Case& c :
         {Case{"gold", E_ProductGroup::Golds, 1}, Case{"skins", E_ProductGroup::SkinsShipType1, 2},
          Case{"held nowhere", E_ProductGroup::SwapHolidayEvent, 0}}) {
        SCOPED_TRACE(c.name);
        // Starts from a tab other than the expected one, so the jump has to move. For gold on tab
        // 1 it starts at 2, and for the other two cases at 1. A group that no tab holds must
        // therefore really go back to tab 0.
        StoreRoot()->ShowTabPage(c.tab == 1 ? 2 : 1);
        runner.Step();
        StoreRoot()->ScrollTo(c.group);
        EXPECT_EQ(ActiveTab(), c.tab);
        // A jump leaves its scrolling for a later frame, so it is allowed to finish before the
        // next case changes tabs.
        runner.RunFrames(2);
    }
    Ornavel::Menu::Store::TopBar* bar = StoreRoot()->GetTopBar();
    ASSERT_NE(bar, nullptr);
    // Both plus buttons lead to tab 1, which holds gold as well as hard currency. One is pressed
    // from tab 2 and the other from tab 0, so neither passes by already being there.
    StoreRoot()->ShowTabPage(2);
    bar->AddGoldButton()->Click();
    EXPECT_EQ(ActiveTab(), 1);
    StoreRoot()->ShowTabPage(0);
    bar->AddHardCurrencyButton()->Click();
    EXPECT_EQ(ActiveTab(), 1);
}

TEST_F(StoreTest, ThePageRefreshesOnGoldHardCurrencyAndPurchasesOnly) {
    // The limit of 2 gives the test a visible sign of a refresh: a refreshed cell turns its button
    // off once the amount reaches 2.
    auto limited = Priced(301, E_ProductGroup::Golds, 5);
    limited->AmountMax = 2;
    Catalogue({limited});
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    StoreRoot()->ShowTabPage(1);
    runner.Step();
    Ornavel::UI::ProductView* cell = CellOf(View(1, E_ProductGroup::Golds), 301);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->GetButton()->Interactable());
    struct Case {
        E_StuffTypeId kind;
        bool refreshes;
    };
    for (const Case& c : {Case{E_StuffTypeId::Wood, false}, Case{E_StuffTypeId::Gold, true},
                          Case{E_StuffTypeId::HardCurrency, true}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Sets up a stale cell: the product is sold out at 2 of 2, yet the button is forced on.
        // Only a refresh notices the difference, so after the event the button is off if the page
        // refreshed and still on if it did not. Wood must leave it on, gold and hard currency must
        // turn it off.
        limited->Amount = 2;
        cell->GetButton()->SetInteractable(true);
        // The event is raised by hand with no change of balance, which keeps the test to the
        // page's choice of which stuff kinds it listens for.
        Ornavel::DataManager::onStuffChanged.Raise(c.kind, 1);
        EXPECT_EQ(cell->GetButton()->Interactable(), !c.refreshes);
    }
}

// The group has a single cell with a limit of 1, so setting the amount to 1 hides the cell and
// with it the group. Setting it back to 0 must show both again, which proves that a hidden group
// is still refreshed.
TEST_F(StoreTest, AGroupHidesWithItsCellsAndComesBack) {
    auto special = MakeProduct(601, E_ProductGroup::Special, true, {}, Now().AddSeconds(3600));
    special->AmountMax = 1;
    Catalogue({special});
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    GroupView* view = View(0, E_ProductGroup::Special);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->ProductViews().size(), 1u);
    EXPECT_TRUE(view->IsActive());
    special->Amount = 1;
    Tab(0)->UpdateContent();
    EXPECT_FALSE(view->IsActive()) << "its only cell is sold out";
    special->Amount = 0;
    Tab(0)->UpdateContent();
    EXPECT_TRUE(view->IsActive());
}

// The counts the item views of a special offer's card show, left to right.
std::vector<std::string> ItemCounts(const Ornavel::UI::SpecialProductView& cell) {
    // Pairs the horizontal position with the text, so sorting the pairs puts the counts in the
    // order seen on screen, whatever order the children have in the hierarchy. An item without a
    // count label gives "?", which shows up in the failed comparison instead of crashing.
    std::vector<std::pair<float, std::string>> placed;
    Engine::RectTransform* row = cell.ItemsContainer();
    // A cell without an item row gives an empty list, which cannot equal the expected counts.
    if (row == nullptr) {
        return {};
    }
    for (auto* item : row->GetGameObject()->GetComponentsInChildren<Ornavel::UI::ReceivedItemView>()) {
        placed.emplace_back(item->GetTransform()->Position().x,
                            item->CountText() != nullptr ? item->CountText()->GetText() : "?");
    }
    std::sort(placed.begin(), placed.end());
    std::vector<std::string> counts;
    for (auto& [x, count] : placed) {
        counts.push_back(count);
    }
    return counts;
}

// The world rectangle of a UI object: left, bottom, right, top.
std::array<float, 4> WorldBox(const Engine::GameObject* object) {
    const auto* rect = object->GetComponent<Engine::RectTransform>();
    // Starts from an inverted box, so the first corner replaces all four sides. Taking the minimum
    // and maximum means the order of the corners does not matter. The object must have a
    // RectTransform, since it is used without a check.
    std::array<float, 4> box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Engine::Vector3& corner : rect->WorldCorners()) {
        box[0] = std::min(box[0], corner.x);
        box[1] = std::min(box[1], corner.y);
        box[2] = std::max(box[2], corner.x);
        box[3] = std::max(box[3], corner.y);
    }
    return box;
}

// Allows half a unit on each side for rounding in the layout. With an outer left edge at 10, an
// inner edge at 9.6 still counts as inside and one at 9.4 does not.
bool Inside(const std::array<float, 4>& inner, const std::array<float, 4>& outer) {
    return inner[0] >= outer[0] - 0.5f && inner[1] >= outer[1] - 0.5f && inner[2] <= outer[2] + 0.5f &&
           inner[3] <= outer[3] + 0.5f;
}

// Shows the same product in two places that use the same kind of cell. In the window the cell's
// own button is hidden and the window's button sells, while in the store the cell sells by itself.
// The counts and the old price must read the same in both.
TEST_F(StoreTest, TheSpecialOfferShowsItsItemsAndBothPricesInItsFramedWindowAndInTheStore) {
    using Ornavel::UI::SpecialProductView;
    using Ornavel::UI::Window::SpecialProductWindow;
    using Ornavel::UI::Window::WindowTemplate;
    auto special = MakeProduct(601, E_ProductGroup::Special, true, {}, Now().AddSeconds(3600));
    special->OldDisplayPrice = "9.99 $";
    special->ReceivedItems = {
        WindowsTest::Item(Ornavel::E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Gold), 500),
        WindowsTest::Item(Ornavel::E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Wood), 30)};
    Catalogue({special});
    {
        SCOPED_TRACE("window");
        auto* window = Manager()->LoadWindow<SpecialProductWindow>();
        ASSERT_NE(window, nullptr);
        window->Show(special, false);
        // One frame lets the layout run, as the rectangles measured below would otherwise not be
        // in place yet.
        runner.Step();
        auto* cell = window->Container()->GetGameObject()->GetComponentInChildren<SpecialProductView>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(ItemCounts(*cell), (std::vector<std::string>{"500", "30"}));
        EXPECT_EQ(cell->OldPriceText()->GetText(), "9.99 $");
        // One way to buy: the window's button, with the new price on it.
        EXPECT_EQ(WindowTemplate::LabelOf(window->BuyButton())->GetText(), special->DisplayPrice());
        // The cell is the same class as in the store, so its button exists here too and has to be
        // hidden, or the window would offer two ways to buy.
        EXPECT_FALSE(cell->GetButton()->GetGameObject()->IsActiveInHierarchy());

        // The frame holds the card, the title band above it and the time left and buy button below.
        Engine::GameObject* panel = window->Look().panelTransform->GetGameObject();
        const auto frame = WorldBox(panel);
        const auto card = WorldBox(cell->GetGameObject());
        Engine::GameObject* title = panel->FindChild("TitleText");
        ASSERT_NE(title, nullptr);
        struct Part {
            const char* name;
            Engine::GameObject* object;
            bool above;
        };
        // Each part must lie within the frame, and apart from the card itself also clear of the
        // card. In these boxes index 1 is the bottom and 3 the top, so a part above needs its
        // bottom at or over the card's top, and a part below needs its top at or under the card's
        // bottom.
        for (const Part& part : {Part{"card", cell->GetGameObject(), false}, Part{"title", title, true},
                                 Part{"time left", window->DateEndText()->GetGameObject(), false},
                                 Part{"buy", window->BuyButton()->GetGameObject(), false}}) {
            const auto box = WorldBox(part.object);
            EXPECT_TRUE(Inside(box, frame)) << part.name;
            if (part.object == cell->GetGameObject()) {
                continue;
            }
            if (part.above) {
                EXPECT_GE(box[1], card[3] - 0.5f) << part.name;
            } else {
                EXPECT_LE(box[3], card[1] + 0.5f) << part.name;
            }
        }
        for (const Engine::Ref<Engine::Button>& close : window->CloseButtons()) {
            EXPECT_TRUE(Inside(WorldBox(close->GetGameObject()), frame)) << "close";
            EXPECT_GE(WorldBox(close->GetGameObject())[1], card[3] - 0.5f) << "close";
        }
        // The window is put away before the second half opens the store, so it does not lie over
        // the menu when the store button is tapped.
        window->Hide(false);
        runner.Step();
    }
    {
        SCOPED_TRACE("store");
        ASSERT_NO_FATAL_FAILURE(OpenStore());
        GroupView* view = View(0, E_ProductGroup::Special);
        ASSERT_NE(view, nullptr);
        // The cast confirms that the store built the special cell from the bundle named after
        // product 601, and not an ordinary one.
        auto* cell = dynamic_cast<SpecialProductView*>(CellOf(view, 601));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(ItemCounts(*cell), (std::vector<std::string>{"500", "30"}));
        EXPECT_EQ(cell->OldPriceText()->GetText(), "9.99 $");
        EXPECT_EQ(cell->PriceText()->GetText(), special->DisplayPrice());
        EXPECT_TRUE(cell->GetButton()->GetGameObject()->IsActiveInHierarchy());
        // The row, the old price and the button each keep to the card.
        const auto card = WorldBox(cell->GetGameObject());
        for (Engine::GameObject* part : {cell->ItemsContainer()->GetGameObject(),
                                         cell->OldPriceText()->GetGameObject(), cell->GetButton()->GetGameObject()}) {
            EXPECT_TRUE(Inside(WorldBox(part), card)) << part->Name();
        }
    }
}

// Main's ad service over a fresh SDK stand-in, which the test scripts.
struct TestAds {
    // Replaces the SDK on the adapter found in the scene, so the menu must exist by now, and Init
    // has to come after this. The member sdk is declared further down, but members are initialised
    // before the constructor's body runs, so it is ready here.
    TestAds() { Engine::GameObject::FindObjectOfType<Ornavel::Services::AppLovinAdapter>()->SetSdk(sdk); }
    static Ornavel::Services::AdsManager& Service() { return *Ornavel::Services::AdsManager::Existing(); }
    static const std::string& Key() { return Ornavel::Core::AppConfig::ADS_REWARDED_UNIT_ID(); }

    std::shared_ptr<Platform::DesktopAdSdk> sdk = std::make_shared<Platform::DesktopAdSdk>();
};

// Runs a scripted advert twice, once closed early and once rewarded. Both showings must carry the
// same placement, but the report and the purchase may follow only the rewarded one. The unrewarded
// case comes first, so the offer is still untaken for the second.
TEST_F(StoreTest, TheDailyOfferAdvertRunsAtItsPlacementAndOnlyItsRewardGrantsTheOffer) {
    using Answer = Platform::DesktopAdSdk::ShowAnswer;
    auto offer = Priced(501, E_ProductGroup::FirstDailyOffer, 0);
    // The sort value 2 and the test group 1 set below become the two digits of the placement
    // expected later, "DailyFreeChest_21". Two different digits also reveal a swapped order.
    offer->Sort = 2;
    Catalogue({offer});
    ASSERT_NE(Store().UserInfo(), nullptr);
    Store().UserInfo()->TestGroup = 1;
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    TestAds ads;
    ads.Service().Init("sdk-key");
    ASSERT_TRUE(runner.RunUntil([&] { return ads.Service().IsInit(); }, 120));
    server_.SetReply(kAdsWatchedPath, FakeReply::Ok());
    server_.SetReply(kBuyPath, FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":1,"count":1}]})"));
    std::vector<std::string> placements;
    // Records the placement of each advert shown. The callback holds a reference to the local
    // list, so the test unsubscribes at its end, before the list goes out of scope.
    const auto shown = Ornavel::Services::AdsManager::onAdShowed.Subscribe(
        [&](const Ornavel::Ads::AdEventArgs& args) { placements.push_back(args.customParams.Placement); });
    struct Case {
        const char* name;
        Answer answer;
        bool granted;
    };
    for (const Case& c : {Case{"closed without its reward", Answer::ClosedWithoutReward, false},
                          Case{"rewarded", Answer::RewardThenClosed, true}}) {
        SCOPED_TRACE(c.name);
        // Every case loads its own advert and waits for it, because a press without a ready advert
        // would open the message window of the road without video.
        ads.Service().LoadRewardedVideo(TestAds::Key());
        ASSERT_TRUE(runner.RunUntil([&] { return ads.Service().IsReadyRewardedVideo(TestAds::Key()); }, 120));
        // The answer is scripted before the press, since the showing starts from the press.
        ads.sdk->ScriptShow(TestAds::Key(), c.answer);
        server_.Loopback().ClearRequests();
        placements.clear();
        Tab(0)->GroupView_OnBuyProductClicked(501);
        // Checked straight after the press with no frame run in between, so the loading window has
        // to appear within the call and cover the menu at once.
        EXPECT_NE(OpenWindow<Ornavel::UI::Window::LoadingWindow>(), nullptr) << "while the advert runs";
        EXPECT_EQ(OpenWindow<MessageWindow>(), nullptr) << "an advert is ready: no prompt";
        ASSERT_TRUE(RunUntil([&] { return !placements.empty(); }));
        EXPECT_EQ(placements, std::vector<std::string>{"DailyFreeChest_21"});
        if (c.granted) {
            ASSERT_TRUE(RunUntil([&] { return !server_.RequestsTo(kBuyPath).empty(); }));
        }
        // In the unrewarded case nothing more is due, so this time is there for a wrong report or
        // purchase to turn up before the counts.
        Settle();
        runner.RunFrames(60);
        const auto reports = server_.RequestsTo(kAdsWatchedPath);
        ASSERT_EQ(reports.size(), c.granted ? 1u : 0u);
        if (c.granted) {
            EXPECT_EQ(reports.front().FormValue("type"), "3");
            EXPECT_EQ(reports.front().FormValue("id"), "501");
            EXPECT_EQ(server_.RequestsTo(kBuyPath).front().FormValue("product_id"), "501");
        }
        EXPECT_EQ(server_.RequestsTo(kBuyPath).size(), c.granted ? 1u : 0u);
        // Counts the windows while closing them. After an unrewarded advert the count must be 0,
        // which also proves that the loading window was taken down. A granted offer may leave its
        // reward window, so that case is not checked.
        int open = 0;
        for (auto* window : Engine::GameObject::FindObjectsOfType<Ornavel::UI::Window::BaseWindow>()) {
            if (window->GetGameObject()->IsActiveInHierarchy()) {
                ++open;
                window->Hide(false);
            }
        }
        if (!c.granted) {
            EXPECT_EQ(open, 0) << "an advert without its reward shows nothing";
        }
        runner.RunFrames(30);
    }
    Ornavel::Services::AdsManager::onAdShowed.Unsubscribe(shown);
}

// Follows a pass from the cell to the server and back: the press opens an info window, its button
// buys, the reward window is closed, the info window goes away and the group disappears. The two
// cases differ in whether the sale runs, which decides the window and the product.
TEST_F(StoreTest, ThePassCellsOpenThePassWindowsWhichBuyTheModelsPassAndAnOwnedPassLeavesTheStore) {
    using Ornavel::UI::Window::BattleSeasonInfoWindow;
    using Ornavel::UI::Window::BattleSeasonSaleInfoWindow;
    using Ornavel::UI::Window::DefaultAnimationWindow;
    using Ornavel::UI::Window::MultiRewardWindow;
    // Two products in each pass group: the data model's pass is the later one in catalogue
    // order, and the window buys it whichever cell was pressed.
    Catalogue({MakeProduct(44, E_ProductGroup::BattleSeasonPass, true),
               MakeProduct(kPassId, E_ProductGroup::BattleSeasonPass, true),
               MakeProduct(45, E_ProductGroup::BattleSeasonPassSale, true),
               MakeProduct(kSaleId, E_ProductGroup::BattleSeasonPassSale, true)});
    // Confirms the starting point the cases depend on: the model took the later product of each
    // group, so pressing 44 must buy kPassId and pressing 45 must buy kSaleId.
    ASSERT_EQ(Store().BattleSeasonPassProduct()->Id, kPassId);
    ASSERT_EQ(Store().BattleSeasonPassSaleProduct()->Id, kSaleId);
    HoldSeason(150);
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    GroupView* group = View(0, E_ProductGroup::BattleSeasonPass);
    ASSERT_NE(group, nullptr);
    server_.SetReply(kBuyPath, FakeReply::Ok(R"({"received_items":[{"type":7,"type_id":0,"count":1}]})"));
    struct Case {
        const char* name;
        int pressed;
        int bought;
        bool sale;
    };
    for (const Case& c :
         {Case{"the pass", 44, kPassId, false}, Case{"the pass on sale", 45, kSaleId, true}}) {
        SCOPED_TRACE(c.name);
        // A sale cell is pressed while its sale runs.
        for (const int id : {45, kSaleId}) {
            (*Store().Products().Get(id))->SetEndDate(Now().AddSeconds(c.sale ? 3600 : -10));
        }
        // The previous case ended with the pass bought, so the season is set up again for this
        // one, and the checks below confirm that the group is back on offer.
        HoldSeason(150);
        ASSERT_EQ(Store().IsBattleSeasonPassSaleAvailable(), c.sale);
        Tab(0)->UpdateContent();
        ASSERT_TRUE(group->IsActive()) << "the pass is not owned yet";
        ASSERT_TRUE(CellOf(group, c.pressed)->GetGameObject()->IsActiveSelf());
        server_.Loopback().ClearRequests();
        Tab(0)->GroupView_OnBuyProductClicked(c.pressed);
        // Exactly one of the two windows must be there after the press: the sale window while the
        // sale runs, the plain one otherwise.
        auto* info = Manager()->GetInTurn<BattleSeasonInfoWindow>();
        auto* sale = Manager()->GetInTurn<BattleSeasonSaleInfoWindow>();
        ASSERT_EQ(info != nullptr, !c.sale);
        ASSERT_EQ(sale != nullptr, c.sale);
        // Both windows share this base, so the waiting and closing below need no second branch.
        DefaultAnimationWindow* window = c.sale ? static_cast<DefaultAnimationWindow*>(sale) : info;
        Engine::Button* buy = c.sale ? sale->BuyButton() : info->BuyButton();
        // The window may be destroyed while the test still waits for it. A reference can be asked
        // whether its object still exists, as the wait for the closing does, and a raw pointer
        // could not.
        const Engine::Ref<DefaultAnimationWindow> held(window);
        // The button is pressed once the opening animation has stopped.
        ASSERT_TRUE(runner.RunUntil([&] { return window->IsStopped(); }, 600));
        buy->Click();
        // The purchase shows what it granted; the window closes once it is booked.
        ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<MultiRewardWindow>() != nullptr; }));
        const Engine::Ref<MultiRewardWindow> granted(Manager()->GetInTurn<MultiRewardWindow>());
        // The reward window has no current page at first, and its page then animates in. Both must
        // be over before the close button can be pressed, and the reference is checked first in
        // case the window is gone.
        ASSERT_TRUE(runner.RunUntil(
            [&] {
                return granted && granted->CurrentPage() != nullptr && granted->CurrentPage()->IsStopped();
            },
            600));
        // The info window stays until the reward has been acknowledged, so this press is what lets
        // the purchase flow come to its end.
        granted->CurrentPage()->CloseButtons().front()->Click();
        ASSERT_TRUE(RunUntil([&] { return !held || !held->IsActive(); }));
        const auto sent = server_.RequestsTo(kBuyPath);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].FormValue("product_id"), std::to_string(c.bought));
        EXPECT_TRUE(Store().PremiumAvailable());
        EXPECT_FALSE(group->IsActive()) << "an owned pass is not offered";
        // Removes what is left of the windows, so the next case finds its own window in turn and
        // not an old one.
        Manager()->DestroyAllWindows();
        runner.RunFrames(2);
    }
}

// One group shows the pass or the sale and counts down to whichever end comes first for the shown
// cell. The sale ends in 3600 seconds and the season in 7200, so the two countdowns cannot be
// mistaken for each other within the tolerance of 60.
TEST_F(StoreTest, ThePassGroupCountsDownToTheSaleEndThenToTheSeasonEnd) {
    using Ornavel::Menu::Store::WithTimerGroupView;
    Catalogue({MakeProduct(kPassId, E_ProductGroup::BattleSeasonPass, true),
               MakeProduct(kSaleId, E_ProductGroup::BattleSeasonPassSale, true)});
    Store().BattleSeasonPassSaleProduct()->SetEndDate(Now().AddSeconds(3600));
    HoldSeason(150, false, {}, StandardLevels(), 7200);
    ASSERT_TRUE(Store().IsBattleSeasonPassSaleAvailable());
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    auto* group = dynamic_cast<WithTimerGroupView*>(View(0, E_ProductGroup::BattleSeasonPass));
    ASSERT_NE(group, nullptr);
    struct Case {
        const char* name;
        double secondsLeft;
        bool sale;
    };
    for (const Case& c : {Case{"the sale runs", 3600, true}, Case{"the sale has ended", 7200, false}}) {
        SCOPED_TRACE(c.name);
        if (!c.sale) {
            // The sale ends while the store is open; the next refresh rebuilds the group.
            Store().BattleSeasonPassSaleProduct()->SetEndDate(Now().AddSeconds(-1));
            Tab(0)->UpdateContent();
        }
        ASSERT_NE(group->GetTimer(), nullptr);
        // The tolerance covers the time that passes between setting the end dates and reading the
        // timer, as the store is opened in between.
        EXPECT_NEAR(group->GetTimer()->TotalTime(), c.secondsLeft, 60.0);
        EXPECT_TRUE(group->GetTimeView()->GetGameObject()->IsActiveSelf());
        EXPECT_TRUE(group->IsActive());
        Ornavel::UI::ProductView* pass = CellOf(group, kPassId);
        Ornavel::UI::ProductView* saleCell = CellOf(group, kSaleId);
        ASSERT_NE(pass, nullptr);
        ASSERT_NE(saleCell, nullptr);
        // Both cells exist in both cases and only their visibility changes, so neither lookup may
        // return null.
        EXPECT_EQ(pass->GetGameObject()->IsActiveSelf(), !c.sale);
        EXPECT_EQ(saleCell->GetGameObject()->IsActiveSelf(), c.sale);
    }
}

TEST_F(StoreTest, TheHolidaysUniqueCellHidesOnceItsItemIsOwnedAndItsGroupWithIt) {
    auto unique = Priced(kUniqueId, E_ProductGroup::SpecialHolidayEvent, 5);
    // The cell counts as owned through this item: a frame of type 5, the same type the player is
    // given later in the test.
    unique->ReceivedItems = {WindowsTest::Item(Ornavel::E_ReceivedItemType::Frame, kUniqueFrameType, 1)};
    Catalogue({unique});
    // The second id is not in the catalogue: it is left out.
    Store().SetHolidayEvent(std::make_shared<Ornavel::HolidayEvent>(
        1, Now().AddSeconds(-60), Now().AddSeconds(3600),
        std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{}, true, Ornavel::HolidayEvent::SwapProductMap{},
        std::vector<int>{kUniqueId, 799}, 1.0f, Ornavel::E_HardCurrencyDiscountType::NoDiscount, false));
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    GroupView* group = View(0, E_ProductGroup::SpecialHolidayEvent);
    ASSERT_NE(group, nullptr);
    // A count of 1 shows that id 799 was dropped without leaving an empty cell.
    ASSERT_EQ(group->ProductViews().size(), 1u);
    Ornavel::UI::ProductView* cell = CellOf(group, kUniqueId);
    ASSERT_NE(dynamic_cast<Ornavel::UI::UniqueProductView*>(cell), nullptr);
    EXPECT_TRUE(cell->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(group->IsActive());

    Ornavel::CosmeticsTopic::FrameMap owned;
    // The map key and the frame's type are both 5, equal to the product's item, while the other
    // number, 9, is different and cannot produce the match by accident.
    owned.Set(kUniqueFrameType,
              std::make_shared<Ornavel::Frame>(9, std::make_shared<Ornavel::FrameType>(
                                                      kUniqueFrameType, Ornavel::E_FrameRarity::Rare, 0)));
    Store().SetFrames(std::move(owned));
    // Changing the owned frames does not by itself stand for a refresh here, so the page is asked
    // for one. The group has no other cell, so it must hide together with this one.
    Tab(0)->UpdateContent();
    EXPECT_FALSE(cell->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(group->IsActive());
}

// Corners 0 and 2 lie diagonally opposite each other, so their midpoint is the centre whatever the
// pivot of the rectangle.
Engine::Vector3 CentreOf(const Engine::RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

TEST_F(StoreTest, TheMenusJumpOpensTheStoreAtTheTabOfTheGroupAndCentresItAFrameLater) {
    // Enough groups on the currency tab that the gold group lies between the list's ends.
    std::vector<std::shared_ptr<Product>> products;
    // Numbers the products 310 to 315, each of which has a cell among the bundles added in SetUp.
    int id = 310;
    for (const E_ProductGroup group :
         {E_ProductGroup::HardCurrency, E_ProductGroup::Golds, E_ProductGroup::Keys, E_ProductGroup::Boosters,
          E_ProductGroup::Drafts, E_ProductGroup::BattlePoints}) {
        products.push_back(Priced(id++, group, 1));
    }
    Catalogue(products);
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    // Moves both the pager and the tab away from the target, so the jump has to bring back the
    // store page as well as choose tab 1.
    Main()->GetPaginalScrollRect()->ShowPage(2, false);
    StoreRoot()->ShowTabPage(2);
    runner.RunFrames(2);
    ASSERT_FALSE(StoreInView());
    Engine::ScrollRect* scroll = Tab(1)->ScrollRect();
    ASSERT_NE(scroll, nullptr);
    // Puts the list at a known end. The position must still be 0 right after the jump and differ
    // from it one frame later, which separates the immediate tab change from the delayed scroll.
    scroll->SetVerticalNormalizedPosition(0.0f);

    menu_->ShowStorePage(E_ProductGroup::Golds);
    EXPECT_EQ(ActiveTab(), 1);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f) << "not before the list is laid out";
    runner.Step();
    const auto* gold =
        dynamic_cast<const Engine::RectTransform*>(View(1, E_ProductGroup::Golds)->GetTransform());
    const auto* viewport = scroll->ViewRect();
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(viewport, nullptr);
    // A group near either end could not be centred, as the list cannot scroll past its ends.
    // Staying well between 0 and 1 makes the comparison of centres below a fair one.
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0.05f);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.95f) << "the gold group lies between the ends";
    EXPECT_NEAR(CentreOf(*gold).y, CentreOf(*viewport).y, 1.0f);
    ASSERT_TRUE(runner.RunUntil([&] { return StoreInView(); }, 600)) << "the main page scrolls to the store";
}

// Follows the badge through its life: absent from a priced cell, present but hidden on the free
// one, shown after a recomputation, and hidden again once the offer is taken.
TEST_F(StoreTest, AFreeCellCarriesTheAdvertOffersBadge) {
    using Ornavel::Menu::E_NoticeType;
    auto offer = Priced(501, E_ProductGroup::FirstDailyOffer, 0);
    offer->AmountMax = 1;
    Catalogue({offer, Priced(301, E_ProductGroup::Golds, 5)});
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    Ornavel::UI::ProductView* free = CellOf(View(0, E_ProductGroup::FirstDailyOffer), 501);
    Ornavel::UI::ProductView* priced = CellOf(View(1, E_ProductGroup::Golds), 301);
    ASSERT_NE(free, nullptr);
    ASSERT_NE(priced, nullptr);
    // The priced cell must lack the badge object altogether, not merely keep it hidden.
    EXPECT_EQ(priced->GetTransform()->Find("NoticeView"), nullptr) << "a priced cell has no badge";
    Engine::Transform* badge = free->GetTransform()->Find("NoticeView");
    ASSERT_NE(badge, nullptr);
    const auto* notice = badge->GetGameObject()->GetComponent<Ornavel::UI::NoticeView>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->NoticeTypes(), std::vector<E_NoticeType>{E_NoticeType::AdsProductAvailable});
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(badge);
    ASSERT_NE(rect, nullptr);
    // Both anchors sit at the card's top right corner and the offset moves the badge 33.5 units
    // inwards on each axis, so it keeps its place if the card changes size.
    EXPECT_EQ(rect->AnchorMin(), Engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(rect->AnchorMax(), Engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(rect->AnchoredPosition(), Engine::Vector2(-33.5f, -33.5f));
    // The menu's counts were made before this catalogue: nothing waits yet.
    EXPECT_FALSE(badge->GetGameObject()->IsActiveSelf());

    // The offer is open: the next recomputation shows the badge.
    Ornavel::Menu::NoticeManager::Instance()->UpdateState(E_NoticeType::AdsProductAvailable);
    EXPECT_TRUE(badge->GetGameObject()->IsActiveSelf());
    // Taken, the day's only offer is gone and the badge with it.
    Store().BuyProduct(*Store().Products().Get(501), {}, nullptr);
    // No recomputation is asked for here: booking the purchase brings the offer to 1 of 1 and must
    // update the notice by itself.
    EXPECT_FALSE(badge->GetGameObject()->IsActiveSelf());
}

template <class T>
T* Instantiate(const std::string& path) {
    // Builds a template outside the menu, with no parent. The load is checked with EXPECT because
    // ASSERT cannot be used in a function that returns a value, so a missing template ends in a
    // recorded failure and a null result.
    const auto recipe = Engine::Resources::Load<Engine::Template>(path);
    EXPECT_TRUE(recipe) << path;
    Engine::GameObject* object =
        recipe ? recipe->Instantiate(static_cast<Engine::GameObject*>(nullptr)) : nullptr;
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

TEST_F(StoreTest, CellsShowPriceLimitDiscountAndTheirIconPlace) {
    using namespace Ornavel::UI;
    {
        SCOPED_TRACE("limits");
        struct Case {
            int amount;
            int amountMax;
            bool interactable;
        };
        // A limit of 0 means no limit, so 5 bought of 0 still sells. With a limit of 3, the button
        // works at 2 and is off at 3.
        for (const Case& c : {Case{5, 0, true}, Case{2, 3, true}, Case{3, 3, false}}) {
            auto* cell = Instantiate<ProductView>("Store/ProductView");
            ASSERT_NE(cell, nullptr);
            auto product = Priced(301, E_ProductGroup::Golds, 5);
            product->Amount = c.amount;
            product->AmountMax = c.amountMax;
            cell->Set(product);
            cell->UpdateContent();
            EXPECT_EQ(cell->GetButton()->Interactable(), c.interactable) << c.amount << "/" << c.amountMax;
            EXPECT_EQ(cell->PriceText()->GetText(), "5");
        }
    }
    {
        SCOPED_TRACE("price icon: the first stuff line's, none for real money or a free product");
        // Registers a picture for gold and for no other stuff. The gold case can therefore find
        // its icon, while stuff 999 stands for a price line without a picture.
        Engine::Resources::RegisterSprite(Ornavel::StuffTypeResources::GetPriceIconPath(E_StuffTypeId::Gold), 64, 64);
        struct Case {
            const char* what;
            std::shared_ptr<Product> product;
            bool icon;
        };
        const Case cases[] = {{"gold", Priced(301, E_ProductGroup::Golds, 5), true},
                              {"real money", MakeProduct(302, E_ProductGroup::HardCurrency, true), false},
                              {"free", Priced(303, E_ProductGroup::FirstDailyOffer, 0), false},
                              {"no picture for the stuff",
                               MakeProduct(304, E_ProductGroup::Golds, false,
                                           {Stuff(static_cast<E_StuffTypeId>(999), 3)}),
                               false}};
        for (const Case& c : cases) {
            // Each template in turn: a cell shown after one without an icon shows it again.
            for (const char* path : {"Store/ProductView", "Store/SpecialProductView", "Store/LimitedProductView",
                                     "Store/CustomizationProductView"}) {
                auto* cell = Instantiate<ProductView>(path);
                ASSERT_NE(cell, nullptr) << path;
                // The real-money product hides the icon first, so the gold case passes only if Set
                // turns it back on as well as off.
                cell->Set(MakeProduct(302, E_ProductGroup::HardCurrency, true));
                cell->Set(c.product);
                Engine::Image* image = cell->PriceImage();
                EXPECT_EQ(image->GetGameObject()->IsActiveSelf(), c.icon) << c.what << " " << path;
                EXPECT_EQ(image->GetSprite() != nullptr, c.icon) << c.what << " " << path;
            }
        }
    }
    {
        SCOPED_TRACE("limited cell");
        auto* cell = Instantiate<LimitedProductView>("Store/LimitedProductView");
        auto product = Priced(303, E_ProductGroup::Boosters, 5);
        // At 1 of 3 the cell shows the count with the limit in its own colour. Raising the amount
        // to 3 below swaps the price for the received mark and fades the icon to an alpha of 0.6.
        product->Amount = 1;
        product->AmountMax = 3;
        cell->Set(product);
        cell->UpdateContent();
        EXPECT_EQ(cell->LimitText()->GetText(), "1<color=#7ce1ff>/3</color>");
        EXPECT_FALSE(cell->ReceivedGO()->IsActiveSelf());
        EXPECT_TRUE(cell->PriceText()->GetGameObject()->IsActiveSelf());
        product->Amount = 3;
        cell->UpdateContent();
        EXPECT_TRUE(cell->ReceivedGO()->IsActiveSelf());
        EXPECT_FALSE(cell->PriceText()->GetGameObject()->IsActiveSelf());
        EXPECT_FLOAT_EQ(cell->IconImage()->GetColor().a, 0.6f);
    }
    {
        SCOPED_TRACE("sale discount");
        struct Case {
            float discount;
            const char* text;
        };
        // The two values check rounding. 0.125 is exactly 12.5 percent and must go up to 13, while
        // 0.35 as a float lies slightly under 0.35, so cutting off the fraction could show 34.
        for (const Case& c : {Case{0.125f, "-13%"}, Case{0.35f, "-35%"}}) {
            auto* cell =
                Instantiate<BattleSeasonPassSaleProductView>("Store/BattleSeasonPassSaleProductView");
            auto product = MakeProduct(42, E_ProductGroup::BattleSeasonPassSale, true);
            product->Discount = c.discount;
            cell->Set(product);
            EXPECT_EQ(cell->DiscountText()->GetText(), c.text);
        }
    }
    {
        SCOPED_TRACE("customisation icon place");
        struct Case {
            Ornavel::E_ReceivedItemType type;
            float y;
        };
        // The type of the granted item decides how low the icon sits: a shell hangs at -107, the
        // frame and the emotion at -80.
        for (const Case& c : {Case{Ornavel::E_ReceivedItemType::Shell, -107.0f},
                              Case{Ornavel::E_ReceivedItemType::Frame, -80.0f},
                              Case{Ornavel::E_ReceivedItemType::Emotion, -80.0f}}) {
            auto* cell = Instantiate<CustomizationProductView>("Store/CustomizationProductView");
            auto product = Priced(304, E_ProductGroup::Customizations, 5);
            product->ReceivedItems = {WindowsTest::Item(c.type, 1, 1)};
            cell->Set(product);
            EXPECT_FLOAT_EQ(cell->IconImage()->GetTransform()->LocalPosition().y, c.y)
                << static_cast<int>(c.type);
        }
    }
}

// Tests the two pass cells on their own, without a group around them. Each gets its product and
// decides for itself whether to show, and the two answers must be opposite in both states.
TEST_F(StoreTest, PassAndSaleCellsSwapWithTheSale) {
    using namespace Ornavel::UI;
    for (const bool sale : {false, true}) {
        SCOPED_TRACE(sale);
        auto products = Ornavel::StoreTopic::ProductMap{};
        products.Set(kPassId, MakeProduct(kPassId, E_ProductGroup::BattleSeasonPass, true));
        products.Set(kSaleId, MakeProduct(kSaleId, E_ProductGroup::BattleSeasonPassSale, true));
        Store().SetProducts(std::move(products));
        Store().BattleSeasonPassSaleProduct()->SetEndDate(sale ? Now().AddSeconds(3600)
                                                               : Now().AddSeconds(-10));
        HoldSeason(150);
        // Makes sure the end date gave the intended state, so a later failure points to the cells
        // and not to the set-up.
        ASSERT_EQ(Store().IsBattleSeasonPassSaleAvailable(), sale);
        auto* pass = Instantiate<BattleSeasonPassProductView>("Store/BattleSeasonPassProductView");
        auto* saleCell =
            Instantiate<BattleSeasonPassSaleProductView>("Store/BattleSeasonPassSaleProductView");
        pass->Set(Store().BattleSeasonPassProduct());
        saleCell->Set(Store().BattleSeasonPassSaleProduct());
        pass->UpdateContent();
        saleCell->UpdateContent();
        EXPECT_EQ(pass->GetGameObject()->IsActiveSelf(), !sale);
        EXPECT_EQ(saleCell->GetGameObject()->IsActiveSelf(), sale);
    }
}

// Two cells share one place, and between them exactly one may show. An open or waiting offer that
// is not yet taken wins, and when both are taken the first cell stays as the closed one. The state
// then decides the button, the fade and the timer.
TEST_F(StoreTest, TheDailyAdvertCellsShowExactlyOneInOneOfThreeStates) {
    using Ornavel::UI::DailyAdsProductView;
    auto first = Priced(501, E_ProductGroup::FirstDailyOffer, 0);
    auto second = Priced(502, E_ProductGroup::FirstDailyOffer, 0);
    first->AmountMax = 1;
    second->AmountMax = 1;
    second->Sort = 1;
    Catalogue({first, second});
    ASSERT_EQ(Store().FirstDailyOfferProducts().Count(), 2u);
    // The data store keeps its own records; the cells show those.
    auto a = *Store().Products().Get(501);
    auto b = *Store().Products().Get(502);
    auto* cellA = Instantiate<DailyAdsProductView>("Store/DailyAdsProductView");
    auto* cellB = Instantiate<DailyAdsProductView>("Store/DailyAdsProductView");
    cellA->Set(a);
    cellB->Set(b);
    enum class State { Available, Waiting, NoAvailable };
    struct Case {
        const char* name;
        int amountA;
        int amountB;
        double startInSeconds;
        // Which cell is shown (501 or 502) and how.
        int shown;
        State state;
    };
    // In the second case 501 is taken at 1 of 1 and the start lies 600 seconds ahead, so 502 shows
    // with a countdown. In the third the same cell finds its start 10 seconds past and opens. In
    // the last both are taken and 501 comes back, closed.
    for (const Case& c : {Case{"the first open", 0, 0, -10, 501, State::Available},
                          Case{"the second waits", 1, 0, 600, 502, State::Waiting},
                          Case{"the second open", 1, 0, -10, 502, State::Available},
                          Case{"all taken", 1, 1, -10, 501, State::NoAvailable}}) {
        SCOPED_TRACE(c.name);
        a->Amount = c.amountA;
        b->Amount = c.amountB;
        a->SetStartDate(Now().AddSeconds(c.startInSeconds));
        b->SetStartDate(Now().AddSeconds(c.startInSeconds));
        // Both cells are switched on first, so one hidden by the previous case gets no credit for
        // still being hidden.
        cellA->GetGameObject()->SetActive(true);
        cellB->GetGameObject()->SetActive(true);
        cellA->UpdateContent();
        cellB->UpdateContent();
        EXPECT_EQ(cellA->GetGameObject()->IsActiveSelf(), c.shown == 501);
        EXPECT_EQ(cellB->GetGameObject()->IsActiveSelf(), c.shown == 502);
        DailyAdsProductView* shown = c.shown == 501 ? cellA : cellB;
        EXPECT_EQ(shown->GetButton()->Interactable(), c.state == State::Available);
        EXPECT_EQ(shown->ReceivedFadeGO()->IsActiveSelf(), c.state != State::Available);
        // A timer exists in the two closed states only: waiting counts to the start of the offer,
        // and the taken state counts to the end of the day.
        EXPECT_EQ(shown->GetTimer() != nullptr, c.state != State::Available);
        if (c.state == State::Waiting) {
            // Ends the countdown by hand. The start date is still 600 seconds ahead at this point,
            // so it is the timer's end that opens the cell and not a new look at the clock.
            shown->GetTimer()->Fire();
            runner.Step();
            EXPECT_TRUE(shown->GetButton()->Interactable()) << "a finished countdown opens the offer";
            EXPECT_FALSE(shown->ReceivedFadeGO()->IsActiveSelf());
        }
        if (c.state == State::NoAvailable) {
            shown->GetTimer()->Fire();
            runner.Step();
            EXPECT_FALSE(shown->GetButton()->Interactable()) << "the end of the day reopens nothing taken";
            EXPECT_TRUE(shown->ReceivedFadeGO()->IsActiveSelf());
            a->Amount = 0;  // the server's next catalogue
            shown->UpdateContent();
            EXPECT_TRUE(shown->GetButton()->Interactable());
        }
    }
}

TEST_F(StoreTest, GroupsOrderSwapAndPickTheirProducts) {
    using Ornavel::E_HardCurrencyDiscountType;
    using Ornavel::Menu::Store::HardCurrencyGroupView;
    auto* plain = Instantiate<GroupView>("Menu/Store/GoldsGroupView");
    ASSERT_NE(plain, nullptr);
    Ornavel::StoreTopic::ProductMap map;
    for (const auto& [id, group, sort] :
         std::vector<std::tuple<int, E_ProductGroup, int>>{{1, E_ProductGroup::GoldChests, 2},
                                                           {2, E_ProductGroup::Golds, 1},
                                                           {3, E_ProductGroup::IronChests, 1}}) {
        auto product = Priced(id, group, 1);
        product->Sort = sort;
        map.Set(id, product);
    }
    // Products 2 and 3 have sort value 1 and come before product 1 with sort value 2. Between the
    // two, 3 must come first, though ids, insertion and the list of groups all place 2 ahead of
    // it, so none of those may settle a tie.
    std::vector<int> order;
    for (const auto& product : plain->GetSortProducts(
             {E_ProductGroup::GoldChests, E_ProductGroup::Golds, E_ProductGroup::IronChests}, map)) {
        order.push_back(product->Id);
    }
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));

    Product pack = *Priced(10, E_ProductGroup::HardCurrency, 0);
    // Six different ids fill the first slots, so a mix-up between two of them shows as a wrong
    // number. Note that the fourth slot holds 18 and the fifth 17: Discount30ValueX2 reads the
    // fourth and Discount50ValueX2 the fifth.
    pack.ExtraData = Ornavel::ProductExtraData(11, 13, 15, 18, 17, 19, 0, 0);
    struct Case {
        E_HardCurrencyDiscountType type;
        int swapId;
    };
    // First purchase and doubled value share the first slot and both give 11. No discount and the
    // plain 80 percent discount give 0, meaning there is no product to swap in.
    for (const Case& c :
         {Case{E_HardCurrencyDiscountType::NoDiscount, 0},
          Case{E_HardCurrencyDiscountType::FirstPurchase, 11},
          Case{E_HardCurrencyDiscountType::Discount30, 13}, Case{E_HardCurrencyDiscountType::ValueX2, 11},
          Case{E_HardCurrencyDiscountType::Discount50, 15}, Case{E_HardCurrencyDiscountType::Discount80, 0},
          Case{E_HardCurrencyDiscountType::Discount50ValueX2, 17},
          Case{E_HardCurrencyDiscountType::Discount30ValueX2, 18},
          Case{E_HardCurrencyDiscountType::Discount80ValueX2, 19}}) {
        EXPECT_EQ(HardCurrencyGroupView::SwapProductId(pack, c.type), c.swapId) << static_cast<int>(c.type);
    }

    auto* special = Instantiate<Ornavel::Menu::Store::SpecialGroupView>("Menu/Store/SpecialGroupView");
    ASSERT_NE(special, nullptr);
    auto ended = MakeProduct(20, E_ProductGroup::Special, true, {}, Now().AddSeconds(-60));
    auto running = MakeProduct(21, E_ProductGroup::Special, true, {}, Now().AddSeconds(600));
    auto later = MakeProduct(22, E_ProductGroup::Special, true, {}, Now().AddSeconds(900));
    later->Sort = 1;
    Ornavel::StoreTopic::ProductMap offers;
    offers.Set(20, ended);
    offers.Set(21, running);
    offers.Set(22, later);
    // Product 20 has ended and is passed over, and 21 comes before 22 because of the sort value
    // set above, so one product is left. When both running offers are ended below, the pick falls
    // back to the full list of three instead of an empty one.
    auto picked = special->GetSortProducts({E_ProductGroup::Special}, offers);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked.front()->Id, 21) << "the first running offer";
    running->SetEndDate(Now().AddSeconds(-1));
    later->SetEndDate(Now().AddSeconds(-1));
    EXPECT_EQ(special->GetSortProducts({E_ProductGroup::Special}, offers).size(), 3u) << "all ended: all";
}

TEST_F(StoreTest, TheCombinedGroupsArrowsAndDotsFollowTheShownGroup) {
    using Ornavel::Menu::Store::ComboGroupView;
    using Ornavel::Menu::Store::ComboGroup::Dot;
    auto* combo = Instantiate<ComboGroupView>("Menu/Store/ChestsGroupView");
    ASSERT_NE(combo, nullptr);
    // Started without products, and the three dots must be there all the same, since they stand
    // for the groups and not for the goods in them.
    combo->Init({});
    auto* switchView = combo->GetSwitchView();
    const auto& dots = combo->GetDotsView()->Dots();
    ASSERT_EQ(dots.size(), 3u);
    struct Case {
        int index;
        bool prev;
        bool next;
    };
    // The arrows do not wrap round: the previous one is off at the first group, the next one at
    // the last, and both work in the middle.
    for (const Case& c : {Case{0, false, true}, Case{1, true, true}, Case{2, true, false}}) {
        SCOPED_TRACE(c.index);
        combo->SetActiveGroup(c.index);
        EXPECT_EQ(switchView->PrevButton()->Interactable(), c.prev);
        EXPECT_EQ(switchView->NextButton()->Interactable(), c.next);
        for (int i = 0; i < 3; ++i) {
            // The shown group's dot is white and the others are dark, 34, 41, 53. Checking each
            // dot after every change also proves that the dot shown before was darkened again.
            const Engine::Color color = dots[static_cast<std::size_t>(i)]->GetImage()->GetColor();
            EXPECT_EQ(color.RedByte(), i == c.index ? 255 : 34);
            EXPECT_EQ(color.GreenByte(), i == c.index ? 255 : 41);
            EXPECT_EQ(color.BlueByte(), i == c.index ? 255 : 53);
        }
    }
    // The loop left group 2 shown, so a press on the previous arrow must ask for 1. The start
    // value of -1 would reveal a press that asked for nothing.
    int asked = -1;
    switchView->onChenged.Subscribe([&](int index) { asked = index; });
    switchView->PrevButton()->onClick.Raise();
    EXPECT_EQ(asked, 1);
}

// The chests and skins groups count down to their first product's end; a first product without
// an end date has no countdown at all, rather than a finished one showing its last minute.
TEST_F(StoreTest, TheCombinedGroupsCountDownOnlyToAnEndDate) {
    using Ornavel::Menu::Store::ComboGroupView;
    struct Case {
        const char* group;
        E_ProductGroup productGroup;
        bool hasEnd;
    };
    // Each group is built with and without an end date, so the time view is checked both shown and
    // hidden on the same template.
    for (const Case& c : {Case{"ChestsGroupView", E_ProductGroup::IronChests, false},
                          Case{"ChestsGroupView", E_ProductGroup::IronChests, true},
                          Case{"SkinsGroupView", E_ProductGroup::SkinsShipType1, false},
                          Case{"SkinsGroupView", E_ProductGroup::SkinsShipType1, true}}) {
        SCOPED_TRACE(std::string(c.group) + (c.hasEnd ? " with an end" : " without an end"));
        auto* combo = Instantiate<ComboGroupView>(std::string("Menu/Store/") + c.group);
        ASSERT_NE(combo, nullptr);
        auto product = Priced(301, c.productGroup, 5);
        if (c.hasEnd) {
            product->SetEndDate(Now().AddSeconds(7200));
        }
        Ornavel::StoreTopic::ProductMap products;
        products.Set(product->Id, product);
        combo->Init(products);
        // Runs long enough for a countdown to update itself, so a time view that came on late or a
        // timer that ended at once would be seen by the checks below.
        runner.RunFrames(90);
        EXPECT_EQ(combo->GetTimeView()->GetGameObject()->IsActiveSelf(), c.hasEnd);
        // This holds in both cases: with 7200 seconds left the time is not up, and a missing end
        // date must not count as a finished one.
        EXPECT_FALSE(combo->IsTimeUp());
        // The group is destroyed and a frame run before the next one is built, so two of them are
        // not alive side by side.
        Engine::Destroy(combo->GetGameObject());
        runner.Step();
    }
}

}  // namespace
}  // namespace MenuTest
