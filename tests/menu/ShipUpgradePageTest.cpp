/*
 * Exercises the page where a ship is built or upgraded, from the chosen extra and price lines
 * through the dialogs to the booked result. Pressing the step button opens a dialog picked from
 * the ship's state and the stock; OK sends the request, and stock and level change only after a
 * good reply. The fixture opens the page by setting the selected ship first, then showing it, and
 * loops call Leave so that each case starts from a fresh page. A last test checks the real
 * dictionaries for the texts these pages use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShipsFixture.h"
#include "core/boot/AppSettings.h"
#include "core/localization/LocalizationResources.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "menu/economy/shipupgrade/ShipUpgradePage.h"
#include "menu/economy/store/StorePageWithTabGroup.h"
#include "menu/economy/shipupgrade/ExtraStuffSelectView.h"
#include "menu/economy/shipupgrade/ExtraStuffView.h"
#include "menu/economy/shipupgrade/PriceStuffView.h"
#include "menu/economy/shipupgrade/ShipInfoView.h"
#include "menu/economy/shipupgrade/ShipPriceView.h"
#include "support/FakeGameServer.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/windowing/WindowManager.h"
#include "ui/views/ShipStatView.h"
#include "windows/inventory/CraftFolioWindow.h"
#include "windows/offers/StoreTransitWindow.h"
#include "windows/inventory/StuffBuyWindow.h"
#include "windows/inventory/UpgradeShipWindow.h"

namespace MenuTest {
namespace {

using Ornavel::Menu::ShipUpgrade::ExtraStuffView;
using Ornavel::Menu::ShipUpgrade::PriceStuffView;
using Ornavel::Menu::ShipUpgrade::ShipUpgradePage;
using Ornavel::UI::Window::CraftFolioWindow;
using Ornavel::UI::Window::MessageWindow;
using Ornavel::UI::Window::StoreTransitWindow;
using Ornavel::UI::Window::StuffBuyWindow;
using Ornavel::UI::Window::UpgradeShipWindow;

class ShipUpgradePageTest : public ShipsFixture {
protected:
    void SetUp() override {
        ShipsFixture::SetUp();
        // A fatal failure in the base set-up returns only from that function, so it is checked
        // here before the menu is shown on a half-built scene.
        if (HasFatalFailure()) {
            return;
        }
        ShowMenu();
    }
    // Opens the upgrade page for that class, as the ships page's buttons do.
    void Open(int typeId) {
        // The page takes its ship from the shared data, so the selection has to be set before the
        // page is shown.
        Data()->SetSelectShip(typeId);
        Menu()->ShowShipUpgradePage();
        MenuFixture::Settle();
        ASSERT_EQ(Menu()->CurrPage(), Page());
    }
    void Leave() {
        // Windows go first, since a dialog may still be open over the page. The back step is taken
        // only if the upgrade page is still the current one, because a step can also leave it by
        // itself.
        Ornavel::UI::Window::WindowManager::Instance()->DestroyAllWindows();
        runner.Step();
        if (Menu()->CurrPage() == Page()) {
            Menu()->ShowBackPage();
        }
        MenuFixture::Settle();
    }
    static ShipUpgradePage* Page() { return PageOf<ShipUpgradePage>(); }
    static Ornavel::Menu::ShipUpgrade::ExtraStuffSelectView* Extras() {
        return Page()->GetExtraStuffSelectView();
    }
    static Ornavel::Menu::ShipUpgrade::ShipPriceView* Prices() { return Page()->GetShipPriceView(); }
    static bool Shown(const Engine::Component* part) { return part->GetGameObject()->IsActiveSelf(); }
    // The page's step button, pressed whatever its state.
    void PressStep() {
        Engine::Button* button =
            Page()->SelectShip()->IsCreated() ? Page()->UpgradeButton() : Page()->CreateButton();
        // Raises the event directly instead of clicking, so the handler runs even when the button
        // is locked. The dialogs for a short stock or a missing extra could not be reached
        // otherwise.
        button->onClick.Raise();
        runner.Step();
    }
    // Presses OK of the open message window.
    void ConfirmMessage() {
        // A missing window ends only this helper; the caller goes on and fails at its next check.
        auto* window = OpenWindow<MessageWindow>();
        ASSERT_NE(window, nullptr);
        runner.Step();
        window->OkButton()->onClick.Raise();
        runner.Step();
    }
    // Kinds in the map's own order, which is the order the tests compare with the expected sort
    // order.
    static std::vector<K> ExtraViews() {
        std::vector<K> kinds;
        for (const auto& [kind, view] : Extras()->ExtraStuffTabViewsMap()) {
            kinds.push_back(kind);
        }
        return kinds;
    }
    static ExtraStuffView* ExtraView(K kind) { return Extras()->ExtraStuffTabViewsMap().At(kind).Get(); }
};

TEST_F(ShipUpgradePageTest, TheFirstRuleThatAppliesPicksTheDialog) {
    struct Case {
        const char* name;
        int typeId;
        std::vector<std::pair<K, int>> counts;  // after a stock of 1000 of everything
        const char* message;
        bool close;
    };
    // Wood and gold are both at 0 in the second row, yet the message names wood, as it comes first
    // in the korvet's price. Gold leads to the store only when it is the first short line.
    const Case cases[] = {
        {"no extra to choose", kBrig, {}, "choose []", false},
        {"short lines, the first in price order",
         kKorvet,
         {{K::Wood, 0}, {K::Gold, 0}},
         "short of wood",
         true},
        {"a built ship below the top", kKutter, {}, "upgrade Kutter?", true},
        {"an unbuilt ship", kKorvet, {}, "build Korvet?", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for each row, because the korvet's row leaves wood and gold at 0 and the rows
        // after it need a covered price.
        SetStock(1000);
        for (const auto& [kind, count] : c.counts) {
            SetCount(kind, count);
        }
        Open(c.typeId);
        PressStep();
        EXPECT_EQ(MessageShown(), c.message);
        auto* window = OpenWindow<MessageWindow>();
        ASSERT_NE(window, nullptr);
        // Cancel is shown only where OK would do something; the "choose" message has OK alone.
        EXPECT_EQ(Shown(window->CancelButton()), c.close);
        EXPECT_TRUE(Shown(window->OkButton()));
        Leave();
    }
    // Checked once after the loop, so a request sent by one of the four dialogs would be found
    // here.
    for (const char* path : {"ship/create", "ship/upgrade", "stuff/buy"}) {
        EXPECT_TRUE(server_.RequestsTo(path).empty()) << path << ": no dialog sends anything before OK";
    }
}

TEST_F(ShipUpgradePageTest, ShortGoldFirstOffersTheStoreAtTheGoldGroupWhoseOkOpensIt) {
    SetCount(K::Gold, 0);
    Open(kKutter);
    // Confirms the starting point: gold is the only short line, hence also the first.
    ASSERT_EQ(Prices()->NotEnoughStuffs(), (std::vector<K>{K::Gold}));
    PressStep();
    auto* transit = OpenWindow<StoreTransitWindow>();
    ASSERT_NE(transit, nullptr);
    EXPECT_EQ(transit->MessageText()->GetText(), "no gold, store?");
    EXPECT_EQ(static_cast<int>(transit->ProductGroup()), 32);
    // The store offer replaces the message window, it does not open on top of it.
    EXPECT_EQ(OpenWindow<MessageWindow>(), nullptr);
    runner.Step();
    // OK leaves the upgrade page for the main page, which then shows the store as its current
    // page.
    transit->OkButton()->Click();
    MenuFixture::Settle();
    EXPECT_EQ(Menu()->CurrPage(), Main());
    EXPECT_EQ(Main()->GetCurrentPage(), PageOf<Ornavel::Menu::Store::StorePageWithTabGroup>());
}

TEST_F(ShipUpgradePageTest, TheBuyWindowStartsAtTheShortfallAndABoughtCountIsBooked) {
    server_.SetReply("stuff/buy", TestSupport::FakeReply::Ok());
    SetCount(K::Wood, 10);
    Open(kKorvet);
    PressStep();
    ASSERT_EQ(MessageShown(), "short of wood");
    ConfirmMessage();
    auto* buy = OpenWindow<StuffBuyWindow>();
    ASSERT_NE(buy, nullptr);
    // The window proposes just what is missing, not the full price.
    EXPECT_EQ(buy->Count(), 20) << "30 needed, 10 owned";
    runner.Step();
    buy->onBuyButtonClicked.Raise();
    // The count changes only when the reply has been handled, so the test waits for it: 10 owned
    // and 20 bought make 30.
    ASSERT_TRUE(RunUntil([] { return Count(K::Wood) == 30; }));
    const auto requests = server_.RequestsTo("stuff/buy");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].FormValue("stuff_type_id"), "2");
    EXPECT_EQ(requests[0].FormValue("count"), "20");
    EXPECT_TRUE(Prices()->NotEnoughStuffs().empty()) << "the page redraws after the purchase";
}

TEST_F(ShipUpgradePageTest, CreationIsBookedAndShowsTheResultOfLevelOneFromNothing) {
    // The reply carries the ship and its skin; the ship's skin_id 610 points to the skin object
    // sent beside it. The type ids 6 and 60 are the korvet and one of its skins.
    server_.SetReply("ship/create",
                     TestSupport::FakeReply::Ok(
                         R"({"ship":{"id":61,"type_id":6,"level":1,"skin_id":610,"type_skin_id":60},)"
                         R"("skin":{"id":610,"type_id":60,"properties":[]}})"));
    Open(kKorvet);
    PressStep();
    ConfirmMessage();
    ASSERT_TRUE(RunUntil([] { return OpenWindow<UpgradeShipWindow>() != nullptr; }));
    const auto requests = server_.RequestsTo("ship/create");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].FormValue("ship_type_id"), "6");
    EXPECT_TRUE(ShipOf(kKorvet)->IsCreated());
    EXPECT_EQ(ShipOf(kKorvet)->Id(), 61);
    // From the starting 1000, the step takes 30 wood, 500 gold and 6 drafts. The draft is paid as
    // the extra, apart from the price lines.
    EXPECT_EQ(Count(K::Wood), 970);
    EXPECT_EQ(Count(K::Gold), 500);
    EXPECT_EQ(Count(K::DraftKorvet), 994) << "the creation draft is paid too";
    EXPECT_TRUE(OpenWindow<UpgradeShipWindow>()->Success());
    EXPECT_FALSE(Shown(Page()->CreateButton())) << "the page redrew for the built ship";
    EXPECT_EQ(Prices()->TitleText()->GetText(), "upgrade price");
}

TEST_F(ShipUpgradePageTest, ACreationReplyWithoutTheShipAskedForIsAFailureWithItsErrorWindow) {
    struct Case {
        const char* name;
        TestSupport::FakeReply reply;
    };
    // All three are successful answers as far as the server is concerned; the client has to reject
    // them by their content. The last one has a well-formed ship, but of a class nobody asked for.
    const Case cases[] = {
        {"not the reply's form", TestSupport::FakeReply::Ok(R"({"ship":"built"})")},
        {"no ship", TestSupport::FakeReply::Ok(R"({"skin":{"id":610,"type_id":60,"properties":[]}})")},
        {"another class", TestSupport::FakeReply::Ok(R"({"ship":{"id":61,"type_id":99,"level":1},)"
                                                     R"("skin":{"id":610,"type_id":60,"properties":[]}})")},
    };
    // An unreadable reply's salt never reaches the client: later requests keep the older one.
    server_.SetAcceptedSaltCount(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.SetReply("ship/create", c.reply);
        Open(kKorvet);
        PressStep();
        ConfirmMessage();
        ASSERT_TRUE(RunUntil([] { return OpenWindow<Ornavel::UI::Window::ErrorWindow>() != nullptr; }));
        runner.Step();
        EXPECT_EQ(OpenWindow<Ornavel::UI::Window::ErrorWindow>()->TitleText()->GetText(), "Error 20");
        EXPECT_EQ(OpenWindow<UpgradeShipWindow>(), nullptr) << "no \"built\" window";
        // Besides being the point of the check, this lets the next row start the same way: with
        // the korvet still unbuilt, PressStep takes the create button again.
        EXPECT_FALSE(ShipOf(kKorvet)->IsCreated());
        EXPECT_EQ(Count(K::Wood), 1000) << "nothing is paid";
        // The error window is closed by its own button and given time to go, before Leave clears
        // the rest.
        OpenWindow<Ornavel::UI::Window::ErrorWindow>()->OkButton()->Click();
        MenuFixture::Settle();
        Leave();
    }
}

TEST_F(ShipUpgradePageTest, AnUpgradeIsBookedWhetherTheLevelRoseOrNot) {
    struct Case {
        const char* name;
        int after;
        bool success;
    };
    for (const Case& c : {Case{"rose", 5, true}, Case{"kept", 4, false}}) {
        SCOPED_TRACE(c.name);
        SetStock(1000);
        // The first row raises the kutter to 5, so level and stock are reset for the second.
        ShipOf(kKutter)->SetLevel(4);
        // Queued inside the loop because each row needs its own answer. The pieces join to one
        // object, for instance {"before_ship_level":4,"after_ship_level":5}.
        server_.QueueReply("ship/upgrade",
                           TestSupport::FakeReply::Ok(R"({"before_ship_level":4,"after_ship_level":)" +
                                                      std::to_string(c.after) + "}"));
        Open(kKutter);
        // The server keeps requests across rows, so the new one is found by the growth of the
        // list: 0 to 1 in the first row, 1 to 2 in the second.
        const std::size_t sent = server_.RequestsTo("ship/upgrade").size();
        PressStep();
        ASSERT_EQ(MessageShown(), "upgrade Kutter?");
        ConfirmMessage();
        ASSERT_TRUE(RunUntil([] { return OpenWindow<UpgradeShipWindow>() != nullptr; }));
        const auto requests = server_.RequestsTo("ship/upgrade");
        ASSERT_EQ(requests.size(), sent + 1);
        EXPECT_EQ(requests.back().FormValue("ship_id"), std::to_string(kKutterId));
        EXPECT_EQ(requests.back().FormValue("extra_id"), "9");
        EXPECT_EQ(ShipOf(kKutter)->Level(), c.after);
        // The same is paid in both rows: 40 gold, 8 wood and 5 drafts out of 1000. A failed
        // attempt costs as much as a successful one, and only the level and the success flag
        // differ.
        EXPECT_EQ(Count(K::Gold), 960);
        EXPECT_EQ(Count(K::Wood), 992);
        EXPECT_EQ(Count(K::DraftKutter), 995);
        EXPECT_EQ(OpenWindow<UpgradeShipWindow>()->Success(), c.success);
        Leave();
    }
}

TEST_F(ShipUpgradePageTest, ARefusedStepShowsTheCodeAndChangesNothing) {
    server_.SetReply("ship/upgrade", TestSupport::FakeReply::Refusal(669, "none of it"));
    Open(kKutter);
    PressStep();
    ConfirmMessage();
    ASSERT_TRUE(RunUntil([] { return OpenWindow<Ornavel::UI::Window::ErrorWindow>() != nullptr; }));
    EXPECT_EQ(OpenWindow<Ornavel::UI::Window::ErrorWindow>()->TitleText()->GetText(), "Error 669");
    // Level and gold keep their starting values, so the payment must not be booked before the
    // server has accepted the step.
    EXPECT_EQ(ShipOf(kKutter)->Level(), 4);
    EXPECT_EQ(Count(K::Gold), 1000);
    EXPECT_EQ(OpenWindow<UpgradeShipWindow>(), nullptr);
}

TEST_F(ShipUpgradePageTest, ReachingTheTopLevelBooksLeavesThePageAndThenShowsTheResult) {
    server_.SetReply("ship/upgrade",
                     TestSupport::FakeReply::Ok(R"({"before_ship_level":29,"after_ship_level":30})"));
    ShipOf(kSloop)->SetLevel(29);
    Open(kSloop);
    std::vector<std::string> order;
    // Notes at the moment of leaving whether the result window is already open. The wait below
    // ends when that window appears, so a single "back" in the list proves that the page was left
    // once and before it.
    Page()->onBackButtonClicked.Subscribe([&order] {
        order.push_back(OpenWindow<UpgradeShipWindow>() != nullptr ? "back after the window" : "back");
    });
    PressStep();
    ConfirmMessage();
    ASSERT_TRUE(RunUntil([] { return OpenWindow<UpgradeShipWindow>() != nullptr; }));
    EXPECT_EQ(order, (std::vector<std::string>{"back"}));
    EXPECT_EQ(ShipOf(kSloop)->Level(), 30);
    EXPECT_EQ(Count(K::FolioSloop), 998) << "the folio of level 29 was paid";
    // No Leave is called: the page has gone back by itself, and only the switch has to finish.
    MenuFixture::Settle();
    EXPECT_EQ(Menu()->CurrPage(), Main());
}

// The three views of the page.
class ShipUpgradeViewsTest : public ShipUpgradePageTest {};

TEST_F(ShipUpgradeViewsTest, AnUnbuiltShipListsOnlyItsCreationDraftWithoutChanceAndLevelOneTexts) {
    Open(kKorvet);
    EXPECT_EQ(ExtraViews(), (std::vector<K>{K::DraftKorvet}));
    // The only extra is chosen without a click.
    EXPECT_EQ(Extras()->ExtraStuffTypeId(), K::DraftKorvet);
    EXPECT_FALSE(Shown(Extras()->ChanceText()));
    EXPECT_TRUE(Shown(Page()->CreateButton()));
    EXPECT_EQ(Prices()->TitleText()->GetText(), "build price");
    const auto* info = Page()->GetShipInfoView();
    EXPECT_EQ(info->ShipText()->GetText(), "");
    // An unbuilt ship has no present level, so the "before" text is empty and only level 1 is
    // announced.
    EXPECT_EQ(info->AfterShipText()->GetText(), "level 1");
    for (const Ornavel::UI::ShipChangeStatView* row :
         {info->HpShipChangeStatView(), info->AttackShipChangeStatView(), info->DefenseShipChangeStatView(),
          info->SeatsShipChangeStatView()}) {
        EXPECT_FALSE(Shown(row->AddText())) << "plain rows, no change";
    }
}

TEST_F(ShipUpgradeViewsTest, DraftsUpToLevelFourteenFoliosFromFifteenInSortOrder) {
    struct Case {
        int level;
        const char* title;
        std::vector<K> views;
    };
    // The two rows lie on either side of the change, so a shift of one level in the rule would
    // break one of them.
    const Case cases[] = {
        {14, "drafts", {K::DraftKutterEnhanced, K::DraftKutter, K::DraftKutterPerfect}},
        {15, "folios", {K::FolioKutterSecret, K::FolioKutter, K::FolioKutterPerfect}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ShipOf(kKutter)->SetLevel(c.level);
        Open(kKutter);
        EXPECT_EQ(Extras()->TitleText()->GetText(), c.title);
        EXPECT_EQ(ExtraViews(), c.views);
        // The views are laid out in sort order but the default follows price order, so the chosen
        // extra is the second view and not the first.
        EXPECT_EQ(Extras()->ExtraStuffTypeId(), c.views[1]) << "the first extra in price order";
        EXPECT_TRUE(ExtraView(c.views[1])->IsOn());
        Leave();
    }
}

TEST_F(ShipUpgradeViewsTest, TheChanceIsTheLevelsUnlessThePerfectExtraIsChosen) {
    struct Case {
        int level;
        K extra;
        const char* chance;
    };
    // The first two rows share level 25, so only the extra can move the chance from 0.35 to 1.00.
    // The enhanced draft in the third leaves the level's 0.65 as it is.
    const Case cases[] = {
        {25, K::FolioKutter, "chance 0.35"},
        {25, K::FolioKutterPerfect, "chance 1.00"},
        {12, K::DraftKutterEnhanced, "chance 0.65"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chance);
        ShipOf(kKutter)->SetLevel(c.level);
        Open(kKutter);
        ExtraView(c.extra)->GetButton()->Click();
        EXPECT_EQ(Extras()->ExtraStuffTypeId(), c.extra);
        EXPECT_EQ(Extras()->ChanceText()->GetText(), c.chance);
        Leave();
    }
}

TEST_F(ShipUpgradeViewsTest, AShortExtraLocksTheUpgradeButtonAtOnceAndACoveredOneUnlocksIt) {
    SetCount(K::DraftKutterEnhanced, 2);
    Open(kKutter);
    runner.Step();
    ASSERT_TRUE(Page()->UpgradeButton()->Interactable());
    // No frame runs between this click and the checks, so the lock has to be set within the click
    // itself and not in a later update.
    ExtraView(K::DraftKutterEnhanced)->GetButton()->Click();
    EXPECT_FALSE(Page()->UpgradeButton()->Interactable()) << "2 owned, 3 asked";
    EXPECT_FALSE(Extras()->IsEnoughSelectedStuff());
    ExtraView(K::DraftKutter)->GetButton()->Click();
    EXPECT_TRUE(Page()->UpgradeButton()->Interactable());
}

TEST_F(ShipUpgradeViewsTest, AFolioAtZeroOffersCraftingAndThePageRedrawsWhenTheWindowCloses) {
    SetCount(K::FolioKutterSecret, 0);
    SetCount(K::DraftKutterEnhanced, 0);
    // At level 14 the extras are still drafts. One of them is at 0 as well, which shows that an
    // empty count alone does not bring up the add button.
    ShipOf(kKutter)->SetLevel(14);
    Open(kKutter);
    EXPECT_FALSE(Shown(ExtraView(K::DraftKutterEnhanced)->AddButton())) << "drafts are not crafted";
    Leave();

    // The level is set while the page is closed, so that opening it builds the list anew with
    // folios.
    ShipOf(kKutter)->SetLevel(15);
    Open(kKutter);
    ExtraView(K::FolioKutterSecret)->AddButton()->Click();
    runner.Step();
    auto* craft = OpenWindow<CraftFolioWindow>();
    ASSERT_NE(craft, nullptr);
    EXPECT_EQ(craft->SelectedStuffTypeId(), K::FolioKutterSecret);
    // On opening, the plain folio is the chosen one, so finding the secret folio here means the
    // click on its add button moved the choice.
    EXPECT_EQ(Extras()->ExtraStuffTypeId(), K::FolioKutterSecret) << "the add button selects its folio";

    // The count is changed directly, as a finished craft would leave it. The page still has to
    // pick it up when the window closes, and a single folio is enough to take the add button away.
    SetCount(K::FolioKutterSecret, 1);
    MenuFixture::Settle();
    craft->CloseButton_OnClick();
    runner.Step();
    EXPECT_EQ(ExtraView(K::FolioKutterSecret)->ValueText()->GetText(), "1");
    EXPECT_FALSE(Shown(ExtraView(K::FolioKutterSecret)->AddButton()));
}

TEST_F(ShipUpgradeViewsTest, ShortPriceLinesAreListedInPriceOrderInTheDeficitLook) {
    SetCount(K::Wood, 10);
    SetCount(K::Gold, 100);
    Open(kKorvet);
    // The order matters: the step button reacts to the first entry, so with wood ahead of gold the
    // player is asked about wood.
    EXPECT_EQ(Prices()->NotEnoughStuffs(), (std::vector<K>{K::Wood, K::Gold}));
    const PriceStuffView* wood = Prices()->GetPriceStuffView(K::Wood);
    EXPECT_EQ(wood->ValueText()->GetText(), "10/30");
    EXPECT_EQ(wood->ValueText()->GetColor(), PriceStuffView::kDeficitTextColor);
    EXPECT_EQ(wood->IconImage()->GetColor(), PriceStuffView::kDeficitIconColor);
    EXPECT_TRUE(Shown(wood->AddButton()));

    SetCount(K::Gold, 600);
    // SetCount is followed by an explicit redraw, so this checks what is drawn and not which event
    // triggers it.
    Page()->UpdateContent();
    EXPECT_EQ(Prices()->NotEnoughStuffs(), (std::vector<K>{K::Wood}));
    const PriceStuffView* gold = Prices()->GetPriceStuffView(K::Gold);
    // Owned comes before needed, and the owned count is not cut down to the price.
    EXPECT_EQ(gold->ValueText()->GetText(), "600/500");
    EXPECT_EQ(gold->ValueText()->GetColor(), PriceStuffView::kNormalTextColor);
    EXPECT_FALSE(Shown(gold->AddButton()));
}

using ShipTextsTest = WindowTest::MainScene;

TEST_F(ShipTextsTest, EveryLanguageHasTheShipPagesTextsAndShowsTheChanceAsAPercentage) {
    const char* keys[] = {"window_message_title",
                          "window_confirm_title",
                          "ship_max_user_level_alert",
                          "ship_lvl",
                          "ship_level",
                          "ship_create",
                          "ship_select",
                          "ship_soon",
                          "ship_not_created",
                          "ship_upgrade",
                          "ship_upgrade_select_draft",
                          "ship_upgrade_select_folio",
                          "ship_upgrade_chance",
                          "ship_upgrade_price_upgrade",
                          "ship_upgrade_price_create",
                          "window_need_select",
                          "window_not_enough_buy",
                          "window_ship_level_max_message",
                          "window_confirm_upgrade_ship",
                          "window_confirm_create_ship",
                          "window_not_enough_goto_store"};
    Ornavel::Core::Localization* texts = Ornavel::Core::Localization::Instance();
    for (const auto& [code, name] : Ornavel::Core::AppSettings::LANGUAGES()) {
        SCOPED_TRACE(code);
        // The language is switched on the shared instance, so the lookups below answer from this
        // language's dictionary alone.
        texts->SetLanguage(code, Ornavel::Core::LocalizationResources::GetInternalDictionary(code));
        for (const char* key : keys) {
            EXPECT_TRUE(texts->Contains(key)) << key;
        }
        // The chance is passed as a fraction and the text has to turn it into a percentage: 0.35
        // must appear as 35%, with nothing between number and sign. The tests above see "chance
        // 0.35", so they could not notice a wrong format in a real dictionary.
        EXPECT_NE(texts->Get("ship_upgrade_chance", 0.35f).find("35%"), std::string::npos);
    }
}

}  // namespace
}  // namespace MenuTest
