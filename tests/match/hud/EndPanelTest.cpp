/*
 * Tests the panel shown at the end of a match: its titles and reward cells, the ad offer and its
 * placement name, the menu button, and the doubling of the rewards through the server. The fixture
 * builds the whole interface from templates and finds the panel in it, while EndedMatch() supplies
 * a finished match with a chosen outcome. Most tests show the panel and wait until its buttons can
 * be clicked and its cells have stopped counting. The doubling tests then press the ad button,
 * close the message about missing ads and follow the server's replies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/localization/Localization.h"
#include "data/player/PlayerInfo.h"
#include "data/stuff/ReceivedItem.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/HeadlessAudioOutput.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "game/match/GameInterface.h"
#include "data/match/Match.h"
#include "game/hud/AnimationReceivedItemView.h"
#include "game/hud/EndGamePanel.h"
#include "game/hud/HudTemplates.h"
#include "services/ads/AdsManager.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/views/ReceivedItemView.h"
#include "windows/ServerWindowFixture.h"

namespace HudTest {
namespace {

using Ornavel::E_MatchStatus;
using Ornavel::E_MatchType;
using Ornavel::E_PlayerStatus;
using Ornavel::E_ReceivedItemType;
using Ornavel::Match;
using Ornavel::MatchRoundData;
using Ornavel::MatchRoundResult;
using Ornavel::PlayerInfo;
using Ornavel::PlayerRoundResult;
using Ornavel::ReceivedItem;
using Ornavel::Game::UI::EndGamePanel;
using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::MessageWindow;
using TestSupport::FakeReply;
using Items = Match::ReceivedItems;

constexpr const char* kDoubleReward = "match/double_reward";

std::shared_ptr<ReceivedItem> Item(E_ReceivedItemType type, int count) {
    return std::make_shared<ReceivedItem>(type, 0, count);
}

std::shared_ptr<PlayerInfo> Card(const char* nickname) {
    return std::make_shared<PlayerInfo>(false, "alias", "DE", nickname, 3, 120, false, nullptr, nullptr,
                                        nullptr, 1, 1, 1, 1);
}

// An ended match of round 1 with that outcome and multiplier; the rewards are an experience of
// 15 and a chest, the extra reward a chest of 3.
std::shared_ptr<Match> EndedMatch(E_MatchType type, E_PlayerStatus status, float multiplier,
                                  bool withExtra = true) {
    // Left empty when no extra reward is wanted, which changes both the number of cells and the
    // caption of the ad button.
    std::optional<Items> extra;
    if (withExtra) {
        extra = Items{Item(E_ReceivedItemType::Chest, 3)};
    }
    auto match = std::make_shared<Match>(type, 17, Card("me"), Card("them"), 1, std::nullopt, extra);
    // The round's data is stored before its result, both under round 1, the only round of this
    // match.
    match->SetMatchRoundData(1, std::make_shared<MatchRoundData>());
    // The multiplier is the last argument of the player's result. The opponent always gets 0, so
    // an offer can only come from the player's side.
    const PlayerRoundResult player(status, 30, 5, 4, 20, 3, 2, false, false, false, 100, 80, 0, multiplier);
    const PlayerRoundResult opponent(E_PlayerStatus::Live, 30, 5, 4, 20, 3, 2, false, false, false, 100, 0, 0,
                                     0.0f);
    match->SetMatchRoundResult(
        1, MatchRoundResult(player, opponent, E_MatchStatus::Ended,
                            {Item(E_ReceivedItemType::Exp, 15), Item(E_ReceivedItemType::Chest, 1)}));
    return match;
}

// The HUD's end panel in the scene Main with the real window layer and game server calls; its
// show clip plays through, cells and all, before each test presses anything.
class EndPanel : public WindowsTest::ServerWindowFixture {
protected:
    void RegisterExtras() override {
        // One template per kind of reward, with the number of the kind at the end of its path.
        // Chest and experience come from the match, and rank points are needed for the
        // placeholders of a training match.
        for (const E_ReceivedItemType kind :
             {E_ReceivedItemType::Exp, E_ReceivedItemType::Chest, E_ReceivedItemType::RankPoints}) {
            Engine::Resources::RegisterTemplate(
                "ReceivedItemViews/ReceivedItemView_" + std::to_string(static_cast<int>(kind)), [] {
                    Engine::GameObject* root =
                        Engine::GameObject::CreateWith<Engine::RectTransform>("ItemView");
                    auto* bg = root->AddComponent<Engine::Image>();
                    Engine::Text* name = Engine::UiBuilder::CreateText(root, "Name", "");
                    Engine::Text* count = Engine::UiBuilder::CreateText(root, "Count", "");
                    // The third part is passed as null, since this template only has a background,
                    // a name and a count.
                    root->AddComponent<Ornavel::UI::ReceivedItemView>()->SetParts(bg, name, nullptr, count);
                    return root;
                });
        }
        // The clips last 0.05 seconds each.
        for (const char* clip : {"Sounds/Tick", "Sounds/GameWin", "Sounds/GameLoss"}) {
            Engine::Resources::RegisterAudioClip(clip, 0.05f);
        }
    }

    void SetUp() override {
        ServerWindowFixture::SetUp();
        SetTexts(
            "game_award_received ~ Your reward\n"
            "game_award_received_lost ~ Consolation\n"
            "game_loss ~ Defeat\n"
            "game_draw ~ Draw\n"
            "game_watch_ads ~ Watch for x{0}\n"
            "game_watch_ads_add_extra_rewards ~ Watch for x{0} and more\n"
            "window_message_title ~ Note\n"
            "window_no_ads_free_rewards ~ No ads, take it anyway\n");
        Ornavel::Game::UI::RegisterHudTemplates();
        Engine::GameObject* object = Engine::GameObject::Create("GameInterface");
        // The object stays inactive until the component has been added and filled, so it first
        // becomes active with all its parts in place.
        object->SetActive(false);
        hud = object->AddComponent<Ornavel::Game::GameInterface>();
        Ornavel::Game::UI::BuildGameInterface(*hud, nullptr);
        object->SetActive(true);
        panel = Engine::GameObject::Find("BackCanvas/EndPanel", true)->GetComponent<EndGamePanel>();
        ASSERT_NE(panel, nullptr);
        placements.clear();
        // Records the placement name of each announcement in order. The event is static and the
        // handler captures this fixture, so TearDown() clears it.
        Ornavel::Services::AdsManager::onAdReady.Subscribe([this](const Ornavel::Ads::AdEventArgs& args) {
            placements.push_back(args.customParams.Placement);
        });
    }
    void TearDown() override {
        Ornavel::Services::AdsManager::onAdReady.Clear();
        ServerWindowFixture::TearDown();
    }

    // Waits until the buttons work, which comes after the last cell has appeared. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void ShowToTheEnd(const std::shared_ptr<Match>& match) {
        panel->Show(match);
        ASSERT_TRUE(RunUntil([&] { return panel->IsButtonsClickable(); }));
    }
    // The texts are in the order of the cells, with an empty string for a cell that shows no
    // count.
    std::vector<std::string> CellCounts() {
        std::vector<std::string> counts;
        for (const auto& cell : panel->ReceivedItemViews()) {
            counts.push_back(cell->GetReceivedItemView()->CountText()->GetText());
        }
        return counts;
    }
    // Waits for the cells and for the doubling itself. Cells at rest are not enough, as they are
    // also at rest while the request is still on its way and the new count has not begun.
    bool RunUntilCellsStill() {
        return RunUntil([&] {
            for (const auto& cell : panel->ReceivedItemViews()) {
                if (cell->IsCounting()) {
                    return false;
                }
            }
            return !panel->IsDoubling();
        });
    }
    // Presses OK on the no-ad message once it has shown.
    bool PressMessageOk() {
        MessageWindow* message = nullptr;
        const bool shown = RunUntil([&] {
            // Searched for again on every frame, because the window appears some time after the
            // button is pressed. It must also have finished its animation before it is clicked.
            message = Engine::GameObject::FindObjectOfType<MessageWindow>();
            return message != nullptr && message->IsActive() && !message->IsAnimation();
        });
        // The window is only touched when the wait succeeded. The result is returned so that a
        // test can assert it and stop there.
        if (shown) {
            message->OkButton()->Click();
        }
        return shown;
    }
    // Returns the first active error window, or null when there is none. Windows that exist but
    // are inactive are passed over, so a closed error does not count as open.
    static ErrorWindow* OpenError() {
        for (ErrorWindow* window : Engine::GameObject::FindObjectsOfType<ErrorWindow>()) {
            if (window->IsActive()) {
                return window;
            }
        }
        return nullptr;
    }
    // Counts the requests whose path contains the doubling call. Tests with several cases clear
    // the recorded requests first, so that the count covers one case.
    int DoubleCalls() const {
        int calls = 0;
        for (const std::string& path : Paths()) {
            calls += path.find(kDoubleReward) != std::string::npos ? 1 : 0;
        }
        return calls;
    }

    Ornavel::Game::GameInterface* hud = nullptr;
    EndGamePanel* panel = nullptr;
    std::vector<std::string> placements;
};

TEST_F(EndPanel, APvpWinListsTheRewardsThenTheMarkedExtraRewardAndOffersTheAdWithItsCaption) {
    ShowToTheEnd(EndedMatch(E_MatchType::PVP, E_PlayerStatus::Win, 2.0f));
    const EndGamePanel::Parts parts = panel->GetParts();
    EXPECT_EQ(parts.captionText->GetText(), "Your reward");
    EXPECT_TRUE(parts.winGroup->IsActiveSelf());
    EXPECT_FALSE(parts.lossGroup->IsActiveSelf());
    EXPECT_FALSE(parts.hintGroup->IsActiveSelf());
    // The win comes with an extra reward, so the longer caption is used, with the multiplier 2.0
    // written as 2.
    EXPECT_EQ(parts.watchAdsButtonText->GetText(), "Watch for x2 and more");
    EXPECT_TRUE(parts.watchAdsButton->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(parts.opponentInfoButton->GetGameObject()->IsActiveSelf());
    ASSERT_TRUE(RunUntilCellsStill());
    // The first two cells are the rewards of the match. The third is the extra reward, which shows
    // no count until the ad offer has been taken.
    EXPECT_EQ(CellCounts(), (std::vector<std::string>{"15", "1", ""}));
    EXPECT_TRUE(panel->IsRewardsShowed());
    // The cast succeeds only if the third cell is of the kind that carries the ad icon.
    const auto* extra = dynamic_cast<const Ornavel::Game::UI::AnimationAdsReceivedItemView*>(
        panel->ReceivedItemViews()[2].Get());
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(extra->AdsIcon()->IsActiveSelf());
    EXPECT_EQ(Audio().CountPlayed("GameWin"), 1);
}

TEST_F(EndPanel, TheCaptionCutsTheMultiplierAndThePlacementsRoundItHalfToEven) {
    struct Case {
        float multiplier;
        const char* caption;
        const char* placement;
    };
    // The halves tell the rules apart. 1.5 is cut to 1 in the caption but rounds to 2 in the
    // placement; 2.5 rounds to 2 and not 3, as a half goes to the even number; 3.7 gives 3 and 4.
    for (const Case& c : std::vector<Case>{{1.5f, "Watch for x1", "EndMatchReward_X2"},
                                           {2.5f, "Watch for x2", "EndMatchReward_X2"},
                                           {2.0f, "Watch for x2", "EndMatchReward_X2"},
                                           {3.7f, "Watch for x3", "EndMatchReward_X4"}}) {
        placements.clear();
        // The checks follow with no frame in between, so the caption and the placement must be set
        // within Show() itself. Showing the panel again before its animation has ended is allowed.
        panel->Show(EndedMatch(E_MatchType::PVP, E_PlayerStatus::Loss, c.multiplier, false));
        EXPECT_EQ(panel->GetParts().watchAdsButtonText->GetText(), c.caption) << c.multiplier;
        EXPECT_EQ(placements, std::vector<std::string>{c.placement}) << c.multiplier;
    }
    // The panel still shows the last case of the loop, which was a loss.
    EXPECT_EQ(panel->GetParts().lossTitleText->GetText(), "Defeat");
    EXPECT_TRUE(panel->GetParts().hintGroup->IsActiveSelf());
    // With a test group the placement gets a suffix; the multiplier 1.5 is rounded to 2 as before.
    EXPECT_EQ(EndGamePanel::ShowPlacement(*EndedMatch(E_MatchType::PVP, E_PlayerStatus::Win, 1.5f), 4),
              "EndMatchReward_X2_TestGroup4");
}

TEST_F(EndPanel, ATrainingMatchShowsTwoEmptyPlaceholdersAndOffersNoAdAndNoProfile) {
    placements.clear();
    ShowToTheEnd(EndedMatch(E_MatchType::Training, E_PlayerStatus::Draw, 0.0f, false));
    const EndGamePanel::Parts parts = panel->GetParts();
    EXPECT_EQ(parts.lossTitleText->GetText(), "Draw");
    EXPECT_FALSE(parts.hintGroup->IsActiveSelf());
    EXPECT_FALSE(parts.watchAdsButton->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(parts.opponentInfoButton->GetGameObject()->IsActiveSelf());
    // The match holds 15 experience and a chest, but a training match shows neither: its two cells
    // are placeholders for experience and rank points, both without a count.
    ASSERT_EQ(panel->ReceivedItemViews().size(), 2u);
    EXPECT_EQ(panel->ReceivedItemViews()[0]->GetReceivedItem()->Type(), E_ReceivedItemType::Exp);
    EXPECT_EQ(panel->ReceivedItemViews()[1]->GetReceivedItem()->Type(), E_ReceivedItemType::RankPoints);
    EXPECT_EQ(CellCounts(), (std::vector<std::string>{"", ""}));
    // The multiplier 0 gives X0 in the name. The placement is announced once although the ad
    // button is hidden.
    EXPECT_EQ(placements, std::vector<std::string>{"EndMatchReward_X0"}) << "announced even without an offer";
}

TEST_F(EndPanel, TheMenuButtonDoesNothingUntilTheShowHasEndedThenRaisesOnce) {
    int pressed = 0;
    panel->onMenuButtonClicked.Subscribe([&] { ++pressed; });
    panel->Show(EndedMatch(E_MatchType::PVP, E_PlayerStatus::Win, 2.0f));
    Engine::Button* menu = Engine::GameObject::Find("BackCanvas/EndPanel/ButtonGroup/MenuButton")
                               ->GetComponent<Engine::Button>();
    // One frame of the show has run, so the panel is visible but its buttons do not yet react.
    runner.Step();
    // Clicks are compared with this starting count, so sounds played before the press do not
    // matter.
    const int clicks = Clicks();
    menu->Click();
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(Clicks(), clicks) << "no click sound either";
    ASSERT_TRUE(RunUntil([&] { return panel->IsButtonsClickable(); }));
    EXPECT_TRUE(panel->IsRewardsShowed()) << "the buttons come after the last cell";
    menu->Click();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(EndPanel, WithoutAnAdTheMessageLeadsToTheServerAndTheCellsCountOn) {
    const std::shared_ptr<Match> match = EndedMatch(E_MatchType::PVP, E_PlayerStatus::Win, 2.0f);
    ShowToTheEnd(match);
    ASSERT_TRUE(RunUntilCellsStill());
    // Set before the button is pressed, so that the reply is ready when the closed message sends
    // the request.
    server_.SetReply(kDoubleReward, FakeReply::Ok());
    panel->GetParts().watchAdsButton->Click();
    // The button is locked as soon as it is pressed, so a second press cannot start another
    // doubling while the message is open.
    EXPECT_FALSE(panel->GetParts().watchAdsButton->Interactable());
    MessageWindow* message = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        message = Engine::GameObject::FindObjectOfType<MessageWindow>();
        return message != nullptr && message->IsActive();
    }));
    EXPECT_EQ(message->TitleText()->GetText(), "Note");
    EXPECT_EQ(message->MessageText()->GetText(), "No ads, take it anyway");
    // Lets some frames pass with the message open, so that a request sent too early would be
    // counted by the next check.
    Settle();
    EXPECT_EQ(DoubleCalls(), 0) << "nothing is sent before the message is closed";
    message->OkButton()->Click();
    // The match is marked as doubled before the cells have finished counting, so the test waits
    // for one and then for the other.
    ASSERT_TRUE(RunUntil([&] { return match->IsDoubleReward; }));
    ASSERT_TRUE(RunUntilCellsStill());
    EXPECT_EQ(DoubleCalls(), 1);
    // Experience goes from 15 to 15 * 2 = 30. The chest stays at 1, as it is not multiplied, and
    // the extra reward now shows its count of 3.
    EXPECT_EQ(CellCounts(), (std::vector<std::string>{"30", "1", "3"}));
    EXPECT_FALSE(panel->GetParts().watchAdsButton->Interactable()) << "the offer is used up";
}

TEST_F(EndPanel, TheDoublingRetriesLostConnectionsTakes621AsDoneAndGivesUpOnOtherRefusals) {
    struct Case {
        const char* name;
        // Used one after the other, one for each request. Their number is also the number of
        // requests expected by the end of the case.
        std::vector<FakeReply> replies;
        // The repeat delay of each error window shown, in order.
        std::vector<bool> lockedErrors;
        // Whether the match ends up marked as doubled, which also decides the counts expected in
        // the cells.
        bool doubled;
    };
    const std::vector<Case> cases{
        {"accepted", {FakeReply::Ok()}, {}, true},
        {"timeout, then accepted", {FakeReply::Refusal(10, "slow"), FakeReply::Ok()}, {true}, true},
        {"no connection twice",
         {FakeReply::Refusal(0, "down"), FakeReply::Refusal(0, "down"), FakeReply::Ok()},
         {true, true},
         true},
        {"already doubled", {FakeReply::Refusal(621, "done")}, {}, true},
        {"refused", {FakeReply::Refusal(630, "no")}, {false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<Match> match = EndedMatch(E_MatchType::PVP, E_PlayerStatus::Win, 2.0f);
        ShowToTheEnd(match);
        ASSERT_TRUE(RunUntilCellsStill());
        // Forgets the requests of the previous case, since all the cases share one server and
        // DoubleCalls() counts from zero again.
        server_.Loopback().ClearRequests();
        for (const FakeReply& reply : c.replies) {
            server_.QueueReply(kDoubleReward, reply);
        }
        // Each match has a panel of its own, whose button starts as the scene lays it out.
        panel->GetParts().watchAdsButton->SetInteractable(true);
        panel->GetParts().watchAdsButton->Click();
        ASSERT_TRUE(PressMessageOk());
        for (std::size_t i = 0; i < c.lockedErrors.size(); ++i) {
            ErrorWindow* error = nullptr;
            ASSERT_TRUE(RunUntil([&] { return (error = OpenError()) != nullptr && !error->IsAnimation(); }))
                << "error " << i;
            // A timer exists only in the windows that lock their OK button for a while, that is
            // for the failures that can be retried.
            EXPECT_EQ(error->GetTimer() != nullptr, c.lockedErrors[i]) << "error " << i;
            // Error number i appears after i + 1 requests, and no retry goes out by itself while
            // the window is open.
            EXPECT_EQ(DoubleCalls(), static_cast<int>(i) + 1);
            if (c.lockedErrors[i]) {
                EXPECT_FALSE(error->OkButton()->Interactable()) << "locked for 3 s";
                // Checks the lock shortly before its end: after 2.5 of the 3 seconds the button
                // must still be locked. Only then does the test wait for it to open.
                const double until = Engine::Time::GameTime() + 2.5;
                ASSERT_TRUE(RunUntil([&] { return Engine::Time::GameTime() >= until; }));
                EXPECT_FALSE(error->OkButton()->Interactable());
                ASSERT_TRUE(RunUntil([&] { return error->OkButton()->Interactable(); }));
            }
            // The window takes its clicks from the frame after it has shown.
            runner.Step();
            error->OkButton()->Click();
        }
        ASSERT_TRUE(RunUntilCellsStill());
        // Leaves time for an unwanted further request or error window before the final counts are
        // taken.
        Settle();
        EXPECT_EQ(match->IsDoubleReward, c.doubled);
        EXPECT_EQ(DoubleCalls(), static_cast<int>(c.replies.size()));
        // When the doubling is refused, the cells keep their first counts and the extra reward
        // stays without one.
        EXPECT_EQ(CellCounts(), c.doubled ? (std::vector<std::string>{"30", "1", "3"})
                                          : (std::vector<std::string>{"15", "1", ""}));
        EXPECT_EQ(OpenError(), nullptr);
    }
}

}  // namespace
}  // namespace HudTest
