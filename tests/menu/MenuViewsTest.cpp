/*
 * Drives the menu's pages and bars in a running scene and checks what a player would see: which
 * page and tab a request lands on, how the bottom buttons and their highlight move, and what the
 * top bar and the offerwall button show. The fixture shows the menu before each test; the tests
 * then act through taps, direct calls or raised events, and advance frames through the runner. How
 * many frames are run matters, since some checks want the middle of an animation and others its
 * end. Several tests loop over a table in one scene, so each pass first puts the scroll, tab or
 * data it depends on into a known state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/player/UserLevel.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/animation/Animator.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "menu/bars/BottomMenu.h"
#include "menu/bars/BottomMenuTabButton.h"
#include "menu/bars/ExpView.h"
#include "menu/MenuFixture.h"
#include "menu/bars/OfferwallView.h"
#include "menu/bars/TopBar.h"
#include "menu/economy/quests/AchievementsPage.h"
#include "menu/economy/skins/CustomizationPage.h"
#include "menu/economy/ships/ShipPage.h"
#include "menu/economy/shipupgrade/ShipUpgradePage.h"
#include "menu/economy/store/StorePage.h"
#include "menu/economy/store/StorePageWithTabGroup.h"
#include "platform/sdks/DesktopOfferwallSdk.h"
#include "services/OfferwallManager.h"
#include "support/LogCapture.h"
#include "ui/views/ShipStatView.h"
#include "ui/widgets/ShowAndHideTransiter.h"
#include "windows/rewards/RewardWindow.h"
#include "windows/offers/StoreTransitWindow.h"

namespace MenuTest {
namespace {

using Ornavel::E_ProductGroup;
using Ornavel::E_StuffTypeId;
using Ornavel::Menu::BottomMenuTabButton;
using Ornavel::Menu::ExpView;
using Ornavel::Menu::TopBar;
using Ornavel::Menu::Store::StorePage;
using Ornavel::Menu::Store::StorePageWithTabGroup;

class MenuViewsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the menu would be shown on a fixture that is not ready.
        if (!HasFatalFailure()) {
            ShowMenu();
        }
    }
    static TopBar* Bar() { return Menu()->GetTopBar(); }
    static StorePageWithTabGroup* Store() { return PageOf<StorePageWithTabGroup>(); }
    static int ActiveStoreTab() { return Store()->PageTabGroup()->ActiveTabIndex(); }
    static int Count(E_StuffTypeId kind) {
        // The lookup yields a pointer to the stored entry and is dereferenced unchecked, so the
        // kind must exist in the player's stuff.
        return (*Ornavel::DataManager::Instance()->Stuffs().Get(kind))->Count;
    }
};

TEST_F(MenuViewsTest, ShowInnerPageScrollsToThePageOrToTheTabThatHoldsTheType) {
    struct Case {
        const char* type;
        std::function<void()> show;
        // Index expected in the main scroll after the call. Every pass starts at 2, so a row that
        // expects 2 expects no scrolling.
        int scrollIndex;
        const char* curPage;
        // Store tab expected after the call. Every pass starts at tab 2, so 2 means the store was
        // left alone, while the StorePage row must move it to 0.
        int storeTab;
        bool notFound;
    };
    using Ornavel::Menu::MainPage;
    // The rows cover a page of the main scroll itself, a type that several tabs share, a type held
    // by a tab of another page, and a type that the main page does not hold.
    const Case cases[] = {
        {"ShipPage", [] { Main()->ShowInnerPage<Ornavel::Menu::Ships::ShipPage>(); }, 1, "ShipPage", 2,
         false},
        // Every store tab is a StorePage: the first in tab order is taken, with notification.
        {"StorePage", [] { Main()->ShowInnerPage<StorePage>(); }, 0, "StorePageWithTabGroup", 0, false},
        {"AchievementsPage", [] { Main()->ShowInnerPage<Ornavel::Menu::AchievementsPage>(); }, 4,
         "QuestsPage", 2, false},
        {"ShipUpgradePage", [] { Main()->ShowInnerPage<Ornavel::Menu::ShipUpgrade::ShipUpgradePage>(); }, 2,
         "", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The previous row has moved the scroll and perhaps the store tab, so both are put back
        // before the next call is measured.
        Main()->GetPaginalScrollRect()->ShowPage(2, false);
        Store()->ShowTabPage(2);
        runner.RunFrames(2);
        steps_.Clear();
        Ornavel::UI::Page* before = Main()->CurPage();
        // Made after the reset and once per row, so a "Page not found" message can only come from
        // the call under test.
        TestSupport::LogCapture log;
        c.show();
        EXPECT_EQ(log.Contains("Page not found: "), c.notFound);
        EXPECT_EQ(Main()->GetPaginalScrollRect()->CurrPageIndex(), c.scrollIndex);
        if (c.notFound) {
            // An unknown type must leave the current page as it was, not clear it.
            EXPECT_EQ(Main()->CurPage(), before);
        } else {
            ASSERT_NE(Main()->CurPage(), nullptr);
            EXPECT_EQ(Main()->CurPage()->GetGameObject()->Name(), c.curPage);
        }
        EXPECT_EQ(ActiveStoreTab(), c.storeTab);
    }
    // Page 4 is the quests page. The AchievementsPage row moved it to tab 1, and the failing row
    // after it must not have changed that.
    auto* quests = dynamic_cast<Ornavel::Menu::PageWithPageTabGroup*>(Main()->Pages()[4].Get());
    EXPECT_EQ(quests->PageTabGroup()->ActiveTabIndex(), 1) << "the achievements are tab 1";
}

TEST_F(MenuViewsTest, TheLitButtonOfAPageWithTabsStepsToItsNextTab) {
    Main()->ShowInnerPage<StorePageWithTabGroup>();
    // Time for the scroll to finish and the store button to become the lit one, since tapping an
    // unlit button navigates instead of stepping the tabs.
    runner.RunFrames(60);
    // The store starts at its first tab, so the taps go 0 to 1, 1 to 2, and then wrap from the
    // last tab back to 0.
    const std::vector<int> expected = {1, 2, 0};
    for (const int tab : expected) {
        Tap("Canvas/AdaptivePanel/BottomMenu/Group/StoreButton");
        EXPECT_EQ(ActiveStoreTab(), tab);
    }
    // A page without tabs only scrolls to itself again.
    Tap("Canvas/AdaptivePanel/BottomMenu/Group/StoreButton");
    // The first tap goes to the inventory; the second, after the scroll has ended, hits the button
    // that is now lit and must leave the index at 3.
    Tap("Canvas/AdaptivePanel/BottomMenu/Group/InventoryButton");
    runner.RunFrames(60);
    Tap("Canvas/AdaptivePanel/BottomMenu/Group/InventoryButton");
    EXPECT_EQ(Main()->GetPaginalScrollRect()->CurrPageIndex(), 3);
}

TEST_F(MenuViewsTest, TheHighlightFollowsTheScrollToTheLitButton) {
    auto* menu = Engine::GameObject::FindObjectOfType<Ornavel::Menu::BottomMenu>();
    ASSERT_NE(menu, nullptr);
    // Finds the button again at each call, so the highlight is compared with where the button is
    // at that moment and not with a position remembered from before the scroll.
    const auto buttonX = [](const char* name) {
        return Engine::GameObject::Find(std::string("Canvas/AdaptivePanel/BottomMenu/Group/") + name)
            ->GetComponent<Engine::RectTransform>()
            ->AnchoredPosition()
            .x;
    };
    EXPECT_NEAR(menu->SelectBgRT()->LocalPosition().x, buttonX("HomeButton"), 0.5f);
    Tap("Canvas/AdaptivePanel/BottomMenu/Group/InventoryButton");
    // A single frame leaves the scroll under way. The inventory button lies to the right of the
    // home button, so any progress shows as a larger x.
    runner.Step();
    const float moving = menu->SelectBgRT()->LocalPosition().x;
    EXPECT_GT(moving, buttonX("HomeButton")) << "it moves with the scroll";
    runner.RunFrames(90);
    EXPECT_NEAR(menu->SelectBgRT()->LocalPosition().x, buttonX("InventoryButton"), 0.5f);
}

TEST_F(MenuViewsTest, TabButtonsTweenTowardsTheirLookAndACutStartsTheOtherFromItsStart) {
    auto* store = Engine::GameObject::Find("Canvas/AdaptivePanel/BottomMenu/Group/StoreButton")
                      ->GetComponent<BottomMenuTabButton>();
    auto* rect = store->GetGameObject()->GetComponent<Engine::RectTransform>();
    ASSERT_FALSE(store->IsOn());
    // The unselected look is width 200 and caption size 38; the selected look is width 280 and
    // size 42. Both the set size and the drawn size of the caption are checked.
    EXPECT_EQ(rect->SizeDelta().x, 200.0f);
    EXPECT_EQ(store->NameText()->FontSize(), 38);
    EXPECT_EQ(store->NameText()->DrawnFontSize(), 38);

    store->SetIsOn(true);
    EXPECT_EQ(rect->SizeDelta().x, 200.0f) << "the tween starts from the unselected look";
    // 0.05 seconds ends inside the tween, so the width must lie strictly between 200 and 280.
    runner.Step(0.05f);
    const float halfway = rect->SizeDelta().x;
    EXPECT_GT(halfway, 200.0f);
    EXPECT_LT(halfway, 280.0f);
    EXPECT_EQ(store->NameText()->FontSize(), 38) << "the caption size switches only at the end";

    // A change during the tween cuts it: the other runs from the selected look, not from halfway.
    store->SetIsOn(false);
    EXPECT_EQ(rect->SizeDelta().x, 280.0f);
    // Twelve frames of 1/60 second make 0.2 seconds, enough for the tween to finish.
    runner.RunFrames(12, 1.0f / 60.0f);
    EXPECT_FALSE(store->IsAnimating());
    // Compared exactly although these are floats: the finished tween has to land on the end values
    // themselves, not merely near them.
    EXPECT_EQ(rect->SizeDelta().x, 200.0f);
    EXPECT_EQ(store->IconImage()->GetGameObject()->GetTransform()->LocalScale().x, 0.76f);
    EXPECT_EQ(store->NameText()->GetColor(), BottomMenuTabButton::unselectNameColor);

    store->SetIsOn(true);
    runner.RunFrames(12, 1.0f / 60.0f);
    EXPECT_EQ(rect->SizeDelta().x, 280.0f);
    EXPECT_EQ(store->NameText()->FontSize(), 42);
    EXPECT_EQ(store->NameText()->DrawnFontSize(), 42) << "and it is drawn at that size";
    EXPECT_EQ(store->NameText()->GetColor(), BottomMenuTabButton::selectNameColor);
}

TEST_F(MenuViewsTest, TheTopBarFollowsGoldAndHardCurrencyOnly) {
    struct Case {
        E_StuffTypeId kind;
        bool gold;
        bool hard;
    };
    for (const Case& c :
         {Case{E_StuffTypeId::Gold, true, false}, Case{E_StuffTypeId::HardCurrency, false, true},
          Case{E_StuffTypeId::Wood, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Both texts are remembered before the change, so a row can also prove that the other
        // currency's text, or for wood both texts, stayed the same.
        const std::string gold = Bar()->GoldText()->GetText();
        const std::string hard = Bar()->HardCurrencyText()->GetText();
        Ornavel::DataManager::Instance()->ChangeStuff(c.kind, 7);
        // Read straight after ChangeStuff with no frame in between, so the bar has to update
        // within the change itself.
        EXPECT_EQ(Bar()->GoldText()->GetText(), c.gold ? std::to_string(Count(E_StuffTypeId::Gold)) : gold);
        EXPECT_EQ(Bar()->HardCurrencyText()->GetText(),
                  c.hard ? std::to_string(Count(E_StuffTypeId::HardCurrency)) : hard);
    }
    EXPECT_EQ(Bar()->GoldText()->GetText(), "15237") << "the fixture's 15230 and the change";
    EXPECT_EQ(Bar()->NicknameText()->GetText(), "Salty Anne");
}

TEST_F(MenuViewsTest, TheExperienceViewShowsTheProgressWithinTheLevel) {
    // The lookup gives a null pointer when level 5 is missing, so it is tested before it is
    // dereferenced.
    const Ornavel::UserLevel level = Ornavel::UserLevel::UserLevels().Get(5) != nullptr
                                         ? *Ornavel::UserLevel::UserLevels().Get(5)
                                         : Ornavel::UserLevel(5, 0, 1);
    struct Case {
        int exp;
        std::string expText;
        float minFill;
        float maxFill;
    };
    // The view shows experience counted from the start of the level. With a level from 1000 to
    // 1200 the span is 200, and the rows expect "0", "199" and "100" with fills of 0, about 0.995
    // and 0.5.
    const int span = level.maxExp - level.minExp;
    for (const Case& c : {Case{level.minExp, "0", 0.0f, 0.0f},
                          Case{level.maxExp - 1, std::to_string(span - 1), 0.9f, 0.9999f},
                          Case{level.minExp + span / 2, std::to_string(span / 2), 0.45f, 0.55f}}) {
        SCOPED_TRACE(c.exp);
        ExpView* view = Bar()->GetExpView();
        view->Set(c.exp);
        EXPECT_EQ(view->LevelText()->GetText(), "5");
        EXPECT_EQ(view->ExpText()->GetText(), c.expText);
        EXPECT_GE(view->ExpProgressFillView()->Value(), c.minFill);
        EXPECT_LE(view->ExpProgressFillView()->Value(), c.maxFill);
        EXPECT_EQ(view->CurrentValue(), c.exp);
    }
}

TEST_F(MenuViewsTest, ThreeExperienceIconsStepTheViewUpWithATickEachAndFadeOutOnce) {
    ExpView* view = Bar()->GetExpView();
    view->Set(1000);
    Ornavel::UI::ShowAndHideTransiter* progress = view->ExpProgressTransiter();
    EXPECT_FALSE(progress->GetGameObject()->IsActiveSelf()) << "hidden while idle";
    // Ticks may have been played before this point, so the three new ones are counted as a
    // difference.
    const int ticks = Audio().CountPlayed("Tick");
    std::vector<int> values;
    for (int icon = 0; icon < 3; ++icon) {
        view->StartChangeAnimation(10);
        // Read before any frame runs: the value jumps by 10 as the animation starts, giving 1010,
        // 1020 and 1030, whatever the clip is showing.
        values.push_back(view->CurrentValue());
        EXPECT_TRUE(view->GetAnimator()->IsEnabled());
        runner.RunFrames(6);
    }
    EXPECT_EQ(values, (std::vector<int>{1010, 1020, 1030}));
    EXPECT_EQ(Audio().CountPlayed("Tick"), ticks + 3);
    // The last icon restarted the clip: the part stays in until that clip has ended.
    EXPECT_EQ(progress->CurrTransitionType(), Ornavel::UI::ShowAndHideTransiter::TransitionType::None);
    EXPECT_TRUE(progress->IsShow());
    // The animator switching itself off marks the end of the clip. The frame after it is when the
    // hide is expected to have begun, and 120 frames bound the wait.
    ASSERT_TRUE(runner.RunUntil([view] { return !view->GetAnimator()->IsEnabled(); }, 120));
    runner.Step();
    EXPECT_EQ(progress->CurrTransitionType(), Ornavel::UI::ShowAndHideTransiter::TransitionType::InHide);
    runner.RunFrames(60);
    EXPECT_FALSE(progress->IsShow());
    // The text must agree with the final value 1030, again counted from the start of the level
    // that holds it.
    EXPECT_EQ(view->ExpText()->GetText(),
              std::to_string(1030 - Ornavel::UserLevel::GetUserLevel(1030).minExp));
}

TEST_F(MenuViewsTest, TheOfferwallButtonIsOnOnlyWhileContentIsReady) {
    auto* view = Engine::GameObject::FindObjectOfType<Ornavel::Menu::OfferwallView>();
    ASSERT_NE(view, nullptr);
    Ornavel::Services::OfferwallManager* manager = Ornavel::Services::OfferwallManager::Instance();
    ASSERT_FALSE(manager->PlacementId().empty());
    // A fresh offerwall that has not loaded its content yet.
    auto sdk = std::make_shared<Platform::DesktopOfferwallSdk>();
    manager->SetSdk(sdk);
    // Switching the view off and on makes it go through its activation with the new SDK in place,
    // instead of keeping a state taken from the earlier one.
    view->GetGameObject()->SetActive(false);
    view->GetGameObject()->SetActive(true);
    EXPECT_FALSE(view->GetButton()->IsInteractable()) << "no content yet";

    sdk->MakeContentReady(manager->PlacementId());
    runner.Step();
    EXPECT_TRUE(view->GetButton()->IsInteractable()) << "content arrived while the view is active";
    const int clicks = Clicks();
    Tap("Canvas/AdaptivePanel/OfferwallView");
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_TRUE(sdk->IsShowing(manager->PlacementId()));
    // Showing the offerwall uses up the content, so the button goes off without the view being
    // reactivated.
    EXPECT_FALSE(view->GetButton()->IsInteractable()) << "off until new content arrives";
}

TEST_F(MenuViewsTest, ARewardWindowsCustomizationButtonOpensTheCustomizationPageOverTheCurrentPage) {
    Menu()->ShowShipUpgradePage();
    Settle();
    auto* reward = Manager()->LoadWindow<Ornavel::UI::Window::RewardWindow>();
    ASSERT_NE(reward, nullptr);
    reward->Show("title", "text", std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{}, true);
    runner.RunFrames(30);
    // The window may be destroyed when it closes, which would leave the raw pointer dangling, so
    // the later check goes through a Ref.
    const Engine::Ref<Ornavel::UI::Window::RewardWindow> window(reward);
    reward->CustomizationButton()->onClick.Raise();
    runner.Step();
    Settle();
    EXPECT_TRUE(!window || !window->GetGameObject()->IsActiveSelf()) << "the window was hidden";
    EXPECT_EQ(Menu()->CurrPage(), PageOf<Ornavel::Menu::CustomizationPage>());
    // The upgrade page stays at index 1 of the three turned pages, so the customization page was
    // put on top of it and did not replace it.
    ASSERT_EQ(Menu()->TurnPages().size(), 3u);
    EXPECT_EQ(Menu()->TurnPages()[1].Get(), PageOf<Ornavel::Menu::ShipUpgrade::ShipUpgradePage>());
}

TEST_F(MenuViewsTest, AStoreTransitWindowsOkOpensTheStoreAtItsGroup) {
    struct Case {
        E_ProductGroup group;
        int tab;
    };
    // Hard currency and keys share tab 1, customizations are on tab 2, and Hidden belongs to no
    // tab and falls back to tab 0.
    for (const Case& c : {Case{E_ProductGroup::HardCurrency, 1}, Case{E_ProductGroup::Keys, 1},
                          Case{E_ProductGroup::Customizations, 2}, Case{E_ProductGroup::Hidden, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.group));
        Main()->GetPaginalScrollRect()->ShowPage(2, false);
        // Starts on a tab other than the expected one: 2 when 1 is expected, otherwise 1. Without
        // that the check could pass though the window changed nothing.
        Store()->ShowTabPage(c.tab == 1 ? 2 : 1);
        runner.Step();
        auto* transit = Manager()->LoadWindow<Ornavel::UI::Window::StoreTransitWindow>();
        ASSERT_NE(transit, nullptr);
        transit->Show("title", "text", c.group, false);
        runner.Step();
        transit->OkButton()->onClick.Raise();
        runner.RunFrames(3);
        EXPECT_EQ(Main()->GetPaginalScrollRect()->CurrPageIndex(), 0);
        EXPECT_EQ(ActiveStoreTab(), c.tab) << "a group no tab holds opens the first tab";
        // Puts the window away without its animation and gives it frames to go, so the next row
        // does not meet it still open.
        transit->Hide(false);
        runner.RunFrames(30);
    }
}

}  // namespace
}  // namespace MenuTest
