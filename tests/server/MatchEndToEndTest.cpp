// The real client, headless, against the game server started in-process: an account whose
// tutorial is behind it boots into the menu, presses attack, is paired (with a bot, or with a
// second real client searching at the same time), plays the match on the board by its
// first possible moves and comes back to the menu with the rewards the server granted; and the
// home page's world rating lists the server's players.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/player/UserInfo.h"
#include "data/player/UserLevel.h"
#include "windows/rating/UserPlaceView.h"

#include "server/ClientMatchFixture.h"

namespace ServerTest {
namespace {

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
    // The level the server keeps is the one the client's own table gives the experience.
    EXPECT_EQ(info["level"].get<int>(), Ornavel::UserLevel::GetUserLevel(exp).level);
    EXPECT_GT(info["level"].get<int>(), 1);
}

// Two real clients, each in its own process (the client's data store and scene world are one per
// process): the second is this test binary run again with only `SecondClient` enabled, over a data
// folder of its own, pointed at this test's server by the folder named in kSecondClientFolder.
constexpr const char* kSecondClientFolder = "ORNAVEL_E2E_SECOND_CLIENT";

class TwoClients : public MatchEndToEnd {
protected:
    // The source tree's world, with the bot held back for as long as a test runs: the two
    // searches meet each other or the test fails, however loaded the machine is.
    std::filesystem::path WorldFolder() override {
        std::filesystem::copy(Ornavel::Server::DefaultWorldFolder(), world_.Path(),
                              std::filesystem::copy_options::recursive);
        nlohmann::json matches = nlohmann::json::parse(std::ifstream(world_.Path() / "matches.json"));
        matches["bot_wait_seconds"] = 600;
        std::ofstream(world_.Path() / "matches.json") << matches.dump(2);
        return world_.Path();
    }

    // This binary again, running the second client; its output goes to child.log in `folder`.
    // A test that stops early ends it: the child is stopped and reaped with this object.
    class SecondClient {
    public:
        explicit SecondClient(const std::filesystem::path& folder) : pid_(Start(folder)) {}
        ~SecondClient() {
            if (pid_ == 0) return;
            kill(pid_, SIGTERM);
            Wait();
        }
        SecondClient(const SecondClient&) = delete;
        SecondClient& operator=(const SecondClient&) = delete;

        bool Started() const { return pid_ != 0; }
        // Until the child has ended; whether it ended with success.
        bool Wait() {
            if (pid_ == 0) return false;
            int status = 0;
            const bool ended = waitpid(pid_, &status, 0) == pid_;
            pid_ = 0;
            return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }

    private:
        static pid_t Start(const std::filesystem::path& folder) {
            const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
            std::vector<std::string> args = {self, "--gtest_filter=TwoClients.DISABLED_SecondClient",
                                             "--gtest_also_run_disabled_tests"};
            std::vector<std::string> environment;
            // The run's own report file, if any, stays the parent's.
            for (char** entry = environ; *entry != nullptr; ++entry)
                if (std::string_view(*entry).rfind("GTEST_OUTPUT=", 0) != 0) environment.emplace_back(*entry);
            environment.push_back(std::string(kSecondClientFolder) + "=" + folder.string());
            std::vector<char*> argv, envp;
            for (auto& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            for (auto& entry : environment) envp.push_back(entry.data());
            envp.push_back(nullptr);
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            const std::string log = (folder / "child.log").string();
            posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
            pid_t pid = 0;
            const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
            posix_spawn_file_actions_destroy(&actions);
            return failed == 0 ? pid : 0;
        }

        pid_t pid_ = 0;
    };
    static std::string Log(const std::filesystem::path& folder) {
        std::ifstream in(folder / "child.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TestSupport::TempFolder world_{"ornavel-two-clients-world"};
};

// The second player: boots into the menu, presses attack and lets every round go in as its timer
// runs out; it writes what its client showed to result.json.
TEST_F(TwoClients, DISABLED_SecondClient) {
    const char* folderText = std::getenv(kSecondClientFolder);
    if (folderText == nullptr) GTEST_SKIP() << "run by the two-client test only";
    const std::filesystem::path folder = folderText;
    const nlohmann::json second = nlohmann::json::parse(std::ifstream(folder / "second.json"));
    nlohmann::json config = nlohmann::json::parse(std::ifstream(configFolder_.Path() / "deploy.json"));
    config["apiUrl"] = second["apiUrl"];
    std::ofstream(configFolder_.Path() / "deploy.json") << config.dump();
    ASSERT_TRUE(Ornavel::Core::Preferences::Open(data_.Path()));
    Ornavel::Core::Preferences::Store().SetString(Ornavel::DataPreferenceKeys::kUserKey,
                                                  second["ukey"].get<std::string>());
    Ornavel::Core::Preferences::Store().Save();
    Ornavel::Core::Preferences::SetStore(nullptr);

    playTheBoard_ = false;
    ASSERT_NO_FATAL_FAILURE(BootAndAttack());
    ASSERT_NO_FATAL_FAILURE(PlayTheMatch());
    std::ofstream(folder / "result.json") << nlohmann::json{{"player_status", playerStatus_},
                                                            {"match_status", lastStatus_},
                                                            {"exp", RewardOf(5)},
                                                            {"rank_points", RewardOf(6)}}
                                                 .dump();
}

TEST_F(TwoClients, TwoRealClientsSearchingAtOnceMeetAndThePlayingOneWins) {
    const int accountId = account_->Get("user/info", {})["data"]["info"]["id"].get<int>();
    MatchPlayer rival(server_->GetRouter(), kClientMatchSalt);
    rival.Join();
    const int rivalId = rival.Get("user/info", {})["data"]["info"]["id"].get<int>();
    {
        Ornavel::Server::Store::Transaction transaction(server_->GetStore());
        Ornavel::Server::Accounts::Set(server_->GetStore(), rivalId, "tutorial_status", 2);
        transaction.Commit();
    }
    TestSupport::TempFolder folder{"ornavel-second-client"};
    std::ofstream(folder.Path() / "second.json")
        << nlohmann::json{{"apiUrl", server_->ApiUrl()}, {"ukey", rival.Key()}}.dump();
    SecondClient child(folder.Path());
    ASSERT_TRUE(child.Started()) << "the second client did not start";

    // The second client searches first; this one presses attack while that search is open.
    auto rivalSearching = [&] {
        return server_->GetStore().QueryInt(
                   "SELECT COUNT(*) FROM matches m JOIN match_seats s ON s.match_id = m.id "
                   "WHERE s.user_id = ? AND m.status = 1",
                   rivalId) == 1;
    };
    ASSERT_NO_FATAL_FAILURE(BootAndAttack(
        [&] { ASSERT_TRUE(Long(rivalSearching)) << "the second client never searched\n" << Log(folder.Path()); }));
    ASSERT_NO_FATAL_FAILURE(PlayTheMatch());
    EXPECT_EQ(playerStatus_, 1) << "the board's moves beat a player who made none";
    EXPECT_GT(RewardOf(6), 0);
    ASSERT_TRUE(child.Wait()) << "the second client failed:\n" << Log(folder.Path());

    // The second client was paired with this one, not with a bot, and showed the loss.
    const nlohmann::json shown = nlohmann::json::parse(std::ifstream(folder.Path() / "result.json"));
    EXPECT_EQ(shown["player_status"], 2);
    EXPECT_EQ(shown["match_status"], 3);
    EXPECT_GT(shown["exp"].get<int>(), 0) << "the loss's experience";
    EXPECT_EQ(server_->GetStore().QueryInt(
                  "SELECT COUNT(*) FROM match_seats a JOIN match_seats b ON a.match_id = b.match_id "
                  "WHERE a.user_id = ? AND b.user_id = ? AND a.bot = '' AND b.bot = ''",
                  accountId, rivalId),
              1);
    rival.Resalt();
    const auto rivalInfo = rival.Get("user/info", {})["data"]["info"];
    EXPECT_EQ(rivalInfo["total_lost"], 1);
    EXPECT_EQ(rivalInfo["exp"].get<int>(), shown["exp"].get<int>());
    account_->Resalt();
    EXPECT_EQ(account_->Get("user/info", {})["data"]["info"]["total_won"], 1);
}

// The home page's rating button: the world rating shows the server's other players, one who plays
// now marked online, one who has not sent a request for long not, with the player's own row.
TEST_F(MatchEndToEnd, TheWorldRatingWindowListsTheServersPlayersAndWhoIsOnline) {
    MatchPlayer active(server_->GetRouter(), kClientMatchSalt);
    active.Join();
    const std::string activeAlias = active.Get("user/info", {})["data"]["info"]["alias"].get<std::string>();
    std::string idleAlias;
    {
        auto& store = server_->GetStore();
        Ornavel::Server::Store::Transaction transaction(store);
        const auto idle = Ornavel::Server::Accounts::Create(store, Ornavel::Server::Clock::Text(clock_.Now()));
        if (const auto found = store.QueryRow("SELECT alias FROM accounts WHERE id = ?", idle)) idleAlias = found->Text(0);
        transaction.Commit();
    }
    ASSERT_FALSE(idleAlias.empty());

    StartClient();
    ASSERT_TRUE(RunUntilMenuOpen()) << "the menu did not open";
    auto* home = Engine::GameObject::FindObjectOfType<Ornavel::Menu::Home::HomePage>();
    ASSERT_NO_FATAL_FAILURE(Tap(home->WorldRatingButton()));
    using Ornavel::UI::Window::Rating::UserPlaceView;
    auto row = [](const std::string& alias) -> UserPlaceView* {
        for (auto* view : Engine::GameObject::FindObjectsOfType<UserPlaceView>())
            if (view->Alias() == alias) return view;
        return nullptr;
    };
    const std::string ownAlias = DataManager::Instance()->UserInfo()->Alias;
    ASSERT_TRUE(Long([&] { return row(activeAlias) && row(idleAlias) && row(ownAlias); }))
        << "the rating does not list the server's players";
    ASSERT_NE(row(activeAlias)->OnlineGO(), nullptr);
    EXPECT_TRUE(row(activeAlias)->OnlineGO()->IsActiveSelf());
    EXPECT_FALSE(row(idleAlias)->OnlineGO()->IsActiveSelf());
    EXPECT_TRUE(row(ownAlias)->OnlineGO()->IsActiveSelf());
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
    MatchPlayer account(server_->GetRouter(), kClientMatchSalt);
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
