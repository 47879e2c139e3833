// The home page over the menu: the refresh of its widgets by the tutorial and the data, the
// daily-win track, the sale banner, the drop-down menu and the rank pager.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/store/E_HardCurrencyDiscountType.h"
#include "data/store/E_ProductGroup.h"
#include "data/store/HardCurrencyDiscount.h"
#include "data/cosmetics/Location.h"
#include "data/cosmetics/LocationType.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipType.h"
#include "engine/loop/Application.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "menu/HomeFixture.h"
#include "menu/economy/store/PiggyBankHandler.h"
#include "menu/economy/store/PiggyBankView.h"
#include "menu/economy/store/SpecialOfferHandler.h"
#include "menu/economy/store/SpecialOfferView.h"
#include "menu/home/BattleEventView.h"
#include "menu/home/DailyWinView.h"
#include "menu/home/HardCurrencySaleView.h"
#include "menu/home/RankPaginalView.h"
#include "menu/home/battleseason/BattleSeasonView.h"
#include "ui/notices/NoticeView.h"
#include "ui/windowing/MenuWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/pages/PaginalScrollRect.h"
#include "windows/rating/PlayerInfoWindow.h"
#include "windows/rating/RatingWindow.h"
#include "windows/account/SettingsWindow.h"

namespace MenuTest {
namespace {

using Ornavel::E_HardCurrencyDiscountType;
using Ornavel::E_ProductGroup;
using Ornavel::Menu::Home::RankPaginalView;
namespace Window = Ornavel::UI::Window;

// Ends in a slash so that a child's name can be appended directly: kHome + "MenuButton" gives the
// full path that Tap and Press take.
constexpr const char* kHome = "Canvas/AdaptivePanel/MainScrollView/Content/HomePage/";

// Runs every test here on a menu that is already shown. A test puts its data into the shared
// store, calls Home()->UpdateContent() where the page has to read it, then checks the widgets.
// Since the store is shared, TearDown has to clear what the tests wrote.
class HomePageTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so control still
        // arrives here. Without this check ShowMenu would run over a fixture that was only partly
        // built.
        if (!HasFatalFailure()) {
            ShowMenu();
        }
    }
    // The data goes back to empty before the base fixture is taken down, so ships, locations,
    // products or a sale set by one test don't reach the next.
    void TearDown() override {
        Data()->SetLocations({});
        Data()->SetShips({});
        SetSale(false);
        Data()->SetProducts({});
        HomeFixture::TearDown();
    }

    // The end time is an hour after kNow even when there is no discount, so only the type decides
    // between sale and no sale. The update call comes last, once the type and the end time are
    // both in place.
    static void SetSale(bool important) {
        Data()->SetLimitedHardCurrencySale(important ? E_HardCurrencyDiscountType::Discount50ValueX2
                                                     : E_HardCurrencyDiscountType::NoDiscount);
        Data()->SetLimitedHardCurrencySaleEndTime(kNow.AddSeconds(3600.0));
        Data()->UpdateHardCurrencyDiscount();
    }
    // Builds a track of three steps that end at 3, 6 and 10 wins, so the steps are 3, 3 and 4 wins
    // wide. The wins are a running total over the track, and received is the number of steps
    // already collected; 3 means that none is left.
    static void SetDailyWin(int wins, int received) {
        std::vector<std::shared_ptr<Ornavel::DailyWinType>> types;
        for (const int target : {3, 6, 10}) {
            types.push_back(std::make_shared<Ornavel::DailyWinType>(
                target, target, std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{}));
        }
        Data()->SetDailyWin(std::make_shared<Ornavel::DailyWin>(wins, received, types));
    }
    // Reads the object's own active flag and not those of its parents, so a widget counts as shown
    // even while something above it is hidden. A null component counts as not shown.
    static bool Shown(const Engine::Component* component) {
        return component != nullptr && component->GetGameObject()->IsActiveSelf();
    }
    static RankPaginalView* Ranks() { return Home()->GetRankPaginalView(); }
};

TEST_F(HomePageTest, TheOffersFollowTheirRulesOnlyOnceTheTutorialIsOver) {
    struct Case {
        const char* name;
        bool tutorialDone;
        bool bank;
        bool offer;
        bool sale;
        bool piggyShown;
        bool offerShown;
        bool saleShown;
    };
    // The rows share one page and their order matters: the bank and the offer appear in the third,
    // the fourth has to hide the bank again, and the last has to hide the offer and the sale left
    // by the fourth. A refresh that could only show widgets would fail here.
    const Case cases[] = {
        {"in the tutorial", false, true, true, true, false, false, false},
        {"in the tutorial, no sale", false, true, true, false, false, false, false},
        {"bank and offer", true, true, true, false, true, true, false},
        // An important sale takes the bank off the shelf.
        {"bank, offer and sale", true, true, true, true, false, true, true},
        {"nothing", true, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SetTutorialCompleted(c.tutorialDone);
        // A null bank stands for none. The bank and the offer both end two hours after kNow, so
        // when one is hidden the cause is the tutorial, the sale or its absence, not its time.
        Data()->SetPiggyBank(c.bank ? MakeBank(10, kNow.AddSeconds(7200.0)) : nullptr);
        Ornavel::StoreTopic::ProductMap products;
        if (c.offer) {
            products.Set(60, MakeProduct(60, E_ProductGroup::Special, kNow.AddSeconds(7200.0)));
        }
        // The map is set even when it is empty; otherwise the offer of the row before would still
        // be in the store.
        Data()->SetProducts(products);
        SetSale(c.sale);
        // The refresh comes after all four inputs are set, so the widgets are judged on the
        // complete row and not on a mixture with the previous one.
        Home()->UpdateContent();
        EXPECT_EQ(Shown(Home()->GetPiggyBankHandler()->GetPiggyBankView()), c.piggyShown) << c.name;
        EXPECT_EQ(Shown(Home()->GetSpecialOfferHandler()->GetSpecialOfferView()), c.offerShown) << c.name;
        EXPECT_EQ(Shown(Home()->GetHardCurrencySaleView()), c.saleShown) << c.name;
        // No battle event is held here, so the event widget stays hidden either way.
        EXPECT_FALSE(Shown(Home()->GetBattleEventView())) << c.name;
    }
}

TEST_F(HomePageTest, TheSeasonAndEventWidgetsSitOnThePageWithTheirBadgesAndClicks) {
    ASSERT_NE(Home()->GetBattleSeasonView(), nullptr);
    ASSERT_NE(Home()->GetBattleEventView(), nullptr);
    struct Case {
        const char* name;
        Engine::GameObject* widget;
        Ornavel::Menu::E_NoticeType kind;
    };
    const Case cases[] = {
        {"season", Home()->GetBattleSeasonView()->GetGameObject(),
         Ornavel::Menu::E_NoticeType::BattleSeasonRewardComplete},
        {"event", Home()->GetBattleEventView()->GetGameObject(),
         Ornavel::Menu::E_NoticeType::BattleEventRewardComplete},
    };
    for (const Case& c : cases) {
        const Engine::Transform* badge = c.widget->GetTransform()->Find("NoticeView");
        ASSERT_NE(badge, nullptr) << c.name;
        const auto* view = badge->GetGameObject()->GetComponent<Ornavel::UI::NoticeView>();
        ASSERT_NE(view, nullptr) << c.name;
        // Comparing the whole list also fails when a badge listens to a further kind of notice,
        // which a search for the expected kind would miss.
        EXPECT_EQ(view->NoticeTypes(), std::vector<Ornavel::Menu::E_NoticeType>{c.kind}) << c.name;
    }
    int clicked = 0;
    // The handler holds a reference to a local counter, so it is unsubscribed before the test
    // ends. Raise calls its listeners directly, which is why no frame has to run before the count
    // is checked.
    const Engine::EventToken token = Home()->onBattleEventButtonClicked.Subscribe([&clicked] { ++clicked; });
    Home()->GetBattleEventView()->GetButton()->onClick.Raise();
    Home()->onBattleEventButtonClicked.Unsubscribe(token);
    EXPECT_EQ(clicked, 1);
}

TEST_F(HomePageTest, WithoutABattleSeasonTheRefreshRunsAndTheWidgetTellsThereIsNone) {
    Data()->SetBattleSeason(nullptr);
    // The 17 comes back below as the world rating text, and 250 points lead to rank number 3. The
    // pager tests start from 150 points at the second rank, so both values show that this refresh
    // has read the new season.
    Data()->SetSeason(std::make_shared<Ornavel::Season>(1, 250, 17, 0));
    Home()->UpdateContent();
    // These two checks prove that the refresh went on past the missing battle season instead of
    // stopping at it.
    EXPECT_EQ(Home()->WorldRatingText()->GetText(), "17");
    EXPECT_EQ(Ranks()->CurrRank()->Number, 3);

    int raised = 0;
    const Engine::EventToken token = Home()->onBattleSeasonViewClicked.Subscribe([&raised] { ++raised; });
    ASSERT_NE(Home()->GetBattleSeasonView(), nullptr);
    Home()->GetBattleSeasonView()->GetButton()->onClick.Raise();
    Home()->onBattleSeasonViewClicked.Unsubscribe(token);
    auto* message = OpenWindow<Window::MessageWindow>();
    ASSERT_NE(message, nullptr);
    // The click was answered by the message window alone: the page's own event stayed silent and
    // the menu did not leave its main page.
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Menu()->CurrPage(), Main());
}

TEST_F(HomePageTest, DailyWinsCountFromThePreviousStepAndStopAtItsEnd) {
    struct Case {
        int wins;
        int received;
        const char* text;
    };
    // The count is the wins minus the previous step's end, capped at the step's width. With 7 wins
    // and one step collected it is 7 - 3 = 4, capped to "3 of 3"; with two collected it is 7 - 6 =
    // 1, out of 10 - 6 = 4.
    const Case cases[] = {
        {7, 1, "3 of 3"}, {2, 0, "2 of 3"}, {4, 1, "1 of 3"}, {7, 2, "1 of 4"}, {0, 0, "0 of 3"}};
    Ornavel::Menu::Home::DailyWinView* view = Home()->GetDailyWinView();
    for (const Case& c : cases) {
        SetDailyWin(c.wins, c.received);
        Home()->UpdateContent();
        EXPECT_TRUE(view->ExistGO()->IsActiveSelf()) << c.text;
        EXPECT_FALSE(view->NoneGO()->IsActiveSelf()) << c.text;
        EXPECT_EQ(view->ProgressText()->GetText(), c.text);
        // While a step is still open there is no countdown; the timer belongs to the state in
        // which everything is collected.
        EXPECT_EQ(view->CountdownTimer(), nullptr) << c.text;
    }
}

TEST_F(HomePageTest, AllDailyWinsCollectedKeepOneCountdownThatClearsItsTextAtTheEnd) {
    // Two seconds before the day ends on the server clock.
    Ornavel::Core::TimeManager::Instance()->SetNetworkDateTime(
        Base::DateTime(2026, 5, 10, 23, 59, 58, 0, Base::DateTimeKind::Utc));
    // With three steps received nothing is left to collect, so the widget changes from the
    // progress to the countdown to the end of the day.
    SetDailyWin(12, 3);
    Ornavel::Menu::Home::DailyWinView* view = Home()->GetDailyWinView();
    Home()->UpdateContent();
    const Ornavel::Core::Timer* first = view->CountdownTimer();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(view->ExistGO()->IsActiveSelf());
    EXPECT_TRUE(view->NoneGO()->IsActiveSelf());
    EXPECT_FALSE(view->TimerText()->GetText().empty());

    // Two more refreshes while the countdown runs: each has to reuse or replace the timer, because
    // one left attached beside it would go on writing to the same text.
    Home()->UpdateContent();
    Home()->UpdateContent();
    ASSERT_NE(view->CountdownTimer(), nullptr);
    EXPECT_TRUE(view->CountdownTimer()->IsAttached());
    runner.SetFrameSeconds(0.1f);
    int cleared = 0;
    const Engine::Text* text = view->TimerText();
    // Eighty frames of 0.1 seconds make 8 seconds, well past the 2 that remain. Once the text has
    // been seen empty, any later text must come from another countdown, so the loop reports it and
    // stops.
    for (int frame = 0; frame < 80; ++frame) {
        runner.Step();
        cleared += text->GetText().empty() ? 1 : 0;
        if (cleared > 0 && !text->GetText().empty()) {
            ADD_FAILURE() << "a second countdown wrote after the end";
            break;
        }
    }
    EXPECT_GT(cleared, 0);
    EXPECT_FALSE(view->CountdownTimer()->IsAttached());
}

TEST_F(HomePageTest, AnEndedSaleShowsForOneFrameThenHides) {
    Ornavel::Menu::Home::HardCurrencySaleView* sale = Home()->GetHardCurrencySaleView();
    // The end lies 30 seconds before kNow. Show still makes the banner visible, and the next frame
    // finds that the time is over and hides it.
    const Ornavel::HardCurrencyDiscount ended(E_HardCurrencyDiscountType::Discount50ValueX2, true, true,
                                              kNow.AddSeconds(-30.0), false);
    sale->Show(ended);
    EXPECT_TRUE(Shown(sale));
    runner.Step();
    EXPECT_FALSE(Shown(sale));

    const Ornavel::HardCurrencyDiscount running(E_HardCurrencyDiscountType::Discount50ValueX2, true, true,
                                                kNow.AddSeconds(3600.0), false);
    // The same banner is shown again after it has hidden itself, so an ended sale must not keep a
    // later one from appearing. Five frames give it the chance to hide wrongly.
    sale->Show(running);
    runner.RunFrames(5);
    EXPECT_TRUE(Shown(sale));
    EXPECT_FALSE(sale->TimeText()->GetText().empty());
    int clicked = 0;
    const Engine::EventToken token =
        Home()->onHardCurrencySaleButtonClicked.Subscribe([&clicked] { ++clicked; });
    Press(std::string(kHome) + "HardCurrencySaleView");
    Home()->onHardCurrencySaleButtonClicked.Unsubscribe(token);
    EXPECT_EQ(clicked, 1);
}

TEST_F(HomePageTest, TheDropDownLeadsToProfileTrainingSupportAndSettings) {
    const std::string menuButton = std::string(kHome) + "MenuButton";
    // Returns null when no menu window has opened, so each caller asserts on the result before
    // using it. Settle lets the opening finish before the window is looked up.
    const auto openMenu = [&]() -> Window::MenuWindow* {
        Tap(menuButton);
        Settle();
        return OpenWindow<Window::MenuWindow>();
    };
    // The button is looked up through a function because every round opens the menu anew; a
    // pointer taken beforehand would belong to an earlier window.
    struct Case {
        const char* entry;
        std::function<Engine::Button*(Window::MenuWindow*)> button;
        std::function<bool()> done;
    };
    // A training match needs a ship of the catalogue and a current location.
    auto kutter = std::make_shared<Ornavel::ShipType>(
        1, 1000, 1.1f, 0.15f, 0.07f, 40, 1, 101, Ornavel::E_StuffTypeId::DraftKutter, Ornavel::StuffMap(),
        Ornavel::StuffMap(), [](Ornavel::E_StuffTypeId) { return std::nullopt; });
    Ornavel::ShipsTopic::ShipMap ships;
    ships.Set(1, std::make_shared<Ornavel::Ship>(kutter));
    Data()->SetShips(ships);
    Ornavel::CosmeticsTopic::LocationMap locations;
    // The map is keyed by the location's type, 24, while the location itself has the id 604. It is
    // the id, not the key, that picks the current location below.
    locations.Set(24, std::make_shared<Ornavel::Location>(
                          604, std::make_shared<Ornavel::LocationType>(24, Ornavel::E_LocationRarity(1), 1)));
    Data()->SetLocations(locations);
    Data()->SetCurrLocationWithId(604);
    int matches = 0;
    // The event is static and outlasts the test, and the handler refers to a local counter, so it
    // has to be unsubscribed once the entries are done.
    const Engine::EventToken token = Ornavel::DataManager::onMatchCreated.Subscribe(
        [&matches](const std::shared_ptr<Ornavel::Match>&) { ++matches; });
    // The list of opened addresses may already hold entries, so the support entry is checked as
    // one more than this count.
    const std::size_t urls = Engine::Application::OpenedUrls().size();
    const Case cases[] = {
        {"profile", [](Window::MenuWindow* w) { return w->PlayerInfoButton(); },
         [] { return OpenWindow<Window::PlayerInfoWindow>() != nullptr; }},
        {"training", [](Window::MenuWindow* w) { return w->TrainingMatchButton(); },
         [&] { return matches == 1; }},
        {"support", [](Window::MenuWindow* w) { return w->SupportButton(); },
         [&] { return Engine::Application::OpenedUrls().size() == urls + 1; }},
        {"settings", [](Window::MenuWindow* w) { return w->SettingsButton(); },
         [] { return OpenWindow<Window::SettingsWindow>() != nullptr; }},
    };
    for (const Case& c : cases) {
        Window::MenuWindow* menu = openMenu();
        ASSERT_NE(menu, nullptr) << c.entry;
        c.button(menu)->onClick.Raise();
        Settle();
        EXPECT_TRUE(c.done()) << c.entry;
        // Choosing an entry also closes the menu; the next round relies on that when it taps the
        // menu button again.
        EXPECT_EQ(OpenWindow<Window::MenuWindow>(), nullptr) << c.entry;
        // The profile and the settings each leave a window open, which has to go before the menu
        // button is tapped again. The casts give both pointers one type for the list, and a window
        // that isn't open is null and skipped.
        for (Window::BaseWindow* open :
             {static_cast<Window::BaseWindow*>(OpenWindow<Window::PlayerInfoWindow>()),
              static_cast<Window::BaseWindow*>(OpenWindow<Window::SettingsWindow>())}) {
            if (open != nullptr) {
                open->Close();
            }
        }
        Settle();
    }
    Ornavel::DataManager::onMatchCreated.Unsubscribe(token);

    // Customization is checked apart from the table because its result is an event of the home
    // page and not a window, a match or an address.
    int customised = 0;
    const Engine::EventToken custom =
        Home()->onCustomizationButtonClicked.Subscribe([&customised] { ++customised; });
    Window::MenuWindow* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    menu->CustomizationButton()->onClick.Raise();
    Home()->onCustomizationButtonClicked.Unsubscribe(custom);
    EXPECT_EQ(customised, 1);
}

TEST_F(HomePageTest, TheWorldRatingButtonOpensTheRating) {
    Tap(std::string(kHome) + "WorldRatingButton");
    Settle();
    Window::RatingWindow* rating = OpenWindow<Window::RatingWindow>();
    ASSERT_NE(rating, nullptr);
    rating->Close();
    Settle();
    EXPECT_EQ(OpenWindow<Window::RatingWindow>(), nullptr);
}

TEST_F(HomePageTest, TheRankPagerHidesItsArrowsAtTheEndsAndComesBackToTheOwnRank) {
    RankPaginalView* ranks = Ranks();
    ASSERT_EQ(ranks->Ranks().size(), 3u);
    Ornavel::UI::PaginalScrollRect* scroll = ranks->GetPaginalScrollRect();
    // Tells whether a rank view's animator runs. The index counts from zero, so the player's own
    // second rank is at 1.
    const auto idle = [&](int index) {
        return ranks->RankViews()[static_cast<std::size_t>(index)]
            ->GetGameObject()
            ->GetComponent<Engine::Animator>()
            ->IsEnabled();
    };
    // Switches off every animator before a step, so one found running afterwards was started by
    // that step and not left from an earlier one.
    const auto resetIdle = [&] {
        for (const auto& view : ranks->RankViews()) {
            view->GetGameObject()->GetComponent<Engine::Animator>()->SetEnabled(false);
        }
    };
    // 150 points: the second rank.
    EXPECT_EQ(scroll->CurrPageIndex(), 1);
    EXPECT_EQ(ranks->RankNameText()->GetText(), "Sailor");
    EXPECT_EQ(ranks->RankPointsText()->GetText(), "150");
    EXPECT_TRUE(Shown(ranks->LeftButton()));
    EXPECT_TRUE(Shown(ranks->RightButton()));

    struct Step {
        const char* name;
        std::function<void()> act;
        int page;
        const char* rankName;
        bool left;
        bool right;
        bool ownIdle;
    };
    // The steps build on each other: page 1 to 2, held at 2, back to 1, then 0, and home to 1. The
    // second "right" raises the click of a button that is already hidden, so the pager itself must
    // stop at the last page. The own rank's animator runs only where a step lands on page 1.
    const Step steps[] = {
        {"right", [&] { ranks->RightButton()->onClick.Raise(); }, 2, "Captain", true, false, false},
        {"right at the end", [&] { ranks->RightButton()->onClick.Raise(); }, 2, "Captain", true, false,
         false},
        {"left", [&] { ranks->LeftButton()->onClick.Raise(); }, 1, "Sailor", true, true, true},
        {"left", [&] { ranks->LeftButton()->onClick.Raise(); }, 0, "Cabin boy", false, true, false},
        {"leaving the page", [&] { Home()->OnUnFocus(); }, 1, "Sailor", true, true, true},
    };
    for (const Step& s : steps) {
        resetIdle();
        s.act();
        // Thirty frames let the scroll come to rest, since the texts and arrows are checked for
        // the page it stops at.
        runner.RunFrames(30);
        EXPECT_EQ(scroll->CurrPageIndex(), s.page) << s.name;
        EXPECT_EQ(ranks->RankNameText()->GetText(), s.rankName) << s.name;
        EXPECT_EQ(Shown(ranks->LeftButton()), s.left) << s.name;
        EXPECT_EQ(Shown(ranks->RightButton()), s.right) << s.name;
        EXPECT_EQ(idle(1), s.ownIdle) << s.name;
        EXPECT_FALSE(idle(0) || idle(2)) << s.name;
    }
}

TEST_F(HomePageTest, TheRankPagerEndsEqualPointsAtOnceAndIgnoresARankItDoesNotHold) {
    RankPaginalView* ranks = Ranks();
    ranks->RankViews()[1]->GetGameObject()->GetComponent<Engine::Animator>()->SetEnabled(false);
    // With 150 points before and after there is nothing to count up, so the routine is done as
    // soon as it is started, without a frame, and leaves the animator off.
    Engine::RoutineHandle equal = ranks->StartRoutine(ranks->ChangeRankPoints(2, 150, 150));
    EXPECT_TRUE(equal.IsDone());
    EXPECT_FALSE(ranks->RankViews()[1]->GetGameObject()->GetComponent<Engine::Animator>()->IsEnabled());

    const int page = ranks->GetPaginalScrollRect()->CurrPageIndex();
    // The pager holds ranks 1 to 3. Asking for rank 9 leaves the page where it is, and waiting for
    // it ends at once; a wait for a scroll that never starts would hold up whatever follows it.
    ranks->ShowRank(9);
    EXPECT_EQ(ranks->GetPaginalScrollRect()->CurrPageIndex(), page);
    Engine::RoutineHandle missing = ranks->StartRoutine(ranks->ShowAndWaitRank(9));
    EXPECT_TRUE(missing.IsDone());
}

// A wait for the pager stopped from outside mid-scroll (the hand-over cut short) must take its
// listener along: left behind, the pager's stop would write into the routine's freed frame.
TEST_F(HomePageTest, AWaitForARankLeavesNoListenerOnThePagerHoweverItEnds) {
    RankPaginalView* ranks = Ranks();
    Ornavel::UI::PaginalScrollRect* scroll = ranks->GetPaginalScrollRect();
    // The pager may have listeners of its own, so the test compares with this count rather than
    // with zero.
    const std::size_t before = scroll->onPageStoped.ListenerCount();
    struct Case {
        const char* name;
        std::function<void(Engine::RoutineHandle&)> end;
    };
    const Case cases[] = {
        {"stopped mid-scroll", [&](Engine::RoutineHandle& wait) { ranks->StopRoutine(wait); }},
        {"all stopped mid-scroll", [&](Engine::RoutineHandle&) { ranks->StopAllRoutines(); }},
        {"run to the end", [&](Engine::RoutineHandle& wait) {
             ASSERT_TRUE(runner.RunUntil([&] { return wait.IsDone(); }, 300));
         }},
    };
    // The ranks go 3, 1, 3 from a start at rank 2, so each round asks for a page other than the
    // current one. For the page already shown there would be no scroll to interrupt.
    int rank = 3;
    for (const Case& c : cases) {
        Engine::RoutineHandle wait = ranks->StartRoutine(ranks->ShowAndWaitRank(rank));
        runner.RunFrames(1);
        ASSERT_FALSE(wait.IsDone()) << c.name << ": the page still scrolls";
        EXPECT_EQ(scroll->onPageStoped.ListenerCount(), before + 1) << c.name;
        c.end(wait);
        EXPECT_EQ(scroll->onPageStoped.ListenerCount(), before) << c.name;
        // The page finishes its scroll here after the wait has gone. A listener left behind would
        // be called at that stop, and the next round needs a pager at rest.
        runner.RunFrames(60);
        rank = rank == 3 ? 1 : 3;
    }
}

TEST_F(HomePageTest, TwoPointIconsEachAddTheirShareAndTheRoutinesEndWithTheLastClip) {
    RankPaginalView* ranks = Ranks();
    // The second icon arrives one frame after the first, while the clip is still running. Both
    // shares must add to the 150 points: 150 + 5 + 7 = 162. Starting the second from the old value
    // would give 157.
    ranks->StartChangeAnimation(5);
    runner.RunFrames(1);
    ranks->StartChangeAnimation(7);
    EXPECT_EQ(ranks->RankPointsText()->GetText(), "162");
    EXPECT_EQ(ranks->CurrentValue(), 162);
    const Engine::Animator* clip = ranks->GetGameObject()->GetComponent<Engine::Animator>();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsEnabled());
    ASSERT_TRUE(runner.RunUntil([&] { return !clip->IsEnabled(); }, 200)) << "the points clip ends";
    // Checked again after the clip has ended, so that a routine finishing late can't put an
    // earlier sum back into the text.
    EXPECT_EQ(ranks->RankPointsText()->GetText(), "162");
}

}  // namespace
}  // namespace MenuTest
