// The store over the real Main and menu: cells and group views from the built-in templates the
// product bundles name, the buy dispatch against the fake game server and the desktop store
// stand-in, and the jumps to a product group.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "BattleSeasonMenuFixture.h"
#include "core/bundles/BundleFixture.h"
#include "data/DataManager.h"
#include "data/E_HardCurrencyDiscountType.h"
#include "data/E_ReceivedItemType.h"
#include "data/Product.h"
#include "data/ServedBundles.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menu/MainPage.h"
#include "menu/economy/GroupView.h"
#include "menu/economy/ProductViews.h"
#include "menu/economy/StorePage.h"
#include "menu/economy/StorePageWithTabGroup.h"
#include "menu/economy/StoreTemplates.h"
#include "menu/economy/StoreTopBar.h"
#include "ui/ErrorWindow.h"
#include "ui/MessageWindow.h"
#include "ui/PageTabGroup.h"
#include "windows/CustomizationPreviewWindow.h"
#include "windows/StoreTransitWindow.h"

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

constexpr const char* kBuyPath = "product/buy";
constexpr const char* kAdsWatchedPath = "user/ads_watched";

constexpr const char* kStoreTexts =
    "window_confirm_title ~ Confirmation\n"
    "window_confirm_buy_inside_product ~ Buy {0}?\n"
    "window_not_enough_buy ~ Not enough {0} to buy\n"
    "window_no_ads_free_rewards ~ No video, take it anyway\n"
    "product_name_301 ~ Sack of gold\n"
    "stuff_name_1 ~ Gold\n";

std::shared_ptr<Product> Priced(int id, E_ProductGroup group, int gold) {
    return MakeProduct(
        id, group, false,
        gold > 0 ? std::vector<Stuff>{Stuff(E_StuffTypeId::Gold, gold)} : std::vector<Stuff>{});
}

Ornavel::Core::BundleAsset Cell(const std::string& name, const char* kind) {
    return {name, Ornavel::Core::AssetKind::Template,
            BundleTest::Bytes(std::string(R"({"template": "Store/)") + kind + "\"}")};
}

class StoreTest : public BattleSeasonMenuFixture {
protected:
    void SetUp() override {
        BattleSeasonMenuFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        SetTexts(std::string(WindowsTest::kRewardTexts) + kSeasonTexts + kStoreTexts);
        // A second set of served bundles would switch the data folder again, so the product
        // views join the fixture's bundles through a fresh load.
        bundles_.reset();
        bundles_ = std::make_unique<DataTest::ServedBundles>(runner);
        bundles_->Add("products/main_products",
                      {Cell("ProductView_301", "ProductView"), Cell("ProductView_302", "ProductView"),
                       Cell("ProductView_303", "ProductView"), Cell("ProductView_304", "ProductView"),
                       Cell("CustomizationProductView", "CustomizationProductView")});
        bundles_->Add("products/daily_offer_products", {Cell("ProductView_501", "DailyAdsProductView")});
        bundles_->Add("products/special_product_601", {Cell("ProductView", "SpecialProductView")});
        ASSERT_NO_FATAL_FAILURE(bundles_->Load());
    }

    static StorePageWithTabGroup* StoreRoot() {
        return Engine::GameObject::FindObjectOfType<StorePageWithTabGroup>(true);
    }
    static StorePage* Tab(int index) {
        return dynamic_cast<StorePage*>(StoreRoot()->PageTabGroup()->GetPage(index));
    }
    static int ActiveTab() { return StoreRoot()->PageTabGroup()->ActiveTabIndex(); }
    static GroupView* View(int tab, E_ProductGroup key) {
        const auto* view = Tab(tab)->GroupViews().Get(key);
        return view != nullptr ? view->Get() : nullptr;
    }
    static Ornavel::UI::ProductView* CellOf(GroupView* view, int productId) {
        for (const auto& cell : view->ProductViews()) {
            if (cell && cell->Product() != nullptr && cell->Product()->Id == productId) {
                return cell.Get();
            }
        }
        return nullptr;
    }

    // The main page at the store, as the store's bottom button shows it.
    void OpenStore() {
        menu_->ShowNextPage(menu_->MainPage());
        ASSERT_TRUE(runner.RunUntil([&] { return !menu_->IsSwitching(); }, 600));
        menu_->ShowStorePage(E_ProductGroup::Special);
        ASSERT_TRUE(runner.RunUntil([&] { return !menu_->IsSwitching(); }, 600));
        runner.RunFrames(3);
        for (int tab = 0; tab < 3; ++tab) {
            // Every tab shown once, so each has built its group views.
            StoreRoot()->ShowTabPage(tab);
            runner.Step();
        }
        StoreRoot()->ShowTabPage(0);
        runner.Step();
    }

    void Catalogue(std::vector<std::shared_ptr<Product>> products) {
        Ornavel::StoreTopic::ProductMap map;
        for (auto& product : products) {
            map.Set(product->Id, product);
        }
        Store().SetProducts(std::move(map));
    }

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

TEST_F(StoreTest, TheBuyButtonPicksTheRoadByGroupAndPrice) {
    auto customization = Priced(303, E_ProductGroup::Customizations, 5);
    customization->ReceivedItems = {WindowsTest::Item(Ornavel::E_ReceivedItemType::Frame, 1, 1)};
    Catalogue({Priced(301, E_ProductGroup::Golds, 5), Priced(302, E_ProductGroup::Golds, 0),
               Priced(304, E_ProductGroup::Golds, 1000000000), customization});
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    server_.SetReply(kBuyPath, FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":1,"count":1}]})"));

    enum class Road { Confirmation, Purchase, StorePrompt, Preview };
    struct Case {
        const char* name;
        int productId;
        Road road;
        // For the confirmation: OK (true) or close.
        bool ok;
    };
    const Case cases[] = {
        {"enough gold: the confirmation, closed", 301, Road::Confirmation, false},
        {"enough gold: the confirmation, OK", 301, Road::Confirmation, true},
        {"free: bought at once", 302, Road::Purchase, false},
        {"a short first price line", 304, Road::StorePrompt, false},
        {"a customisation: the preview", 303, Road::Preview, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.Loopback().ClearRequests();
        Tab(1)->GroupView_OnBuyProductClicked(c.productId);
        runner.RunFrames(40);
        auto* message = OpenWindow<MessageWindow>();
        auto* transit = OpenWindow<StoreTransitWindow>();
        auto* preview = OpenWindow<Ornavel::UI::Window::CustomizationPreviewWindow>();
        EXPECT_EQ(message != nullptr, c.road == Road::Confirmation);
        EXPECT_EQ(transit != nullptr, c.road == Road::StorePrompt);
        EXPECT_EQ(preview != nullptr, c.road == Road::Preview);
        if (message != nullptr) {
            EXPECT_EQ(message->TitleText()->GetText(), "Confirmation");
            EXPECT_EQ(message->MessageText()->GetText(), "Buy Sack of gold?");
            if (c.ok) {
                message->OkButton()->Click();
            } else {
                message->onCloseButtonClicked.Raise();
            }
        }
        if (transit != nullptr) {
            EXPECT_EQ(transit->MessageText()->GetText(), "Not enough Gold to buy");
            EXPECT_EQ(transit->ProductGroup(), E_ProductGroup::Golds);
            transit->Hide(false);
        }
        if (preview != nullptr) {
            preview->Hide(false);
        }
        const bool bought = c.road == Road::Purchase || (c.road == Road::Confirmation && c.ok);
        if (bought) {
            ASSERT_TRUE(RunUntil([&] { return !server_.RequestsTo(kBuyPath).empty(); }));
        }
        Settle();
        runner.RunFrames(60);
        ASSERT_EQ(server_.RequestsTo(kBuyPath).size(), bought ? 1u : 0u);
        if (bought) {
            EXPECT_EQ(server_.RequestsTo(kBuyPath).front().FormValue("product_id"),
                      std::to_string(c.productId));
        }
        for (auto* window : Engine::GameObject::FindObjectsOfType<Ornavel::UI::Window::BaseWindow>()) {
            if (window->GetGameObject()->IsActiveInHierarchy()) {
                window->Hide(false);
            }
        }
        runner.RunFrames(30);
    }
}

TEST_F(StoreTest, TheDailyOfferWithoutAnAdvertIsReportedThenBoughtAndARefusedReportGrantsNothing) {
    EXPECT_EQ(StorePage::DailyAdsPlacement(0, 0), "DailyFreeChest_00");
    EXPECT_EQ(StorePage::DailyAdsPlacement(2, 1), "DailyFreeChest_21");
    EXPECT_EQ(StorePage::DailyAdsPlacement(12, 3), "DailyFreeChest_123");

    Catalogue({Priced(501, E_ProductGroup::FirstDailyOffer, 0)});
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    server_.SetReply(kBuyPath, FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":1,"count":1}]})"));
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
        EXPECT_EQ(server_.RequestsTo(kAdsWatchedPath).front().FormValue("type"), "3");
        EXPECT_EQ(server_.RequestsTo(kAdsWatchedPath).front().FormValue("id"), "501");
        if (refused) {
            ASSERT_TRUE(RunUntil([&] { return OpenWindow<Ornavel::UI::Window::ErrorWindow>() != nullptr; }));
            OpenWindow<Ornavel::UI::Window::ErrorWindow>()->Hide(false);
        } else {
            ASSERT_TRUE(RunUntil([&] { return !server_.RequestsTo(kBuyPath).empty(); }));
        }
        Settle();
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
        StoreRoot()->ShowTabPage(c.tab == 1 ? 2 : 1);
        runner.Step();
        StoreRoot()->ScrollTo(c.group);
        EXPECT_EQ(ActiveTab(), c.tab);
        runner.RunFrames(2);
    }
    Ornavel::Menu::Store::TopBar* bar = StoreRoot()->GetTopBar();
    ASSERT_NE(bar, nullptr);
    StoreRoot()->ShowTabPage(2);
    bar->AddGoldButton()->Click();
    EXPECT_EQ(ActiveTab(), 1);
    StoreRoot()->ShowTabPage(0);
    bar->AddHardCurrencyButton()->Click();
    EXPECT_EQ(ActiveTab(), 1);
}

TEST_F(StoreTest, ThePageRefreshesOnGoldHardCurrencyAndPurchasesOnly) {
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
        limited->Amount = 2;
        cell->GetButton()->SetInteractable(true);
        Ornavel::DataManager::onStuffChanged.Raise(c.kind, 1);
        EXPECT_EQ(cell->GetButton()->Interactable(), !c.refreshes);
    }
}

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

template <class T>
T* Instantiate(const std::string& path) {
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
        SCOPED_TRACE("no price icon for real money");
        auto* cell = Instantiate<ProductView>("Store/ProductView");
        cell->Set(MakeProduct(302, E_ProductGroup::HardCurrency, true));
        EXPECT_EQ(cell->PriceImage()->GetSprite(), nullptr);
    }
    {
        SCOPED_TRACE("limited cell");
        auto* cell = Instantiate<LimitedProductView>("Store/LimitedProductView");
        auto product = Priced(303, E_ProductGroup::Boosters, 5);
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
    for (const Case& c : {Case{"the first open", 0, 0, -10, 501, State::Available},
                          Case{"the second waits", 1, 0, 600, 502, State::Waiting},
                          Case{"the second open", 1, 0, -10, 502, State::Available},
                          Case{"all taken", 1, 1, -10, 501, State::NoAvailable}}) {
        SCOPED_TRACE(c.name);
        a->Amount = c.amountA;
        b->Amount = c.amountB;
        a->SetStartDate(Now().AddSeconds(c.startInSeconds));
        b->SetStartDate(Now().AddSeconds(c.startInSeconds));
        cellA->GetGameObject()->SetActive(true);
        cellB->GetGameObject()->SetActive(true);
        cellA->UpdateContent();
        cellB->UpdateContent();
        EXPECT_EQ(cellA->GetGameObject()->IsActiveSelf(), c.shown == 501);
        EXPECT_EQ(cellB->GetGameObject()->IsActiveSelf(), c.shown == 502);
        DailyAdsProductView* shown = c.shown == 501 ? cellA : cellB;
        EXPECT_EQ(shown->GetButton()->Interactable(), c.state == State::Available);
        EXPECT_EQ(shown->ReceivedFadeGO()->IsActiveSelf(), c.state != State::Available);
        EXPECT_EQ(shown->GetTimer() != nullptr, c.state != State::Available);
        if (c.state == State::Waiting) {
            shown->GetTimer()->Fire();
            runner.Step();
            EXPECT_TRUE(shown->GetButton()->Interactable()) << "a finished countdown opens the offer";
            EXPECT_FALSE(shown->ReceivedFadeGO()->IsActiveSelf());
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
    std::vector<int> order;
    for (const auto& product : plain->GetSortProducts(
             {E_ProductGroup::GoldChests, E_ProductGroup::Golds, E_ProductGroup::IronChests}, map)) {
        order.push_back(product->Id);
    }
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));

    Product pack = *Priced(10, E_ProductGroup::HardCurrency, 0);
    pack.ExtraData = Ornavel::ProductExtraData(11, 13, 15, 18, 17, 19, 0, 0);
    struct Case {
        E_HardCurrencyDiscountType type;
        int swapId;
    };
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
    combo->Init({});
    auto* switchView = combo->GetSwitchView();
    const auto& dots = combo->GetDotsView()->Dots();
    ASSERT_EQ(dots.size(), 3u);
    struct Case {
        int index;
        bool prev;
        bool next;
    };
    for (const Case& c : {Case{0, false, true}, Case{1, true, true}, Case{2, true, false}}) {
        SCOPED_TRACE(c.index);
        combo->SetActiveGroup(c.index);
        EXPECT_EQ(switchView->PrevButton()->Interactable(), c.prev);
        EXPECT_EQ(switchView->NextButton()->Interactable(), c.next);
        for (int i = 0; i < 3; ++i) {
            const Engine::Color color = dots[static_cast<std::size_t>(i)]->GetImage()->GetColor();
            EXPECT_EQ(color.RedByte(), i == c.index ? 255 : 34);
            EXPECT_EQ(color.GreenByte(), i == c.index ? 255 : 41);
            EXPECT_EQ(color.BlueByte(), i == c.index ? 255 : 53);
        }
    }
    int asked = -1;
    switchView->onChenged.Subscribe([&](int index) { asked = index; });
    switchView->PrevButton()->onClick.Raise();
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace MenuTest
