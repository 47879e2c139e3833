// The piggy bank window: the bank's progress, price and skins, the last chance from its end
// instant on, the late close button, the bank's named animation events and the break after a
// purchase, with and without a next bank.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OfferWindowFixture.h"
#include "data/store/PiggyBank.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/views/TimeView.h"
#include "ui/widgets/Shine.h"
#include "ui/views/ShipStatView.h"
#include "ui/widgets/ShowAndHideTransiter.h"
#include "windows/offers/PiggyBankWindow.h"

namespace WindowsTest {
namespace {

using Ornavel::PiggyBank;
using Ornavel::PiggyBankType;
using Ornavel::UI::Window::PiggyBankWindow;

// Supplies banks of a chosen level, fill and end time together with the one product they are sold
// as. The offer fixture behind it supplies the log, the clock helpers and the click count.
class PiggyBankWindowTest : public OfferWindowFixture {
protected:
    // The bank began an hour ago, so only the end time decides whether it is over. The first
    // number is 42 for level 2 and 43 for level 3, which keeps a bank and its successor apart, and
    // 77 matches the product's id.
    std::shared_ptr<PiggyBank> Bank(int level, int current, Base::DateTime end) const {
        auto type = std::make_shared<PiggyBankType>(level, 200, 300, 50, 77);
        return std::make_shared<PiggyBank>(40 + level, InSeconds(-3600), end, current, false,
                                           std::move(type));
    }
    // Built with the fixture object, hence before SetUp runs. Its price of 2.99 is what the window
    // shows as "2.99 $".
    std::shared_ptr<Ornavel::Product> product_ = MakeOffer(
        {.id = 77, .group = Ornavel::E_ProductGroup::Hidden, .isDonate = true, .donatePrice = 2.99f});

    // Reads the object's own flag and ignores its parents. The component must not be null, as it
    // is dereferenced unchecked.
    static bool Shown(const Engine::Component* component) {
        return component->GetGameObject()->IsActiveSelf();
    }
};

// Each row fixes the amount and the time left and lists what must follow. The fill is the amount
// over 300, the skin goes with the buy button, and the last chance depends on time alone.
TEST_F(PiggyBankWindowTest, ShowsTheBanksProgressPriceAndSkinAndTheLastChanceFromItsEndOn) {
    struct Case {
        const char* name;
        int current;
        double endIn;
        float fill;
        bool buy;
        const char* skin;
        bool shine;
        bool lastChance;
    };
    // "ending now" pins the boundary: with 0 s left the bank already counts as ended. The shine
    // needs a full bank, so 250 can be bought but does not shine.
    for (const Case& c : {Case{"150 of 300", 150, 600, 0.5f, false, "without_ruby", false, false},
                          Case{"full", 300, 600, 1.0f, true, "with_ruby", true, false},
                          Case{"ended", 250, -60, 250.0f / 300.0f, true, "with_ruby", false, true},
                          Case{"ending now", 100, 0, 100.0f / 300.0f, false, "without_ruby", false, true}}) {
        SCOPED_TRACE(c.name);
        auto* window = Manager()->LoadWindow<PiggyBankWindow>();
        HideOnClose(window, "piggy");
        window->Show(Bank(3, c.current, InSeconds(c.endIn)), product_, false, false);
        runner.Step();
        EXPECT_EQ(window->LevelText()->GetText(), "3");
        EXPECT_EQ(window->PriceText()->GetText(), "2.99 $");
        EXPECT_EQ(window->ProgressText()->GetText(), std::to_string(c.current) + "/300");
        EXPECT_FLOAT_EQ(window->ProgressFill()->Value(), c.fill);
        EXPECT_EQ(Shown(window->BuyButton()), c.buy);
        EXPECT_EQ(window->IconSkeletonGraphic()->Skin(), c.skin);
        EXPECT_EQ(Shown(window->GetShine()), c.shine);
        ASSERT_NE(window->IconSkeletonGraphic()->GetCurrent(0), nullptr);
        EXPECT_EQ(window->IconSkeletonGraphic()->GetCurrent(0)->AnimationName(), "idle");
        EXPECT_TRUE(window->IconSkeletonGraphic()->GetCurrent(0)->Loop());
        // The icon starts as the first sibling. The break moves it to the last place, so a bank on
        // offer must have it back at 0.
        EXPECT_EQ(window->IconSkeletonGraphic()->GetGameObject()->GetTransform()->GetSiblingIndex(), 0);
        EXPECT_EQ(window->LvlSkeletonGraphic()->GetCurrent(0)->AnimationName(), "idle");
        EXPECT_FALSE(window->IconSkeletonGraphic()->RaycastTarget());

        EXPECT_EQ(window->TitleText()->GetText(), c.lastChance ? "Last chance" : "Piggy bank");
        EXPECT_EQ(window->ExtraTitleText()->GetText(), c.lastChance ? "Last chance" : "Fill it with wins");
        EXPECT_EQ(window->DescriptionText()->GetText(),
                  c.lastChance ? "Break it before it is gone" : "Break it for its rubies");
        // In the last chance there is nothing left to count down, so both the time display and its
        // timer are absent, and the background cannot be used to close the window.
        EXPECT_EQ(Shown(window->GetTimeView()), !c.lastChance);
        EXPECT_EQ(window->CountdownTimer() != nullptr, !c.lastChance);
        EXPECT_EQ(window->BackCloseButton()->Interactable(), !c.lastChance);
        if (!c.lastChance) {
            EXPECT_EQ(window->GetTimeView()->GetText()->GetText(), "Ends in 00:10:00");
        }
        // The last chance stays until the player closes it.
        runner.RunSeconds(2.0f);
        EXPECT_TRUE(window->IsActive());
        // The window is hidden directly, without a close button, which is why the log is still
        // empty after all four cases.
        window->Hide(false);
        runner.Step();
    }
    EXPECT_TRUE(log.Names().empty());
}

// The end of the countdown takes the same close route as the player, so the opener hears of it and
// hides the window.
TEST_F(PiggyBankWindowTest, TheCountdownWritesTheTimeLeftAndClosesTheWindowAtTheEnd) {
    auto* window = Manager()->LoadWindow<PiggyBankWindow>();
    HideOnClose(window, "piggy");
    const Engine::Ref<PiggyBankWindow> held(window);
    window->Show(Bank(2, 150, InSeconds(3)), product_, false, false);
    EXPECT_EQ(window->GetTimeView()->GetText()->GetText(), "Ends in 00:00:03");
    // After 1.1 s of 3 there are 1.9 s left and the text says 00:00:01, so part seconds are cut
    // off and not rounded up.
    runner.RunSeconds(1.1f);
    EXPECT_EQ(window->GetTimeView()->GetText()->GetText(), "Ends in 00:00:01");
    const int clicks = Clicks();
    // Brings the total to 3.1 s, just past the bank's end.
    runner.RunSeconds(2.0f);
    EXPECT_FALSE(held);
    // The log entry carries the click count, and it is one higher than before although nobody
    // pressed a button: the automatic close counts as a click.
    EXPECT_EQ(log.Names(), std::vector<std::string>{"piggy close " + std::to_string(clicks + 1)});
}

// With the delay the button is still hidden after 1.9 s and visible after 2.1 s, which brackets
// the two seconds. Without it, one frame is enough.
TEST_F(PiggyBankWindowTest, TheCloseButtonAppearsAfterTwoSecondsOrOnTheNextFrame) {
    for (const bool delay : {true, false}) {
        SCOPED_TRACE(delay);
        auto* window = Manager()->LoadWindow<PiggyBankWindow>();
        HideOnClose(window, "piggy");
        window->Show(Bank(2, 150, InSeconds(600)), product_, delay, false);
        runner.Step();
        EXPECT_EQ(Shown(window->CloseButton()), !delay);
        runner.RunSeconds(1.9f);
        EXPECT_EQ(Shown(window->CloseButton()), !delay);
        runner.RunSeconds(0.2f);
        EXPECT_TRUE(Shown(window->CloseButton()));
        // Both controls close; the dimmed background only while it is usable.
        const int clicks = Clicks();
        window->CloseButton()->Click();
        // The entry is there straight after the click, before another frame runs, and includes
        // that click in its count.
        EXPECT_EQ(log.Entries().back().what, "piggy close " + std::to_string(clicks + 1));
        runner.Step();
    }
}

// The break and the next bank's show are driven by named events inside the clips, so the test
// checks the parts before and after each event and not only at the ends.
TEST_F(PiggyBankWindowTest, TheBreakHidesTheBadgeBarAndRubiesAndTheNextBanksShowBringsThemBack) {
    auto* window = Manager()->LoadWindow<PiggyBankWindow>();
    // The handler only records the purchase. The window does not start the break by itself, so the
    // test calls BreakAndUpgrade as the opener would.
    window->onBuyButtonClicked.Subscribe(log.Recorder("buy"));
    window->Show(Bank(2, 300, InSeconds(600)), product_, false, false);
    runner.RunSeconds(0.5f);
    window->BuyButton()->Click();
    EXPECT_EQ(log.Names(), std::vector<std::string>{"buy"});

    window->BreakAndUpgrade(Bank(3, 0, InSeconds(7200)), product_);
    EXPECT_FALSE(window->IsBreakAnimationEnded());
    EXPECT_EQ(window->IconSkeletonGraphic()->GetCurrent(0)->AnimationName(), "break");
    // The break puts the icon behind all its siblings in child order, at index child count minus
    // one.
    EXPECT_EQ(window->IconSkeletonGraphic()->GetGameObject()->GetTransform()->GetSiblingIndex(),
              window->IconSkeletonGraphic()->GetGameObject()->GetParent()->GetChildCount() - 1);
    // The time and both buttons go at once, so nothing can be pressed during the break. The badge
    // and the rubies stay until the clip's event.
    EXPECT_FALSE(Shown(window->GetTimeView()));
    EXPECT_FALSE(Shown(window->BuyButton()));
    EXPECT_FALSE(Shown(window->CloseButton()));
    EXPECT_TRUE(Shown(window->LvlSkeletonGraphic()));
    EXPECT_TRUE(Shown(window->RubiesImage()));

    // "hide_all" comes early in the break.
    runner.RunSeconds(0.2f);
    EXPECT_FALSE(Shown(window->LvlSkeletonGraphic()));
    EXPECT_FALSE(Shown(window->RubiesImage()));
    // The bar is judged by its fade's target state and not by whether its object is active.
    EXPECT_FALSE(window->ProgressFade()->IsShow());

    // At most 600 frames are run, so a break that never ends fails here instead of blocking the
    // test.
    ASSERT_TRUE(runner.RunUntil([&] { return window->IsBreakAnimationEnded(); }, 600));
    runner.Step();
    // The next bank is on offer in place, its badge scaled back after one frame at 0.
    EXPECT_TRUE(window->IsActive());
    EXPECT_EQ(window->LevelText()->GetText(), "3");
    EXPECT_EQ(window->ProgressText()->GetText(), "0/300");
    EXPECT_EQ(window->IconSkeletonGraphic()->GetCurrent(0)->AnimationName(), "show");
    EXPECT_TRUE(Shown(window->LvlSkeletonGraphic()));
    EXPECT_EQ(window->LvlSkeletonGraphic()->GetGameObject()->GetTransform()->LocalScale(),
              Engine::Vector3::One());
    // The new bank had 7200 s at the purchase. A break of 1.5 s leaves a little over 7198 s, and
    // cutting the fraction gives 01:59:58.
    EXPECT_TRUE(Shown(window->GetTimeView()));
    // Two hours from the purchase, less the break.
    EXPECT_EQ(window->GetTimeView()->GetText()->GetText(), "Ends in 01:59:58");
    // The button comes one frame after the bank is shown, as it does for a Show without the delay.
    runner.Step();
    EXPECT_TRUE(Shown(window->CloseButton())) << "no close-button delay for the next bank";

    // "show_progress" comes late in the show; the idle loop follows it.
    runner.RunSeconds(1.0f);
    EXPECT_TRUE(Shown(window->RubiesImage()));
    EXPECT_TRUE(window->ProgressFade()->IsShow());
    EXPECT_EQ(window->IconSkeletonGraphic()->GetCurrent(0)->AnimationName(), "idle");
    EXPECT_EQ(window->LvlSkeletonGraphic()->GetCurrent(0)->AnimationName(), "idle");
}

// Passing no next bank makes the break the window's last act. If the skeleton has no break clip,
// there is no end to wait for and the hide must start immediately.
TEST_F(PiggyBankWindowTest, WithoutANextBankTheWindowHidesAfterTheBreakAndAMissingBreakClipDoesNotHoldIt) {
    struct Case {
        const char* name;
        bool withBreakClip;
    };
    for (const Case& c : {Case{"break clip", true}, Case{"no break clip", false}}) {
        SCOPED_TRACE(c.name);
        auto* window = Manager()->LoadWindow<PiggyBankWindow>();
        const Engine::Ref<PiggyBankWindow> held(window);
        if (!c.withBreakClip) {
            // The replacement skeleton keeps both skins, which Show selects by name, but has only
            // the idle clip.
            auto data = Engine::SkeletonData::FromJson(
                nlohmann::json::parse(R"({"skins": ["without_ruby", "with_ruby"],
                                          "animations": [{"name": "idle", "duration": 1}]})"));
            ASSERT_TRUE(data);
            // Swapped in before Show, so the window works with the reduced skeleton from the
            // start.
            window->IconSkeletonGraphic()->SetSkeletonData(
                std::make_shared<const Engine::SkeletonData>(*data));
        }
        window->Show(Bank(2, 300, InSeconds(600)), product_, false, false);
        runner.Step();
        window->BreakAndUpgrade(nullptr, product_);
        // The break lasts 1.5 s, the hide animation 0.2 s.
        runner.RunSeconds(c.withBreakClip ? 1.0f : 0.4f);
        // At 1.0 s the 1.5 s break is still running, while without a clip 0.4 s is already past
        // the 0.2 s hide. The reference is tested first because the window may be destroyed by
        // then.
        EXPECT_EQ(static_cast<bool>(held) && held->IsActive(), c.withBreakClip) << "still breaking";
        // The total is now 2.0 s with the clip, beyond the 1.7 s that break and hide take
        // together.
        runner.RunSeconds(1.0f);
        EXPECT_FALSE(held && held->IsActive());
    }
}

// Needs no window or fixture, since Progress is static. 450 of 300 is held at 1 and -5 at 0, and a
// maximum of zero or less gives 0, so there is no division by zero.
TEST(PiggyBankProgress, TheBarIsTheShareOfTheMaximumWithinZeroAndOne) {
    struct Case {
        int current;
        int max;
        float fill;
    };
    for (const Case c : {Case{150, 300, 0.5f}, Case{300, 300, 1.0f}, Case{450, 300, 1.0f},
                         Case{-5, 300, 0.0f}, Case{10, 0, 0.0f}, Case{10, -4, 0.0f}}) {
        EXPECT_FLOAT_EQ(PiggyBankWindow::Progress(c.current, c.max), c.fill) << c.current << "/" << c.max;
    }
}

}  // namespace
}  // namespace WindowsTest
