// The real client, headless, against the game server started in-process: an account whose
// tutorial is behind it boots into the menu, presses attack, is paired (with a bot, or with a
// second player speaking the protocol at the same time), plays the match on the board by its
// first possible moves and comes back to the menu with the rewards the server granted.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/boot/Preferences.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "data/DataManager.h"
#include "data/events/BattleEvent.h"
#include "data/match/Match.h"
#include "data/topics/DataPreferenceKeys.h"
#include "engine/loop/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/GraphicRaycaster.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/widgets/Button.h"
#include "game/board/GameProcess.h"
#include "game/board/Grid.h"
#include "game/match/GameInterface.h"
#include "menu/home/HomePage.h"
#include "menu/shell/MenuController.h"
#include "menu/shell/MenuInterface.h"
#include "server/MatchPlayer.h"
#include "server/core/Accounts.h"
#include "server/core/Clock.h"
#include "server/core/GameServer.h"
#include "server/core/Store.h"
#include "server/match/Matches.h"
#include "start/WholeBootFixture.h"
#include "tutorial/MenuScript.h"
#include "tutorial/TutorialMatchPlayer.h"
#include "tutorial/TutorialProcess.h"
#include "tutorial/TutorialSceneFixture.h"
#include "tutorial/steps/WithNextButtonStep.h"
#include "core/behaviours/InputHandler.h"
#include "ui/scenes/SceneController.h"
#include "menu/economy/shipupgrade/ShipUpgradePage.h"
#include "support/MoveTarget.h"
#include "support/TempFolder.h"
#include "ui/windowing/BaseWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/account/AccountWindows.h"

namespace ServerTest {
namespace {

using Ornavel::DataManager;
using Ornavel::Core::E_SceneBuildIndex;
using Ornavel::Game::GameProcess;
using Ornavel::Game::Pos2;

constexpr const char* kSalt = "end-to-end-first-salt";

// Plays the board as a person would: the first possible move whenever the chips are still.
class BoardPlayer {
public:
    void Act() {
        if (!pointer_.empty()) {
            pointer_.front()();
            pointer_.pop_front();
            return;
        }
        GameProcess* board = Engine::GameObject::FindObjectOfType<GameProcess>();
        if (board == nullptr || !board->IsPlay() || !board->IsAllChipsStopped() || board->IsShuffling()) return;
        const auto& moves = board->GetGrid().GetPossibleChipMatches(true);
        if (moves.empty()) return;
        const auto& move = moves.front();
        if (move.size() == 1) {
            const Pos2 at = move[0];
            pointer_.push_back([at] { Engine::Input::InjectPointerDown(ScreenOf(at)); });
            pointer_.push_back([at] { Engine::Input::InjectPointerUp(ScreenOf(at)); });
            return;
        }
        const Pos2 from = move[2];
        const Pos2 to = TestSupport::MoveTarget(move);
        pointer_.push_back([from] { Engine::Input::InjectPointerDown(ScreenOf(from)); });
        pointer_.push_back([to] { Engine::Input::InjectPointerMove(ScreenOf(to)); });
        pointer_.push_back([to] { Engine::Input::InjectPointerUp(ScreenOf(to)); });
    }

private:
    static Engine::Vector2 ScreenOf(Pos2 pos) {
        const GameProcess* board = Engine::GameObject::FindObjectOfType<GameProcess>();
        return board->SceneToScreenPoint(board->GetTransform()->TransformPoint(board->GetGrid().GetCellPosition(pos)));
    }
    std::deque<std::function<void()>> pointer_;
};

class MatchEndToEnd : public StartTest::WholeBoot {
protected:
    void SetUp() override {
        WholeBoot::SetUp();
        Ornavel::Server::GameServerOptions options;
        options.dataFolder = serverData_.Path();
        options.firstSalt = kSalt;
        options.log = std::getenv("ORNAVEL_E2E_LOG") != nullptr;
        server_ = std::make_unique<Ornavel::Server::GameServer>(options, clock_);
        server_->Start();

        // The player's account, the tutorial behind it, as a second start of the game finds it.
        account_ = std::make_unique<MatchPlayer>(server_->GetRouter(), kSalt);
        account_->Join();
        const auto info = account_->Get("user/info", {});
        MatchPlayer::Expect(info, 200);
        {
            Ornavel::Server::Store::Transaction transaction(server_->GetStore());
            Ornavel::Server::Accounts::Set(server_->GetStore(), info["data"]["info"]["id"].get<int>(), "tutorial_status",
                                           2);
            transaction.Commit();
        }
        ASSERT_TRUE(Ornavel::Core::Preferences::Open(data_.Path()));
        auto& prefs = Ornavel::Core::Preferences::Store();
        prefs.SetString(Ornavel::DataPreferenceKeys::kUserKey, account_->Key());
        prefs.Save();
        Ornavel::Core::Preferences::SetStore(nullptr);

        // The client's deployment: this server, the bundles of the fixture.
        nlohmann::json config = {{"apiUrl", server_->ApiUrl()},
                                 {"apiFirstSalt", kSalt},
                                 {"bundleUrl", bundles_.BundleUrl()},
                                 {"caFile", TestSupport::TestCertificates::Shared().CaFile()}};
        std::ofstream(configFolder_.Path() / "deploy.json") << config.dump();
        Ornavel::Menu::MenuInterface::isFirstStart = true;
        Ornavel::Menu::MenuController::IsSystemMessageShowed = false;
    }
    void TearDown() override {
        WholeBoot::TearDown();
        // The next test in this process starts as a new one, without this player.
        TutorialTest::StoreAccess::Forget(*DataManager::Instance());
        Ornavel::Core::InputHandler::SetEnabled(true);
        server_.reset();
    }

    // A finger on the button's centre, lifted a frame later.
    void Tap(const Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const Engine::Vector2 point = Engine::UiBuilder::ScreenPointOf(button);
        Engine::Input::InjectPointerDown(point);
        runner_->Step();
        Engine::Input::InjectPointerUp(point);
        runner_->Step();
    }

    bool Long(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(120)) {
        return TestSupport::RunUntilTransferred(*runner_, condition, limit);
    }

    // The menu open and taking touches: the privacy policy accepted when it is asked, windows the
    // entry shows closed by their close button.
    bool RunUntilMenuOpen() {
        return Long([this] {
            auto* policy = Engine::GameObject::FindObjectOfType<Ornavel::UI::Window::PrivacyPolicyWindow>();
            if (policy != nullptr && policy->OkButton() != nullptr && policy->OkButton()->IsInteractable() &&
                policy->IsStopped()) {
                Tap(policy->OkButton());
                return false;
            }
            auto* menu = Engine::GameObject::FindObjectOfType<Ornavel::Menu::MenuInterface>();
            if (menu == nullptr) return false;
            if (auto* manager = Ornavel::UI::Window::WindowManager::Existing()) {
                for (Ornavel::UI::Window::BaseWindow* window : manager->OpenWindows()) {
                    if (window != nullptr && window->IsStopped() && !window->CloseButtons().empty() &&
                        window->CloseButtons().front()) {
                        Tap(window->CloseButtons().front().Get());
                        return false;
                    }
                }
            }
            const Engine::GameObject* canvas = Engine::GameObject::Find("Canvas", true);
            const auto* raycaster = canvas != nullptr ? canvas->GetComponent<Engine::GraphicRaycaster>() : nullptr;
            auto* home = Engine::GameObject::FindObjectOfType<Ornavel::Menu::Home::HomePage>();
            return !menu->IsShowingMenu() && !menu->IsSwitching() && raycaster != nullptr && raycaster->IsEnabled() &&
                   home != nullptr && home->AttackButton() != nullptr && home->AttackButton()->IsInteractable();
        });
    }

    // From boot to the menu, then the attack button.
    void BootAndAttack(const std::function<void()>& beforeAttack = {}) {
        StartClient();
        ASSERT_TRUE(RunUntilMenuOpen()) << "the menu did not open";
        if (beforeAttack) beforeAttack();
        ASSERT_NO_FATAL_FAILURE(Tap(Engine::GameObject::FindObjectOfType<Ornavel::Menu::Home::HomePage>()->AttackButton()));
    }

    // The match played on the board until it has ended and the client leaves for the menu;
    // `beside` runs every frame. Tenth-of-a-second frames: a round of a minute is 600 of them.
    void PlayTheMatch(const std::function<void()>& beside = {},
                      Ornavel::E_MatchType type = Ornavel::E_MatchType::PVP) {
        ASSERT_TRUE(RunUntilIn(E_SceneBuildIndex::Game)) << "no match began";
        ASSERT_NE(DataManager::Instance()->Match(), nullptr);
        EXPECT_EQ(DataManager::Instance()->Match()->MatchType, type);
        bool endPanel = false;
        const auto token = Ornavel::Game::GameInterface::onEndPanelShowed.Subscribe([&] { endPanel = true; });
        BoardPlayer player;
        const bool ended = TestSupport::RunUntilTransferred(
            *runner_,
            [&] {
                player.Act();
                if (beside) beside();
                const auto& match = DataManager::Instance()->Match();
                if (match != nullptr) {
                    lastStatus_ = static_cast<int>(match->MatchStatus);
                    if (const auto* last = match->LastMatchRoundResult())
                        playerStatus_ = static_cast<int>(last->PlayerRoundResult.PlayerStatus);
                }
                if (endPanel) {
                    if (auto* hud = Engine::GameObject::FindObjectOfType<Ornavel::Game::GameInterface>())
                        hud->MenuButton_OnClick();
                }
                return match == nullptr && DataManager::Instance()->MatchRewards().has_value();
            },
            std::chrono::seconds(240), 0.1f);
        Ornavel::Game::GameInterface::onEndPanelShowed.Unsubscribe(token);
        ASSERT_TRUE(ended) << "the match did not come to its end; status " << lastStatus_;
    }

    int RewardOf(int kind) const {
        int count = 0;
        for (const auto& item : *DataManager::Instance()->MatchRewards())
            if (static_cast<int>(item->Type()) == kind) count += item->Count();
        return count;
    }

    TestSupport::TempFolder serverData_{"ornavel-e2e-server"};
    Ornavel::Server::Clock clock_;
    std::unique_ptr<Ornavel::Server::GameServer> server_;
    std::unique_ptr<MatchPlayer> account_;
    int lastStatus_ = 0;
    int playerStatus_ = 0;
};

TEST_F(MatchEndToEnd, APlayerBootsPressesAttackAndBeatsTheBot) {
    ASSERT_NO_FATAL_FAILURE(BootAndAttack());
    ASSERT_NO_FATAL_FAILURE(PlayTheMatch());
    EXPECT_EQ(lastStatus_, 3) << "the match ended normally";
    EXPECT_EQ(playerStatus_, 1) << "the board's moves beat the bot";
    const int exp = RewardOf(5);
    EXPECT_GT(exp, 0);
    EXPECT_GT(RewardOf(6), 0) << "rank points for the win";
    // The server booked the match the client showed.
    account_->Resalt();
    const auto info = account_->Get("user/info", {})["data"]["info"];
    EXPECT_EQ(info["total_won"], 1);
    EXPECT_EQ(info["exp"].get<int>(), exp);
}

TEST_F(MatchEndToEnd, TwoPlayersSearchingAtOnceMeetAndTheStrongerWins) {
    // A second player, speaking the protocol, searches just before the client does.
    MatchPlayer rival(server_->GetRouter(), kSalt);
    rival.Join();
    int id = 0;
    ASSERT_NO_FATAL_FAILURE(BootAndAttack([&] {
        const auto created = rival.Get("match/new", {{"type", "1"}});
        MatchPlayer::Expect(created, 200);
        id = created["data"]["match_id"].get<int>();
    }));

    // The rival sends each round once the one before has its verdict, with nothing on its board.
    int nextRound = 1;
    int frame = 0;
    bool over = false;
    auto rivalPlays = [&] {
        if (over || ++frame % 10 != 0) return;
        const auto opponent = rival.Get("match/opponent", {{"match_id", std::to_string(id)}});
        if (MatchPlayer::CodeOf(opponent) != 200) return;
        if (nextRound > 1) {
            const auto before = rival.Get("match/round/result", {{"match_id", std::to_string(id)},
                                                                 {"round_number", std::to_string(nextRound - 1)}});
            if (MatchPlayer::CodeOf(before) != 200) return;
            if (before["data"]["match_status"] != 2) {
                over = true;
                return;
            }
        }
        Fields round;
        for (const auto& name : Ornavel::Server::Match::RoundFields()) round.emplace_back(name, "0");
        round[0].second = std::to_string(id);
        round[3].second = std::to_string(nextRound);
        if (MatchPlayer::CodeOf(rival.Post("match/round", round, true)) == 200) ++nextRound;
    };
    ASSERT_NO_FATAL_FAILURE(PlayTheMatch(rivalPlays));
    EXPECT_EQ(DataManager::Instance()->MatchRewards()->empty(), false);
    EXPECT_EQ(playerStatus_, 1) << "the client's board beat a rival who scored nothing";

    // The rival was the client's opponent, and lost.
    const auto opponent = rival.Get("match/opponent", {{"match_id", std::to_string(id)}});
    MatchPlayer::Expect(opponent, 200);
    EXPECT_FALSE(opponent["data"]["opponent"]["is_bot"].get<bool>());
    EXPECT_EQ(rival.Get("user/info", {})["data"]["info"]["total_lost"], 1);
    account_->Resalt();
    EXPECT_EQ(account_->Get("user/info", {})["data"]["info"]["total_won"], 1);
}

// A fresh install: the first start makes the account, the tutorial's match and its menu part are
// played through to the full menu, and the player's first match against another is a bot's.
TEST_F(MatchEndToEnd, ANewPlayerWalksTheTutorialThenBeatsTheBot) {
    using Ornavel::Tutorial::E_StepType;
    using Ornavel::Tutorial::TutorialProcess;
    using Ornavel::Tutorial::Steps::WithNextButtonStep;
    ASSERT_TRUE(Ornavel::Core::Preferences::Open(data_.Path()));
    Ornavel::Core::Preferences::Store().DeleteKey(Ornavel::DataPreferenceKeys::kUserKey);
    Ornavel::Core::Preferences::Store().Save();
    Ornavel::Core::Preferences::SetStore(nullptr);
    StartClient();

    auto policyAccepted = [&] {
        auto* policy = Engine::GameObject::FindObjectOfType<Ornavel::UI::Window::PrivacyPolicyWindow>();
        if (policy == nullptr || policy->OkButton() == nullptr || !policy->OkButton()->IsInteractable() ||
            !policy->IsStopped())
            return false;
        Tap(policy->OkButton());
        return true;
    };
    ASSERT_TRUE(Long(policyAccepted, std::chrono::seconds(60))) << "no privacy policy on a fresh install";

    // The tutorial's match, on the device.
    ASSERT_TRUE(RunUntilIn(E_SceneBuildIndex::Game)) << "the tutorial match did not begin";
    ASSERT_EQ(DataManager::Instance()->Match()->MatchType, Ornavel::E_MatchType::Tutorial);
    TutorialTest::TutorialMatchPlayer tutorial;
    auto* process = Engine::GameObject::FindObjectOfType<TutorialProcess>();
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(Long([&] {
        if ((process = Engine::GameObject::FindObjectOfType<TutorialProcess>()) != nullptr) tutorial.Act(*process);
        const auto* scenes = Ornavel::Core::SceneController::Existing();
        return scenes != nullptr && scenes->CurrSceneBuildIndex() == E_SceneBuildIndex::Menu &&
               DataManager::Instance()->Match() == nullptr;
    }, std::chrono::seconds(180))) << "the tutorial match did not end";

    // The menu's part: the hints' Next buttons to the upgrade page, then its back button.
    auto hint = [](E_StepType step) -> WithNextButtonStep* {
        auto* now = Engine::GameObject::FindObjectOfType<TutorialProcess>();
        if (now == nullptr) return nullptr;
        const auto found = now->GetSteps().find(step);
        return found != now->GetSteps().end() ? dynamic_cast<WithNextButtonStep*>(found->second.Get()) : nullptr;
    };
    for (E_StepType step : {E_StepType::ShipUpgradeMainPage, E_StepType::ShipUpgradeShipPage}) {
        ASSERT_TRUE(Long([&] { return TutorialTest::TutorialMatchPlayer::Showing(hint(step)); }))
            << "the hint " << static_cast<int>(step) << " did not show";
        ASSERT_NO_FATAL_FAILURE(Tap(hint(step)->NextButton()));
    }
    ASSERT_TRUE(Long([] {
        auto* menu = Engine::GameObject::FindObjectOfType<Ornavel::Menu::MenuInterface>();
        return menu != nullptr && !menu->IsSwitching() &&
               dynamic_cast<Ornavel::Menu::ShipUpgrade::ShipUpgradePage*>(menu->CurrPage()) != nullptr;
    })) << "the upgrade page did not open";
    ASSERT_TRUE(Long([] {
        const auto* object = Engine::GameObject::Find(Ornavel::Tutorial::MenuScript::kUpgradeBackButtonPath, true);
        const auto* button = object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
        return button != nullptr && button->IsInteractable();
    }));
    ASSERT_NO_FATAL_FAILURE(Tap(Engine::GameObject::Find(Ornavel::Tutorial::MenuScript::kUpgradeBackButtonPath, true)
                                    ->GetComponent<Engine::Button>()));
    ASSERT_TRUE(RunUntilMenuOpen()) << "the full menu did not open";

    // The server kept the tutorial's end.
    MatchPlayer account(server_->GetRouter(), kSalt);
    account.UseKey(Ornavel::Core::Preferences::Store().GetString(Ornavel::DataPreferenceKeys::kUserKey));
    account.Resalt();
    EXPECT_EQ(account.Get("user/info", {})["data"]["info"]["tutorial_settings"]["status"], 2);

    ASSERT_NO_FATAL_FAILURE(Tap(Engine::GameObject::FindObjectOfType<Ornavel::Menu::Home::HomePage>()->AttackButton()));
    ASSERT_NO_FATAL_FAILURE(PlayTheMatch());
    EXPECT_EQ(playerStatus_, 1) << "the board's moves beat the bot";
    EXPECT_GT(RewardOf(5), 0);
    account.Resalt();
    EXPECT_EQ(account.Get("user/info", {})["data"]["info"]["total_won"], 1);
}

// A member of the running battle event attacks the event's bot from the event's match page.
TEST_F(MatchEndToEnd, AnEventMemberBeatsTheEventsBotAndEarnsItsPoints) {
    // Events open to players with matches behind them; this one has three and joins.
    const int userId = account_->Get("user/info", {})["data"]["info"]["id"].get<int>();
    {
        Ornavel::Server::Store::Transaction transaction(server_->GetStore());
        Ornavel::Server::Accounts::Set(server_->GetStore(), userId, "total_won", 3);
        transaction.Commit();
    }
    const auto current = account_->Get("user/battle_event/current", {});
    MatchPlayer::Expect(current, 200);
    const std::string eventId = std::to_string(current["data"]["battle_event"]["id"].get<int>());
    MatchPlayer::Expect(account_->Post("user/battle_event/registration", {{"battle_event_id", eventId}}), 200);
    const auto member = account_->Get("user/battle_event/current", {})["data"]["battle_event"];
    const int botId = member["recommended_bot_id"].get<int>();
    ASSERT_GT(botId, 0);

    StartClient();
    ASSERT_TRUE(RunUntilMenuOpen()) << "the menu did not open";
    ASSERT_TRUE(DataManager::Instance()->BattleEvent() != nullptr && DataManager::Instance()->BattleEvent()->IsMember);
    // The bot picked on the event page, and the page that makes the match.
    DataManager::Instance()->SetBattleEventSelectedBotId(botId);
    Engine::GameObject::FindObjectOfType<Ornavel::Menu::MenuInterface>()->ShowBattleEventCreationMatchPage();
    ASSERT_NO_FATAL_FAILURE(PlayTheMatch({}, Ornavel::E_MatchType::BattleEvent_Category1));
    EXPECT_EQ(playerStatus_, 1) << "the board's moves beat the event's bot";
    const int points = RewardOf(15);
    EXPECT_GT(points, 0) << "event points for the win";

    account_->Resalt();
    const auto after = account_->Get("user/battle_event/current", {})["data"]["battle_event"];
    EXPECT_EQ(after["points"].get<int>() - member["points"].get<int>(), points);
    EXPECT_EQ(after["available_attack_free"].get<int>(), member["available_attack_free"].get<int>() - 1);
}

}  // namespace
}  // namespace ServerTest
