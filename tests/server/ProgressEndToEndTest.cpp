// The real client, headless, against the real server: a player past the tutorial comes to the menu
// and finds the rank season, the battle pass, the day's quests, the battle event and the holiday
// event the server runs, and takes the holiday gift on the way in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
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
#include "data/events/BattleEvent.h"
#include "data/seasons/BattleSeason.h"
#include "data/seasons/Season.h"
#include "engine/loop/Application.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/widgets/Button.h"
#include "server/core/Accounts.h"
#include "server/core/Keys.h"
#include "server/progress/ProgressWorld.h"
#include "server/tools/ContentBundles.h"
#include "support/RunUntilTransferred.h"
#include "ui/scenes/SceneController.h"
#include "windows/account/AccountWindows.h"

namespace ServerTest {
namespace {

using Ornavel::DataManager;
using Ornavel::Core::E_SceneBuildIndex;
using Ornavel::Core::SceneController;

// The fixture holds a running server, a folder for the client's data and a folder for its
// configuration, all new for each test. A test may stop the client and start it again: both runs
// use the same clientData_ folder and the same server, so the second run carries on from what the
// first one left.
class ClientMenuAgainstServer : public ::testing::Test {
protected:
    // The file is written before StartClient, which hands the same path to the client; the harness
    // is already constructed by then, being a member.
    void SetUp() override {
        WriteClientConfig(harness_, config_.Path() / "deploy.json");
    }
    // GoogleTest runs this after a failed assertion or a skip too, so a test that leaves early
    // still has its client stopped while the server and both folders exist. After a skip runner_
    // is still null here.
    void TearDown() override { StopClient(); }

    void StartClient() {
        ASSERT_TRUE(StartHeadlessClient(runner_, clientData_.Path(), config_.Path() / "deploy.json"));
    }
    void StopClient() { StopHeadlessClient(runner_); }
    // Dereferences runner_, so it belongs between StartClient and StopClient. Callers assert the
    // result, because the wait can end without the condition having come true.
    bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(60)) {
        return TestSupport::RunUntilTransferred(*runner_, condition, limit);
    }
    // The condition stores the window it finds, so policy still points at that window once the
    // wait has succeeded. The checks run from window to button to interactable, and each pointer
    // is tested before it is used.
    void AcceptPrivacyPolicy() {
        Ornavel::UI::Window::PrivacyPolicyWindow* policy = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            policy = Engine::GameObject::FindObjectOfType<Ornavel::UI::Window::PrivacyPolicyWindow>();
            return policy != nullptr && policy->OkButton() != nullptr && policy->OkButton()->IsInteractable();
        }));
        TestSupport::SettleTransfers(*runner_);
        policy->OkButton()->Click();
    }
    // Gives 0 both while the client has no key and while the server has no user for that key,
    // which lets it be polled from the first moments of the boot.
    std::int64_t ServerAccountOfClient() {
        const std::string key = DataManager::Instance()->UserKey().Reveal();
        if (key.empty()) return 0;
        return Ornavel::Server::Keys::UserOf(harness_.Server().GetStore(), key).value_or(0);
    }
    // Being in a scene takes three things: the controller exists, it names this scene as current,
    // and the start scene is no longer loaded. The last keeps a wait from ending in the middle of
    // the change.
    bool InScene(E_SceneBuildIndex index) {
        const SceneController* scenes = SceneController::Existing();
        return scenes != nullptr && scenes->CurrSceneBuildIndex() == index &&
               Engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(E_SceneBuildIndex::Start)) == nullptr;
    }
    // The boot and the menu's entry need the operations of every module.
    bool ServerHasTheWholeBoot() {
        // One path without a handler is enough to return false, and the test is then skipped
        // instead of waiting for a menu that cannot open.
        for (const char* path : {"stuff/type_list", "ship/type_list", "user/stuffs", "user/gallery", "user/chests",
                                 "product/list", "match/finish", "user/gifts", "season/current", "user/daily_quests"})
            if (harness_.Router().Find(path) == nullptr) return false;
        return true;
    }

    // Members are destroyed in reverse order, so the runner goes first and the server last.
    ServerHarness harness_{ServerHarness::Options{.bundleFolder = DevelopmentBundles()}};
    TestSupport::TempFolder clientData_{"ornavel-progress-client"};
    TestSupport::TempFolder config_{"ornavel-progress-config"};
    std::unique_ptr<Engine::HeadlessRunner> runner_;
};

TEST_F(ClientMenuAgainstServer, TheFirstMenuVisitFindsSeasonPassQuestsAndEvent) {
    if (!ServerHasTheWholeBoot()) GTEST_SKIP() << "the server does not have every operation of the boot yet";
    StartClient();
    AcceptPrivacyPolicy();
    // The account appears some time after the policy is accepted, so its id is polled for and
    // kept; the client is stopped before the id is used.
    ASSERT_TRUE(RunUntil([&] { return ServerAccountOfClient() != 0; }));
    const std::int64_t user = ServerAccountOfClient();
    // Past the tutorial, as a player who finished it on an earlier run.
    StopClient();
    // Written straight to the store in the gap between the two runs, so the second boot starts
    // with the tutorial already done.
    Ornavel::Server::Accounts::Set(harness_.Server().GetStore(), user, "tutorial_status", 2);
    StartClient();
    // The second boot has to go all the way to the menu, hence 120 seconds in place of the usual
    // 60.
    ASSERT_TRUE(RunUntil([&] { return InScene(E_SceneBuildIndex::Menu); }, std::chrono::seconds(120)));

    const auto& world = harness_.Server().GetWorld().Get<Ornavel::Server::Progress::ProgressWorld>();
    const auto* data = DataManager::Instance();
    // Pointers are asserted before they are followed, so missing data ends the test with a message
    // and not with a crash.
    ASSERT_NE(data->Season(), nullptr);
    EXPECT_EQ(data->Season()->Id, 1);
    ASSERT_NE(data->SeasonInfo(), nullptr);
    ASSERT_NE(data->BattleSeason(), nullptr);
    EXPECT_EQ(data->BattleSeason()->Id, 1);
    ASSERT_NE(data->BattleSeasonInfo(), nullptr);
    // One quest is expected for each group. Comparing with the world's tables keeps the test valid
    // when groups are added.
    EXPECT_EQ(data->DailyQuests().Count(), world.dailyQuests.groups.size());
    ASSERT_NE(data->BattleEvent(), nullptr);
    EXPECT_FALSE(data->BattleEvent()->IsMember);
    EXPECT_NE(data->BattleEventType(), nullptr);
    EXPECT_EQ(data->Achievements().Count(), world.achievements.types.size());
    ASSERT_NE(data->HolidayEvent(), nullptr);
    // The menu claims the holiday gift as it comes in.
    ASSERT_TRUE(RunUntil([&] {
        return harness_.Server().GetStore().QueryInt("SELECT COUNT(*) FROM progress_holiday WHERE user_id = ?", user) ==
               1;
    }));
}

}  // namespace
}  // namespace ServerTest
