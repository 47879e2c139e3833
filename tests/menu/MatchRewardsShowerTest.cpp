// The match reward hand-over on the home page and the top bar, driven frame by frame at the
// runner's fixed frame time: which parts run, when, with what icons and windows, and that the
// player data is left for the caller to book.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "data/settings/SettingsInfo.h"
#include "ui/scenes/SceneController.h"
#include "data/events/BattleEvent.h"
#include "data/stuff/E_ReceivedItemType.h"
#include "data/seasons/RankResources.h"
#include "data/ships/ShipType.h"
#include "data/ships/ShipTypeResources.h"
#include "engine/scene/Template.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "menu/bars/ExpView.h"
#include "menu/HomeFixture.h"
#include "menu/shell/MatchRewardsShower.h"
#include "menu/bars/TopBar.h"
#include "menu/economy/store/PiggyBankHandler.h"
#include "menu/economy/store/PiggyBankView.h"
#include "menu/home/BattleEventView.h"
#include "menu/home/RankPaginalView.h"
#include "ui/pages/PaginalScrollRect.h"
#include "windows/rewards/RankChangeWindow.h"
#include "windows/rewards/ShipUnlockWindow.h"
#include "windows/rewards/UserLevelUpWindow.h"

namespace MenuTest {
namespace {

using Ornavel::E_ReceivedItemType;
using Ornavel::Menu::MatchRewardsShower;
using Ornavel::Menu::Home::RankPaginalView;
namespace Window = Ornavel::UI::Window;

// The badge clips as a rank view template would carry them, each ending with the event that
// switches the animator off.
constexpr const char* kRankViewController = R"({"layers": [{"name": "Base Layer", "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "ShowIdleAnimation", "length": 1, "loop": true},
    {"name": "ChangeRankPointsAnimation", "length": 0.2,
     "events": [{"time": 1, "function": "OnEndChangeRankPointsAnimation"}]},
    {"name": "ShowChevronAnimation", "length": 0.3,
     "events": [{"time": 1, "function": "OnEndShowChevronAnimation"}]},
    {"name": "ShowBlackoutAnimation", "length": 0.3,
     "events": [{"time": 1, "function": "OnEndShowChevronAnimation"}]}]}]})";

// The icons are found by the name of their game object. Icons() compares the whole name, so if the
// shower named them differently the counts would drop to zero, and the checks that expect zero
// would go on passing.
constexpr const char* kRankIcon = "ReceivedItem_6";
constexpr const char* kExpIcon = "ReceivedItem_5";
constexpr const char* kRubyIcon = "ReceivedItem_14";
constexpr const char* kEventIcon = "ReceivedItem_15";

// Fixture for the reward sequence. Tests set up the player data, bring the menu up, start the
// routine and then advance frames. The season holds 150 points throughout, taken as the total
// after the match, so the old total is 150 minus the item's count.
class MatchRewardsShowerTest : public HomeFixture {
protected:
    void RegisterExtras() override {
        HomeFixture::RegisterExtras();
        Engine::Resources::RegisterAudioClip("Sounds/Key", 0.1f);
        Engine::Resources::RegisterAudioClip("Sounds/RemoveStar", 0.1f);
        // The 90 by 110 given here is the native size that the rise test expects of a flying rank
        // 2 cup.
        Engine::Resources::RegisterSprite(std::string(Ornavel::RankResources::kCupIconPathPrefix) + "2", 90,
                                          110);
    }
    void SetUp() override {
        HomeFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before the menu objects are used.
        if (HasFatalFailure()) {
            return;
        }
        SetTutorialCompleted(true);
        // The starting experience the tests count from, as in 10 + 3 = 13 on the top bar. The
        // level-up test replaces it with 5 before showing the menu.
        Data()->UserInfo()->Exp = 10;
        shower = Engine::GameObject::FindObjectOfType<MatchRewardsShower>(true);
        ASSERT_NE(shower, nullptr);
        // The kind is worked out while the window exists and kept as a string, so nothing in the
        // list points at a window. Any unexpected type goes in as "other", which lets a check for
        // an empty list catch every window and not just the three known ones.
        windowsLoaded_ = Window::WindowManager::onWindowLoaded.Subscribe([this](Window::BaseWindow* window) {
            loaded.push_back(dynamic_cast<Window::RankChangeWindow*>(window) != nullptr    ? "rank"
                             : dynamic_cast<Window::UserLevelUpWindow*>(window) != nullptr ? "level"
                             : dynamic_cast<Window::ShipUnlockWindow*>(window) != nullptr  ? "ship"
                                                                                           : "other");
        });
    }
    void TearDown() override {
        // The handler captures this fixture while the event is static, so it must be detached
        // before the fixture is destroyed.
        Window::WindowManager::onWindowLoaded.Unsubscribe(windowsLoaded_);
        Data()->SetBattleEvent(nullptr);
        Data()->SetSettingsInfo(nullptr);
        Data()->SetShips({});
        HomeFixture::TearDown();
    }

    // The menu shown, the badges given their clips and a text each, so their counting shows.
    void Show() {
        ShowMenu();
        ASSERT_FALSE(HasFatalFailure());
        std::string error;
        const auto controller =
            Engine::AnimatorController::FromJson(nlohmann::json::parse(kRankViewController), &error);
        // Stops before the value is dereferenced below; the loader's own message goes into the
        // failure text.
        ASSERT_TRUE(controller.has_value()) << error;
        const auto shared = std::make_shared<const Engine::AnimatorController>(*controller);
        for (const Engine::Ref<Ornavel::UI::RankView>& view : Ranks()->RankViews()) {
            auto* animator = view->GetGameObject()->GetComponent<Engine::Animator>();
            animator->SetController(shared);
            // The animators start switched off, so an enabled one later means the shower has set a
            // clip playing on that badge.
            animator->SetEnabled(false);
            // The text is created under the name "Points", which is the child BadgeText() looks
            // up.
            view->SetParts(nullptr, animator, nullptr, nullptr, nullptr, nullptr,
                           Engine::UiBuilder::CreateText(view->GetGameObject(), "Points", ""));
        }
    }

    static RankPaginalView* Ranks() { return Home()->GetRankPaginalView(); }
    // Badge numbers count from 1 while the list counts from 0, so Badge(2) is the view at index 1,
    // the same page that CurrPageIndex() reports as 1. Passing 0 would index far out of range.
    static Ornavel::UI::RankView* Badge(int number) {
        return Ranks()->RankViews()[static_cast<std::size_t>(number - 1)].Get();
    }
    // The state name is not enough by itself: the end event switches the animator off, so a
    // finished clip has to be ruled out through IsEnabled().
    static bool BadgePlays(int number, const char* state) {
        const auto* animator = Badge(number)->GetGameObject()->GetComponent<Engine::Animator>();
        return animator->IsEnabled() && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // A badge without a "Points" child gives an empty string instead of failing, so callers should
    // compare with a definite text.
    static std::string BadgeText(int number) {
        const Engine::Transform* points = Badge(number)->GetGameObject()->GetTransform()->Find("Points");
        return points != nullptr ? points->GetGameObject()->GetComponent<Engine::Text>()->GetText() : "";
    }
    // Counts direct children with exactly this name at this moment. Icons that have landed and
    // been removed no longer count, so the result depends on the frame it is asked in.
    int Icons(const char* name) const {
        const Engine::Transform* parent = shower->FlyingItemsParent();
        int count = 0;
        for (int i = 0; i < parent->GetChildCount(); ++i) {
            count += parent->GetChild(i)->GetGameObject()->Name() == name ? 1 : 0;
        }
        return count;
    }
    int Loaded(const std::string& kind) const {
        return static_cast<int>(std::count(loaded.begin(), loaded.end(), kind));
    }

    // The list keeps the order given. Some tests pass the kinds in a different order from the one
    // they expect on screen, which shows that the shower decides the sequence and not the list.
    static MatchRewardsShower::ReceivedItems Items(std::vector<std::pair<E_ReceivedItemType, int>> kinds) {
        MatchRewardsShower::ReceivedItems items;
        for (const auto& [type, count] : kinds) {
            items.push_back(std::make_shared<Ornavel::ReceivedItem>(type, 0, count));
        }
        return items;
    }
    // The routine runs up to its first wait inside this call. Tests therefore read the old total,
    // or IsDone(), straight afterwards without running a frame.
    Engine::RoutineHandle Start(MatchRewardsShower::ReceivedItems items) {
        return shower->StartRoutine(shower->Show(std::move(items)));
    }
    // Frames until the window of that type is open and has finished showing.
    template <class T>
    T* AwaitWindow() {
        T* window = nullptr;
        const bool open = runner.RunUntil(
            [&window] {
                window = OpenWindow<T>();
                return window != nullptr && !window->IsAnimation();
            },
            1200);
        return open ? window : nullptr;
    }
    // The back key closes the window on top as its close button would; frames until it is gone.
    template <class T>
    void Close(T* window) {
        // The reference is taken before the key press because hiding destroys the window. The raw
        // pointer must not be used after that, while the reference can still be tested.
        const Engine::Ref<T> ref(window);
        PressBackKey();
        ASSERT_TRUE(runner.RunUntil([&ref] { return !ref || !ref->IsActive(); }, 600));
    }

    // Puts a running event in the player data, from one hour before kNow to two hours after it.
    // Without a running event the shower does not take event points at all.
    void HoldBattleEvent(int points) {
        auto settings = std::make_shared<Ornavel::SettingsInfo>();
        settings->BattleEventSettings = Ornavel::BattleEventSettings(true, 0, 60);
        Data()->SetSettingsInfo(std::move(settings));
        Data()->SetBattleEvent(
            std::make_shared<Ornavel::BattleEvent>(12, 3, true, 1, points, 7, 1, 0, std::vector<int>{},
                                                   kNow.AddSeconds(-3600.0), kNow.AddSeconds(7200.0)));
    }

    // Looked up again in SetUp for each test and not owned by the fixture.
    MatchRewardsShower* shower = nullptr;
    // The kinds of the windows loaded, in order, noted as they are made (they are destroyed on
    // hiding).
    std::vector<std::string> loaded;

private:
    Engine::EventToken windowsLoaded_;
};

TEST_F(MatchRewardsShowerTest, TheSceneWiresTheShowerToTheTopBarAndTheHomeViews) {
    Show();
    EXPECT_EQ(shower->GetGameObject()->GetTransform()->GetParent()->GetGameObject()->Name(), "Canvas");
    EXPECT_EQ(shower->GetGameObject()->Name(), "MatchRewardsShower");
    // Flying icons are parented to the shower's own transform, which is why Icons() searches among
    // its children.
    EXPECT_EQ(shower->FlyingItemsParent(), shower->GetGameObject()->GetTransform());
    EXPECT_EQ(shower->GetExpView(), PageOf<Ornavel::Menu::TopBar>()->GetExpView());
    EXPECT_EQ(shower->GetRankPaginalView(), Ranks());
    EXPECT_EQ(shower->GetPiggyBankView(), Home()->GetPiggyBankHandler()->GetPiggyBankView());
    EXPECT_EQ(shower->GetBattleEventView(), Home()->GetBattleEventView());
    // The comparisons above would also hold if both sides were null, so the views are checked for
    // null separately.
    ASSERT_NE(shower->GetExpView(), nullptr);
    ASSERT_NE(shower->GetPiggyBankView(), nullptr);
    ASSERT_NE(shower->GetBattleEventView(), nullptr);
    ASSERT_NE(shower->RankRiseEffect(), nullptr);
    EXPECT_EQ(shower->RankRiseEffect()->Path(), MatchRewardsShower::kRankRiseEffectPath);
}

TEST_F(MatchRewardsShowerTest, BeforeShowPutsThePagerOnTheOldTotalBeforeThePreloaderLifts) {
    // -1 means the preloader has not lifted yet. The total is read inside the event itself, so the
    // test sees what the pager showed at that very moment and not a later correction.
    int shownOnLift = -1;
    const Engine::EventToken lifted = Ornavel::Core::SceneController::onPreloaderHided.Subscribe(
        [&shownOnLift] { shownOnLift = Home()->GetRankPaginalView()->CurrentValue(); });
    Menu()->ShowMenu(false);
    // As the entry queue does: once the page is up, while the preloader still covers it.
    ASSERT_TRUE(runner.RunUntil([] { return Home()->GetGameObject()->IsActiveInHierarchy(); }, 600));
    ASSERT_EQ(shownOnLift, -1) << "the preloader lifted before the home page was up";
    // The season already holds 150, so taking back the 30 won gives the 120 that must be on the
    // pager when the preloader lifts.
    shower->BeforeShow(Items({{E_ReceivedItemType::Exp, 4}, {E_ReceivedItemType::RankPoints, 30}}));
    ASSERT_TRUE(runner.RunUntil([&shownOnLift] { return shownOnLift != -1; }, 600));
    // The handler writes to a local variable of this test, so it has to be removed before that
    // variable goes out of scope.
    Ornavel::Core::SceneController::onPreloaderHided.Unsubscribe(lifted);
    EXPECT_EQ(shownOnLift, 120);
    EXPECT_EQ(Ranks()->RankPointsText()->GetText(), "120");
    EXPECT_EQ(PageOf<Ornavel::Menu::TopBar>()->GetExpView()->CurrentValue(), 10) << "nothing but the pager";

    // A second call without a rank item must leave the pager where the first one put it, at 120,
    // and the season's own 150 must not have been touched by either call.
    shower->BeforeShow(Items({{E_ReceivedItemType::Exp, 4}}));
    EXPECT_EQ(Ranks()->CurrentValue(), 120) << "no rank points, no change";
    EXPECT_EQ(Data()->Season()->RankPoints, 150);
}

TEST_F(MatchRewardsShowerTest, WithNoneOfTheFourKindsTakenShowEndsAtOnce) {
    Show();
    // No piggy bank held and no battle event running: their items are not taken.
    const std::vector<MatchRewardsShower::ReceivedItems> lists = {
        {},
        Items({{E_ReceivedItemType::Stuff, 50}, {E_ReceivedItemType::Chest, 1}}),
        Items({{E_ReceivedItemType::PiggyBank, 3}, {E_ReceivedItemType::BattleEventPoints, 9}}),
    };
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // IsDone() is asked with no frame run in between, so even a single frame of waiting in the
        // routine would fail here.
        EXPECT_TRUE(Start(lists[i]).IsDone()) << "list " << i;
    }
    EXPECT_TRUE(loaded.empty());
}

TEST_F(MatchRewardsShowerTest, ARiseInsideARankRunsThePointsLaterAndTheExperienceOverlaps) {
    Show();
    // From 120 to 150 the player stays inside rank 2, so no rank window is due and the experience
    // does not have to wait for one.
    const Engine::RoutineHandle show =
        Start(Items({{E_ReceivedItemType::RankPoints, 30}, {E_ReceivedItemType::Exp, 3}}));
    EXPECT_EQ(Ranks()->CurrentValue(), 120);
    // Either count is accepted, 6 or 7, so the checks further on look at the total the icons add
    // up to and not at the share of each.
    const int rankIcons = Icons(kRankIcon);
    EXPECT_TRUE(rankIcons == 6 || rankIcons == 7) << rankIcons;
    const auto* cup =
        shower->FlyingItemsParent()->Find(kRankIcon)->GetGameObject()->GetComponent<Engine::Image>();
    EXPECT_EQ(cup->GetSprite(), Ornavel::RankResources::GetCupIcon(2)) << "the cup of the player's rank";
    EXPECT_EQ(cup->GetRectTransform()->SizeDelta(), Engine::Vector2(90.0f, 110.0f)) << "at its native size";
    // Each pause is bracketed 0.05 s on either side: at 0.45 s nothing may have started, at 0.55 s
    // it must have. The next pair does the same for 1.5 s, at 1.45 s and 1.55 s from the start.
    runner.RunSeconds(0.45f);
    EXPECT_EQ(Icons(kExpIcon), 0);
    runner.RunSeconds(0.1f);
    EXPECT_EQ(Icons(kExpIcon), 3) << "experience 0.5 s after the rank part began";

    runner.RunSeconds(0.9f);
    EXPECT_FALSE(BadgePlays(2, "ChangeRankPointsAnimation")) << "the points wait 1.5 s";
    runner.RunSeconds(0.1f);
    EXPECT_TRUE(BadgePlays(2, "ChangeRankPointsAnimation"));
    EXPECT_EQ(Icons(kRankIcon), 0) << "the icons are home by then";
    EXPECT_EQ(Ranks()->CurrentValue(), 150) << "each icon added its share";

    // The chevron clip lasts 0.3 s and can be over before the routine ends, so the flag is
    // gathered on every frame and stays set once it has been seen.
    bool chevron = false;
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            chevron = chevron || BadgePlays(2, "ShowChevronAnimation");
            return show.IsDone();
        },
        1200));
    EXPECT_TRUE(chevron);
    EXPECT_EQ(Loaded("rank"), 0);
    EXPECT_EQ(Ranks()->RankPointsText()->GetText(), "150");
    EXPECT_EQ(PageOf<Ornavel::Menu::TopBar>()->GetExpView()->CurrentValue(), 13);
    EXPECT_EQ(Data()->UserInfo()->Exp, 10) << "booking is the caller's";
}

// However slowly frames come, the pager ends on the new total: an icon that lands after the
// routine set the total must not add its share on top of it.
TEST_F(MatchRewardsShowerTest, TheRankCounterEndsOnTheNewTotalAtAnyFrameRate) {
    Show();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        int points;  // the season holds 150 after the match
        bool rankWindow;
    };
    // At 5 frames a second one frame takes 0.2 s, so icon landings and routine steps fall together
    // in far coarser steps than at 60. The 30 point case starts at 120 and stays in its rank; the
    // 60 point case starts at 90 and crosses into the next.
    for (const float fps : {60.0f, 30.0f, 20.0f, 15.0f, 10.0f, 5.0f}) {
        for (const Case c : {Case{30, false}, Case{60, true}}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(fps)) + " fps, +" + std::to_string(c.points));
            runner.SetFrameSeconds(1.0f / fps);
            const Engine::RoutineHandle show = Start(Items({{E_ReceivedItemType::RankPoints, c.points}}));
            EXPECT_EQ(Ranks()->CurrentValue(), 150 - c.points);
            // The rank window holds the sequence, so unless it is closed here the routine would
            // never report that it is done.
            if (c.rankWindow) {
                auto* window = AwaitWindow<Window::RankChangeWindow>();
                ASSERT_NE(window, nullptr);
                Close(window);
            }
            ASSERT_TRUE(runner.RunUntil([&show] { return show.IsDone(); }, 1200));
            // Three more seconds after the end give any late icon time to land, which is when a
            // share added twice would show as more than 150.
            runner.RunSeconds(3.0f);
            EXPECT_EQ(Icons(kRankIcon), 0);
            EXPECT_EQ(Ranks()->CurrentValue(), 150);
            EXPECT_EQ(Ranks()->RankPointsText()->GetText(), "150");
            // Puts the frame time and the pager back before the next case. The season was never
            // booked and still holds 150, so each case starts from the same data.
            runner.SetFrameSeconds(Engine::HeadlessRunner::kDefaultFrameSeconds);
            Ranks()->ShowCurrentRank();
            runner.RunSeconds(1.0f);
        }
    }
}

TEST_F(MatchRewardsShowerTest, ARankRiseShowsTheNewRankAndHoldsTheExperienceUntilItIsClosed) {
    Show();
    // 150 - 60 = 90 lies in the rank below, so this rise crosses a border. Experience comes first
    // in the list, yet the rank part must run first.
    const Engine::RoutineHandle show =
        Start(Items({{E_ReceivedItemType::Exp, 3}, {E_ReceivedItemType::RankPoints, 60}}));
    EXPECT_EQ(Ranks()->CurrentValue(), 90);
    EXPECT_GT(Icons(kRankIcon), 0);
    auto* window = AwaitWindow<Window::RankChangeWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->RankNameText()->GetText(), "Sailor");
    EXPECT_EQ(Audio().CountPlayed("Key"), 1);
    EXPECT_EQ(Audio().CountPlayed("RemoveStar"), 0);
    EXPECT_EQ(Ranks()->GetPaginalScrollRect()->CurrPageIndex(), 1);
    EXPECT_EQ(Ranks()->CurrentValue(), 150);
    // Two seconds is well beyond the 0.5 s pause, so the missing experience icons prove that the
    // open window is what holds them back.
    runner.RunSeconds(2.0f);
    EXPECT_EQ(Icons(kExpIcon), 0) << "the window holds the sequence";

    Close(window);
    runner.RunSeconds(0.45f);
    EXPECT_EQ(Icons(kExpIcon), 0);
    runner.RunSeconds(0.1f);
    EXPECT_EQ(Icons(kExpIcon), 3) << "experience 0.5 s after the window closed";
    ASSERT_TRUE(runner.RunUntil([&show] { return show.IsDone(); }, 600));
    EXPECT_EQ(Loaded("rank"), 1);
}

TEST_F(MatchRewardsShowerTest, AFallFliesNothingBlacksTheOldRankOutAndRunsTheLowerOneDownFromItsTop) {
    Data()->Season()->RankPoints = 150;
    Show();
    // The loss is subtracted with its sign: 150 - (-60) = 210. That puts the old total in rank 3
    // and the new one in rank 2.
    const Engine::RoutineHandle show = Start(Items({{E_ReceivedItemType::RankPoints, -60}}));
    EXPECT_EQ(Ranks()->CurrentValue(), 210);
    bool blackout = false;
    std::string lowerStart;
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            // Checked on every frame, so an icon that appeared only briefly would fail the test as
            // well.
            EXPECT_EQ(Icons(kRankIcon), 0);
            blackout = blackout || BadgePlays(3, "ShowBlackoutAnimation");
            // Keeps the text from the first frame in which the lower badge counts. Later frames
            // have already moved down from 199 towards 150.
            if (lowerStart.empty() && BadgePlays(2, "ChangeRankPointsAnimation")) {
                lowerStart = BadgeText(2);
            }
            return show.IsDone();
        },
        1200));
    EXPECT_TRUE(blackout);
    EXPECT_EQ(lowerStart, "199") << "from the lower rank's maximum";
    EXPECT_EQ(Audio().CountPlayed("RemoveStar"), 1);
    EXPECT_EQ(Audio().CountPlayed("Key"), 0);
    EXPECT_EQ(Ranks()->GetPaginalScrollRect()->CurrPageIndex(), 1);
    EXPECT_EQ(Ranks()->CurrentValue(), 150);
    EXPECT_TRUE(loaded.empty()) << "no window for a fall";
}

TEST_F(MatchRewardsShowerTest, SeveralLevelsAtOnceShowOneLevelWindowAndTheLastShipOfExactlyThatLevel) {
    Ornavel::ShipsTopic::ShipMap ships;
    // Pairs of ship type and the level that unlocks it. The player ends on level 4: type 2 needs
    // level 3 and is passed over, type 4 needs level 5 and is not reached, and of types 1 and 3,
    // both at level 4, the last one is shown.
    for (const auto& [typeId, minLevel] : std::vector<std::pair<int, int>>{{1, 4}, {2, 3}, {3, 4}, {4, 5}}) {
        auto type = std::make_shared<Ornavel::ShipType>();
        type->Id = typeId;
        type->MinUserLevel = minLevel;
        ships.Set(typeId, std::make_shared<Ornavel::Ship>(type));
    }
    Data()->SetShips(ships);
    Data()->UserInfo()->Exp = 5;
    Show();
    // 5 + 30 = 35 experience crosses several levels in one go, and a single window names the level
    // finally reached.
    const Engine::RoutineHandle show = Start(Items({{E_ReceivedItemType::Exp, 30}}));
    auto* level = AwaitWindow<Window::UserLevelUpWindow>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelText()->GetText(), "4");
    EXPECT_EQ(PageOf<Ornavel::Menu::TopBar>()->GetExpView()->CurrentValue(), 35)
        << "the icons are home first";
    Close(level);
    auto* ship = AwaitWindow<Window::ShipUnlockWindow>();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->NameText()->GetText(), Ornavel::ShipTypeResources::GetName(3));
    Close(ship);
    ASSERT_TRUE(runner.RunUntil([&show] { return show.IsDone(); }, 600));
    EXPECT_EQ(Loaded("level"), 1);
    EXPECT_EQ(Loaded("ship"), 1);

    // The data still holds 5 experience because the shower booked nothing, so this run goes from 5
    // to 7 and crosses no level. The list is cleared first so that the windows of the first run do
    // not count.
    loaded.clear();
    const Engine::RoutineHandle again = Start(Items({{E_ReceivedItemType::Exp, 2}}));
    ASSERT_TRUE(runner.RunUntil([&again] { return again.IsDone(); }, 600));
    EXPECT_TRUE(loaded.empty()) << "no level crossed, no window";
}

TEST_F(MatchRewardsShowerTest, RubiesAndEventPointsFollowWithTheirPausesAndLeaveTheModelAsItWas) {
    // The bank and the event must both be held before the routine starts, or their items would be
    // ignored as in the test of lists that end at once.
    Data()->SetPiggyBank(MakeBank(10, kNow.AddSeconds(7200.0)));
    HoldBattleEvent(40);
    Show();
    Home()->UpdateContent();
    auto* piggy = Home()->GetPiggyBankHandler()->GetPiggyBankView();
    ASSERT_TRUE(piggy->GetGameObject()->IsActiveSelf());
    ASSERT_EQ(piggy->CountText()->GetText(), "10/30");
    // Ticks may already have sounded, so the later check uses the difference from this count.
    const int ticks = Audio().CountPlayed("Tick");

    // The ruby target is the bank's step (5), whatever the item says.
    const Engine::RoutineHandle show =
        Start(Items({{E_ReceivedItemType::BattleEventPoints, 7}, {E_ReceivedItemType::PiggyBank, 40}}));
    // The 0.5 s pause comes before the rubies even though no other part ran ahead of them. At 0.55
    // s they are out, and at 1.05 s the event points have followed after a pause of their own,
    // although they stand first in the list.
    runner.RunSeconds(0.45f);
    EXPECT_EQ(Icons(kRubyIcon), 0);
    runner.RunSeconds(0.1f);
    EXPECT_EQ(Icons(kRubyIcon), 5);
    EXPECT_EQ(Icons(kEventIcon), 0);
    runner.RunSeconds(0.5f);
    const int eventIcons = Icons(kEventIcon);
    EXPECT_TRUE(eventIcons == 6 || eventIcons == 7) << eventIcons;
    ASSERT_TRUE(runner.RunUntil([&show] { return show.IsDone(); }, 1200));
    // 10 + 5 = 15: the view moves by the bank's step and not by the item's 40.
    EXPECT_EQ(piggy->CountText()->GetText(), "15/30");
    EXPECT_EQ(Audio().CountPlayed("Tick") - ticks, 5 + eventIcons) << "one tick per icon";

    // Views have moved but the data has not: booking the rewards remains with the caller, and
    // doing it here too would count them twice.
    EXPECT_EQ(Data()->PiggyBank()->CurrentValue, 10);
    EXPECT_EQ(Data()->BattleEvent()->Points, 40);
    EXPECT_EQ(Data()->UserInfo()->Exp, 10);
    EXPECT_EQ(Data()->Season()->RankPoints, 150);
}

}  // namespace
}  // namespace MenuTest
