// The real client, headless, against the real server: a fresh install boots, makes its guest
// account and goes on into the game; a restart of both from the same data folders finds the
// account as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "HeadlessClient.h"
#include "ServerHarness.h"
#include "app/RegisterScenes.h"
#include "core/boot/AppConfig.h"
#include "core/boot/DeploymentConfig.h"
#include "core/boot/Preferences.h"
#include "core/boot/ServerConfig.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "data/DataManager.h"
#include "data/match/Match.h"
#include "engine/loop/Application.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/widgets/Button.h"
#include "server/core/Accounts.h"
#include "server/core/Keys.h"
#include "server/core/ServerLog.h"
#include "server/tools/ContentBundles.h"
#include "support/RunUntilTransferred.h"
#include "ui/scenes/SceneController.h"
#include "windows/account/AccountWindows.h"

namespace ServerTest {
namespace {

using Ornavel::DataManager;
using Ornavel::Core::E_SceneBuildIndex;
using Ornavel::Core::SceneController;

// Drives the real client and server in one process and judges each boot from both ends: by the
// client's DataManager and by the rows in the server's store. The harness is up once the fixture
// is built; SetUp writes the configuration pointing at it, StartClient loads the main scene, and
// RunUntil then steps the runner until a condition holds, so nothing advances in the client
// between waits. The server's log lines land in a mutex-guarded list that the restart test reads
// as its record of requests. The client is stopped before the server, on restart and in TearDown
// alike.
class ClientAgainstServer : public ::testing::Test {
protected:
    void SetUp() override {
        WriteClientConfig(harness_, config_.Path() / "deploy.json");
    }
    // The sink captures this fixture, so it is removed before the members it writes to are
    // destroyed, and after the server that calls it has stopped. StopClient does nothing when a
    // test has already stopped the client.
    void TearDown() override {
        StopClient();
        harness_.Stop();
        Ornavel::Server::ServerLog::SetSink(nullptr);
    }

    void StartClient() {
        // The callback runs after AppConfig::Reload and before the main scene loads, so the log
        // switch is set for the whole boot.
        ASSERT_TRUE(StartHeadlessClient(runner_, clientData_.Path(), config_.Path() / "deploy.json", "0.1.0", [] {
            if (std::getenv("ORNAVEL_SERVER_TEST_LOG") != nullptr)
                Ornavel::Core::AppConfig::SetDevelopmentLog(true);
        }));
    }
    void StopClient() { StopHeadlessClient(runner_); }

    bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(60)) {
        return TestSupport::RunUntilTransferred(*runner_, condition, limit);
    }
    void AcceptPrivacyPolicy() {
        Ornavel::UI::Window::PrivacyPolicyWindow* policy = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            policy = Engine::GameObject::FindObjectOfType<Ornavel::UI::Window::PrivacyPolicyWindow>();
            return policy != nullptr && policy->OkButton() != nullptr && policy->OkButton()->IsInteractable();
        }));
        TestSupport::SettleTransfers(*runner_);
        policy->OkButton()->Click();
    }
    // The account the server holds for the client's stored key: 0 while there is none.
    std::int64_t ServerAccountOfClient() {
        // An empty key returns 0 without a query, and a key the store does not know ends as 0 too,
        // so callers can poll this from the first frame.
        const std::string key = DataManager::Instance()->UserKey().Reveal();
        if (key.empty())
            return 0;
        return Ornavel::Server::Keys::UserOf(harness_.Server().GetStore(), key).value_or(0);
    }
    bool InScene(E_SceneBuildIndex index) {
        // Reaching the index is not enough: the Start scene must also be unloaded, so a switch
        // that is still under way counts as false.
        const SceneController* scenes = SceneController::Existing();
        return scenes != nullptr && scenes->CurrSceneBuildIndex() == index &&
               Engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(E_SceneBuildIndex::Start)) == nullptr;
    }
    // Whether the server has every operation the boot asks for before it leaves Start.
    bool ServerHasTheWholeBoot() {
        for (const char* path : {"stuff/type_list", "ship/type_list", "user/stuffs", "season/current",
                                 "user/battle_season/current", "product/list", "match/finish"})
            if (harness_.Router().Find(path) == nullptr)
                return false;
        return true;
    }

    // The server's request log, one "METHOD /api/path -> code" per request.
    std::vector<std::string> Requests() {
        // Returns a copy made under the lock, so callers can walk the lines while the sink keeps
        // appending.
        std::lock_guard lock(logMutex_);
        return log_;
    }
    bool Answered(const std::string& line) {
        const auto lines = Requests();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::mutex logMutex_;
    std::vector<std::string> log_;
    // Members initialise in declaration order, so the sink is installed after the mutex and list
    // it uses and before harness_ starts logging. The bool exists only to run this initialiser;
    // moving it below harness_ would lose the first lines.
    bool sinkSet_ = [this] {
        Ornavel::Server::ServerLog::SetSink([this](std::string_view line) {
            std::lock_guard lock(logMutex_);
            log_.emplace_back(line);
        });
        return true;
    }();
    ServerHarness harness_{ServerHarness::Options{.bundleFolder = DevelopmentBundles(), .log = true}};
    TestSupport::TempFolder clientData_{"ornavel-client"};
    TestSupport::TempFolder config_{"ornavel-client-config"};
    std::unique_ptr<Engine::HeadlessRunner> runner_;
};

TEST_F(ClientAgainstServer, AFreshInstallMakesItsGuestAccountAndARestartFindsItAsItWas) {
    StartClient();
    AcceptPrivacyPolicy();
    // The client's user info and the server's account for the stored key arrive at different
    // moments, so the wait ends only when both exist and carry the same id.
    ASSERT_TRUE(RunUntil([&] {
        const auto& info = DataManager::Instance()->UserInfo();
        return info != nullptr && ServerAccountOfClient() != 0 && info->Id == ServerAccountOfClient();
    }));
    const std::int64_t user = ServerAccountOfClient();
    auto& store = harness_.Server().GetStore();
    EXPECT_EQ(DataManager::Instance()->UserInfo()->Nickname, "player_" + std::to_string(user));
    // The device facts of the boot's user/set_info.
    ASSERT_TRUE(RunUntil([&] {
        // The version is the "0.1.0" given to StartClient. It arrives with a later request than
        // the account itself, hence a second wait.
        return store.QueryRow("SELECT app_version FROM accounts WHERE id = ?", user)->Text(0) == "0.1.0";
    }));
    EXPECT_EQ(store.QueryRow("SELECT os_type FROM accounts WHERE id = ?", user)->Int(0), 11);
    const std::int64_t gold = Ornavel::Server::Accounts::Balance(store, user, Ornavel::Server::Accounts::kGold);
    EXPECT_GT(gold, 0);

    // Both processes end and start again over the same folders.
    StopClient();
    harness_.Restart();
    {
        // Without this the first boot's user/info line would satisfy the wait below at once, and
        // its key request would fail the loop after it.
        std::lock_guard lock(logMutex_);
        log_.clear();
    }
    StartClient();
    ASSERT_TRUE(RunUntil([&] { return Answered("GET /api/user/info -> 200"); })) << ::testing::PrintToString(Requests());
    // The stored key is taken as it is: no new key, no refusal on the way.
    for (const std::string& line : Requests()) {
        EXPECT_EQ(line.find("generate_key"), std::string::npos) << line;
        // Matches by prefix, so every code that begins with 6 fails here.
        EXPECT_EQ(line.find("user/info -> 6"), std::string::npos) << line;
    }
    EXPECT_EQ(Requests().front(), "GET /api/settings/info -> 200");
    // The log line shows that the server answered, not that the client has taken the reply in.
    ASSERT_TRUE(RunUntil([&] { return DataManager::Instance()->UserInfo() != nullptr; }));
    EXPECT_EQ(DataManager::Instance()->UserInfo()->Id, user);
    // Fetched again through the harness, since the earlier reference was taken before Restart.
    auto& restarted = harness_.Server().GetStore();
    EXPECT_EQ(ServerAccountOfClient(), user);
    EXPECT_EQ(restarted.QueryInt("SELECT count(*) FROM accounts"), 1) << "no second account was made";
    // An equal balance shows that the second boot neither lost the gold nor granted the starting
    // amount again.
    EXPECT_EQ(Ornavel::Server::Accounts::Balance(restarted, user, Ornavel::Server::Accounts::kGold), gold);
}

TEST_F(ClientAgainstServer, AFreshInstallBootsIntoTheTutorialMatch) {
    if (!ServerHasTheWholeBoot())
        GTEST_SKIP() << "the server does not have every operation of the boot yet";
    StartClient();
    AcceptPrivacyPolicy();
    ASSERT_TRUE(RunUntil([&] { return InScene(E_SceneBuildIndex::Game); }, std::chrono::seconds(120)));
    const auto& match = DataManager::Instance()->Match();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->MatchType, Ornavel::E_MatchType::Tutorial);
    // The tutorial reports that it runs.
    const std::int64_t user = ServerAccountOfClient();
    // The report travels in its own request, so it can reach the store after the scene is already
    // in place.
    ASSERT_TRUE(RunUntil([&] {
        return Ornavel::Server::Accounts::Get(harness_.Server().GetStore(), user, "tutorial_status") == 1;
    }));
}

}  // namespace
}  // namespace ServerTest
