/*
 * Checks what happens between entering the menu and being able to use it: which reward windows
 * open and in what order, when each pending reward is collected, and when touches and the back key
 * work again. A test puts rewards into the process-wide data store and calls ShowMenu; frames are
 * then stepped, with each open window read and closed, until IsShowingMenu turns false. The static
 * flag MenuInterface::isFirstStart decides whether the entry counts as the first, so a test that
 * needs a later entry clears it before the queue starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/store/Gift.h"
#include "data/events/HolidayEvent.h"
#include "data/stuff/ReceivedItem.h"
#include "data/seasons/Season.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/GraphicRaycaster.h"
#include "engine/ui/text/Text.h"
#include "data/match/Match.h"
#include "menu/MenuFixture.h"
#include "ui/dialogs/MessageWindow.h"
#include "windows/rewards/RewardWindow.h"

namespace MenuTest {
namespace {

using Ornavel::DataManager;
using Ornavel::ReceivedItem;
using Ornavel::UI::Window::RewardWindow;
using Items = std::vector<std::shared_ptr<ReceivedItem>>;
using Shown = std::vector<std::string>;

// The tests recognise a window by its message alone, so each reward has its own short text. The
// three gift types also differ, which makes the order among gifts visible.
constexpr const char* kQueueTexts =
    "window_reward_title ~ Reward\n"
    "window_reward_daily_win ~ daily win\n"
    "window_reward_season ~ season\n"
    "window_reward_gift_type_1 ~ gift 1\n"
    "window_reward_gift_type_2 ~ gift 2\n"
    "window_reward_gift_type_3 ~ gift 3\n"
    "window_rewrad_holiday_event ~ holiday\n";

Items Gold(int count) {
    return {std::make_shared<ReceivedItem>(Ornavel::E_ReceivedItemType::Stuff, 1, count)};
}

// The entry queue opened directly, as the controller does after its reads: each open reward
// window is read and closed, so the test sees the order the queue shows them in.
class MenuEntryQueueTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so without this
        // check the lines below would run on a fixture that is not ready.
        if (HasFatalFailure()) {
            return;
        }
        SetTexts(std::string(kMenuTexts) + kQueueTexts);
        MenuInterface::isFirstStart = true;
    }

    // The data store is one instance for the process: whatever a test left pending (a queue
    // that skipped it, one that never ran) would open its window in a later test's queue.
    void TearDown() override {
        Data().SetDailyWinReward({});
        // Match rewards, like the gifts below, are emptied by collecting them, and only when some
        // are pending.
        if (Data().MatchRewards().has_value()) {
            Data().CollectMatchRewards();
        }
        Data().SetSeasonReward(nullptr);
        if (Data().Gifts().has_value()) {
            Data().CollectGifts();
        }
        Data().SetHolidayEventReward({});
        Data().SetHolidayEvent(nullptr);
        Data().UpdateHardCurrencyDiscount();
        MenuInterface::isFirstStart = true;
        MenuFixture::TearDown();
    }

    static DataManager& Data() { return *DataManager::Instance(); }
    static bool InputOn() {
        return Engine::GameObject::Find("Canvas")->GetComponent<Engine::GraphicRaycaster>()->IsEnabled();
    }

    // Runs the queue to its end, closing each reward window it opens; `onWindow` sees each one
    // while it is open.
    Shown RunQueue(bool showAllWindow, const std::function<void(RewardWindow*)>& onWindow = {}) {
        // Holds the message of each window in opening order; it stays empty if the queue ends
        // without opening one.
        Shown shown;
        Menu()->ShowMenu(showAllWindow);
        while (true) {
            RewardWindow* open = nullptr;
            // Waits for whichever comes first: a window that has finished its animation, or the
            // end of the queue. The pointer is looked up again on every poll, so it is null when
            // the queue ends with nothing open, and that ends the loop.
            const bool ok = RunUntil([&open] {
                open = OpenWindow<RewardWindow>();
                return (open != nullptr && !open->IsAnimation()) || !Menu()->IsShowingMenu();
            });
            EXPECT_TRUE(ok) << "the queue stalled";
            // A stalled queue leaves the loop here after the failed expectation, so the test
            // reports it instead of hanging.
            if (!ok || open == nullptr) {
                break;
            }
            EXPECT_FALSE(InputOn()) << "no touches while the entry windows are shown";
            EXPECT_EQ(Engine::GameObject::FindObjectsOfType<RewardWindow>().size(), 1u)
                << "one window at a time";
            // The text is read before the close is raised, while the window certainly still
            // exists.
            shown.push_back(open->MessageText()->GetText());
            if (onWindow) {
                onWindow(open);
            }
            // A closed window may be destroyed rather than hidden.
            const Engine::Ref<RewardWindow> closing(open);
            open->onCloseButtonClicked.Raise();
            // Without this wait the next pass could find the same window still closing and record
            // it twice, for example "season", "season".
            RunUntil([closing] { return !closing || !closing->IsActive(); });
        }
        Settle();
        return shown;
    }

    // Leads to five windows on a first entry: one daily win, one season, two gifts and one
    // holiday. The type 1 gift has no items and adds none. The holiday event runs from a day ago
    // to three days ahead, so it is current whenever the test runs.
    static void SetEverythingDue() {
        Data().SetDailyWinReward(Gold(10));
        Data().SetSeasonReward(std::make_shared<Ornavel::SeasonReward>(nullptr, Gold(20)));
        Data().SetGifts({std::make_shared<Ornavel::Gift>(1, Items{}),
                         std::make_shared<Ornavel::Gift>(2, Gold(30)),
                         std::make_shared<Ornavel::Gift>(3, Gold(40))});
        // A holiday reward is collected into its event.
        Data().SetHolidayEvent(std::make_shared<Ornavel::HolidayEvent>(
            44, Base::DateTime::UtcNow().AddDays(-1), Base::DateTime::UtcNow().AddDays(3), Gold(50), false,
            Ornavel::HolidayEvent::SwapProductMap{}, std::vector<int>{}, 1.0f,
            Ornavel::E_HardCurrencyDiscountType::NoDiscount, false));
        Data().SetHolidayEventReward(Gold(50));
    }
};

TEST_F(MenuEntryQueueTest, TheFirstEntryShowsEveryDueWindowInOrderAndCollectsEachAfterItClosed) {
    SetEverythingDue();
    std::vector<bool> pending;
    const Shown shown = RunQueue(true, [&pending](RewardWindow* window) {
        const std::string& text = window->MessageText()->GetText();
        // The reward being shown is collected only once its window has closed.
        if (text == "daily win") {
            pending.push_back(!Data().DailyWinReward().empty());
        } else if (text == "season") {
            pending.push_back(Data().SeasonReward() != nullptr);
        } else if (text == "gift 2" || text == "gift 3") {
            // The gifts are pending as one list, so a value still present at "gift 3" shows that
            // closing "gift 2" did not collect them early.
            pending.push_back(Data().Gifts().has_value());
        } else if (text == "holiday") {
            pending.push_back(!Data().HolidayEventReward().empty());
        }
    });
    EXPECT_EQ(shown, (Shown{"daily win", "season", "gift 2", "gift 3", "holiday"}))
        << "the empty first gift opens no window";
    // The length matters as well as the values: five entries mean that the callback recognised
    // each of the five windows.
    EXPECT_EQ(pending, (std::vector<bool>(5, true)));
    EXPECT_TRUE(Data().DailyWinReward().empty());
    EXPECT_EQ(Data().SeasonReward(), nullptr);
    EXPECT_FALSE(Data().Gifts().has_value());
    EXPECT_TRUE(Data().HolidayEventReward().empty());
    EXPECT_FALSE(MenuInterface::isFirstStart);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(Menu()->CurrPage(), Main());
}

TEST_F(MenuEntryQueueTest, ALaterEntrySkipsTheFirstEntryWindows) {
    MenuInterface::isFirstStart = false;
    SetEverythingDue();
    const Shown shown = RunQueue(true);
    EXPECT_EQ(shown, (Shown{"daily win", "season", "gift 2", "gift 3"}));
    // The reward stays in the store after the queue ends, and TearDown clears it.
    EXPECT_FALSE(Data().HolidayEventReward().empty()) << "row 18 is neither shown nor collected";
    EXPECT_TRUE(InputOn());
}

TEST_F(MenuEntryQueueTest, TheTutorialsEntryShowsNoWindowAndKeepsTheFirstEntryForLater) {
    SetEverythingDue();
    const Shown shown = RunQueue(false);
    EXPECT_TRUE(shown.empty());
    // The flag is still set, so the next full entry counts as the first one.
    EXPECT_TRUE(MenuInterface::isFirstStart);
    EXPECT_FALSE(Data().DailyWinReward().empty());
    EXPECT_TRUE(InputOn());
}

TEST_F(MenuEntryQueueTest, WithNothingDueTouchComesBackRightAfterThePreloader) {
    // Starts as true so that the test also fails if the preloader event is never raised.
    bool inputAtHide = true;
    const Engine::EventToken token = Ornavel::Core::SceneController::onPreloaderHided.Subscribe(
        [&inputAtHide] { inputAtHide = InputOn(); });
    Menu()->ShowMenu(true);
    ASSERT_TRUE(RunUntil([] { return !Menu()->IsShowingMenu(); }));
    Ornavel::Core::SceneController::onPreloaderHided.Unsubscribe(token);
    EXPECT_FALSE(inputAtHide) << "off until the preloader has hidden";
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(OpenWindow<Ornavel::UI::Window::BaseWindow>(), nullptr);
    // An entry that opens no window still uses up the first start.
    EXPECT_FALSE(MenuInterface::isFirstStart);
}

TEST_F(MenuEntryQueueTest, MatchRewardsAreHandedOverAfterTheDailyWinAndCollectedAfterTheHandOver) {
    Data().CreateMatch(0, nullptr, nullptr, 0, std::nullopt, 0.0f);
    ASSERT_NE(Data().Match(), nullptr);
    // The rewards are put on the running match, and EndMatch then makes them pending in the store,
    // which the assertion below confirms before the queue starts.
    Data().Match()->Rewards = Gold(70);
    Data().EndMatch(false);
    ASSERT_TRUE(Data().MatchRewards().has_value());
    Data().SetDailyWinReward(Gold(10));
    Data().SetSeasonReward(std::make_shared<Ornavel::SeasonReward>(nullptr, Gold(20)));
    // Both flags start as false, so a window that never opens fails the test too.
    bool handedOverAtSeason = false;
    bool pendingAtDailyWin = false;
    const Shown shown = RunQueue(true, [&](RewardWindow* window) {
        if (window->MessageText()->GetText() == "daily win") {
            pendingAtDailyWin = Data().MatchRewards().has_value();
        } else {
            handedOverAtSeason = !Data().MatchRewards().has_value();
        }
    });
    // The match rewards open no reward window of their own, so their turn can only be seen from
    // the windows on either side: pending at "daily win", gone at "season".
    EXPECT_EQ(shown, (Shown{"daily win", "season"}));
    EXPECT_TRUE(pendingAtDailyWin);
    EXPECT_TRUE(handedOverAtSeason) << "the hand-over ended and the rewards were collected before row 3";
}

// The back key pressed while the queue runs with no window up (before the preloader lifted,
// during a hand-over, between two windows) must not open the quit prompt, which the queue's next
// window would then cover. Once the queue is over the key asks to quit again.
TEST_F(MenuEntryQueueTest, TheBackKeyWaitsWhileTheQueueRuns) {
    using Ornavel::UI::Window::MessageWindow;
    Data().SetDailyWinReward(Gold(10));
    Data().SetSeasonReward(std::make_shared<Ornavel::SeasonReward>(nullptr, Gold(20)));
    Menu()->ShowMenu(true);
    int presses = 0;
    int windows = 0;
    // Steps the queue by hand instead of through RunQueue, because the key has to be pressed in
    // the gaps between windows. The limit of 1200 passes ends the loop if the queue never
    // finishes.
    for (int frame = 0; frame < 1200 && Menu()->IsShowingMenu(); ++frame) {
        EXPECT_EQ(OpenWindow<MessageWindow>(), nullptr) << "frame " << frame;
        if (RewardWindow* open = OpenWindow<RewardWindow>()) {
            // A window still animating is left alone and only gets another frame; it is counted
            // once, on the pass that closes it.
            if (!open->IsAnimation()) {
                ++windows;
                EXPECT_EQ(Manager()->TurnCount(), 1) << "one window at a time";
                const Engine::Ref<RewardWindow> closing(open);
                open->onCloseButtonClicked.Raise();
                RunUntil([closing] { return !closing || !closing->IsActive(); });
            }
            runner.Step();
            continue;
        }
        // Reached only with no reward window open. There is no Step on this path, so the loop
        // relies on the key press to move the frames on.
        PressBackKey();
        ++presses;
    }
    EXPECT_FALSE(Menu()->IsShowingMenu());
    EXPECT_EQ(windows, 2);
    // Guards against an empty pass: with no gap in which the key was pressed, the checks for a
    // missing prompt would prove nothing.
    EXPECT_GT(presses, 0);
    EXPECT_EQ(OpenWindow<MessageWindow>(), nullptr);

    Settle();
    // The same key press now brings up the prompt, which shows that the earlier presses were held
    // back by the running queue and not by a key that does nothing.
    PressBackKey();
    EXPECT_NE(Manager()->GetInTurn<MessageWindow>(), nullptr) << "the key asks to quit once the queue is over";
}

}  // namespace
}  // namespace MenuTest
