// The battle event windows: the bot choice and its fallback chain, the countdowns that close the
// registration windows at the event's end, the team-win reward views, and the result table of
// the finish window with its tug bar.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RatingFixture.h"
#include "data/events/BattleEvent.h"
#include "data/events/BattleEventResources.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "ui/views/TeamProgressView.h"
#include "ui/pages/TabGroup.h"
#include "ui/views/ReceivedItemView.h"
#include "windows/events/BotTabButton.h"
#include "windows/events/BattleEventFinishWindow.h"
#include "windows/events/BattleEventInfoWindow.h"
#include "windows/events/BattleEventRegisteredWindow.h"
#include "windows/events/BattleEventRegistrationWindow.h"
#include "windows/events/BattleEventSelectBotWindow.h"

namespace WindowsTest {
namespace {

using Ornavel::BattleEventBotSetting;
using Ornavel::BattleEventFinish;
using Ornavel::UI::Window::BattleEventFinishWindow;
using Ornavel::UI::Window::BattleEventInfoWindow;
using Ornavel::UI::Window::BattleEventRegisteredWindow;
using Ornavel::UI::Window::BattleEventRegistrationWindow;
using Ornavel::UI::Window::BattleEventSelectBotWindow;
using Ornavel::UI::Window::SelectBot::BotTabButton;
using Points = Ornavel::BattleEventInfo::TeamPointMap;

// The tests here feed hand-built event data to the battle event windows and read the resulting
// texts, sprites and active flags back. The fixture's loader wires the close event of each window,
// so that a window closing itself is recorded by name and then hidden. Small builders supply bots,
// events and reward steps with numbers chosen so that each wrong pick would give a different text.
// The later tests cover the finish window, first its outcome table and then the arithmetic of its
// tug bar.
std::string SpriteName(const Engine::Image* image) {
    // A missing sprite gives "none", so it appears as a readable mismatch instead of a null
    // access. The image itself must not be null.
    return image->GetSprite() != nullptr ? image->GetSprite()->Name() : "none";
}

// Adds a count-only item view and the event texts to the rating fixture, along with the list of
// closed windows that the countdown test reads.
class BattleEventWindowsTest : public RatingFixture {
protected:
    // The base registrations are kept by calling them first. The item view carries only its count,
    // which is the one part these tests read from a reward.
    void RegisterExtras() override {
        RatingFixture::RegisterExtras();
        Engine::Resources::RegisterTemplate(Ornavel::BattleEventResources::kReceivedItemViewPath, [] {
            Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("EventItemView");
            Engine::Text* count = Engine::UiBuilder::CreateText(root, "Count", "");
            root->AddComponent<Ornavel::UI::ReceivedItemView>()->SetParts(nullptr, nullptr, nullptr, count);
            return root;
        });
    }
    void SetUp() override {
        RatingFixture::SetUp();
        // The event texts are appended to the rating texts, so both sets are available. "{0}" is
        // filled by the window: bot 9 turns the first line into "Try bot 9".
        SetTexts(std::string(kRatingTexts) +
                 "battle_event_select_bot_window_recommended ~ Try bot {0}\n"
                 "bot_level ~ Level {0}\n"
                 "battle_event_1_name ~ Storm\n"
                 "game_win ~ Won\n"
                 "game_draw ~ Even\n"
                 "game_loss ~ Lost\n");
    }

    // Returns a reference that turns false once the window is gone, which the tests use to check
    // closing. The handler captures the fixture and its own copy of that reference.
    template <class TWindow>
    Engine::Ref<TWindow> Load() {
        Engine::Ref<TWindow> window = Manager()->LoadWindow<TWindow>();
        window->SubscribeCloseButtonClicked([this, window] {
            // The name is stored before the hide, because the window may no longer be reachable
            // afterwards.
            closes.push_back(window->GetGameObject()->Name());
            window->Hide(false);
        });
        return window;
    }

    // Gives the count text only when the container holds exactly one view. Otherwise it returns
    // the number of views, such as "0 views", so a wrong number of children fails with a clear
    // message.
    static std::string FirstItemCount(const Engine::RectTransform* container) {
        if (container->GetGameObject()->GetChildCount() != 1) {
            return std::to_string(container->GetGameObject()->GetChildCount()) + " views";
        }
        const auto* view =
            container->GetGameObject()->GetChild(0)->GetComponent<Ornavel::UI::ReceivedItemView>();
        return view->CountText()->GetText();
    }

    // Builds an event that began 60 seconds before the fixed test time and ends the given number
    // of seconds after it. Countdown texts therefore depend on the argument alone.
    static std::shared_ptr<Ornavel::BattleEvent> Event(int secondsLeft) {
        return std::make_shared<Ornavel::BattleEvent>(70, 1, true, 2, 0, 7, 3, 1, std::vector<int>{},
                                                      kNow - Base::TimeSpan::FromSeconds(60),
                                                      kNow + Base::TimeSpan::FromSeconds(secondsLeft));
    }
    // Two team steps, at 100 and 500 points. The amounts 5, 40 and 7 all differ, so reading "40"
    // proves that the last step and its first item were picked.
    static std::shared_ptr<Ornavel::BattleEventType> EventType() {
        return std::make_shared<Ornavel::BattleEventType>(
            1, 1, 1, 3, 1, std::vector<std::shared_ptr<Ornavel::Stuff>>{},
            Ornavel::BattleEventType::RewardMap{}, Items{}, 0,
            std::vector<std::shared_ptr<Ornavel::BattleEventTeamReward>>{
                std::make_shared<Ornavel::BattleEventTeamReward>(100, Items{Gold(5)}),
                std::make_shared<Ornavel::BattleEventTeamReward>(500, Items{Gold(40), Gold(7)})},
            Ornavel::BattleEventType::BotSettingMap{});
    }

    // Names of closed windows in the order they closed, filled by the handler set in Load.
    std::vector<std::string> closes;
};

// Derives each bot's numbers from its id so a tab can be checked by formula. Bot 7 gets level 3 by
// integer division, 700 health and 70 points.
BattleEventSelectBotWindow::BotSettings Bots(const std::vector<int>& ids) {
    BattleEventSelectBotWindow::BotSettings bots;
    for (const int id : ids) {
        bots.Set(id,
                 std::make_shared<BattleEventBotSetting>(id, id / 2, 100 * id, "PT", "bot", 3, 31, 10 * id));
    }
    return bots;
}

TEST_F(BattleEventWindowsTest, TheStartBotIsTheRememberedOneElseTheRecommendedElseTheFirst) {
    struct Case {
        int remembered;
        int recommended;
        int start;
    };
    // With bots 5, 7 and 9, a remembered 7 wins over the recommended 9. A remembered 3 is not in
    // the set, so 9 is used. With 3 and 4 both absent, or both zero, the first bot, 5, is taken.
    for (const Case& c : {Case{7, 9, 7}, Case{3, 9, 9}, Case{3, 4, 5}, Case{0, 0, 5}}) {
        SCOPED_TRACE(std::to_string(c.remembered) + "/" + std::to_string(c.recommended));
        const auto window = Load<BattleEventSelectBotWindow>();
        window->Show(1, c.remembered, c.recommended, Bots({5, 7, 9}), false);
        runner.Step();
        EXPECT_EQ(window->SelectBotId(), c.start);
        // Tabs are indexed by bot id, not by position, so the active index equals the selected id.
        EXPECT_EQ(window->GetTabGroup()->ActiveTabIndex(), c.start);
        // The hint names the recommended bot even when it is not on offer. The third case reads
        // "Try bot 4" although no such tab exists.
        EXPECT_EQ(window->RecommendedText()->GetText(), "Try bot " + std::to_string(c.recommended));
        // Bots are present in each case, so OK is usable without touching a tab.
        EXPECT_TRUE(window->OkButton()->Interactable());
        std::vector<std::string> tabs;
        // Each tab is flattened into one string, so a single comparison covers its texts, its on
        // marker, its background and the order of the tabs.
        for (const auto& [id, tab] : window->GetTabGroup()->TabButtons()) {
            const auto* bot = dynamic_cast<const BotTabButton*>(tab.Get());
            tabs.push_back(std::to_string(id) + " " + bot->LevelText()->GetText() + " " +
                           bot->HpText()->GetText() + " " + bot->PointsText()->GetText() +
                           (bot->OnGO()->IsActiveSelf() ? " on" : "") + " " + SpriteName(bot->BgImage()));
        }
        // Builds the expected string in the same layout. When bot 7 starts, its tab reads "7 Level
        // 3 700 70 on BotTabOnBg", while the others end in "BotTabOffBg".
        const auto line = [&](int id, const char* level) {
            return std::to_string(id) + " " + level + " " + std::to_string(100 * id) + " " +
                   std::to_string(10 * id) + (id == c.start ? " on BotTabOnBg" : " BotTabOffBg");
        };
        EXPECT_EQ(tabs,
                  (std::vector<std::string>{line(5, "Level 2"), line(7, "Level 3"), line(9, "Level 4")}));
        // Closes this case's window before the next iteration loads the same type.
        window->Close();
    }
}

TEST_F(BattleEventWindowsTest, ATabPicksItsBotOkReportsItAndWithoutBotsOkIsLocked) {
    auto window = Load<BattleEventSelectBotWindow>();
    int oks = 0;
    // The event carries no bot id. A listener reads the choice from the window, so the selection
    // has to survive the click.
    window->onOkButtonClicked.Subscribe([&] { ++oks; });
    window->Show(1, 5, 9, Bots({5, 7, 9}), false);
    runner.Step();
    // Bot 5 was the start, so a result of 9 can only come from this click. No step is run in
    // between, as the selection changes within the click.
    window->GetTabGroup()->GetTabButton(9)->GetButton()->Click();
    EXPECT_EQ(window->SelectBotId(), 9);
    window->OkButton()->Click();
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(window->SelectBotId(), 9);
    window->Close();

    // Loads the window again after the first was closed, since the second half needs a bot set
    // with nothing in it.
    window = Load<BattleEventSelectBotWindow>();
    // The remembered and recommended ids are still given, but neither can be found. With no tabs
    // to pick from, OK must be locked.
    window->Show(1, 5, 9, Bots({}), false);
    runner.Step();
    EXPECT_FALSE(window->OkButton()->Interactable());
    EXPECT_EQ(window->GetTabGroup()->TabButtons().Count(), 0u);
}

TEST_F(BattleEventWindowsTest, TheRegistrationWindowsCountDownToTheEventsEndAndThenCloseThemselves) {
    const auto registration = Load<BattleEventRegistrationWindow>();
    int joins = 0;
    registration->onJoinButtonClicked.Subscribe([&] { ++joins; });
    // Both windows are open at once with ends 60 seconds apart, which shows that each follows its
    // own event and closes independently.
    registration->Show(*Event(125), false);
    const auto registered = Load<BattleEventRegisteredWindow>();
    registered->Show(*Event(65), *EventType(), false);
    runner.Step();
    EXPECT_EQ(registration->NameText()->GetText(), "Storm");
    EXPECT_EQ(registered->NameText()->GetText(), "Storm");
    // Only whole minutes are shown: 125 seconds reads as 2 minutes and 65 seconds as 1.
    EXPECT_EQ(registration->DateEndText()->GetText(), "2 min left");
    EXPECT_EQ(registered->DateEndText()->GetText(), "1 min left");
    // The last team-win step's first item only.
    EXPECT_EQ(FirstItemCount(registered->RewardContainer()), "40");
    registration->JoinButton()->Click();
    EXPECT_EQ(joins, 1);

    // At 64 seconds the earlier end, 65, has not been reached, so nothing may have closed. Two
    // more seconds pass it, and only the registered window goes.
    RunSeconds(64);
    EXPECT_TRUE(closes.empty());
    RunSeconds(2);
    EXPECT_EQ(closes, std::vector<std::string>{"BattleEventRegisteredWindow"});
    EXPECT_FALSE(registered);
    // The total is now 126 seconds, just past the other event's end at 125. The list keeps the
    // first name and gains the second.
    RunSeconds(60);
    EXPECT_EQ(closes,
              (std::vector<std::string>{"BattleEventRegisteredWindow", "BattleEventRegistrationWindow"}));
    EXPECT_FALSE(registration);
}

TEST_F(BattleEventWindowsTest, TheInfoWindowShowsTheFirstItemOfTheLastTeamWinStep) {
    const auto window = Load<BattleEventInfoWindow>();
    // This window takes just the event type, so the reward display needs no running event.
    window->Show(*EventType(), false);
    EXPECT_EQ(FirstItemCount(window->RewardContainer()), "40");
}

TEST_F(BattleEventWindowsTest, TheFinishWindowShowsTheOutcomeItsPanelsAndTheTeamReward) {
    // One finished event and everything the window should show for it. The player belongs to team
    // 2 in all of the cases, so team 1 is the opponent.
    struct Case {
        const char* name;
        Points points;
        Items teamRewards;
        std::string title;
        bool glow;
        std::string panel;
        std::string teamBg;
        std::string shown;  // extra / none / loss
        bool get;
        bool particle;
        std::string reward;
    };
    // Sets the entries in the order given. One winning case lists team 2 first, so the outcome
    // must come from the team ids and not from the order.
    const auto points = [](std::initializer_list<std::pair<int, int>> entries) {
        Points map;
        for (const auto& [team, value] : entries) {
            map.Set(team, value);
        }
        return map;
    };
    // A team without an entry counts as zero: 10 against nothing is a win, and nothing against 10
    // is a loss. A draw mixes both looks, with the winner's panel and particles but the loser's
    // team background and no glow. Team rewards take priority over the loss panel, as the loss
    // with 3 gold shows the extra panel.
    const std::vector<Case> cases = {
        {"win with rewards", points({{1, 300}, {2, 500}}), Items{Gold(40), Gold(7)}, "Won", true, "WinPanel",
         "WinTeamBg", "extra", true, true, "40"},
        {"win without", points({{2, 500}, {1, 300}}), Items{}, "Won", true, "WinPanel", "WinTeamBg", "none",
         false, true, "0 views"},
        {"draw", points({{1, 400}, {2, 400}}), Items{}, "Even", false, "WinPanel", "LossTeamBg", "none",
         false, true, "0 views"},
        {"loss", points({{1, 600}, {2, 400}}), Items{}, "Lost", false, "LossPanel", "LossTeamBg", "loss",
         false, false, "0 views"},
        {"loss with rewards", points({{1, 600}, {2, 400}}), Items{Gold(3)}, "Lost", false, "LossPanel",
         "LossTeamBg", "extra", true, false, "3"},
        {"the other team missing", points({{2, 10}}), Items{}, "Won", true, "WinPanel", "WinTeamBg", "none",
         false, true, "0 views"},
        {"the player's team missing", points({{1, 10}}), Items{}, "Lost", false, "LossPanel", "LossTeamBg",
         "loss", false, false, "0 views"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto window = Load<BattleEventFinishWindow>();
        window->Show(BattleEventFinish(70, 1, 1, 1, 1234, 2, c.points, c.teamRewards, Items{}), true);
        // The show is animated, so the checks wait until the window reports that it has stopped.
        ASSERT_TRUE(RunUntil([&] { return window->IsStopped(); }));
        EXPECT_EQ(window->TitleText()->GetText(), c.title);
        EXPECT_EQ(window->GlowGO()->IsActiveSelf(), c.glow);
        EXPECT_EQ(SpriteName(window->PanelImage()), c.panel);
        EXPECT_EQ(SpriteName(window->TitleImage()), c.panel == "WinPanel" ? "WinTitle" : "LossTitle");
        EXPECT_EQ(SpriteName(window->TeamBgImage()), c.teamBg);
        // Reduces three active flags to one word by taking the first active panel. A second active
        // panel would stay hidden here, which is why the sum below must be exactly one.
        const std::string shown = window->ExtraRewardPanelGO()->IsActiveSelf()     ? "extra"
                                  : window->NoExtraRewardPanelGO()->IsActiveSelf() ? "none"
                                  : window->LossPanelGO()->IsActiveSelf()          ? "loss"
                                                                                   : "nothing";
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(window->ExtraRewardPanelGO()->IsActiveSelf() +
                      window->NoExtraRewardPanelGO()->IsActiveSelf() + window->LossPanelGO()->IsActiveSelf(),
                  1);
        // The two closing buttons replace each other: the get button appears with team rewards,
        // the OK button without them.
        EXPECT_EQ(window->GetButton()->GetGameObject()->IsActiveSelf(), c.get);
        EXPECT_EQ(window->OkButton()->GetGameObject()->IsActiveSelf(), !c.get);
        EXPECT_EQ(window->ParticleGO()->IsActiveSelf(), c.particle);
        EXPECT_EQ(window->PointText()->GetText(), "1234");
        // With 40 and 7 gold granted, one view reading "40" is expected, so the second item gets
        // no view.
        EXPECT_EQ(FirstItemCount(window->RewardContainer()), c.reward);
        runner.Step();
        (c.get ? window->GetButton() : window->OkButton())->Click();
        // Either button must take the window down within the click itself, as no step runs before
        // the reference is checked.
        EXPECT_FALSE(window);
    }
}

TEST_F(BattleEventWindowsTest, TheTugBarSplitsByTheLogarithmOfTheLead) {
    const auto window = Load<BattleEventFinishWindow>();
    Points start;
    // The window opens on 0 to 0 and is then reused for each score, so the cases also check that
    // one score leaves nothing behind for the next. Here the player is team 1.
    start.Set(1, 0);
    start.Set(2, 0);
    window->Show(BattleEventFinish(70, 1, 1, 1, 0, 1, start, Items{}, Items{}), false);
    auto* bar = window->GetTeamProgressView();
    struct Case {
        int player;
        int opponent;
        // The player's share of the bar, from 0 to 1, where 0.5 is the middle.
        float progress;
        std::string difference;
        float fillScale;
    };
    // The shift from the middle is 0.01 times the logarithm of the lead to base 1.2. A lead of 100
    // gives about 0.2526, so the bar stands near 0.7526 for the player or 0.2474 for the opponent.
    // A lead of 1 has logarithm zero and stays at 0.5 while still showing "+ 1". Equal scores have
    // no logarithm to take and also give 0.5.
    for (const Case& c :
         {Case{120, 20, 0.5f + static_cast<float>(0.01 * std::log(100.0) / std::log(1.2)), "+ 100", 1.0f},
          Case{20, 120, 0.5f - static_cast<float>(0.01 * std::log(100.0) / std::log(1.2)), "+ 100", -1.0f},
          Case{8, 7, 0.5f, "+ 1", 1.0f}, Case{50, 50, 0.5f, "", 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.player) + ":" + std::to_string(c.opponent));
        Points points;
        points.Set(1, c.player);
        points.Set(2, c.opponent);
        bar->SetPoints(points);
        EXPECT_FLOAT_EQ(bar->Progress(), c.progress);
        EXPECT_EQ(bar->PlayerPointsText()->GetText(), std::to_string(c.player));
        EXPECT_EQ(bar->OpponentPointsText()->GetText(), std::to_string(c.opponent));
        // The difference label is active only when there is a lead. On a tie its text and fill are
        // not checked.
        EXPECT_EQ(bar->DifferencePointsText()->GetGameObject()->IsActiveSelf(), !c.difference.empty());
        if (!c.difference.empty()) {
            EXPECT_EQ(bar->DifferencePointsText()->GetText(), c.difference);
            EXPECT_EQ(SpriteName(bar->DifferenceFillImage()),
                      c.player > c.opponent ? "TeamDifferenceFill_1" : "TeamDifferenceFill_2");
            // The fill is mirrored by a negative horizontal scale when the opponent leads. The
            // label stays "+ 100" either way, so only the sprite and the scale tell the sides
            // apart.
            EXPECT_FLOAT_EQ(bar->DifferenceFillImage()->GetTransform()->LocalScale().x, c.fillScale);
        }
        // The opponent's fill is the reference width and does not shrink. The player's fill covers
        // the progress share of it, and the arrow sits at that edge.
        const float width = bar->OpponentFillImage()->GetRectTransform()->Size().x;
        EXPECT_FLOAT_EQ(bar->PlayerFillImage()->GetRectTransform()->Size().x, width * c.progress);
        EXPECT_FLOAT_EQ(bar->ArrowImage()->GetRectTransform()->AnchoredPosition().x, width * c.progress);
    }
    // Each side's sprite carries its team number, which here is 1 for the player and 2 for the
    // opponent.
    EXPECT_EQ(SpriteName(bar->PlayerFillImage()), "TeamFill_1");
    EXPECT_EQ(SpriteName(bar->OpponentFillImage()), "TeamFill_2");
}

}  // namespace
}  // namespace WindowsTest
