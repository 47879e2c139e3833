// The special offer, starter pack and hard-currency sale windows: their countdowns against the
// server clock, the last-chance mode, the product views from the content bundles and the late
// close buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OfferWindowFixture.h"
#include "core/bundles/BundleFixture.h"
#include "data/store/HardCurrencyDiscount.h"
#include "data/ServedBundles.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "ui/views/ProductView.h"
#include "windows/offers/DoubleProductWindow.h"
#include "windows/offers/HardCurrencySaleWindow.h"
#include "windows/offers/SpecialProductWindow.h"

namespace WindowsTest {
namespace {

using Ornavel::E_ProductGroup;
using Ornavel::UI::Window::DoubleProductWindow;
using Ornavel::UI::Window::HardCurrencySaleWindow;
using Ornavel::UI::Window::SpecialProductWindow;

// Shows the offer and sale windows, advances the game by frames and checks both what the player
// sees and when a window asks to be closed. A test loads a window through Manager(), gives it an
// offer whose end is relative to the current time, steps the runner and reads the widgets. At its
// end a window raises a close event, and the handler installed by HideOnClose logs that event and
// hides it, so the handler must be in place before the time runs out. A Ref taken before the show
// tells afterwards whether the window still exists, which a raw pointer cannot. The view tests
// also need their content bundles loaded before a window is shown.
class SpecialOfferTest : public OfferWindowFixture {};

// Ninety seconds reads as 1 min, and so do the last seconds, because the shown minutes do not drop
// below one. The text alone therefore cannot prove that the countdown runs, so the test counts the
// writes to it.
TEST_F(SpecialOfferTest, AnOfferNinetySecondsFromItsEndCountsDownEverySecondAndClosesItselfAtZero) {
    SpecialProductWindow* window = Manager()->LoadWindow<SpecialProductWindow>();
    HideOnClose(window, "special");
    const Engine::Ref<SpecialProductWindow> held(window);
    window->Show(MakeOffer({.id = 8, .endDate = InSeconds(90)}), false);
    // The close is measured as a distance from this frame: 90 seconds at 60 frames a second are
    // 5400 frames, and 5399 to 5402 are accepted.
    const std::int64_t shown = Engine::Time::FrameCount();
    EXPECT_EQ(window->DateEndText()->GetText(), "Left 1 min");
    EXPECT_FALSE(window->LastChancePlane()->IsActiveSelf());
    TextWrites writes(window->DateEndText());
    writes.Look();
    // The timed close counts as one more click, and the logged name carries the click count at
    // that moment, hence the clicks + 1 below.
    const int clicks = Clicks();
    // The 92 seconds leave two seconds of slack after the end, and the loop stops once the window
    // is gone. If it does not close, held is still set here and the assertion below ends the test.
    for (int frame = 0; frame < 92 * 60 && held; ++frame) {
        runner.Step();
        writes.Look();
    }
    ASSERT_FALSE(held) << "the opener hid it on the close event";
    // Comparing the whole list also proves that the close event came exactly once.
    ASSERT_EQ(log.Names(), std::vector<std::string>{"special close " + std::to_string(clicks + 1)});
    const std::int64_t closed = log.FrameOf("special close " + std::to_string(clicks + 1)) - shown;
    EXPECT_GE(closed, 90 * 60 - 1);
    EXPECT_LE(closed, 90 * 60 + 2);
    // Once at the show, then about once a second until the end.
    ASSERT_GE(writes.Frames().size(), 89u);
    EXPECT_LE(writes.Frames().size(), 91u);
    for (std::size_t i = 1; i < writes.Frames().size(); ++i) {
        const std::int64_t gap = writes.Frames()[i] - writes.Frames()[i - 1];
        // A tick may land one frame late, so 61 frames pass as well as 60, but an early tick or a
        // skipped second fails.
        EXPECT_TRUE(gap == 60 || gap == 61) << i << ": " << gap;
    }
    EXPECT_EQ(writes.Last(), "Left 1 min");
}

TEST_F(SpecialOfferTest, LastChanceShowsTheEndedTextAndNeverClosesByItself) {
    SpecialProductWindow* window = Manager()->LoadWindow<SpecialProductWindow>();
    HideOnClose(window, "special");
    EXPECT_FALSE(window->IsLastChance());
    // The mode is set before Show, so the show itself brings up the plane and the ended text and
    // makes no countdown timer, although the end is already 30 seconds past.
    window->LastChance();
    window->Show(MakeOffer({.id = 8, .endDate = InSeconds(-30)}), false);
    EXPECT_TRUE(window->IsLastChance());
    EXPECT_TRUE(window->LastChancePlane()->IsActiveSelf());
    EXPECT_EQ(window->DateEndText()->GetText(), "The offer has ended");
    EXPECT_EQ(window->CountdownTimer(), nullptr);
    // Five seconds would be enough for several ticks of a running countdown; the window must stay
    // open, keep its text and log no close event.
    runner.RunSeconds(5.0f);
    EXPECT_TRUE(window->IsActive());
    EXPECT_EQ(window->DateEndText()->GetText(), "The offer has ended");
    EXPECT_TRUE(log.Names().empty());
}

TEST_F(SpecialOfferTest, CloseButtonsStayHiddenUntilOneAndAHalfSecondsAfterTheShowAnimation) {
    // The two windows differ in their Show arguments and in how their close button is reached, so
    // each case wraps both behind functions on the base window.
    struct Case {
        const char* name;
        std::function<Ornavel::UI::Window::BaseWindow*()> open;
        std::function<Engine::Button*(Ornavel::UI::Window::BaseWindow*)> closeButton;
    };
    const std::vector<Case> cases{
        {"special",
         [] {
             auto* window = Manager()->LoadWindow<SpecialProductWindow>();
             window->Show(MakeOffer({.id = 8, .endDate = InSeconds(3600)}), true);
             return window;
         },
         [](auto* window) { return window->CloseButtons().front().Get(); }},
        {"starter packs",
         [] {
             auto* window = Manager()->LoadWindow<DoubleProductWindow>();
             window->Show(MakeOffer({.id = 100, .group = E_ProductGroup::StarterPack}), nullptr, true);
             return window;
         },
         [](auto* window) { return static_cast<DoubleProductWindow*>(window)->CloseButton(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ornavel::UI::Window::BaseWindow* window = c.open();
        Engine::Button* close = c.closeButton(window);
        runner.Step();
        EXPECT_FALSE(close->GetGameObject()->IsActiveSelf()) << "hidden during the show animation";
        // A fatal failure inside the helper would only return from the helper. The macro ends the
        // test as well, because the delay below counts from the end of the animation.
        ASSERT_NO_FATAL_FAILURE(FinishShow(window));
        // The delay of 1.5 seconds is bracketed: after 1.4 seconds the button is still hidden, and
        // 0.2 more make 1.6, when it must be shown.
        runner.RunSeconds(1.4f);
        EXPECT_FALSE(close->GetGameObject()->IsActiveSelf());
        runner.RunSeconds(0.2f);
        EXPECT_TRUE(close->GetGameObject()->IsActiveSelf());
        window->Hide(false);
    }
}

TEST_F(SpecialOfferTest, TheSaleNamesItsKindAndShowsItsEndOnlyWithATimeLimit) {
    using Ornavel::E_HardCurrencyDiscountType;
    struct Case {
        E_HardCurrencyDiscountType type;
        bool limited;
        const char* message;
    };
    // The third kind expects the text key itself, which is what the window shows when no text is
    // found for that key.
    for (const Case& c :
         {Case{E_HardCurrencyDiscountType::FirstPurchase, false, "Bonus on your first pearls"},
          Case{E_HardCurrencyDiscountType::Discount80ValueX2, true, "Eighty off and double pearls"},
          Case{E_HardCurrencyDiscountType::Discount30, false, "window_hard_currency_sale_text_3"}}) {
        SCOPED_TRACE(c.message);
        auto* window = Manager()->LoadWindow<HardCurrencySaleWindow>();
        HideOnClose(window, "sale");
        const Engine::Ref<HardCurrencySaleWindow> held(window);
        // The log keeps the entries of earlier cases, so each case compares against the size it
        // started with.
        const std::size_t before = log.Entries().size();
        // A sale without a limit passes MinValue as its end, and the window must then show no end
        // and make no timer.
        const Base::DateTime end = c.limited ? InSeconds(2) : Base::DateTime::MinValue();
        window->Show(Ornavel::HardCurrencyDiscount(c.type, false, true, end, false), false);
        EXPECT_EQ(window->MessageText()->GetText(), c.message);
        EXPECT_EQ(window->DataEndGO()->IsActiveSelf(), c.limited);
        EXPECT_EQ(window->CountdownTimer() != nullptr, c.limited);
        if (c.limited) {
            EXPECT_EQ(window->DateEndText()->GetText(), "Left 1 min");
        }
        // Half a second more than the limited sale's two seconds, so its close has already
        // happened, while an unlimited sale stays open over the same time.
        runner.RunSeconds(2.5f);
        EXPECT_EQ(static_cast<bool>(held), !c.limited) << "a time-limited sale closes itself at its end";
        ASSERT_EQ(log.Entries().size(), before + (c.limited ? 1 : 0));
        if (c.limited) {
            EXPECT_EQ(log.Entries().back().what, "sale close " + std::to_string(Clicks()))
                << "after the click";
        }
        // The limited sale has already been hidden by its close handler, and its raw pointer may
        // no longer be used. Only a window that is still held is hidden here.
        if (held) {
            window->Hide(false);
        }
        runner.Step();
    }
}

// Views of the special offer and of both starter packs, served as content bundles.
class OfferViewsTest : public OfferWindowFixture {
protected:
    // Registers the two templates that the bundle assets refer to by path. The factory copies the
    // name pointer, which stays valid because it points at a string literal. The size of 640 by
    // 980 is what the panel size in the special offer test is worked out from.
    void RegisterExtras() override {
        for (const char* name : {"FullView", "ShortView"}) {
            Engine::Resources::RegisterTemplate(std::string("Tests/") + name, [name] {
                Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
                root->GetComponent<Engine::RectTransform>()->SetSizeDelta({640.0f, 980.0f});
                root->AddComponent<Ornavel::UI::ProductView>();
                return root;
            });
        }
    }
    // The base set-up runs first, since the served bundles are built on the runner. Loading is
    // finished here so that the views can be found as soon as a test shows a window.
    void SetUp() override {
        OfferWindowFixture::SetUp();
        // Builds an asset whose content is a small JSON object naming a template, for example
        // {"template": "Tests/FullView"}.
        const auto asset = [](const char* name, const char* path) {
            return Ornavel::Core::BundleAsset{
                name, Ornavel::Core::AssetKind::Template,
                BundleTest::Bytes(std::string(R"({"template": ")") + path + "\"}")};
        };
        bundles_ = std::make_unique<DataTest::ServedBundles>(runner);
        // The packs share one bundle, so their asset names end in the product id, with a full and
        // a short view for either pack. The special offer has a bundle of its own with the id in
        // the bundle's name.
        bundles_->Add("products/main_products",
                      {asset("ProductView_100", "Tests/FullView"), asset("ProductView_101", "Tests/FullView"),
                       asset("ShortProductView_100", "Tests/ShortView"),
                       asset("ShortProductView_101", "Tests/ShortView")});
        bundles_->Add("products/special_product_8", {asset("ProductView", "Tests/FullView")});
        ASSERT_NO_FATAL_FAILURE(bundles_->Load());
    }
    // The bundles were given a reference to the runner, so they are released before the base
    // fixture is torn down.
    void TearDown() override {
        bundles_.reset();
        OfferWindowFixture::TearDown();
    }

    // The views under the layout, left to right: template name and product id.
    static std::vector<std::string> Views(const Engine::RectTransform* layout) {
        std::vector<std::string> views;
        for (int i = 0; i < layout->GetGameObject()->GetChildCount(); ++i) {
            Engine::GameObject* child = layout->GetGameObject()->GetChild(i);
            const auto* view = child->GetComponent<Ornavel::UI::ProductView>();
            // A child without a ProductView, or with a view that has no product yet, is listed
            // with "-", so a comparison fails readably instead of crashing.
            views.push_back(child->Name() + " " +
                            (view && view->Product() ? std::to_string(view->Product()->Id) : "-"));
        }
        return views;
    }

    std::unique_ptr<DataTest::ServedBundles> bundles_;
};

// A pack shown alone takes the full view, and two packs take the short ones. The ids in the
// expected names also prove which product each view was given.
TEST_F(OfferViewsTest, StarterPacksShowTheFullViewAloneAndBothShortViewsStarterFirst) {
    const auto starter = MakeOffer({.id = 100, .group = E_ProductGroup::StarterPack});
    const auto vip = MakeOffer({.id = 101, .group = E_ProductGroup::StarterPack});
    struct Case {
        std::shared_ptr<Ornavel::Product> starter;
        std::shared_ptr<Ornavel::Product> vip;
        std::vector<std::string> views;
    };
    for (const Case& c : {Case{nullptr, vip, {"FullView 101"}}, Case{starter, nullptr, {"FullView 100"}},
                          Case{starter, vip, {"ShortView 100", "ShortView 101"}}}) {
        SCOPED_TRACE(c.views.front());
        auto* window = Manager()->LoadWindow<DoubleProductWindow>();
        std::vector<int> bought;
        window->onBuyButtonClicked.Subscribe(
            [&](const std::shared_ptr<Ornavel::Product>& pack) { bought.push_back(pack->Id); });
        window->Show(c.starter, c.vip, false);
        runner.Step();
        EXPECT_EQ(Views(window->Layout()), c.views);
        EXPECT_EQ(window->BuyButton()->GetGameObject()->IsActiveSelf(), c.starter != nullptr);
        EXPECT_EQ(window->BuyVipButton()->GetGameObject()->IsActiveSelf(), c.vip != nullptr);
        // Both buttons are clicked even when one is hidden. With only the vip pack, the first
        // click must raise nothing and bought ends as {101}.
        window->BuyButton()->Click();
        window->BuyVipButton()->Click();
        std::vector<int> expected;
        // The packs are listed in the order the buttons were clicked, and an absent pack is left
        // out.
        for (const auto& pack : {c.starter, c.vip}) {
            if (pack) {
                expected.push_back(pack->Id);
            }
        }
        EXPECT_EQ(bought, expected);
        window->Hide(false);
        runner.Step();
    }
}

TEST_F(OfferViewsTest, TheSpecialOfferShowsItsViewSizesThePanelAroundItAndTakesItsStyleIcon) {
    auto* window = Manager()->LoadWindow<SpecialProductWindow>();
    // The two sprites differ in width, so the width of 20 checked below proves that style 1 took
    // the second sprite and not the first.
    Engine::Resources::RegisterSprite("Tests/Style0", 10, 10);
    Engine::Resources::RegisterSprite("Tests/Style1", 20, 20);
    window->SetStyleSprites({Engine::Resources::Load<Engine::Sprite>("Tests/Style0"),
                             Engine::Resources::Load<Engine::Sprite>("Tests/Style1")});
    window->Show(MakeOffer({.id = 8, .endDate = InSeconds(600), .styleType = 1}), false);
    EXPECT_EQ(Views(window->Container()), std::vector<std::string>{"FullView 8"});
    // The card of 640 by 980, with 40 on either side, the title band of 150 above and the band
    // of 300 for the time left and the buy button below.
    EXPECT_EQ(window->Look().panelTransform->Size(), (Engine::Vector2{720.0f, 1430.0f}));
    // The container keeps the card's own size; the margins and bands are added to the panel only:
    // 640 + 2 * 40 = 720 and 150 + 980 + 300 = 1430.
    EXPECT_EQ(window->Container()->Size(), (Engine::Vector2{640.0f, 980.0f}));
    ASSERT_NE(window->StyleIcon()->GetSprite(), nullptr);
    EXPECT_EQ(window->StyleIcon()->GetSprite()->Width(), 20);
    EXPECT_EQ(window->DateEndText()->GetText(), "Left 10 min");
}

}  // namespace
}  // namespace WindowsTest
