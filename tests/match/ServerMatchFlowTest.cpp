/*
 * Drives a whole match against a fake server, from loading the Game scene until the Menu or Start
 * scene is built. The fixture creates the match in the shared DataManager and subscribes to the
 * static events of the controller, the interface, the board and the store; each handler adds an
 * entry to one log. A test sets the server's canned reply first, then calls Play() to load the
 * scene and Run() to step frames until a condition holds. The order of the log entries is the main
 * thing checked, followed by the requests sent and what the store has kept.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/scenes/E_SceneBuildIndex.h"
#include "ui/scenes/SceneController.h"
#include "data/DataManager.h"
#include "data/player/PlayerInfo.h"
#include "data/ships/ShipInfo.h"
#include "data/stuff/Stuff.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "game/match/GameController.h"
#include "game/match/GameInterface.h"
#include "game/board/GameProcess.h"
#include "data/match/Match.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "windows/ServerWindowFixture.h"

namespace MatchTest {
namespace {

using Ornavel::DataManager;
using Ornavel::E_MatchStatus;
using Ornavel::Match;
using Ornavel::PlayerInfo;
using Ornavel::Core::E_SceneBuildIndex;
using Ornavel::Core::SceneController;
using Ornavel::Game::GameController;
using Ornavel::Game::GameInterface;
using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::MessageWindow;
using TestSupport::FakeReply;

constexpr int kMatchId = 9001;

std::shared_ptr<PlayerInfo> Card(const std::string& name) {
    return std::make_shared<PlayerInfo>(
        false, name, "NL", name, 7, 100, false,
        std::make_shared<Ornavel::ShipInfo>(0, 3, 1, 0, 0, std::vector<Ornavel::E_SkinPropertyType>()),
        nullptr, nullptr, 1, 1, 1, 1);
}

// Builds one side of the verdict as JSON, where only the status and the remaining hit points vary.
// Side(1, 80), for example, gives status 1 with hp_left 80 out of hp 100; the attack and defence
// figures are the same for both sides.
std::string Side(int status, int hpLeft) {
    return R"({"status":)" + std::to_string(status) +
           R"(,"attack":30,"ship_attack":0,"cards_attack":0,"defense":12,"ship_defense":0,"cards_defense":0,)"
           R"("dodge_attack":0,"buff_heart":false,"buff_octopus":false,"buff_parrot":false,"hp":100,"hp_left":)" +
           std::to_string(hpLeft) + R"(,"hp_add":0,"reward_multiplier":0})";
}

// The server's verdict: the player's status and the match status.
std::string Verdict(int playerStatus, int opponentStatus, int matchStatus) {
    // The user gets 80 hit points and the opponent 0 whatever statuses are passed. Verdict(2, 1,
    // 4) therefore describes a match lost with 80 points left, which shows that the flow follows
    // the status numbers and not the hit points.
    return R"({"user":)" + Side(playerStatus, 80) + R"(,"opponent":)" + Side(opponentStatus, 0) +
           R"(,"match_status":)" + std::to_string(matchStatus) + R"(,"received_items":[]})";
}

// Holds one match and one event log per test. The event handlers capture this fixture while the
// events themselves are static, so each subscription made in SetUp() has to be cleared in
// TearDown().
class ServerMatchFlow : public WindowsTest::ServerWindowFixture {
protected:
    // The scene callbacks run when the scene is built, so a "menu" or "start" entry in the log is
    // how a test sees that the flow has arrived there.
    void RegisterExtras() override {
        // Neither has a builder of its own yet: empty scenes stand for them.
        Engine::SceneManager::RegisterScene(static_cast<int>(E_SceneBuildIndex::Menu), "Menu",
                                            [this](Engine::Scene&) { log_.Add("menu"); });
        Engine::SceneManager::RegisterScene(static_cast<int>(E_SceneBuildIndex::Start), "Start",
                                            [this](Engine::Scene&) { log_.Add("start"); });
    }

    void SetUp() override {
        ServerWindowFixture::SetUp();
        // The key of the message text joins the match status and the player's status: match status
        // 4 with player status 2 selects window_match_ended_4_2.
        SetTexts(
            "window_match_ended_title ~ Match over\n"
            "window_match_ended_4_2 ~ Your opponent left and you lost\n");
        GameController::onResultRoundReceived.Subscribe([this](std::shared_ptr<Match> match) {
            log_.Add("result " + std::to_string(match->RoundNumber));
        });
        GameInterface::onBattleStarted.Subscribe([this] { log_.Add("battle"); });
        GameInterface::onEndPanelShowed.Subscribe([this] { log_.Add("end panel"); });
        Ornavel::Game::GameProcess::onRoundStarted.Subscribe([this] { log_.Add("round started"); });
        DataManager::onMatchEnded.Subscribe([this](std::shared_ptr<Match>) { log_.Add("match ended"); });
        DataManager::Instance()->CreateMatch(kMatchId, Card("Anne"), Card("Bart"), 24, std::nullopt, 3.0f);
        // A second owner of the match. The store drops its own pointer when the match is over, and
        // the tests still read the final status and round data through this one.
        match_ = DataManager::Instance()->Match();
        // The boot has loaded Start already; only what follows the match's creation counts.
        log_ = WindowTest::EventLog();
        // Marks the start of the recorded flow. The handlers reach the log through this fixture,
        // so they write into the fresh log assigned above although they were subscribed before it.
        log_.Add("created");
    }

    void TearDown() override {
        // Clears the handlers before the base class takes the scene down, so that no later event
        // can call into a destroyed fixture.
        GameController::onResultRoundReceived.Clear();
        GameInterface::onBattleStarted.Clear();
        GameInterface::onEndPanelShowed.Clear();
        DataManager::onMatchEnded.Clear();
        Ornavel::Game::GameProcess::onRoundStarted.Clear();
        // The store is a singleton that outlives the test, so the stock set by the boost test is
        // emptied here for the next one.
        DataManager::Instance()->SetStuffs({});
        ServerWindowFixture::TearDown();
    }

    // Tenth-of-a-second frames: a round of a minute passes in 600 of them.
    bool Run(const std::function<bool()>& condition) {
        return TestSupport::RunUntilTransferred(
            runner,
            [&] {
                // The menu button is pressed on every frame once the end panel has been logged,
                // because the panel may not accept a press yet. After the scene is unloaded there
                // is no interface to find and nothing is pressed.
                if (log_.Count("end panel") > 0) {
                    if (auto* hud = Engine::GameObject::FindObjectOfType<GameInterface>()) {
                        hud->MenuButton_OnClick();
                    }
                }
                return condition();
            },
            std::chrono::milliseconds(30000), 0.1f);
    }

    // Loads the Game scene and returns as soon as its controller exists, which is before the round
    // has to be running. A test that needs a running round waits for "round started" itself.
    void Play() {
        SceneController::Instance()->LoadScene(E_SceneBuildIndex::Game, true, false);
        ASSERT_TRUE(Run([&] { return Engine::GameObject::FindObjectOfType<GameController>() != nullptr; }));
    }

    WindowTest::EventLog log_;
    std::shared_ptr<Match> match_;
};

TEST_F(ServerMatchFlow, AFinalRoundShowsTheBattleAndTheEndPanelAndTheMenuButtonLeadsToTheMenu) {
    // Match status 3 ends the match after its first round, so the flow goes through one battle and
    // no second round.
    server_.SetReply("match/round/result", FakeReply::Ok(Verdict(1, 2, 3)));
    Play();
    ASSERT_TRUE(Run([&] { return log_.Count("menu") == 1; })) << testing::PrintToString(log_.Names());
    EXPECT_EQ(log_.Names(), (std::vector<std::string>{"created", "round started", "result 1", "battle",
                                                      "end panel", "match ended", "menu"}));
    // Exactly one post is expected here although match/round/result is requested too, so the two
    // paths are counted apart.
    const auto posts = server_.RequestsTo("match/round");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].FormValue("match_id"), std::to_string(kMatchId));
    EXPECT_EQ(posts[0].FormValue("round_number"), "1");
    ASSERT_EQ(server_.RequestsTo("match/round/result").size(), 1u);
    EXPECT_EQ(match_->MatchStatus, E_MatchStatus::Ended);
    EXPECT_EQ(match_->MatchRoundDatas.Count(), 1u);
    // The store has let go of the match by the time the menu is built, yet the rewards are still
    // held.
    EXPECT_EQ(DataManager::Instance()->Match(), nullptr);
    EXPECT_TRUE(DataManager::Instance()->MatchRewards()) << "kept for the menu's hand-over";
}

TEST_F(ServerMatchFlow, ADisconnectionShowsTheMatchEndedMessageAndTheEndPanelThenLoadsStart) {
    // Match status 4 is the disconnection. The expected log has no "battle" entry: the message
    // window takes its place.
    server_.SetReply("match/round/result", FakeReply::Ok(Verdict(2, 1, 4)));
    Play();
    ASSERT_TRUE(Run([&] { return Manager()->GetInTurn<MessageWindow>() != nullptr; }));
    const Engine::Ref<MessageWindow> message(Manager()->GetInTurn<MessageWindow>());
    EXPECT_EQ(message->TitleText()->GetText(), "Match over");
    EXPECT_EQ(message->MessageText()->GetText(), "Your opponent left and you lost");
    // Gives the flow time to go wrong: if the end panel did not wait for the message, its entry
    // would appear in the log during these frames.
    Settle();
    EXPECT_EQ(log_.Count("end panel"), 0) << "the end panel waits for the message";
    message->OkButton()->Click();
    ASSERT_TRUE(Run([&] { return log_.Count("start") == 1; })) << testing::PrintToString(log_.Names());
    EXPECT_EQ(log_.Names(), (std::vector<std::string>{"created", "round started", "result 1", "end panel",
                                                      "match ended", "start"}));
    EXPECT_EQ(match_->MatchStatus, E_MatchStatus::Disconnection);
    EXPECT_FALSE(DataManager::Instance()->MatchRewards()) << "applied at once";
}

TEST_F(ServerMatchFlow, AFailedRoundExchangeLoadsStartWithoutTheEndPanel) {
    // The round post itself is refused, so the flow never gets as far as asking for the result.
    server_.SetReply("match/round", FakeReply::Refusal(404, "gone"));
    Play();
    ASSERT_TRUE(Run([&] { return Manager()->GetInTurn<ErrorWindow>() != nullptr; }));
    const Engine::Ref<ErrorWindow> error(Manager()->GetInTurn<ErrorWindow>());
    Settle();
    error->OkButton()->Click();
    ASSERT_TRUE(Run([&] { return log_.Count("start") == 1; })) << testing::PrintToString(log_.Names());
    // Lets a late event still reach the log before it is compared, so that an end panel shown
    // after Start would be noticed.
    Settle();
    EXPECT_EQ(log_.Names(), (std::vector<std::string>{"created", "round started", "start"}));
    EXPECT_TRUE(server_.RequestsTo("match/round/result").empty());
    EXPECT_EQ(DataManager::Instance()->Match(), nullptr);
    EXPECT_TRUE(!DataManager::Instance()->MatchRewards() || DataManager::Instance()->MatchRewards()->empty())
        << "no rewards are kept";
}

TEST_F(ServerMatchFlow, APvpBoostIsSpentOncePerRound) {
    using Ornavel::Game::E_BoostType;
    DataManager& store = *DataManager::Instance();
    Ornavel::StuffMap stuffs;
    stuffs.Set(Ornavel::E_StuffTypeId::BoostHint,
               std::make_shared<Ornavel::Stuff>(Ornavel::E_StuffTypeId::BoostHint, 2));
    store.SetStuffs(stuffs);
    int used = 0;
    // The handler holds a reference to the local counter, so it is cleared below before the
    // function can return.
    DataManager::onBoostUsed.Subscribe([&](E_BoostType) { ++used; });
    server_.SetReply("match/round/result", FakeReply::Ok(Verdict(1, 2, 3)));
    Play();
    ASSERT_TRUE(Run([&] { return log_.Count("round started") == 1; }));
    // The event is raised directly, twice in the same round. The stock of 2 would cover both, so
    // only the once-per-round rule can stop the second: one use is counted and 1 is left.
    GameInterface::onBoostButtonClicked.Raise(E_BoostType::Hint);
    GameInterface::onBoostButtonClicked.Raise(E_BoostType::Hint);
    DataManager::onBoostUsed.Clear();
    EXPECT_EQ(used, 1);
    EXPECT_EQ(store.HintBoost()->Count, 1);
    auto* hud = Engine::GameObject::FindObjectOfType<GameInterface>();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->BoostCount(E_BoostType::Hint), 1);
    EXPECT_FALSE(hud->IsBoostActive(E_BoostType::Hint));
}

}  // namespace
}  // namespace MatchTest
