// What every offer and season window shares: the plain show is refused with a log line and shows
// nothing, and each result event comes after the click sound and is dropped by the hide.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "OfferWindowFixture.h"
#include "base/Log.h"
#include "data/store/HardCurrencyDiscount.h"
#include "data/store/PiggyBank.h"
#include "engine/ui/widgets/Button.h"
#include "windows/RegisterDialogWindowTemplates.h"

namespace WindowsTest {
namespace {

using namespace Ornavel::UI::Window;

// Adds nothing to the shared fixture and exists to give these tests a suite of their own.
class OfferWindowConventionsTest : public OfferWindowFixture {};

// Pairs a window's name with a function that loads it. The load is put off until the loop calls
// it, so the windows are created one at a time, and the common BaseWindow pointer lets one list
// hold them all.
template <class W>
std::pair<std::string, std::function<BaseWindow*()>> Loader(std::string name) {
    return {std::move(name), [] { return Ornavel::UI::Window::WindowManager::Existing()->LoadWindow<W>(); }};
}

// Catches the log lines in a list and calls the plain Show on each window in turn. A refusal must
// leave the window inactive and write exactly one line.
TEST_F(OfferWindowConventionsTest, ThePlainShowIsRefusedWithAWarningOrForTheLevelPickerAnError) {
    struct Line {
        Base::LogLevel level;
        std::string text;
    };
    // Shared with the sink, which holds its own reference, so the list stays alive for as long as
    // the sink is installed.
    auto lines = std::make_shared<std::vector<Line>>();
    // Logging is a global setting, so its state is kept here and put back at the end for the tests
    // that follow.
    const bool wasEnabled = Base::Log::IsEnabled();
    Base::Log::SetEnabled(true);
    // The line arrives as a view that need not outlive the call, so its text is copied.
    Base::Log::SetSink([lines](Base::LogLevel level, std::string_view line) {
        lines->push_back({level, std::string(line)});
    });
    // The names must match the windows' own log prefixes, since the expected line is built from
    // them, as in "PiggyBankWindow Use another Show".
    const std::vector<std::pair<std::string, std::function<BaseWindow*()>>> windows{
        Loader<SpecialProductWindow>("SpecialProductWindow"),
        Loader<DoubleProductWindow>("DoubleProductWindow"),
        Loader<HardCurrencySaleWindow>("HardCurrencySaleWindow"),
        Loader<PiggyBankWindow>("PiggyBankWindow"),
        Loader<HolidayEventWindow>("HolidayEventWindow"),
        Loader<CustomizationPreviewWindow>("CustomizationPreviewWindow"),
        Loader<StoreTransitWindow>("StoreTransitWindow"),
        Loader<BattleSeasonInfoWindow>("BattleSeasonInfoWindow"),
        Loader<BattleSeasonSaleInfoWindow>("BattleSeasonSaleInfoWindow"),
        Loader<BattleSeasonLastChanceWindow>("BattleSeasonLastChanceWindow"),
        Loader<BattleSeasonRewardsLevelBuyWindow>("BattleSeasonRewardsLevelBuyWindow"),
        Loader<BattleSeasonFinishWindow>("BattleSeasonFinishWindow"),
        Loader<BattleSeasonStartWindow>("BattleSeasonStartWindow"),
    };
    for (const auto& [name, load] : windows) {
        SCOPED_TRACE(name);
        // Cleared before the load, so a line written while loading would also break the count of
        // one.
        lines->clear();
        BaseWindow* window = load();
        ASSERT_NE(window, nullptr);
        window->Show(true);
        EXPECT_FALSE(window->IsActive());
        ASSERT_EQ(lines->size(), 1u);
        EXPECT_EQ(lines->front().text, name + " Use another Show");
        // The level picker is the one window in the list that logs an error, and the rest log a
        // warning.
        EXPECT_EQ(lines->front().level, name == "BattleSeasonRewardsLevelBuyWindow"
                                            ? Base::LogLevel::Error
                                            : Base::LogLevel::Warning);
    }
    Base::Log::SetSink({});
    Base::Log::SetEnabled(wasEnabled);
}

TEST_F(OfferWindowConventionsTest, OfferButtonsRaiseTheirEventsAfterTheClickAndHideDropsThem) {
    std::vector<std::string> events;
    // Makes a handler that writes its label and the click count at the moment it runs, which is
    // how the order of sound and event becomes visible.
    const auto record = [&](const char* what) {
        return [&events, what] { events.push_back(std::string(what) + " " + std::to_string(Clicks())); };
    };
    auto* special = Manager()->LoadWindow<SpecialProductWindow>();
    special->onBuyButtonClicked.Subscribe(record("special"));
    special->Show(MakeOffer({.id = 8, .endDate = InSeconds(600)}), false);
    auto* packs = Manager()->LoadWindow<DoubleProductWindow>();
    // This event hands over the product, so a small wrapper drops it and runs the plain recorder.
    packs->onBuyButtonClicked.Subscribe([&](const std::shared_ptr<Ornavel::Product>&) { record("pack")(); });
    packs->Show(MakeOffer({.id = 100}), nullptr, false);
    auto* sale = Manager()->LoadWindow<HardCurrencySaleWindow>();
    sale->onStoreButtonClicked.Subscribe(record("store"));
    sale->Show(Ornavel::HardCurrencyDiscount(), false);
    auto* piggy = Manager()->LoadWindow<PiggyBankWindow>();
    piggy->onBuyButtonClicked.Subscribe(record("piggy"));
    piggy->Show(
        std::make_shared<Ornavel::PiggyBank>(1, InSeconds(-60), InSeconds(600), 300, false,
                                             std::make_shared<Ornavel::PiggyBankType>(1, 200, 300, 50, 9)),
        MakeOffer({.id = 9}), false, false);
    // All four windows are shown by now, and this one frame lets their buttons start to listen.
    runner.Step();

    const int clicks = Clicks();
    special->BuyButton()->Click();
    packs->BuyButton()->Click();
    sale->StoreButton()->Click();
    piggy->BuyButton()->Click();
    const auto after = [&](const char* what, int n) {
        return std::string(what) + " " + std::to_string(clicks + n);
    };
    // Each press adds one click before its event. Starting from 10 clicks, the list would read
    // "special 11", "pack 12", "store 13" and "piggy 14".
    EXPECT_EQ(events, (std::vector<std::string>{after("special", 1), after("pack", 2), after("store", 3),
                                                after("piggy", 4)}));

    // The four buttons are pressed again after the hide, and the list must stay at four entries.
    for (BaseWindow* window : std::vector<BaseWindow*>{special, packs, sale, piggy}) {
        window->Hide(true);
    }
    special->BuyButton()->Click();
    packs->BuyButton()->Click();
    sale->StoreButton()->Click();
    piggy->BuyButton()->Click();
    EXPECT_EQ(events.size(), 4u);
}

}  // namespace
}  // namespace WindowsTest
