/*
 * Checks the shell in the real menu scene: the hand-over from the scene preloader, the bottom
 * menu's scrolling, pages stacked over the main page, the jump to the store and the back key. The
 * page events are recorded as text steps, and most tests clear them just before an action and
 * compare the exact sequence after it. Scrolls and page switches spread over frames, so a test
 * waits for the shell or the scroll view to come to rest before it looks at the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/GraphicRaycaster.h"
#include "engine/ui/text/Text.h"
#include "menu/bars/BottomMenu.h"
#include "menu/MenuFixture.h"
#include "menu/bars/TopBar.h"
#include "menu/economy/ships/ShipPage.h"
#include "menu/economy/shipupgrade/ShipUpgradePage.h"
#include "menu/economy/skins/SkinsPage.h"
#include "menu/economy/store/StorePage.h"
#include "menu/economy/store/StorePageWithTabGroup.h"
#include "menu/home/HomePage.h"
#include "menu/searchopponent/SearchOpponentPage.h"
#include "network/response/Season.h"
#include "support/LogCapture.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/dialogs/PagePreloaderWindow.h"
#include "ui/pages/PaginalScrollRect.h"
#include "ui/pages/TabButton.h"

namespace MenuTest {
namespace {

using Ornavel::Menu::Ships::ShipPage;
using Ornavel::Menu::ShipUpgrade::ShipUpgradePage;
using Ornavel::Menu::Store::StorePage;
using Ornavel::Menu::Store::StorePageWithTabGroup;
using Ornavel::UI::Window::MessageWindow;
using Ornavel::UI::Window::PagePreloaderWindow;
using Steps = std::vector<std::string>;

class MenuShellTest : public MenuFixture {
protected:
    // Its enabled flag tells whether the menu canvas takes touches.
    static Engine::GraphicRaycaster* Raycaster() {
        return Engine::GameObject::Find("Canvas")->GetComponent<Engine::GraphicRaycaster>();
    }
    // The name must be that of a button in the bottom menu's group, as the lookup is used
    // unchecked.
    static bool Lit(const char* button) {
        return Engine::GameObject::Find(std::string("Canvas/AdaptivePanel/BottomMenu/Group/") + button)
            ->GetComponent<Ornavel::UI::TabButton>()
            ->IsOn();
    }
    // Whether the page preloader covers the screen completely at this moment.
    static bool Covered() {
        auto* preloader = OpenWindow<PagePreloaderWindow>();
        return preloader != nullptr && !preloader->IsAnimation();
    }
    // Also true while the preloader is still moving in or out, when `Covered` says false.
    static bool PreloaderOpen() { return OpenWindow<PagePreloaderWindow>() != nullptr; }
};

TEST_F(MenuShellTest, ShowMenuShowsTheMainPageAtOnceThenReleasesThePreloaderAndGivesInputBack) {
    ASSERT_FALSE(Main()->IsShow()) << "placed hidden until the shell shows it";
    // The fixture's `ShowMenu` would wait past the moment under test, so its steps are repeated
    // here. The subscription comes before the call so that the event cannot be missed.
    bool hided = false;
    const Engine::EventToken token =
        Ornavel::Core::SceneController::onPreloaderHided.Subscribe([&hided] { hided = true; });

    Menu()->ShowMenu(false);
    EXPECT_TRUE(Main()->IsShow());
    EXPECT_EQ(Menu()->CurrPage(), Main());
    EXPECT_FALSE(Menu()->IsSwitching()) << "the first switch ends at once, without the page preloader";
    EXPECT_TRUE(Menu()->GetTopBar()->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(Raycaster()->IsEnabled()) << "no touches until the menu is handed over";
    // Showing the main page shows its five pages as well, in the order of the list, but none has
    // the focus yet.
    EXPECT_EQ(steps_.Steps(), (Steps{"show MainScrollView", "show StorePageWithTabGroup", "show ShipPage",
                                     "show HomePage", "show InventoryPage", "show QuestsPage"}));
    steps_.Clear();

    ASSERT_TRUE(runner.RunUntil([&hided] { return hided; }, 600));
    Ornavel::Core::SceneController::onPreloaderHided.Unsubscribe(token);
    runner.Step();
    EXPECT_TRUE(Raycaster()->IsEnabled());
    EXPECT_EQ(steps_.Steps(), (Steps{"focus MainScrollView", "focus HomePage"}))
        << "the main page and its start page get the focus once the preloader has hidden";
    EXPECT_TRUE(Lit("HomeButton"));
    EXPECT_EQ(Menu()->TurnPages().size(), 1u);
}

TEST_F(MenuShellTest, ShipsButtonLightsAtOnceAndMovesTheFocusWhenTheScrollComesToRest) {
    ShowMenu();
    steps_.Clear();
    Tap(kShipsButton);
    EXPECT_TRUE(Lit("ShipsButton")) << "lit when the scroll view chose the page";
    EXPECT_FALSE(Lit("HomeButton"));
    EXPECT_TRUE(steps_.Steps().empty()) << "no focus change while the scroll is under way";

    // The focus is checked one frame after the scroll has stopped, not in the frame that ends it.
    ASSERT_TRUE(runner.RunUntil([] { return !Main()->GetPaginalScrollRect()->IsLerp(); }, 600));
    runner.Step();
    EXPECT_EQ(Main()->GetCurrentPage(), PageOf<ShipPage>());
    EXPECT_EQ(steps_.Steps(), (Steps{"unfocus HomePage", "focus ShipPage"}));

    // Pressing the lit button again scrolls to the same page: no focus calls.
    steps_.Clear();
    Tap(kShipsButton);
    // No event marks that nothing happened, so a fixed run of frames gives a wrong focus call time
    // to appear.
    runner.RunFrames(60);
    EXPECT_TRUE(steps_.Steps().empty());
}

TEST_F(MenuShellTest, UpgradeButtonOpensTheUpgradePageBehindThePreloaderAndBackReturns) {
    struct Case {
        const char* how;
        bool key;
    };
    ShowMenu();
    Tap(kShipsButton);
    runner.RunFrames(60);
    // The second pass needs no new tap on the ships button: going back returns the focus to the
    // ship page, where the upgrade button is.
    for (const Case& c : {Case{"back button", false}, Case{"back key", true}}) {
        SCOPED_TRACE(c.how);
        steps_.Clear();
        std::vector<bool> covered;
        // Notes the preloader's state at the moment of each step, so entry n of `covered` belongs
        // to step n. It holds a reference to a local of this pass and has to be removed before the
        // pass ends.
        steps_.onStep = [&covered](const std::string&) { covered.push_back(Covered()); };

        Tap(kUpgradeButton);
        ASSERT_TRUE(runner.RunUntil([] { return !Menu()->IsSwitching(); }, 600));
        EXPECT_EQ(steps_.Steps(), (Steps{"unfocus MainScrollView", "unfocus ShipPage", "hide MainScrollView",
                                         "show ShipUpgradePage", "focus ShipUpgradePage"}));
        EXPECT_EQ(covered, (std::vector<bool>{true, true, true, true, false}))
            << "the swap runs under the shown preloader, the focus after its hide";
        EXPECT_FALSE(PreloaderOpen());
        EXPECT_EQ(Menu()->CurrPage(), PageOf<ShipUpgradePage>());
        EXPECT_EQ(Menu()->TurnPages().size(), 2u);

        steps_.Clear();
        covered.clear();
        // Read after the upgrade button's tap, so that only the sound of going back is counted.
        const int clicks = Clicks();
        if (c.key) {
            PressBackKey();
        } else {
            Tap(kUpgradeBackButton);
        }
        EXPECT_EQ(Clicks(), clicks + 1) << "key and button sound alike";
        ASSERT_TRUE(runner.RunUntil([] { return !Menu()->IsSwitching(); }, 600));
        EXPECT_EQ(steps_.Steps(),
                  (Steps{"unfocus ShipUpgradePage", "hide ShipUpgradePage", "show MainScrollView",
                         "show StorePageWithTabGroup", "show ShipPage", "show HomePage", "show InventoryPage",
                         "show QuestsPage", "focus MainScrollView", "focus ShipPage"}));
        EXPECT_EQ(Menu()->CurrPage(), Main());
        EXPECT_EQ(Menu()->TurnPages().size(), 1u);
        // The recorder outlives `covered`, and a later page step would otherwise write into a
        // destroyed vector.
        steps_.onStep = nullptr;
    }
}

// Only the season's end differs between the cases: 2099 is still ahead, so the search opens, while
// 2000 has passed, so the press leads to the Start scene. The fresh case runs first because it
// needs the menu, which the stale one leaves.
TEST_F(MenuShellTest, TheAttackButtonOpensTheSearchOrGoesBackThroughStartWhenTheDataIsStale) {
    struct Case {
        const char* name;
        const char* seasonEnd;
        bool search;
    };
    ShowMenu();
    for (const Case& c :
         {Case{"fresh", "2099-01-01T00:00:00Z", true}, Case{"stale", "2000-01-01T00:00:00Z", false}}) {
        SCOPED_TRACE(c.name);
        Ornavel::Network::Response::SeasonInfo reply;
        reply.id = 5;
        reply.ranks = {{1, 0, 99, 10, 100, {}}};
        reply.date_start = "1999-01-01T00:00:00Z";
        reply.date_end = c.seasonEnd;
        Ornavel::DataManager::Instance()->SetSeasonInfo(Ornavel::DataExtensions::ToSeasonInfo(reply));
        // Raises the button's listeners directly, so the result does not depend on where the
        // button lies or whether it can be tapped.
        Press("Canvas/AdaptivePanel/MainScrollView/Content/HomePage/AttackButton");
        runner.Step();
        // The data manager is shared by the whole process. The season is cleared after the press
        // has used it and before the checks, so a failed one cannot leave it to other tests.
        Ornavel::DataManager::Instance()->SetSeasonInfo(nullptr);
        if (c.search) {
            Settle();
            EXPECT_EQ(Menu()->CurrPage(), PageOf<Ornavel::Menu::SearchOpponent::SearchOpponentPage>());
            // Back to depth 1, which the stale case expects to find.
            Menu()->ShowBackPage();
            Settle();
        } else {
            EXPECT_EQ(Menu()->TurnPages().size(), 1u) << "no search on a stale model";
            EXPECT_EQ(Ornavel::Core::SceneController::Instance()->CurrSceneBuildIndex(),
                      Ornavel::Core::E_SceneBuildIndex::Start);
        }
    }
}

// The menu is loaded but not shown here, so the paths have to resolve through inactive objects
// too.
TEST_F(MenuShellTest, TheTutorialsPathsResolveBeforeAnyPageIsShown) {
    for (const char* path : {kShipsButton, kUpgradeButton, kUpgradeBackButton}) {
        SCOPED_TRACE(path);
        EXPECT_NE(ButtonAt(path), nullptr);
    }
    EXPECT_FALSE(PageOf<ShipUpgradePage>()->IsShow());
}

TEST_F(MenuShellTest, PushAndPopDuringASwitchAreRefusedWithAWarning) {
    ShowMenu();
    TestSupport::LogCapture log;
    Menu()->ShowShipUpgradePage();
    // The next two calls prove something only while this switch is running, hence the assertion
    // that stops the test.
    ASSERT_TRUE(Menu()->IsSwitching());
    Menu()->ShowSkinsPage();
    Menu()->ShowBackPage();
    EXPECT_TRUE(log.Contains("you can not switch the page until the previous one is over"));
    EXPECT_TRUE(log.Contains("You can not switch the page until the previous one is over"));
    // Main page and upgrade page. The refused requests are dropped, not queued: once the switch
    // has settled, the skins page is still hidden.
    EXPECT_EQ(Menu()->TurnPages().size(), 2u);
    Settle();
    EXPECT_EQ(Menu()->CurrPage(), PageOf<ShipUpgradePage>());
    EXPECT_FALSE(PageOf<Ornavel::Menu::SkinsPage>()->IsShow());
}

// From depth 3 the jump takes two back switches, skins to upgrade and upgrade to main, before the
// main page moves to the store.
TEST_F(MenuShellTest, AStoreJumpFromTwoDeepWalksBackTwiceThenOpensTheStoreAtTheGroup) {
    ShowMenu();
    Menu()->ShowShipUpgradePage();
    Settle();
    Menu()->ShowSkinsPage();
    Settle();
    ASSERT_EQ(Menu()->TurnPages().size(), 3u);
    steps_.Clear();
    int preloaders = 0;
    // The preloaders come and go while the frames run, so they are counted as they load; other
    // windows add nothing.
    const Engine::EventToken token = Ornavel::UI::Window::WindowManager::onWindowLoaded.Subscribe(
        [&preloaders](Ornavel::UI::Window::BaseWindow* window) {
            preloaders += dynamic_cast<PagePreloaderWindow*>(window) != nullptr ? 1 : 0;
        });

    Menu()->ShowStorePage(Ornavel::E_ProductGroup::Golds);
    // Both conditions are needed: a pause between the two switches must not end the wait while the
    // upgrade page is current.
    ASSERT_TRUE(runner.RunUntil([] { return Menu()->CurrPage() == Main() && !Menu()->IsSwitching(); }, 600));
    runner.RunFrames(2);
    Ornavel::UI::Window::WindowManager::onWindowLoaded.Unsubscribe(token);
    EXPECT_EQ(preloaders, 2) << "one switch behind the preloader per level";
    EXPECT_EQ(Menu()->TurnPages().size(), 1u);
    auto* store = PageOf<StorePageWithTabGroup>();
    EXPECT_EQ(Main()->CurPage(), store);
    // The store is the first page of the strip, hence index 0.
    EXPECT_EQ(Main()->GetPaginalScrollRect()->CurrPageIndex(), 0);
    auto* currency = dynamic_cast<StorePage*>(store->PageTabGroup()->ActivePage());
    ASSERT_NE(currency, nullptr);
    EXPECT_TRUE(currency->ContainsProductGroup(Ornavel::E_ProductGroup::Golds));
}

TEST_F(MenuShellTest, TheBackKeyIsIdleWithAWindowOpenAndAsksToQuitOnTheMainPage) {
    ShowMenu();
    Menu()->ShowShipUpgradePage();
    Settle();
    auto* message = Manager()->LoadWindow<MessageWindow>();
    message->Show("title", "text", false);
    runner.Step();
    PressBackKey();
    runner.RunFrames(30);
    EXPECT_EQ(Menu()->CurrPage(), PageOf<ShipUpgradePage>()) << "the window manager answers the key";
    EXPECT_EQ(Menu()->TurnPages().size(), 2u);
    // The message must be gone before the last part: an open window holds the back key, and
    // `OpenWindow` could return this one in place of the quit question.
    message->Hide(false);
    Settle();

    Menu()->ShowBackPage();
    Settle();
    PressBackKey();
    auto* quit = OpenWindow<MessageWindow>();
    ASSERT_NE(quit, nullptr);
    // Both texts come from the fixture's text table, so this also shows that the window was filled
    // through localization keys.
    EXPECT_EQ(quit->TitleText()->GetText(), "Confirmation");
    EXPECT_EQ(quit->MessageText()->GetText(), "Quit the game?");
    EXPECT_EQ(Menu()->CurrPage(), Main());
}

}  // namespace
}  // namespace MenuTest
