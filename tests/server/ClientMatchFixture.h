#pragma once
// The real client, headless, against the game server started in-process, as the end-to-end tests
// of matches and what follows them share it: an account whose tutorial is behind it, the client's
// deployment pointing at the server, taps on buttons, the board played by its first possible moves.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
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
#include "server/core/World.h"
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

using Ornavel::DataManager;
using Ornavel::Core::E_SceneBuildIndex;
using Ornavel::Game::GameProcess;
using Ornavel::Game::Pos2;

inline constexpr const char* kClientMatchSalt = "end-to-end-first-salt";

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
        options.firstSalt = kClientMatchSalt;
        options.worldFolder = WorldFolder();
        options.log = std::getenv("ORNAVEL_E2E_LOG") != nullptr;
        server_ = std::make_unique<Ornavel::Server::GameServer>(options, clock_);
        server_->Start();

        // The player's account, the tutorial behind it, as a second start of the game finds it.
        account_ = std::make_unique<MatchPlayer>(server_->GetRouter(), kClientMatchSalt);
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
                                 {"apiFirstSalt", kClientMatchSalt},
                                 {"bundleUrl", bundles_.BundleUrl()},
                                 {"caFile", TestSupport::TestCertificates::Shared().CaFile()}};
        std::ofstream(configFolder_.Path() / "deploy.json") << config.dump();
        Ornavel::Menu::MenuInterface::isFirstStart = true;
        Ornavel::Menu::MenuController::IsSystemMessageShowed = false;
    }
    // The world the server runs; empty: the source tree's.
    virtual std::filesystem::path WorldFolder() { return {}; }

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
                if (playTheBoard_) player.Act();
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
    // False: the player leaves the board alone and each round goes in as its timer runs out.
    bool playTheBoard_ = true;
};

}  // namespace ServerTest
