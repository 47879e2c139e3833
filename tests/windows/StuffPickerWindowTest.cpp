// The stuff buy and sell pickers (steps, typed amounts, limits, prices and their colours, the
// result events) and the inventory's action pop-up (its buttons and where it points).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StuffCatalogue.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "support/LogCapture.h"
#include "ui/WindowTestFixture.h"
#include "ui/widgets/Arrow.h"
#include "windows/inventory/CraftFolioWindow.h"
#include "windows/inventory/InventoryActionWindow.h"
#include "windows/rewards/ReceivedItemChoiceWindow.h"
#include "windows/rewards/SelectDraftWindow.h"
#include "windows/skins/SkinActionWindow.h"
#include "windows/skins/SkinConfirmSellWindow.h"
#include "windows/skins/SkinInfoWindow.h"
#include "windows/inventory/StuffBuyWindow.h"
#include "windows/inventory/StuffSellWindow.h"

namespace WindowsTest {
namespace {

using Ornavel::UI::Arrow;
using Ornavel::UI::Window::InventoryActionWindow;
using Ornavel::UI::Window::StuffBuyWindow;
using Ornavel::UI::Window::StuffSellWindow;

// Drives the buy and sell pickers and the inventory's action pop-up through their buttons and
// input field, and compares the shown state with tables of expected values. For the pickers, a
// case opens a window and then runs its steps in order on it: Apply performs the action and Expect
// checks the result, so a step starts from the amount the previous one left. The expected amounts
// and prices follow from the catalogue and stock that SetUp puts into the shared data store. The
// event tests compare click counts to prove that the click is counted before the event is raised,
// and that a hiding window raises none. The last test covers a wider set of windows, which must
// all reject the show without arguments.
constexpr const char* kPickerTexts =
    "window_buy_title ~ Buy {0}\n"
    "window_sell_title ~ Sell {0}\n"
    "stuff_name_2 ~ Wood\n"
    "stuff_name_5 ~ Hook\n"
    "stuff_name_8 ~ Hint\n"
    "stuff_group_2 ~ Boosters\n";

// The stock lives in the data store's single instance, so it is set again before each test and no
// test depends on what another left there.
class StuffPickerTest : public WindowTest::MainScene {
protected:
    void SetUp() override {
        MainScene::SetUp();
        // The picker texts are appended to the common ones because the language is set from one
        // complete table. The name of BoostClean is left out of them, and the sell test expects
        // its key in the title.
        Ornavel::Core::Localization::Instance()->SetLanguage("EN",
                                                             std::string(WindowTest::kTexts) + kPickerTexts);
        // Wood costs 3 gold (20 affordable with 60), the hook 50 gold and 2 wood (1 affordable),
        // the hint 100000 gold (none affordable).
        SetStore(
            {Plain(E_StuffTypeId::Gold, E_StuffGroup::Resources),
             Plain(E_StuffTypeId::Wood, E_StuffGroup::Resources, Price({{E_StuffTypeId::Gold, 3}})),
             Plain(E_StuffTypeId::BoostCatch, E_StuffGroup::Boosters,
                   Price({{E_StuffTypeId::Gold, 50}, {E_StuffTypeId::Wood, 2}}),
                   Price({{E_StuffTypeId::Gold, 10}})),
             Plain(E_StuffTypeId::BoostClean, E_StuffGroup::Boosters, Price({}),
                   Price({{E_StuffTypeId::Gold, 5}})),
             Plain(E_StuffTypeId::BoostHint, E_StuffGroup::Boosters, Price({{E_StuffTypeId::Gold, 100000}}))},
            {{E_StuffTypeId::Gold, 60}, {E_StuffTypeId::Wood, 4}, {E_StuffTypeId::BoostCatch, 7}});
    }
};

// One step of a picker and what it shows afterwards.
struct Step {
    // "open" matches no branch in Apply, so that step only checks what Show itself produced.
    std::string action;  // "open", "plus", "minus" or "type <text>"
    // The amount after clamping, which the input field must show as well, whatever was typed.
    int count;
    // Whether the minus button is shown; it disappears at the lowest amount the buttons can reach.
    bool minus;
    // Whether the plus button is shown; it disappears at the upper limit, which is the owned
    // amount for selling and 100000 for buying.
    bool plus;
    // The stock as it would be after the deal: the owned amount plus the count for buying, minus
    // the count for selling.
    std::string after;
    // Buying shows the total and the gold owned, such as "30/60"; selling shows only the gold to
    // be received, such as "70".
    std::string price;
    bool enabled;
};

// A template because the pickers are used here only through Parts() and the buttons and field
// found there. An unknown action does nothing, so a misspelt one shows up only if the expected
// state differs from the previous step.
template <class Window>
void Apply(Window* window, const Step& step) {
    const auto& parts = window->Parts();
    if (step.action == "plus") {
        parts.addButton->Click();
    } else if (step.action == "minus") {
        parts.removeButton->Click();
    } else if (step.action.rfind("type ", 0) == 0) {
        // The text after the five characters of "type " is entered, and leaving the field ends the
        // edit. A step therefore checks the accepted amount, not the half-typed text.
        TypeInto(parts.inputField.Get(), step.action.substr(5));
    }
}

// Checks what both pickers have in common. The price colour is left to the buy test, which alone
// looks at it.
template <class Window>
void Expect(Window* window, const Step& step) {
    const auto& parts = window->Parts();
    SCOPED_TRACE(step.action);
    EXPECT_EQ(window->Count(), step.count);
    // The field is compared with the count and not with the typed text: after "type abc" it must
    // read 1.
    EXPECT_EQ(parts.inputField->GetText(), std::to_string(step.count));
    EXPECT_EQ(Shown(parts.removeButton.Get()), step.minus);
    EXPECT_EQ(Shown(parts.addButton.Get()), step.plus);
    EXPECT_EQ(parts.afterStuffValue->GetText(), step.after);
    EXPECT_EQ(parts.priceGoldText->GetText(), step.price);
    EXPECT_EQ(parts.actionButton->Interactable(), step.enabled);
}

// What the player can afford locks the buy button but does not limit the amount: 30 wood cost 90
// of 60 gold, so the count is accepted while the button is disabled.
TEST_F(StuffPickerTest, TheBuyPickerStepsClampsAndLocksBuyAboveTheAffordableAmount) {
    struct Case {
        E_StuffTypeId kind;
        // With 0 the picker chooses its own first amount, 10 for wood and 1 for the hook. Another
        // value is kept as it is, even if it is no multiple of the step, such as 7 wood.
        int countInitial;
        std::string title;
        std::string current;
        std::vector<Step> steps;
    };
    // Wood moves between multiples of 10, so from a typed 15 plus gives 20 and minus gives 10, not
    // 25 and 5. Boosters move by 1. Typing 0, letters or a lone minus sign gives 1, and the hook
    // is set to 4 before the unreadable inputs so that the fall back to 1 is visible.
    const std::vector<Case> cases = {
        {E_StuffTypeId::Wood,
         0,
         "Buy Wood",
         "4",
         {{"open", 10, false, true, "14", "30/60", true},
          {"plus", 20, true, true, "24", "60/60", true},
          {"plus", 30, true, true, "34", "90/60", false},
          {"minus", 20, true, true, "24", "60/60", true},
          {"type 15", 15, true, true, "19", "45/60", true},
          {"minus", 10, false, true, "14", "30/60", true},
          {"type 15", 15, true, true, "19", "45/60", true},
          {"plus", 20, true, true, "24", "60/60", true}}},
        {E_StuffTypeId::BoostCatch,
         0,
         "Buy Boosters Hook",
         "7",
         {{"open", 1, false, true, "8", "50/60", true},
          {"plus", 2, true, true, "9", "100/60", false},
          {"minus", 1, false, true, "8", "50/60", true},
          {"type 3", 3, true, true, "10", "150/60", false},
          {"type 0", 1, false, true, "8", "50/60", true},
          {"type 4", 4, true, true, "11", "200/60", false},
          {"type abc", 1, false, true, "8", "50/60", true},
          {"type 4", 4, true, true, "11", "200/60", false},
          {"type -", 1, false, true, "8", "50/60", true}}},
        // The price of 100000 hints passes the 32-bit range.
        {E_StuffTypeId::BoostHint,
         0,
         "Buy Boosters Hint",
         "0",
         {{"open", 1, false, true, "1", "100000/60", false},
          {"type 250000", 100000, true, false, "100000", "10000000000/60", false},
          {"minus", 99999, true, true, "99999", "9999900000/60", false},
          {"type 99999999999", 100000, true, false, "100000", "10000000000/60", false}}},
        // The ship upgrade page opens with the amount still missing.
        {E_StuffTypeId::Wood, 7, "Buy Wood", "4", {{"open", 7, false, true, "11", "21/60", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        StuffBuyWindow* window = Manager()->LoadWindow<StuffBuyWindow>();
        ASSERT_NE(window, nullptr);
        window->Show(c.kind, c.countInitial, false);
        runner.Step();
        EXPECT_EQ(window->Parts().titleText->GetText(), c.title);
        EXPECT_EQ(window->Parts().currentStuffValue->GetText(), c.current);
        // The order of the steps matters, since plus and minus work from the current count and the
        // window is not reopened between them.
        for (const Step& step : c.steps) {
            Apply(window, step);
            Expect(window, step);
            // The price takes the deficit colour in exactly the steps where the buy button is
            // locked.
            EXPECT_EQ(window->Parts().priceGoldText->GetColor(),
                      step.enabled ? window->NormalColor() : window->DeficitColor());
        }
        window->Hide(false);
    }
}

TEST_F(StuffPickerTest, TheSellPickerSellsAtMostWhatIsOwnedAndNothingWhenNoneIs) {
    struct Case {
        E_StuffTypeId kind;
        // A first amount of 0 becomes 1 when something is owned, and stays 0 when nothing is.
        int countInitial;
        std::string title;
        std::vector<Step> steps;
    };
    // With 7 hooks owned at 10 gold apiece, a typed 9 is cut to 7 and the price reads 70; one step
    // down gives 6, leaves 1 and reads 60. With none owned, typing and plus leave the count at 0
    // and both step buttons stay hidden.
    const std::vector<Case> cases = {
        {E_StuffTypeId::BoostCatch,
         7,
         "Sell Boosters Hook",
         {{"open", 7, true, false, "0", "70", true},
          {"type 9", 7, true, false, "0", "70", true},
          {"minus", 6, true, true, "1", "60", true},
          {"type abc", 1, false, true, "6", "10", true},
          {"plus", 2, true, true, "5", "20", true}}},
        {E_StuffTypeId::BoostCatch, 0, "Sell Boosters Hook", {{"open", 1, false, true, "6", "10", true}}},
        // The inventory offers selling by the kind's price alone, also with none owned.
        {E_StuffTypeId::BoostClean,
         0,
         "Sell Boosters stuff_name_6",
         {{"open", 0, false, false, "0", "0", false},
          {"type 3", 0, false, false, "0", "0", false},
          {"plus", 0, false, false, "0", "0", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        StuffSellWindow* window = Manager()->LoadWindow<StuffSellWindow>();
        ASSERT_NE(window, nullptr);
        int sales = 0;
        window->onSellButtonClicked.Subscribe([&] { ++sales; });
        window->Show(c.kind, c.countInitial, false);
        runner.Step();
        EXPECT_EQ(window->Parts().titleText->GetText(), c.title);
        for (const Step& step : c.steps) {
            Apply(window, step);
            Expect(window, step);
        }
        // The button is clicked in the empty case too, where it is disabled: a count of 0 must
        // raise no sale, and any other count exactly one.
        window->Parts().actionButton->Click();
        EXPECT_EQ(sales, window->Count() > 0 ? 1 : 0);
        window->Hide(false);
    }
}

TEST_F(StuffPickerTest, ThePickersRaiseTheirEventAfterTheClickSoundUntilTheyHide) {
    // The handler stores the click count at the moment of the event. The start value of -1 cannot
    // be taken for a real count if the event does not come.
    struct Recorded {
        int events = 0;
        int clicksAtEvent = -1;
    };
    Recorded bought;
    // A Ref, because the window is used again after Hide and the test must first make sure it
    // still exists.
    const Engine::Ref<StuffBuyWindow> buy = Manager()->LoadWindow<StuffBuyWindow>();
    buy->onBuyButtonClicked.Subscribe([&] {
        ++bought.events;
        bought.clicksAtEvent = Clicks();
    });
    buy->Show(E_StuffTypeId::Wood, 0, false);
    runner.Step();
    int before = Clicks();
    buy->Parts().actionButton->Click();
    EXPECT_EQ(bought.events, 1);
    EXPECT_EQ(bought.clicksAtEvent, before + 1);
    // The opener sends the purchase of the amount the picker reports.
    EXPECT_EQ(buy->Count(), 10);
    // With the animation the window outlives this call, so its button can still be clicked while
    // it goes away. That late click must not buy a second time.
    buy->Hide(true);
    ASSERT_TRUE(buy);
    buy->Parts().actionButton->Click();
    EXPECT_EQ(bought.events, 1);

    Recorded sold;
    const Engine::Ref<StuffSellWindow> sell = Manager()->LoadWindow<StuffSellWindow>();
    sell->onSellButtonClicked.Subscribe([&] {
        ++sold.events;
        sold.clicksAtEvent = Clicks();
    });
    // Three of the seven hooks, so the amount is valid and the sell button is enabled for the
    // click below.
    sell->Show(E_StuffTypeId::BoostCatch, 3, false);
    runner.Step();
    before = Clicks();
    sell->Parts().actionButton->Click();
    EXPECT_EQ(sold.events, 1);
    EXPECT_EQ(sold.clicksAtEvent, before + 1);
    // The same late click as for buying: the window still exists, but the event count has to stay
    // at 1.
    sell->Hide(true);
    ASSERT_TRUE(sell);
    sell->Parts().actionButton->Click();
    EXPECT_EQ(sold.events, 1);
}

// Arrow 60 by 40 (no arrow pictures registered), panel 640 wide: padding 30 above and below,
// title 60, description 120, 110 per button, 10 between rows.
TEST_F(StuffPickerTest, TheActionPopUpShowsItsAllowedButtonsAndPointsAtTheCell) {
    struct Case {
        const char* what;
        bool use, buy, sell, open;
        // The cell's centre. From it the pop-up is moved by half the cell's height, half its own
        // height and the height of the arrow, so that it touches the cell with the arrow's tip.
        Engine::Vector3 cell;
        Arrow::E_Direction arrow;
        // Grows with the allowed buttons, a row gap included for each: two fixed rows and four
        // buttons give 60 + 60 + 120 + 440 + 50 = 730, and a single button gives 60 + 60 + 120 +
        // 110 + 20 = 370.
        float panelHeight;
        float panelY;
    };
    const Engine::Vector2 cellSize{180.0f, 200.0f};
    // The first two cases sit on either side of the switch: at -399 the pop-up still opens below
    // its cell, and at -400 it opens above.
    const std::vector<Case> cases = {
        // Below: -399 - (100 + 730 / 2 + 40).
        {"every action, cell at -399",
         true,
         true,
         true,
         true,
         {120.0f, -399.0f, 0.0f},
         Arrow::E_Direction::Up,
         730.0f,
         -904.0f},
        // Above: -400 + (100 + 730 / 2 + 40).
        {"every action, cell at -400",
         true,
         true,
         true,
         true,
         {120.0f, -400.0f, 0.0f},
         Arrow::E_Direction::Down,
         730.0f,
         105.0f},
        // A chest: open alone; -250 - (100 + 370 / 2 + 40).
        {"open only",
         false,
         false,
         false,
         true,
         {-300.0f, -250.0f, 0.0f},
         Arrow::E_Direction::Up,
         370.0f,
         -575.0f},
        // A stuff that can be used and sold: -700 + (100 + 490 / 2 + 40).
        {"use and sell",
         true,
         false,
         true,
         false,
         {0.0f, -700.0f, 0.0f},
         Arrow::E_Direction::Down,
         490.0f,
         -315.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InventoryActionWindow* window = Manager()->LoadWindow<InventoryActionWindow>();
        ASSERT_NE(window, nullptr);
        window->Show("Hook", "Catches a chip", c.use, c.buy, c.sell, c.open, c.cell, cellSize);
        // No frame is run after Show, so the pop-up must have finished showing and be laid out
        // when the call returns.
        EXPECT_TRUE(window->IsStopped());
        EXPECT_EQ(window->TitleText()->GetText(), "Hook");
        EXPECT_EQ(window->DescriptionText()->GetText(), "Catches a chip");
        EXPECT_EQ(Shown(window->UseButton()), c.use);
        EXPECT_EQ(Shown(window->BuyButton()), c.buy);
        EXPECT_EQ(Shown(window->SellButton()), c.sell);
        EXPECT_EQ(Shown(window->OpenButton()), c.open);
        Engine::RectTransform* panel = window->PanelTransform();
        EXPECT_FLOAT_EQ(panel->Size().y, c.panelHeight);
        // The panel stays centred across the screen wherever the cell is.
        EXPECT_FLOAT_EQ(panel->Position().x, 0.0f);
        EXPECT_FLOAT_EQ(panel->Position().y, c.panelY);
        Engine::RectTransform* arrow = window->GetArrow()->GetImage()->GetRectTransform();
        const bool up = c.arrow == Arrow::E_Direction::Up;
        // An arrow pointing up is anchored to the panel's top edge and stands on it with its
        // bottom; one pointing down hangs from the bottom edge by its top.
        EXPECT_EQ(arrow->AnchorMin(), (Engine::Vector2{0.5f, up ? 1.0f : 0.0f}));
        EXPECT_EQ(arrow->Pivot(), (Engine::Vector2{0.5f, up ? 0.0f : 1.0f}));
        // Only the arrow follows the cell across.
        EXPECT_FLOAT_EQ(arrow->Position().x, c.cell.x);
        window->Hide(false);
    }
}

TEST_F(StuffPickerTest, EachActionOfThePopUpRaisesItsOwnEventAfterTheClickUntilItHides) {
    // An entry holds the action and the click count at that moment, so one comparison covers which
    // event came, in what order and after which click.
    std::vector<std::string> events;
    const Engine::Ref<InventoryActionWindow> window = Manager()->LoadWindow<InventoryActionWindow>();
    window->onUseButtonClicked.Subscribe([&] { events.push_back("use " + std::to_string(Clicks())); });
    window->onBuyButtonClicked.Subscribe([&] { events.push_back("buy " + std::to_string(Clicks())); });
    window->onSellButtonClicked.Subscribe([&] { events.push_back("sell " + std::to_string(Clicks())); });
    window->onOpenButtonClicked.Subscribe([&] { events.push_back("open " + std::to_string(Clicks())); });
    window->Show("Hook", "", true, true, true, true, {0.0f, 0.0f, 0.0f}, {100.0f, 100.0f});
    runner.Step();
    const int before = Clicks();
    // The buttons are clicked in another order than the handlers were subscribed, so two swapped
    // events would be noticed.
    window->OpenButton()->Click();
    window->SellButton()->Click();
    window->UseButton()->Click();
    window->BuyButton()->Click();
    EXPECT_EQ(events, (std::vector<std::string>{
                          "open " + std::to_string(before + 1), "sell " + std::to_string(before + 2),
                          "use " + std::to_string(before + 3), "buy " + std::to_string(before + 4)}));
    // Pop-ups have no hide animation, so the last moment to tap is while the hide begins.
    events.clear();
    // The clicks are made from inside the hide, before it is complete. By then the buttons must
    // already have stopped raising their events.
    window->onBeforeHided.Subscribe([&](auto*) {
        window->OpenButton()->Click();
        window->UseButton()->Click();
    });
    window->Hide(true);
    EXPECT_EQ(events, std::vector<std::string>{});
}

// Calls the show without arguments on one window type after another and returns the names of those
// that became active, so a failure names the windows at fault.
template <class... T>
std::vector<std::string> StillActiveAfterAPlainShow(Ornavel::UI::Window::WindowManager* manager) {
    std::vector<std::string> active;
    // The window's own type is kept as W, so Show(false) is looked up on that type and not on a
    // common base.
    const auto check = [&]<class W>(W* window, const char* name) {
        window->Show(false);
        if (window->IsActive()) {
            active.push_back(name);
        }
    };
    (check(manager->template LoadWindow<T>(), typeid(T).name()), ...);
    return active;
}

TEST_F(StuffPickerTest, EveryOneOfTheseWindowsRefusesThePlainShow) {
    using namespace Ornavel::UI::Window;
    // Created before the windows are shown, so that their messages are captured.
    TestSupport::LogCapture log;
    EXPECT_EQ(
        (StillActiveAfterAPlainShow<StuffBuyWindow, StuffSellWindow, InventoryActionWindow,
                                    ReceivedItemChoiceWindow, CraftFolioWindow, SkinActionWindow,
                                    SkinInfoWindow, SkinConfirmSellWindow, SelectDraftWindow>(Manager())),
        std::vector<std::string>{});
    // Proves that the refusal is logged at least once, not that each window logs it; the list
    // above is what covers them one by one.
    EXPECT_TRUE(log.Contains("Use another Show"));
}

}  // namespace
}  // namespace WindowsTest
