// The battle season windows: each countdown's text and self-close, the sale's prices, the
// last-chance reward list, the level picker's count and prices, the finish summary and the start
// notice's buttons.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OfferWindowFixture.h"
#include "data/seasons/BattleSeason.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/views/ReceivedItemView.h"
#include "windows/season/BattleSeasonFinishWindow.h"
#include "windows/season/BattleSeasonInfoWindow.h"
#include "windows/season/BattleSeasonLastChanceWindow.h"
#include "windows/season/BattleSeasonRewardsLevelBuyWindow.h"
#include "windows/season/BattleSeasonSaleInfoWindow.h"
#include "windows/season/BattleSeasonStartWindow.h"

namespace WindowsTest {
namespace {

using Ornavel::BattleSeasonInfo;
using Ornavel::BattleSeasonReward;
using Ornavel::E_ProductGroup;
using Ornavel::E_ReceivedItemType;
using Ornavel::E_StuffTypeId;
using Ornavel::ReceivedItem;
using Ornavel::Stuff;
using namespace Ornavel::UI::Window;

// These tests open the battle season windows with hand-made seasons, offers and rewards, and check
// texts, button states and events against a controlled clock. The events recorded in the buy,
// level and start notice tests include the click counter's value, which proves that a click is
// counted before its listeners run. Windows shown or hidden with animation are stepped further,
// since some parts appear late and listeners must be gone as soon as a hide begins. Each window is
// subscribed and filled before the steps that move its countdown or animation on.
class BattleSeasonWindowsTest : public OfferWindowFixture {
protected:
    void RegisterExtras() override {
        // The view of a granted stuff item: its background and icon.
        Engine::Resources::RegisterTemplate("ReceivedItemViews/ReceivedItemView_1", [] {
            Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("StuffItem");
            auto* view = root->AddComponent<Ornavel::UI::ReceivedItemView>();
            Engine::Image* bg = Engine::UiBuilder::CreatePanel(root, "Bg", {200.0f, 200.0f});
            // Only the background is supplied, as the premium check reads nothing else from the
            // view.
            view->SetParts(bg, nullptr, nullptr, nullptr);
            return root;
        });
    }

    // Season 7, begun a day before the test time, with no rewards. Only the end matters to the
    // countdowns, so it is the one argument.
    static BattleSeasonInfo Season(Base::DateTime end) {
        return BattleSeasonInfo(7, BattleSeasonInfo::RewardMap{}, InSeconds(-86400), end);
    }
};

TEST_F(BattleSeasonWindowsTest, EachCountdownWritesItsTextAndClosesTheWindowAtTheEndOrAtOnceWhenEnded) {
    struct Case {
        const char* name;
        const char* text;
        // Opens the window with its end that many seconds away; gives the window and its date text.
        std::function<std::pair<BaseWindow*, Engine::Text*>(double)> open;
    };
    // One pass offer is enough for the windows that need a product only to be shown. The openers
    // capture it by reference, so it has to outlive the case list.
    const auto pass = MakeOffer({.id = 40, .group = E_ProductGroup::BattleSeasonPass});
    const std::vector<Case> cases{
        {"info", "Season ends in 1 min",
         [&](double end) {
             auto* w = Manager()->LoadWindow<BattleSeasonInfoWindow>();
             // This countdown follows the season's own end. The pass has no end set here, so it
             // cannot be the source of the text.
             w->Show(Season(InSeconds(end)), pass, false);
             return std::pair<BaseWindow*, Engine::Text*>{w, w->DateEndText()};
         }},
        {"sale", "Sale ends in 1 min",
         [&](double end) {
             auto* w = Manager()->LoadWindow<BattleSeasonSaleInfoWindow>();
             // The sale product's end counts, not the season's.
             w->Show(
                 Season(InSeconds(86400)),
                 MakeOffer(
                     {.id = 42, .group = E_ProductGroup::BattleSeasonPassSale, .endDate = InSeconds(end)}),
                 false);
             return std::pair<BaseWindow*, Engine::Text*>{w, w->DateEndText()};
         }},
        {"last chance", "Left 1 min",
         [&](double end) {
             auto* w = Manager()->LoadWindow<BattleSeasonLastChanceWindow>();
             // The reward list is empty, and the end is the last chance's own date.
             w->Show(Ornavel::BattleSeasonLastChance(7, {}, 44, InSeconds(end)), pass, false);
             return std::pair<BaseWindow*, Engine::Text*>{w, w->DateEndText()};
         }},
        {"start", "Season ends in 1 min",
         [&](double end) {
             auto* w = Manager()->LoadWindow<BattleSeasonStartWindow>();
             w->Show(Season(InSeconds(end)), false, false);
             return std::pair<BaseWindow*, Engine::Text*>{w, w->DateEndText()};
         }},
    };
    for (const Case& c : cases) {
        // Two seconds and five minutes past the end both read as one minute, so the text never
        // falls to zero or below in these cases.
        for (const double end : {2.0, -300.0}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(end));
            // The opener shows the window before any close handler is attached. An ended countdown
            // must therefore wait for the first tick, because a close raised inside the show would
            // be missed.
            const auto [window, text] = c.open(end);
            // The raw pointer says nothing once the window is destroyed, so this reference is what
            // the checks below ask.
            const Engine::Ref<BaseWindow> held(window);
            // The log is shared by all iterations, so the entry count is taken first and exactly
            // one new entry is expected.
            const std::size_t before = log.Entries().size();
            HideOnClose(window, c.name);
            EXPECT_EQ(text->GetText(), c.text);
            // A window closing itself counts as a click too, and the count rises before the close
            // event. That is why the entry must carry this value plus one.
            const int clicks = Clicks();
            if (end < 0) {
                runner.Step();
                EXPECT_FALSE(held) << "closed at the first tick";
            } else {
                // After 1.5 seconds the two-second end is still ahead. One more second brings the
                // total to 2.5, past the end.
                runner.RunSeconds(1.5f);
                EXPECT_TRUE(held);
                runner.RunSeconds(1.0f);
                EXPECT_FALSE(held);
            }
            ASSERT_EQ(log.Entries().size(), before + 1);
            EXPECT_EQ(log.Entries().back().what,
                      std::string(c.name) + " close " + std::to_string(clicks + 1));
        }
    }
}

TEST_F(BattleSeasonWindowsTest, TheInfoAndSaleWindowsShowTheSeasonAndThePrices) {
    Engine::Resources::RegisterSprite("Tests/Unused", 1, 1);
    auto* info = Manager()->LoadWindow<BattleSeasonInfoWindow>();
    // The offer is sold for money, so the button shows "9.99 $". The 7200 seconds left read as two
    // hours.
    info->Show(Season(InSeconds(7200)), MakeOffer({.id = 40, .isDonate = true, .donatePrice = 9.99f}), false);
    EXPECT_EQ(info->NumberText()->GetText(), "Season 7");
    EXPECT_EQ(info->NameText()->GetText(), "Kraken Tide");
    EXPECT_EQ(info->DateEndText()->GetText(), "Season ends in 2 h");
    EXPECT_EQ(info->BuyButtonText()->GetText(), "9.99 $");

    struct Case {
        float discount;
        const char* text;
    };
    // The badge rounds to whole percent: 0.125 is 12.5 percent and shows as "-13%", where cutting
    // the fraction off would give 12.
    for (const Case c : {Case{0.2f, "-20%"}, Case{0.125f, "-13%"}, Case{0.5f, "-50%"}}) {
        SCOPED_TRACE(c.text);
        auto* sale = Manager()->LoadWindow<BattleSeasonSaleInfoWindow>();
        // The season ends in two hours and the product in one, so "1 h" confirms that the
        // product's end is used.
        sale->Show(Season(InSeconds(7200)),
                   MakeOffer({.id = 42,
                              .endDate = InSeconds(3600),
                              .isDonate = true,
                              .donatePrice = 4.99f,
                              .oldDisplayPrice = "9.99 $",
                              .discount = c.discount}),
                   false);
        EXPECT_EQ(sale->PriceText()->GetText(), "4.99 $");
        // The old price is the offer's own text and is not worked out from the discount. At 20
        // percent off, 4.99 would give about 6.24, not 9.99.
        EXPECT_EQ(sale->OldPriceText()->GetText(), "9.99 $");
        EXPECT_EQ(sale->DiscountTextLabel()->GetText(), c.text);
        EXPECT_EQ(sale->DateEndText()->GetText(), "Sale ends in 1 h");
        // Hidden without animation, so that the next discount is shown in a newly loaded window.
        sale->Hide(false);
    }
}

TEST_F(BattleSeasonWindowsTest,
       TheLastChanceListsEveryRewardWithPremiumBackgroundsAndShowsItsCloseButtonsLate) {
    auto* window = Manager()->LoadWindow<BattleSeasonLastChanceWindow>();
    Engine::Resources::RegisterSprite("Tests/PremiumBg", 210, 210);
    const auto premiumBg = Engine::Resources::Load<Engine::Sprite>("Tests/PremiumBg");
    // The sprite is set before the show, because the show is what creates the views that use it.
    window->SetPremiumBgSprite(premiumBg);
    // Each reward holds gold first and a chest second. A window that listed items instead of
    // rewards would create six views, not three.
    const auto reward = [](int id, bool premium) {
        return std::make_shared<BattleSeasonReward>(
            id, premium, id * 100,
            std::vector<std::shared_ptr<ReceivedItem>>{
                std::make_shared<ReceivedItem>(E_ReceivedItemType::Stuff,
                                               static_cast<int>(E_StuffTypeId::Gold), id),
                std::make_shared<ReceivedItem>(E_ReceivedItemType::Chest, 2, 1)});
    };
    // Two days are left and the show is animated, which the later checks of the close buttons
    // depend on.
    window->Show(Ornavel::BattleSeasonLastChance(7, {reward(1, false), reward(2, true), reward(3, true)}, 44,
                                                 InSeconds(86400 * 2)),
                 MakeOffer({.id = 44, .isDonate = true, .donatePrice = 14.99f}), true);
    EXPECT_EQ(window->NumberText()->GetText(), "Season 7");
    EXPECT_EQ(window->NameText()->GetText(), "Kraken Tide");
    EXPECT_EQ(window->DateEndText()->GetText(), "Left 2 d");
    EXPECT_EQ(window->RewardsCountText()->GetText(), "3 rewards");
    EXPECT_EQ(window->BuyButtonText()->GetText(), "14.99 $");
    Engine::GameObject* content = window->GetScrollRect()->Content()->GetGameObject();
    ASSERT_EQ(content->GetChildCount(), 3) << "one view per reward, of its first item";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Engine::GameObject* view = content->GetChild(i);
        // The views are shrunk in width and height only, and the depth scale stays 1.
        EXPECT_EQ(view->GetTransform()->LocalScale(), (Engine::Vector3{0.85f, 0.85f, 1.0f}));
        const Engine::Image* bg = view->GetComponent<Ornavel::UI::ReceivedItemView>()->BgImage();
        // Reward 1 is not premium while 2 and 3 are, so the sprite is expected from the second
        // view on.
        EXPECT_EQ(bg->GetSprite() == premiumBg, i > 0);
    }

    Engine::Button* close = window->CloseButtons().front().Get();
    // Early in the animation the close button must still be hidden, so the window cannot be
    // dismissed at once.
    runner.Step();
    EXPECT_FALSE(close->GetGameObject()->IsActiveSelf());
    // A fatal failure inside a helper returns only from that helper. The wrapper ends this test as
    // well, as the timings below mean nothing if the show did not finish.
    ASSERT_NO_FATAL_FAILURE(FinishShow(window));
    // The delay runs from the end of the show animation. The button is hidden at 1.4 seconds and
    // visible at 1.6, which leaves room for the length of a frame.
    runner.RunSeconds(1.4f);
    EXPECT_FALSE(close->GetGameObject()->IsActiveSelf());
    runner.RunSeconds(0.2f);
    EXPECT_TRUE(close->GetGameObject()->IsActiveSelf());
}

TEST_F(BattleSeasonWindowsTest, TheLevelPickerKeepsItsCountInRangeAndPricesItWithAndWithoutADiscount) {
    // One action on the picker and the full state expected after it. Steps run in order on the
    // same window, so each one builds on the count left by the last.
    struct Step {
        // "+", "-" or a typed text.
        std::string action;
        int count;
        const char* price;
        const char* oldPrice;  // null: hidden with the badge
        // Whether the minus and plus buttons are visible after the step.
        bool remove;
        bool add;
    };
    // One opened picker with its upper limit and discount. A null badge means that no discount may
    // be shown.
    struct Case {
        const char* name;
        int countMax;
        float discount;
        const char* badge;
        std::vector<Step> steps;
    };
    // One level costs 40, and a count is held between 1 and the limit: "9" with a limit of 5
    // becomes 5 and costs 200. Text without a number, or none, falls back to 1. The old price is
    // the price divided by one minus the discount: 40 / 0.8 is 50, and 80 / 0.875 is about 91.4,
    // shown as 91. A discount of 1 would divide by zero, so it is treated as no discount.
    const std::vector<Case> cases{
        {"one level",
         1,
         0.0f,
         nullptr,
         {{"", 1, "40", nullptr, false, false}, {"+", 1, "40", nullptr, false, false}}},
        {"typed",
         5,
         0.0f,
         nullptr,
         {{"", 1, "40", nullptr, false, true},
          {"9", 5, "200", nullptr, true, false},
          {"abc", 1, "40", nullptr, false, true},
          {"", 1, "40", nullptr, false, true},
          {"3", 3, "120", nullptr, true, true},
          {"-", 2, "80", nullptr, true, true},
          {"+", 3, "120", nullptr, true, true}}},
        {"a fifth off",
         10,
         0.2f,
         "-20%",
         {{"", 1, "40", "50", false, true}, {"+", 2, "80", "100", true, true}}},
        {"an eighth off", 10, 0.125f, "-13%", {{"+", 2, "80", "91", true, true}}},
        {"no discount beyond whole", 10, 1.0f, nullptr, {{"", 1, "40", nullptr, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* window = Manager()->LoadWindow<BattleSeasonRewardsLevelBuyWindow>();
        std::vector<std::string> bought;
        // Stores the count passed with the event and the click counter at that moment, so one
        // string checks both the amount and the order.
        window->onBuyButtonClicked.Subscribe([&](int count) {
            bought.push_back(std::to_string(count) + " after " + std::to_string(Clicks()));
        });
        // The price is given in hard currency for a single level. The window multiplies it by the
        // count.
        window->Show(MakeOffer({.id = 41,
                                .group = E_ProductGroup::BattleSeasonRewarsLevel,
                                .price = {Stuff(E_StuffTypeId::HardCurrency, 40)},
                                .discount = c.discount}),
                     c.countMax, false);
        runner.Step();
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.action);
            if (step.action == "+") {
                window->AddButton()->Click();
            } else if (step.action == "-") {
                window->RemoveButton()->Click();
            } else if (!step.action.empty() || &step != &c.steps.front()) {
                // An empty action in the first step only reads the state right after the show. In
                // any later step it means that the field was cleared and confirmed.
                window->GetInputField()->SetTextWithoutNotify(step.action);
                // The silent setter raises no event, so the end of editing is raised by hand. The
                // field already holds the text by then, as it would after real typing.
                window->GetInputField()->onEndEdit.Raise(step.action);
            }
            EXPECT_EQ(window->Count(), step.count);
            // The field is rewritten with the accepted count, so a typed "9" reads "5" and "abc"
            // reads "1".
            EXPECT_EQ(window->GetInputField()->GetText(), std::to_string(step.count));
            EXPECT_EQ(window->PriceText()->GetText(), step.price);
            // The old price and the badge appear and disappear together, both driven by whether a
            // usable discount exists.
            EXPECT_EQ(window->OldPriceText()->GetGameObject()->IsActiveSelf(), step.oldPrice != nullptr);
            EXPECT_EQ(window->DiscountGO()->IsActiveSelf(), step.oldPrice != nullptr);
            if (step.oldPrice != nullptr) {
                EXPECT_EQ(window->OldPriceText()->GetText(), step.oldPrice);
                EXPECT_EQ(window->DiscountText()->GetText(), c.badge);
            }
            // Minus is hidden at a count of 1 and plus at the limit. With a limit of 1 both are
            // hidden from the start, and a click on plus changes nothing.
            EXPECT_EQ(window->RemoveButton()->GetGameObject()->IsActiveSelf(), step.remove);
            EXPECT_EQ(window->AddButton()->GetGameObject()->IsActiveSelf(), step.add);
        }
        const int clicks = Clicks();
        window->BuyButton()->Click();
        // Exactly one purchase is reported, with the count from the last step and a click counter
        // that has already risen.
        EXPECT_EQ(bought, std::vector<std::string>{std::to_string(window->Count()) + " after " +
                                                   std::to_string(clicks + 1)});
        // The window is hidden and stepped before the local list leaves scope, because its
        // listener holds a reference to that list.
        window->Hide(false);
        runner.Step();
    }
}

TEST_F(BattleSeasonWindowsTest, WithNoLevelLeftTheCountIsZeroAndBuyIsLocked) {
    auto* window = Manager()->LoadWindow<BattleSeasonRewardsLevelBuyWindow>();
    // A limit of zero overrides the usual minimum of 1. The price becomes 0 despite the discount,
    // and buying is locked since there is nothing to sell.
    window->Show(MakeOffer({.id = 41, .price = {Stuff(E_StuffTypeId::HardCurrency, 40)}, .discount = 0.2f}),
                 0, false);
    EXPECT_EQ(window->Count(), 0);
    EXPECT_EQ(window->PriceText()->GetText(), "0");
    EXPECT_FALSE(window->BuyButton()->Interactable());
    EXPECT_FALSE(window->AddButton()->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(window->RemoveButton()->GetGameObject()->IsActiveSelf());
}

TEST_F(BattleSeasonWindowsTest, TheFinishShowsThePointsTheRewardsAndZeroOverPointsInBothTexts) {
    auto* window = Manager()->LoadWindow<BattleSeasonFinishWindow>();
    // The arguments behind the texts are 1200 points, none over the limit, 40 rewards in total and
    // 5 received. With nothing over, both the surplus and the gold texts read "0" instead of being
    // blank.
    window->Show(Ornavel::BattleSeasonFinish(7, 1200, 0, 40, 5, {}), true);
    EXPECT_EQ(window->NumberText()->GetText(), "Season 7");
    EXPECT_EQ(window->NameText()->GetText(), "Kraken Tide");
    EXPECT_EQ(window->TotalBPText()->GetText(), "1200");
    EXPECT_EQ(window->RewardsText()->GetText(), "5 of 40");
    EXPECT_EQ(window->OverBPText()->GetText(), "0");
    EXPECT_EQ(window->GoldText()->GetText(), "0");
    // The effect is checked on both sides of the show animation: off straight after the call, on
    // once the animation has finished.
    EXPECT_FALSE(window->ParticleGO()->IsActiveSelf());
    ASSERT_NO_FATAL_FAILURE(FinishShow(window));
    EXPECT_TRUE(window->ParticleGO()->IsActiveSelf()) << "the effect comes on after the show animation";
}

TEST_F(BattleSeasonWindowsTest, TheStartNoticeOffersPremiumOnlyWhenNotHeldAndItsButtonsFollowTheClick) {
    // Runs once for a player without premium and once for a holder.
    for (const bool premium : {false, true}) {
        SCOPED_TRACE(premium);
        auto* window = Manager()->LoadWindow<BattleSeasonStartWindow>();
        std::vector<std::string> events;
        // The counter is read inside the listener, so a click counted only afterwards would record
        // a number that is one too low.
        window->onInfoButtonClicked.Subscribe([&] { events.push_back("info " + std::to_string(Clicks())); });
        window->onPremiumButtonClicked.Subscribe(
            [&] { events.push_back("premium " + std::to_string(Clicks())); });
        window->Show(Season(InSeconds(3600)), premium, true);
        EXPECT_EQ(window->NumberText()->GetText(), "Season 7");
        // A holder has nothing to buy, so the premium button is inactive in the second round.
        EXPECT_EQ(window->PremuimButton()->GetGameObject()->IsActiveSelf(), !premium);
        runner.Step();
        const int clicks = Clicks();
        window->InfoButton()->Click();
        // The button is clicked in both rounds. While it is inactive the click must raise nothing,
        // so a holder's list contains only the info entry.
        window->PremuimButton()->Click();
        std::vector<std::string> expected{"info " + std::to_string(clicks + 1)};
        if (!premium) {
            // Premium is clicked second, so its entry is two above the starting value.
            expected.push_back("premium " + std::to_string(clicks + 2));
        }
        EXPECT_EQ(events, expected);
        // The animated hide keeps the window around for the two clicks that follow, but its
        // listeners are gone from this moment.
        window->Hide(true);
        window->InfoButton()->Click();
        window->PremuimButton()->Click();
        EXPECT_EQ(events, expected) << "both dropped at hide";
        // Gives the hide animation time to run before the next round loads the same window.
        runner.RunSeconds(0.5f);
    }
}

TEST_F(BattleSeasonWindowsTest, BuyEventsFollowTheClickAndHideDropsThem) {
    const auto pass = MakeOffer({.id = 40});
    std::vector<std::string> events;
    const auto record = [&](const char* what) {
        // The label is captured by value because the parameter ends when this function returns.
        // The event list is captured by reference and outlives the windows' use of it.
        return [&, what] { events.push_back(std::string(what) + " " + std::to_string(Clicks())); };
    };
    auto* info = Manager()->LoadWindow<BattleSeasonInfoWindow>();
    // Subscribing before the show is allowed: the listener added here still receives the click
    // further down.
    info->onBuyButtonClicked.Subscribe(record("info"));
    info->Show(Season(InSeconds(3600)), pass, false);
    // All three windows stay open together, so their clicks share one counter and must come out as
    // consecutive numbers.
    auto* sale = Manager()->LoadWindow<BattleSeasonSaleInfoWindow>();
    sale->onBuyButtonClicked.Subscribe(record("sale"));
    sale->Show(Season(InSeconds(3600)), MakeOffer({.id = 42, .endDate = InSeconds(3600)}), false);
    auto* last = Manager()->LoadWindow<BattleSeasonLastChanceWindow>();
    last->onBuyButtonClicked.Subscribe(record("last chance"));
    last->Show(Ornavel::BattleSeasonLastChance(7, {}, 44, InSeconds(3600)), pass, false);
    runner.Step();
    const int clicks = Clicks();
    // No step separates the clicks. Each event has to be raised within its own click for the three
    // numbers to match.
    info->BuyButton()->Click();
    sale->BuyButton()->Click();
    last->BuyButton()->Click();
    EXPECT_EQ(events, (std::vector<std::string>{"info " + std::to_string(clicks + 1),
                                                "sale " + std::to_string(clicks + 2),
                                                "last chance " + std::to_string(clicks + 3)}));
    // The hides are animated, so the buttons still exist for the second round of clicks.
    for (BaseWindow* window : std::vector<BaseWindow*>{info, sale, last}) {
        window->Hide(true);
    }
    info->BuyButton()->Click();
    sale->BuyButton()->Click();
    last->BuyButton()->Click();
    // The list still holds the three earlier entries, so none of the late clicks reached a
    // listener.
    EXPECT_EQ(events.size(), 3u);
}

}  // namespace
}  // namespace WindowsTest
