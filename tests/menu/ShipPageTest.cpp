/*
 * Drives the menu's ships page by clicks and frames against a fake server, checking what it draws
 * and what it sends. A tab click changes the viewed ship in both the page and the game data; a
 * select click sends ship/current, and the current ship changes once the server has agreed. Viewed
 * and current ship are separate states, and much of the checking is about keeping them apart.
 * Tests change stock, levels or skins in the shared data and then need a redraw, a view change or
 * a data event before they read the widgets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShipsFixture.h"
#include "engine/assets/Resources.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "menu/economy/ships/ShipPage.h"
#include "menu/economy/shipupgrade/ShipUpgradePage.h"
#include "menu/economy/ships/ShipInfoView.h"
#include "menu/economy/ships/ShipTabButton.h"
#include "menu/economy/ships/ShipTabsView.h"
#include "ui/notices/E_NoticeType.h"
#include "ui/notices/NoticeManager.h"
#include "ui/notices/NoticeView.h"
#include "support/FakeGameServer.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/pages/SelectableTabGroup.h"
#include "ui/views/ShipStatView.h"

namespace MenuTest {
namespace {

using Ornavel::Menu::Ships::ShipPage;
using Ornavel::Menu::Ships::ShipTabButton;
using Ornavel::UI::Window::ErrorWindow;

class ShipPageTest : public ShipsFixture {
protected:
    // Goes in through the ships button, so the page opens the way it does for a player. The 60
    // frames leave time for the switch. A failed assertion here ends this helper and not the
    // calling test.
    void OpenShipPage() {
        ShowMenu();
        Tap(kShipsButton);
        runner.RunFrames(60);
        ASSERT_EQ(Main()->GetCurrentPage(), Page());
    }
    static ShipPage* Page() { return PageOf<ShipPage>(); }
    // Tabs are addressed by the class's type id, not by their position in the strip.
    static ShipTabButton* Tab(int typeId) { return Page()->GetShipTabsView()->GetTab(typeId); }
    // Reads the object's own flag, whatever the state of its parents. The button badges are
    // checked with IsActiveInHierarchy instead, because a hidden button hides its badge without
    // touching the badge's own flag.
    static bool Shown(const Engine::Component* part) { return part->GetGameObject()->IsActiveSelf(); }
    static bool Shown(const Engine::GameObject* part) { return part->IsActiveSelf(); }
    // The badge placed on the page's button of that name.
    static Engine::GameObject* Badge(const std::string& button) {
        std::string path = "Canvas/AdaptivePanel/MainScrollView/Content/ShipPage/";
        path += button;
        path += "/NoticeView";
        // Tests ask for badges that are hidden as well, so the lookup has to find inactive objects
        // too. A wrong path is reported with its full text, and null is returned.
        Engine::GameObject* badge = Engine::GameObject::Find(path, true);
        EXPECT_NE(badge, nullptr) << path;
        return badge;
    }
    // Views the class by its tab, as a tap would.
    void View(int typeId) {
        // One frame runs after the click. A test that must look before any frame has passed clicks
        // the tab's button itself.
        Tab(typeId)->GetButton()->Click();
        runner.Step();
    }
    // Ids the client asked to make current, in the order the server lists the requests. A request
    // without ship_id is kept as "?", so it breaks a comparison instead of dropping out of the
    // list.
    std::vector<std::string> CurrentRequests() const {
        std::vector<std::string> ids;
        for (const auto& request : server_.RequestsTo("ship/current")) {
            ids.push_back(request.FormValue("ship_id").value_or("?"));
        }
        return ids;
    }
};

TEST_F(ShipPageTest, TheStripHoldsEveryClassInCatalogueOrderWithSoonLastAndStartsAtTheCurrentShip) {
    OpenShipPage();
    const Engine::Transform* content = Page()->GetShipTabsView()->GetScrollRect()->Content();
    std::vector<std::string> names;
    for (int i = 0; i < content->GetChildCount(); ++i) {
        const Engine::GameObject* child = content->GetChild(i)->GetGameObject();
        const auto* tab = child->GetComponent<ShipTabButton>();
        // The "soon" entry has no ShipTabButton, so it is recorded by its object name while the
        // ships are recorded by their visible text. One list can then prove both the order and
        // that "soon" comes last.
        names.push_back(tab != nullptr ? tab->NameText()->GetText() : child->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Kutter", "Sloop", "Korvet", "Brig", "SoonGO"}));
    const Ornavel::UI::SelectableTabGroup* group = Page()->GetShipTabsView()->TabGroup();
    // The group's indices are type ids, so they compare directly with kKutter. Active means viewed
    // and select means current; both start at the same ship.
    EXPECT_EQ(group->ActiveTabIndex(), kKutter);
    EXPECT_EQ(group->SelectTabIndex(), kKutter);
    EXPECT_EQ(Page()->SelectShip(), Data()->CurrShip());
    EXPECT_TRUE(CurrentRequests().empty()) << "the strip's own first selection names the current ship";
}

TEST_F(ShipPageTest, TabStatesFollowBuildLevelAndWhatThePlayerCanAfford) {
    struct Case {
        const char* name;
        int typeId;
        int stock;
        const char* bg;     // background sprite
        const char* level;  // level text when shown, else ""
        bool lock;
        bool create;
        bool notice;
        bool select;
    };
    // The kutter and the korvet each appear with stock 1000 and with 0, so only the notice may
    // differ between their two rows. The brig gets 100000 to show that plenty of stock does not
    // lift its level lock.
    const Case cases[] = {
        {"current, can upgrade", kKutter, 1000, "ShipTab/BgSelect", "lvl 4", false, false, true, true},
        {"current, cannot upgrade", kKutter, 0, "ShipTab/BgSelect", "lvl 4", false, false, false, true},
        {"built, can upgrade", kSloop, 1000, "ShipTab/BgNormal", "lvl 14", false, false, true, false},
        {"level reached, can build", kKorvet, 1000, "ShipTab/BgNormal", "", false, true, true, false},
        {"level reached, cannot build", kKorvet, 0, "ShipTab/BgNormal", "", false, true, false, false},
        {"below its level", kBrig, 100000, "ShipTab/BgLock", "", true, false, false, false},
    };
    OpenShipPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStock(c.stock);
        // The stock was changed behind the page, so the tabs are redrawn before they are read.
        Page()->UpdateContent();
        const ShipTabButton* tab = Tab(c.typeId);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->BgImage()->GetSprite(), Engine::Resources::Load<Engine::Sprite>(c.bg));
        // An empty level in the table means the text object is hidden; its content is compared
        // only when it is shown.
        EXPECT_EQ(Shown(tab->LevelText()), std::string(c.level) != "");
        if (Shown(tab->LevelText())) {
            EXPECT_EQ(tab->LevelText()->GetText(), c.level);
        }
        EXPECT_EQ(Shown(tab->LockText()), c.lock);
        EXPECT_EQ(Shown(tab->CreateText()), c.create);
        EXPECT_EQ(Shown(tab->UpgradeNoticeGO()), c.notice);
        EXPECT_EQ(Shown(tab->SelectGO()), c.select);
        EXPECT_FALSE(Shown(tab->SelectButton())) << "only a viewed, built, not current tab offers select";
    }
    EXPECT_EQ(Tab(kBrig)->LockText()->GetText(), "from 20");
}

TEST_F(ShipPageTest, ThePageShowsTheViewedShipWithItsButtons) {
    struct Case {
        const char* name;
        int typeId;
        int level;  // 0 keeps the fixture's
        const char* title;
        bool upgrade;
        bool create;
        bool interactable;
    };
    const Case cases[] = {
        {"built", kSloop, 0, "Sloop 14", true, false, true},
        {"built at the top level", kSloop, 30, "Sloop 30", true, false, false},
        {"unbuilt, level reached", kKorvet, 0, "Korvet", false, true, true},
        {"unbuilt, below its level", kBrig, 0, "Brig", false, true, false},
    };
    OpenShipPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Going back to the kutter first makes every row a real change of the viewed ship. The two
        // sloop rows follow each other, and the second has to be drawn anew to show level 30
        // instead of 14.
        View(kKutter);
        if (c.level != 0) {
            ShipOf(c.typeId)->SetLevel(c.level);
        }
        View(c.typeId);
        EXPECT_EQ(Page()->SelectShip(), ShipOf(c.typeId));
        EXPECT_EQ(Data()->SelectShip(), ShipOf(c.typeId));
        EXPECT_EQ(Page()->ShipNameText()->GetText(), c.title);
        EXPECT_EQ(Shown(Page()->UpgradeButton()), c.upgrade);
        EXPECT_EQ(Shown(Page()->CreateButton()), c.create);
        // Just one of the two buttons is shown, so the interactable flag of the row belongs to
        // that one.
        const Engine::Button* shown = c.upgrade ? Page()->UpgradeButton() : Page()->CreateButton();
        EXPECT_EQ(shown->Interactable(), c.interactable);
        EXPECT_EQ(Shown(Page()->NotCreatedGO()), c.create);
        EXPECT_EQ(Shown(Page()->ShipNameLockGO()), c.create);
        EXPECT_EQ(Shown(Page()->SkinNameText()), c.upgrade);
        // In this table upgrade is true exactly for the built ships. Select is offered on a viewed
        // ship that is built and not yet current, and the kutter stays current throughout.
        EXPECT_EQ(Shown(Tab(c.typeId)->SelectButton()), c.upgrade && c.typeId != kKutter);
        EXPECT_TRUE(Shown(Tab(c.typeId)->ActiveGO()));
        EXPECT_FALSE(Shown(Tab(kKutter)->ActiveGO())) << "the current tab is not the viewed one";
        // Puts the fixture's level back, since a 0 in the table relies on the sloop being at 14.
        ShipOf(kSloop)->SetLevel(14);
    }
    EXPECT_TRUE(CurrentRequests().empty()) << "viewing never makes a ship current";
}

TEST_F(ShipPageTest, TappingTheCurrentTabSendsNothingAndSelectingAnotherBuiltShipAsksOnce) {
    server_.SetReply("ship/current", TestSupport::FakeReply::Ok());
    OpenShipPage();
    View(kSloop);
    View(kKutter);
    // Gives a stray request time to arrive, otherwise an empty list would prove little.
    Settle();
    EXPECT_TRUE(CurrentRequests().empty());
    EXPECT_FALSE(Shown(Tab(kKutter)->SelectButton()));

    View(kSloop);
    Tab(kSloop)->SelectButton()->Click();
    ASSERT_TRUE(RunUntil([] { return Data()->CurrShip() == ShipOf(kSloop); }));
    Settle();
    // Comparing the whole list catches a second request as well as a wrong id: when the selection
    // is confirmed the tab group reports it once more, and that report must not be sent.
    EXPECT_EQ(CurrentRequests(), (std::vector<std::string>{std::to_string(kSloopId)}))
        << "the confirmed selection reports again, and the ship is then current";
    EXPECT_EQ(Page()->GetShipTabsView()->TabGroup()->SelectTabIndex(), kSloop);
    EXPECT_TRUE(Shown(Tab(kSloop)->SelectGO()));
    EXPECT_FALSE(Shown(Tab(kKutter)->SelectGO()));
    EXPECT_FALSE(Shown(Tab(kSloop)->SelectButton()));
    EXPECT_EQ(Page()->SelectShip(), ShipOf(kSloop));
}

TEST_F(ShipPageTest, TheConfirmedShipBecomesCurrentEvenWhenAnotherWasViewedMeanwhile) {
    server_.SetReply("ship/current", TestSupport::FakeReply::Ok());
    OpenShipPage();
    View(kSloop);
    Tab(kSloop)->SelectButton()->Click();
    // Clicked directly because View would run a frame, in which the answer to the sloop's request
    // could already arrive. The korvet has to be viewed while that request is still open.
    Tab(kKorvet)->GetButton()->Click();
    ASSERT_EQ(Page()->SelectShip(), ShipOf(kKorvet)) << "viewed before the answer came";
    // Waits for any change away from the kutter, not for the sloop. If the korvet were made
    // current by mistake, the check below would name it instead of the wait running out.
    ASSERT_TRUE(RunUntil([] { return Data()->CurrShip() != ShipOf(kKutter); }));
    Settle();
    EXPECT_EQ(Data()->CurrShip(), ShipOf(kSloop));
    EXPECT_EQ(Page()->GetShipTabsView()->TabGroup()->SelectTabIndex(), kSloop);
    EXPECT_EQ(CurrentRequests(), (std::vector<std::string>{std::to_string(kSloopId)}));
}

TEST_F(ShipPageTest, ARefusedSelectionShowsTheCodeAndTheMarkReturnsToTheCurrentShip) {
    server_.SetReply("ship/current", TestSupport::FakeReply::Refusal(667, "no such ship"));
    OpenShipPage();
    View(kSloop);
    Tab(kSloop)->SelectButton()->Click();
    ASSERT_TRUE(RunUntil([] { return OpenWindow<ErrorWindow>() != nullptr; }));
    // Settles before counting, so a repeated request after the refusal would be seen too.
    Settle();
    EXPECT_EQ(OpenWindow<ErrorWindow>()->TitleText()->GetText(), "Error 667");
    EXPECT_EQ(CurrentRequests().size(), 1u);
    EXPECT_EQ(Data()->CurrShip(), ShipOf(kKutter));
    EXPECT_EQ(Page()->GetShipTabsView()->TabGroup()->SelectTabIndex(), kKutter);
    EXPECT_TRUE(Shown(Tab(kKutter)->SelectGO()));
    EXPECT_FALSE(Shown(Tab(kSloop)->SelectGO()));
    EXPECT_EQ(Page()->SelectShip(), ShipOf(kSloop)) << "the tapped ship stays the one viewed";
    EXPECT_TRUE(Shown(Tab(kSloop)->SelectButton())) << "and can be tried again";
}

TEST_F(ShipPageTest, StuffAndNewSkinEventsRedrawThePageAndEveryTab) {
    OpenShipPage();
    SetStock(0);
    Page()->UpdateContent();
    ASSERT_FALSE(Shown(Tab(kKorvet)->UpgradeNoticeGO()));
    ASSERT_FALSE(Shown(Tab(kSloop)->UpgradeNoticeGO()));

    SetStock(1000);
    // The event comes from ChangeStuff, which adds to the count: gold goes from 1000 to 1001. No
    // UpdateContent is called here, so the redraw has to come from the page's own subscription.
    Data()->ChangeStuff(K::Gold, 1);
    EXPECT_TRUE(Shown(Tab(kKorvet)->UpgradeNoticeGO())) << "a stuff change redraws";
    EXPECT_TRUE(Shown(Tab(kSloop)->UpgradeNoticeGO()));

    // The stock drops to 0 before the skin is added. The notices going out then show that the skin
    // event redrew the tabs, as the skin itself has no bearing on what can be afforded.
    SetStock(0);
    // Skin type ids are built from the ship's type id times ten plus a number, so this one belongs
    // to the sloop.
    const auto skin = std::make_shared<Ornavel::Skin>(999, Data()->SkinTypes().At(kSloop * 10 + 1),
                                                      std::vector<Ornavel::E_SkinPropertyType>{});
    ASSERT_TRUE(Data()->AddNewSkin(skin));
    EXPECT_FALSE(Shown(Tab(kKorvet)->UpgradeNoticeGO())) << "a new skin redraws";
    EXPECT_FALSE(Shown(Tab(kSloop)->UpgradeNoticeGO()));
}

TEST_F(ShipPageTest, TheButtonBadgesFollowTheViewedShipAndTheStock) {
    struct Case {
        const char* name;
        int typeId;
        int level;  // 0 keeps the fixture's
        bool upgrade;
        bool create;
    };
    // With plenty of stock; with none, no badge is shown.
    const Case cases[] = {
        {"built, current", kKutter, 0, true, false},
        {"built", kSloop, 0, true, false},
        {"built at the top level", kSloop, Ship::LEVEL_MAX, false, false},
        {"unbuilt, level reached", kKorvet, 0, false, true},
        {"unbuilt, below its level", kBrig, 0, false, false},
    };
    OpenShipPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStock(1000);
        ShipOf(kSloop)->SetLevel(c.level != 0 ? c.level : 14);
        // Views some other ship first, so that the next line is a real switch even for the kutter,
        // which is viewed when the page opens.
        View(c.typeId == kKutter ? kSloop : kKutter);
        View(c.typeId);
        // Checked through the hierarchy: for an unbuilt ship the upgrade button is hidden, and its
        // badge with it.
        EXPECT_EQ(Badge("UpgradeButton")->IsActiveInHierarchy(), c.upgrade);
        EXPECT_EQ(Badge("CreateButton")->IsActiveInHierarchy(), c.create);

        SetStock(0);
        // A change of 0 leaves the counts alone but still raises the stuff event, so the badges
        // are recomputed from the stock just set without moving it.
        Data()->ChangeStuff(K::Gold, 0);
        EXPECT_FALSE(Badge("UpgradeButton")->IsActiveInHierarchy()) << "a stuff change recomputes";
        EXPECT_FALSE(Badge("CreateButton")->IsActiveInHierarchy());
        SetStock(1000);
        Data()->ChangeStuff(K::Gold, 0);
        EXPECT_EQ(Badge("UpgradeButton")->IsActiveInHierarchy(), c.upgrade);
        EXPECT_EQ(Badge("CreateButton")->IsActiveInHierarchy(), c.create);
    }
}

TEST_F(ShipPageTest, TheButtonBadgesFollowAShipRaisedToTheTopOrBuiltAsAReward) {
    OpenShipPage();
    // Enough for several steps, so the count would stay on after a payment.
    SetStock(1000000);
    ShipOf(kSloop)->SetLevel(Ship::LEVEL_MAX - 1);
    View(kSloop);
    ASSERT_TRUE(Badge("UpgradeButton")->IsActiveInHierarchy());
    // The price is paid while the level is still the old one.
    Data()->UpgradeShip(kSloop, K::FolioSloop, Ship::LEVEL_MAX, Ship::LEVEL_MAX - 1);
    // A recount made during the payment still sees level 29 and a full stock, and would leave the
    // badge on. It goes out only if the page counts again once the level is 30.
    EXPECT_FALSE(Badge("UpgradeButton")->IsActiveInHierarchy()) << "nothing is left to raise";

    View(kKorvet);
    ASSERT_TRUE(Badge("CreateButton")->IsActiveInHierarchy());
    // A reward builds the ship without touching the stock.
    const int skinTypeId = kKorvet * 10;
    // The ship is created at level 1 wearing skin 610, so the same id and skin type have to be
    // given to the skin passed along with it.
    ASSERT_TRUE(Data()->CreateShipFree(
        std::make_shared<Ornavel::ShipInfo>(61, kKorvet, 1, 610, skinTypeId,
                                            std::vector<Ornavel::E_SkinPropertyType>{}),
        std::make_shared<Ornavel::Skin>(610, Data()->SkinTypes().At(skinTypeId),
                                        std::vector<Ornavel::E_SkinPropertyType>{})));
    // The korvet was the last class that could be built: the kutter and the sloop exist already
    // and the brig is below its level. That is why the state drops to 0 and not just by one.
    EXPECT_EQ(Ornavel::Menu::NoticeManager::Instance()->GetNoticeState(
                  Ornavel::Menu::E_NoticeType::SelectShipCanCreate),
              0)
        << "the ships button no longer offers to build it";
    EXPECT_TRUE(Badge("UpgradeButton")->IsActiveInHierarchy()) << "the new ship can be raised at once";
}

TEST_F(ShipPageTest, NewSkinsAreCountedOnTheSkinsButtonForTheViewedShipAndOnEachTab) {
    OpenShipPage();
    EXPECT_FALSE(Badge("SkinsButton")->IsActiveInHierarchy());
    for (const int typeId : {kKutter, kSloop, kKorvet, kBrig}) {
        EXPECT_FALSE(Shown(Tab(typeId)->GetNumericNoticeView())) << typeId;
    }
    // Two new skins of the sloop and one of the korvet, which is not built yet.
    int id = 900;
    // The sloop's skin type is given twice under different ids, 901 and 902. Both count, so the
    // badge counts skins and not distinct types.
    for (const int skinTypeId : {kSloop * 10 + 1, kSloop * 10 + 1, kKorvet * 10}) {
        ASSERT_TRUE(Data()->AddNewSkin(std::make_shared<Ornavel::Skin>(
            ++id, Data()->SkinTypes().At(skinTypeId), std::vector<Ornavel::E_SkinPropertyType>{})));
    }
    struct Case {
        int typeId;
        const char* count;  // "" when no badge is shown
    };
    for (const Case& c : {Case{kKutter, ""}, Case{kSloop, "2"}, Case{kKorvet, "1"}, Case{kBrig, ""}}) {
        SCOPED_TRACE(c.typeId);
        const auto* tab = Tab(c.typeId)->GetNumericNoticeView();
        EXPECT_EQ(Shown(tab), std::string(c.count) != "");
        // Viewing a ship does not mark its skins as seen: the tab's number is read after this and
        // is still there.
        View(c.typeId);
        EXPECT_EQ(Badge("SkinsButton")->IsActiveInHierarchy(), std::string(c.count) != "")
            << "the skins button counts the viewed ship's only";
        if (std::string(c.count) != "") {
            EXPECT_EQ(tab->ValueText()->GetText(), c.count);
            EXPECT_EQ(
                Badge("SkinsButton")->GetComponent<Ornavel::UI::NumericNoticeView>()->ValueText()->GetText(),
                c.count);
        }
    }

    // The sloop's skins seen and left: its tab and the skins button count nothing on return.
    View(kSloop);
    // The loop above ended on the brig, so the sloop had to be viewed again for this button to
    // lead to its skins.
    Press("Canvas/AdaptivePanel/MainScrollView/Content/ShipPage/SkinsButton");
    Settle();
    Press("Canvas/AdaptivePanel/SkinsPage/BackButton");
    Settle();
    ASSERT_EQ(Main()->GetCurrentPage(), Page());
    EXPECT_FALSE(Shown(Tab(kSloop)->GetNumericNoticeView()));
    EXPECT_FALSE(Badge("SkinsButton")->IsActiveInHierarchy());
    EXPECT_TRUE(Shown(Tab(kKorvet)->GetNumericNoticeView())) << "another ship's new skin still waits";
}

TEST_F(ShipPageTest, StatRowsMeasureTheViewedShipAgainstTheLastShipAtTheTopLevel) {
    OpenShipPage();
    View(kSloop);
    const auto* info = Page()->GetShipInfoView();
    const Ship& sloop = *ShipOf(kSloop);
    const Ship& brig = *ShipOf(kBrig);
    // Both sides of each ratio use the same player level, so the bars compare ships only: the
    // sloop at its present level against the brig at its highest, even though the brig is not
    // built.
    const int u = Data()->UserInfo()->Level;
    EXPECT_EQ(info->HpShipStatView()->StatText()->GetText(), std::to_string(sloop.GetHpWithUserLevel(u)));
    EXPECT_FLOAT_EQ(info->HpShipStatView()->GetProgressFillView()->Value(),
                    static_cast<float>(sloop.GetHpWithUserLevel(u)) /
                        static_cast<float>(brig.GetHpWithUserLevel(u, Ship::LEVEL_MAX)));
    // Attack is a multiplier, so its bar uses the view's own ratio function instead of the plain
    // division used for hp and seats.
    EXPECT_FLOAT_EQ(info->AttackShipStatView()->GetProgressFillView()->Value(),
                    Ornavel::UI::ShipStatView::MultiplierRatio(sloop.AttackModifier(),
                                                               brig.GetAttackModifier(Ship::LEVEL_MAX)));
    EXPECT_FLOAT_EQ(info->SeatsShipStatView()->GetProgressFillView()->Value(),
                    static_cast<float>(sloop.GetSeatsWithUserLevel(u)) /
                        static_cast<float>(brig.GetSeatsWithUserLevel(u, Ship::LEVEL_MAX)));
}

TEST_F(ShipPageTest, TheTutorialsRoadReachesTheUpgradePageAndItsBackButtonReturns) {
    ShowMenu();
    bool focused = false;
    // Subscribed before the press so that an early focus event is not missed. The event is shared
    // by all pages, so the flag is set for the ships page only and then stays set.
    const Engine::EventToken token = Ornavel::UI::Page::onPageFocused.Subscribe(
        [&focused](Ornavel::UI::Page* page) { focused = focused || page == PageOf<ShipPage>(); });
    Press(kShipsButton);
    const bool reached = runner.RunUntil([&focused] { return focused; }, 600);
    // Must come before the assertion, which may leave the test: the static event would keep a
    // handler that refers to a local variable already gone.
    Ornavel::UI::Page::onPageFocused.Unsubscribe(token);
    ASSERT_TRUE(reached);

    Press(kUpgradeButton);
    // No frame is run after the press, so the upgrade page's back button has to exist as soon as
    // the press returns.
    Engine::Button* back = ButtonAt(kUpgradeBackButton);
    ASSERT_NE(back, nullptr) << "found in the same frame";
    bool clicked = false;
    back->onClick.Subscribe([&clicked] { clicked = true; });
    Settle();
    ASSERT_EQ(Menu()->CurrPage(), PageOf<Ornavel::Menu::ShipUpgrade::ShipUpgradePage>());
    back->Click();
    Settle();
    EXPECT_TRUE(clicked);
    // The menu switches between its main page and the upgrade page, while the main page keeps its
    // own current page. Going back therefore has to bring up both: the main page, still standing
    // at the ships page.
    EXPECT_EQ(Menu()->CurrPage(), Main());
    EXPECT_EQ(Main()->GetCurrentPage(), PageOf<ShipPage>());
}

}  // namespace
}  // namespace MenuTest
