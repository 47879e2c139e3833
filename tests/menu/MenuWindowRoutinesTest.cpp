#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/boot/SettingsInfo.h"
#include "data/BattleSeason.h"
#include "data/HardCurrencyDiscount.h"
#include "data/HolidayEvent.h"
#include "data/ReceivedItem.h"
#include "data/UserInfo.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/MenuFixture.h"
#include "services/RateAppHandler.h"
#include "services/StatisticsManager.h"
#include "windows/BattleSeasonFinishWindow.h"
#include "windows/HardCurrencySaleWindow.h"
#include "windows/HolidayEventWindow.h"
#include "windows/MultiRewardWindow.h"
#include "windows/RateAppWindow.h"
#include "windows/RewardWindow.h"

namespace MenuTest {
namespace {

using Ornavel::DataManager;
using Ornavel::ReceivedItem;
using Ornavel::UI::Window::BaseWindow;
using Ornavel::UI::Window::BattleSeasonFinishWindow;
using Ornavel::UI::Window::MultiRewardWindow;
using Ornavel::UI::Window::RewardWindow;
using Items = std::vector<std::shared_ptr<ReceivedItem>>;
using Shown = std::vector<std::string>;

constexpr const char* kRoutineTexts =
    "window_reward_title ~ Reward\n"
    "window_reward_battle_season ~ pass rewards\n"
    "window_reward_bonus_over_bp ~ over points\n";

Items Gold(int count) {
    return {std::make_shared<ReceivedItem>(Ornavel::E_ReceivedItemType::Stuff, 1, count)};
}

class MenuWindowRoutinesTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        SetTexts(std::string(kMenuTexts) + kRoutineTexts);
        ShowMenu();
    }

    static DataManager& Data() { return *DataManager::Instance(); }

    // Starts the routine on the shell and reports when it has ended.
    std::shared_ptr<bool> Run(Engine::Routine routine) {
        auto done = std::make_shared<bool>(false);
        Menu()->StartRoutine([done, routine = std::make_shared<Engine::Routine>(
                                        std::move(routine))]() mutable -> Engine::Routine {
            co_await std::move(*routine);
            *done = true;
        });
        return done;
    }

    // The open window that is not a page of a multi-reward window, or null.
    static BaseWindow* Front() {
        for (BaseWindow* window : Engine::GameObject::FindObjectsOfType<BaseWindow>()) {
            if (window->GetGameObject()->IsActiveInHierarchy() && window->IsActive() &&
                !window->IsAnimation() && dynamic_cast<MultiRewardWindow*>(window) == nullptr) {
                return window;
            }
        }
        return nullptr;
    }
};

TEST_F(MenuWindowRoutinesTest, ABattleSeasonResultShowsItsRewardsTheResultAndTheBonusInTurn) {
    struct Case {
        const char* name;
        Items items;
        bool bonus;
        Shown windows;
    };
    const std::vector<Case> cases = {
        {"items and bonus", Gold(5), true, {"reward pass rewards", "result", "reward over points"}},
        {"neither", {}, false, {"result"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto finish = std::make_shared<Ornavel::BattleSeasonFinish>(3, 120, c.bonus ? 20 : 0, 10, 9, c.items);
        finish->BonusForOverPoints = c.bonus ? Gold(1).front() : nullptr;
        const auto done = Run(Menu()->ShowBattleSeasonFinish(finish));
        Shown shown;
        while (true) {
            BaseWindow* front = nullptr;
            ASSERT_TRUE(RunUntil([&] {
                front = Front();
                return front != nullptr || *done;
            }));
            if (front == nullptr) {
                break;
            }
            if (auto* reward = dynamic_cast<RewardWindow*>(front)) {
                std::string line = "reward ";
                line += reward->MessageText()->GetText();
                shown.push_back(line);
            } else if (dynamic_cast<BattleSeasonFinishWindow*>(front) != nullptr) {
                shown.push_back("result");
            } else {
                shown.push_back("other");
            }
            EXPECT_FALSE(*done) << "the routine waits for each window";
            // A closed window may be destroyed rather than hidden.
            const Engine::Ref<BaseWindow> closing(front);
            front->onCloseButtonClicked.Raise();
            ASSERT_TRUE(RunUntil([closing] { return !closing || !closing->IsActive(); }));
        }
        EXPECT_EQ(shown, c.windows);
        Settle();
    }
}

TEST_F(MenuWindowRoutinesTest, ARateAppShowingCountsEvenWhenOnlyThePlatformsPromptIsAsked) {
    ASSERT_NE(Menu()->GetRateAppHandler(), nullptr);
    auto settings = std::make_shared<Ornavel::SettingsInfo>();
    settings->RateAppSettings.Enable = true;
    settings->RateAppSettings.ShowNativeOnlyEnable = true;
    Data().SetSettingsInfo(settings);
    const int shows = Data().RateAppShowCount();
    Data().UserInfo()->SetRateAppMatches(-1);
    const auto done = Run(Menu()->ShowRateAppWindow());
    ASSERT_TRUE(RunUntil([&done] { return *done; }));
    EXPECT_EQ(OpenWindow<Ornavel::UI::Window::RateAppWindow>(), nullptr);
    EXPECT_EQ(Data().RateAppShowCount(), shows + 1);
    const Ornavel::Services::StatisticsManager* statistics = Ornavel::Services::StatisticsManager::Existing();
    EXPECT_EQ(Data().UserInfo()->RateAppMatches, statistics != nullptr ? statistics->MatchesEnded() : 0);
}

TEST_F(MenuWindowRoutinesTest, TheSaleWindowsStoreButtonClosesTheWindowBeforeTheStoreIsAsked) {
    struct Case {
        const char* name;
        bool holiday;
    };
    for (const Case& c : {Case{"sale", false}, Case{"holiday", true}}) {
        SCOPED_TRACE(c.name);
        BaseWindow* window = nullptr;
        std::vector<std::string> order;
        const auto ask = [&order] { order.emplace_back("store"); };
        std::shared_ptr<bool> done;
        if (c.holiday) {
            auto event = std::make_shared<Ornavel::HolidayEvent>(
                7, Base::DateTime::UtcNow().AddDays(-1), Base::DateTime::UtcNow().AddDays(2), Gold(1), false,
                Ornavel::HolidayEvent::SwapProductMap{}, std::vector<int>{}, 1.0f,
                Ornavel::E_HardCurrencyDiscountType::Discount50, true);
            done = Run(Menu()->ShowHolidayEventWindow(event, ask));
            ASSERT_TRUE(RunUntil([&window] {
                window = OpenWindow<Ornavel::UI::Window::HolidayEventWindow>();
                return window != nullptr && !window->IsAnimation();
            }));
            window->onBeforeHided.Subscribe([&order](BaseWindow*) { order.emplace_back("hide"); });
            static_cast<Ornavel::UI::Window::HolidayEventWindow*>(window)->onStoreButtonClicked.Raise();
        } else {
            done = Run(Menu()->ShowHardCurrencySaleWindow(Data().HardCurrencyDiscount(), ask));
            ASSERT_TRUE(RunUntil([&window] {
                window = OpenWindow<Ornavel::UI::Window::HardCurrencySaleWindow>();
                return window != nullptr && !window->IsAnimation();
            }));
            window->onBeforeHided.Subscribe([&order](BaseWindow*) { order.emplace_back("hide"); });
            static_cast<Ornavel::UI::Window::HardCurrencySaleWindow*>(window)->onStoreButtonClicked.Raise();
        }
        EXPECT_EQ(order, (std::vector<std::string>{"hide", "store"})) << "the window hides first";
        ASSERT_TRUE(RunUntil([&done] { return *done; }));
        Settle();
    }
}

}  // namespace
}  // namespace MenuTest
