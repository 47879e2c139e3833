// The whole boot, headless, as the client starts: the real scenes Main and Start against the
// fake game server and a bundle server on loopback, from an empty data folder, and a second start
// in that folder. The scenes Game and Menu are empty here; their own tests cover them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WholeBootFixture.h"
#include "core/localization/Localization.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "ui/scenes/SceneController.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/widgets/Button.h"
#include "data/match/Match.h"
#include "network/NetworkController.h"
#include "support/RunUntilTransferred.h"
#include "windows/account/AccountWindows.h"

namespace StartTest {
namespace {

using Ornavel::DataManager;
using Ornavel::Core::E_SceneBuildIndex;
using Ornavel::Core::SceneController;

class StartWholeBoot : public WholeBoot {
protected:
    void RegisterStandIns() override {
        for (const auto& [index, name] :
             {std::pair{E_SceneBuildIndex::Game, "Game"}, {E_SceneBuildIndex::Menu, "Menu"}}) {
            Engine::SceneManager::RegisterScene(static_cast<int>(index), name, [](Engine::Scene&) {});
        }
    }

    std::vector<std::string> BootPaths() const {
        std::vector<std::string> paths = server_.Paths();
        // The tutorial match's first step reports its status as soon as Game has loaded, beside
        // the boot's own requests; it is checked on its own.
        std::erase_if(paths, [](const std::string& path) {
            return path.starts_with("analytics/session/") || path == "user/tutorial_settings";
        });
        return paths;
    }
};

TEST_F(StartWholeBoot, AFreshInstallReachesTheTutorialMatchAndTheNextStartTheMenu) {
    ASSERT_TRUE(CatalogueFiles().empty());
    StartClient();
    Ornavel::UI::Window::PrivacyPolicyWindow* policy = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        policy = Engine::GameObject::FindObjectOfType<Ornavel::UI::Window::PrivacyPolicyWindow>();
        return policy != nullptr && policy->OkButton() != nullptr && policy->OkButton()->IsInteractable();
    }));
    TestSupport::SettleTransfers(*runner_);
    policy->OkButton()->Click();
    ASSERT_TRUE(RunUntilIn(E_SceneBuildIndex::Game))
        << ::testing::PrintToString(BootPaths()) << ::testing::PrintToString(events_);

    std::vector<std::string> catalogues;
    for (const auto& [path, fixture] : kCatalogues) {
        catalogues.push_back(path);
    }
    EXPECT_EQ(BootPaths(), Concat(Concat({"settings/info", "user/generate_key", "user/create",
                                          "user/generate_salt", "user/set_info", "user/info"},
                                         catalogues),
                                  Concat({"match/finish"}, kPlayerData)));
    EXPECT_EQ(BundleRequests(),
              (std::vector<std::string>{"Android", "localization/en", "localization/texts"}));
    EXPECT_EQ(events_, (std::vector<std::string>{
                           "01_privacyPolicyAccepted", "02_receivingSettingsInfo", "04_checkApiEnabled",
                           "05_checkAppVersion", "06_createdUserGuest", "09_initializedPurchase",
                           "10_startLoadAssetBundles", "11_finishLoadAssetBundles", "12_finish"}));
    EXPECT_FALSE(SceneController::Existing()->IsManual());
    const auto& match = DataManager::Instance()->Match();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->MatchType, Ornavel::E_MatchType::Tutorial);
    ASSERT_TRUE(RunUntil([&] { return !server_.RequestsTo("user/tutorial_settings").empty(); }));
    ASSERT_EQ(server_.RequestsTo("user/tutorial_settings").size(), 1u);
    EXPECT_EQ(server_.RequestsTo("user/tutorial_settings")[0].FormValue("tutorial_settings"),
              R"({"status":1})");
    EXPECT_EQ(CatalogueFiles().size(), 11u);
    EXPECT_EQ(DataManager::Instance()->BundleVersion(), 3);
    EXPECT_EQ(Ornavel::Core::Localization::Instance()->Get("bundle_greeting"), "From the bundle");

    // From now on the header names the content loaded.
    server_.Loopback().ClearRequests();
    const auto request = Ornavel::Network::NetworkController::Instance()->GetSettings();
    ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
    ASSERT_EQ(server_.RequestsTo("settings/info").size(), 1u);
    EXPECT_EQ(server_.RequestsTo("settings/info")[0].Header("bundle-version"), "3");

    // The next start in the same folder, the tutorial finished meanwhile.
    StopClient();
    server_.SetReply("user/info", TestSupport::FakeReply::Ok(UserInfo(2)));
    server_.Loopback().ClearRequests();
    bundles_.ClearRequests();
    events_.clear();
    // A new process has no catalogues in memory: the files must bring them back.
    DataManager::Instance()->SetShipTypes({});
    DataManager::Instance()->SetPiggyBankTypes({});
    StartClient();
    ASSERT_TRUE(RunUntilIn(E_SceneBuildIndex::Menu)) << ::testing::PrintToString(BootPaths());

    EXPECT_EQ(BootPaths(),
              Concat({"settings/info", "user/generate_salt", "user/set_info", "user/info", "match/finish"},
                     kPlayerData));
    for (const std::string& name : BundleRequests()) {
        EXPECT_EQ(name, "Android") << "no bundle is downloaded again";
    }
    EXPECT_EQ(DataManager::Instance()->ShipTypes().Count(), 2u);
    EXPECT_FALSE(DataManager::Instance()->PiggyBankTypes().Empty());
    EXPECT_TRUE(SceneController::Existing()->IsManual()) << "the menu releases the preloader itself";
    EXPECT_EQ(events_, (std::vector<std::string>{"02_receivingSettingsInfo", "04_checkApiEnabled",
                                                 "05_checkAppVersion", "09_initializedPurchase",
                                                 "10_startLoadAssetBundles", "11_finishLoadAssetBundles",
                                                 "12_finish"}));
    EXPECT_EQ(Ornavel::Core::Localization::Instance()->Get("bundle_greeting"), "From the bundle");
}

}  // namespace
}  // namespace StartTest
