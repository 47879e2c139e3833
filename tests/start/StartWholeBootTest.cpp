// The whole boot, headless, as the client starts: the real scenes Main and Start against the
// fake game server and a bundle server on loopback, from an empty data folder, and a second start
// in that folder. The scenes Game and Menu are empty here; their own tests cover them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/boot/AppConfig.h"
#include "core/boot/DeploymentConfig.h"
#include "core/boot/Preferences.h"
#include "core/boot/ServerConfig.h"
#include "core/bundles/BundleBuilder.h"
#include "core/localization/Localization.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "core/scenes/RegisterScenes.h"
#include "core/scenes/SceneController.h"
#include "data/DataManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/Match.h"
#include "network/NetworkController.h"
#include "network/ResponseFixture.h"
#include "network/response/CatalogueRecord.h"
#include "start/StartController.h"
#include "support/FakeBundleServer.h"
#include "support/FakeGameServer.h"
#include "support/RunUntilTransferred.h"
#include "support/TempFolder.h"
#include "support/TestCertificates.h"
#include "windows/AccountWindows.h"

namespace StartTest {
namespace {

using Ornavel::DataManager;
using Ornavel::Core::E_SceneBuildIndex;
using Ornavel::Core::SceneController;
using Ornavel::Start::StartController;

constexpr const char* kSalt = "whole-boot-salt";

// The catalogue paths in the boot's order, with their reply fixtures.
const std::vector<std::pair<std::string, std::string>> kCatalogues = {
    {"stuff/type_list", "StuffTypesBody"},
    {"chest/type_list", "ChestTypesBody"},
    {"ship/type_list", "ShipTypesBody"},
    {"skin/type_list", "SkinTypesBody"},
    {"achievements/type_list", "AchievementTypesBody"},
    {"frame/type_list", "FrameTypesBody"},
    {"emotion/type_list", "EmotionTypesBody"},
    {"shell/type_list", "ShellTypesBody"},
    {"location/type_list", "LocationTypesBody"},
    {"daily_wons/type_list", "DailyWinTypesBody"},
    {"user/piggy_bank/type_list", "PiggyBankTypesBody"},
};

// The player's data without an open match, a battle season or a battle event.
const std::vector<std::string> kPlayerData = {
    "user/daily_wons/current",
    "user/stuffs",
    "user/gallery",
    "user/chests",
    "season/current",
    "season/info",
    "season/reward",
    "user/battle_season/current",
    "user/battle_event/finish",
    "user/battle_event/current",
    "user/achievements",
    "user/daily_quests",
    "user/holiday_event/current",
    "user/battle_season/finish",
    "user/battle_season/last_chance",
    "product/list",
};

std::string FixtureData(const std::string& name) {
    return nlohmann::json::parse(ResponseFixture(name)).at("data").dump();
}

std::string UserInfo(int tutorialStatus) {
    return R"({"info":{"id":4711,"nickname":"player_4711","alias":"abc","tutorial_settings":{"status":)" +
           std::to_string(tutorialStatus) + "}}}";
}

class StartWholeBoot : public ::testing::Test {
protected:
    void SetUp() override {
        server_.SetReply("settings/info",
                         TestSupport::FakeReply::Ok(R"({"app_android_version":"1.0","bundle_version":3,)"
                                                    R"("api_enabled":true,"authorization_settings":)"
                                                    R"({"enable":false,"silent_enable":false}})"));
        server_.SetReply("user/info", TestSupport::FakeReply::Ok(UserInfo(0)));
        for (const auto& [path, fixture] : kCatalogues) {
            server_.SetReply(path, TestSupport::FakeReply::Ok(FixtureData(fixture)));
        }
        const std::pair<const char*, const char*> data[] = {
            {"user/daily_wons/current", "DailyWinBody"}, {"user/stuffs", "StuffsBody"},
            {"user/chests", "UserChestsBody"},           {"season/current", "SeasonBody"},
            {"season/info", "SeasonInfoBody"},           {"user/achievements", "AchievementsBody"},
            {"user/daily_quests", "DailyQuestsBody"},    {"product/list", "ProductsBody"},
        };
        for (const auto& [path, fixture] : data) {
            server_.SetReply(path, TestSupport::FakeReply::Ok(FixtureData(fixture)));
        }
        // One ship and one item of each cosmetic, of the catalogue fixtures' classes.
        server_.SetReply(
            "user/gallery",
            TestSupport::FakeReply::Ok(
                R"({"ships":[{"id":312,"type_id":1,"level":7,"skin_id":9001,"type_skin_id":10}],)"
                R"("skins":[{"id":9001,"type_id":10}],"frames":[{"id":71,"type_id":1}],)"
                R"("emotions":[{"id":81,"type_id":1}],"shells":[{"id":91,"type_id":1}],)"
                R"("locations":[{"id":101,"type_id":1}],"curr_ship_id":312,"curr_frame_id":71,)"
                R"("curr_emotion_id":81,"curr_shell_id":91,"curr_location_id":101})"));
        const std::pair<const char*, int> absent[] = {
            {"match/finish", 627},
            {"season/reward", 623},
            {"user/battle_season/current", 658},
            {"user/battle_event/finish", 679},
            {"user/battle_event/current", 679},
            {"user/holiday_event/current", 640},
            {"user/battle_season/finish", 658},
            {"user/battle_season/last_chance", 658},
        };
        for (const auto& [path, code] : absent) {
            server_.SetReply(path, TestSupport::FakeReply::Refusal(code, "None"));
        }

        Ornavel::Core::BundleBuilder builder;
        const auto text = [](std::string value) {
            return std::vector<std::uint8_t>(value.begin(), value.end());
        };
        using Ornavel::Core::AssetKind;
        ASSERT_EQ(builder.AddBundle("localization/en", {{"Voice", AssetKind::Data, text(R"({"length":1})")}}),
                  std::nullopt);
        ASSERT_EQ(builder.AddBundle("localization/ru", {{"Voice", AssetKind::Data, text(R"({"length":1})")}}),
                  std::nullopt);
        ASSERT_EQ(builder.AddBundle("localization/texts",
                                    {{"EN", AssetKind::Text, text("bundle_greeting ~ From the bundle\n")}}),
                  std::nullopt);
        ASSERT_EQ(builder.AddBundle("products/special_product_5", {{"Offer", AssetKind::Data, text("{}")}}),
                  std::nullopt);
        auto built = builder.Build();
        ASSERT_TRUE(built.output) << built.error;
        bundles_.Serve(built.output->platform, built.output->manifest);
        for (const auto& bundle : built.output->bundles) {
            bundles_.Serve(bundle.name, bundle.bytes);
        }

        nlohmann::json config = {{"apiUrl", server_.ApiUrl()},
                                 {"apiFirstSalt", kSalt},
                                 {"bundleUrl", bundles_.BundleUrl()},
                                 {"caFile", TestSupport::TestCertificates::Shared().CaFile()}};
        std::ofstream(configFolder_.Path() / "deploy.json") << config.dump();
    }
    void TearDown() override { StopClient(); }

    // As the executable starts: a reset engine over the data folder, the deployment settings of
    // this run, the scenes registered and Main loaded.
    void StartClient() {
        runner_ = std::make_unique<Engine::HeadlessRunner>();
        Engine::Application::SetPersistentDataPath(data_.Path().string());
        Engine::Application::SetVersion("1.4.2");
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        ASSERT_TRUE(Ornavel::Core::Preferences::Open(data_.Path()));
        std::string error;
        ASSERT_TRUE(Ornavel::Core::DeploymentConfig::LoadFile(configFolder_.Path() / "deploy.json", error))
            << error;
        Ornavel::Core::ServerConfig::Unload();
        Ornavel::Core::AppConfig::Reload();
        Ornavel::Core::RegisterScenes();
        for (const auto& [index, name] :
             {std::pair{E_SceneBuildIndex::Game, "Game"}, {E_SceneBuildIndex::Menu, "Menu"}}) {
            Engine::SceneManager::RegisterScene(static_cast<int>(index), name, [](Engine::Scene&) {});
        }
        steps_ = StartController::onTechnicalStepCompleted.Subscribe(
            [this](std::string step, bool ok, std::string) {
                events_.push_back(step + (ok ? "" : " failed"));
            });
        Engine::SceneManager::LoadScene(static_cast<int>(E_SceneBuildIndex::Main));
    }
    void StopClient() {
        if (!runner_) {
            return;
        }
        StartController::onTechnicalStepCompleted.Unsubscribe(steps_);
        runner_.reset();
        Ornavel::Core::Preferences::SetStore(nullptr);
        Ornavel::Core::DeploymentConfig::Clear();
        Ornavel::Core::ServerConfig::Unload();
    }

    bool RunUntil(const std::function<bool()>& condition) {
        return TestSupport::RunUntilTransferred(*runner_, condition, std::chrono::seconds(30));
    }
    // Until the scene switch has replaced Start by the scene and settled: done, or holding the
    // preloader for the scene to release.
    bool RunUntilIn(E_SceneBuildIndex index) {
        return RunUntil([index] {
            const SceneController* scenes = SceneController::Existing();
            return scenes != nullptr && scenes->CurrSceneBuildIndex() == index &&
                   Engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(index)) != nullptr &&
                   Engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(E_SceneBuildIndex::Start)) ==
                       nullptr &&
                   (!scenes->IsLoad() || scenes->IsManual());
        });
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
    std::vector<std::string> BundleRequests() const {
        std::vector<std::string> names;
        for (const auto& request : bundles_.Requests()) {
            names.push_back(request.path.substr(bundles_.Platform().size() + 2));
        }
        return names;
    }
    static std::vector<std::string> Concat(std::vector<std::string> head,
                                           const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    }
    std::vector<std::string> CatalogueFiles() const {
        std::vector<std::string> files;
        for (const std::string_view name : Ornavel::Network::Response::kCatalogueRecordNames) {
            if (std::filesystem::exists(data_.Path() / std::string(name))) {
                files.emplace_back(name);
            }
        }
        return files;
    }

    TestSupport::FakeGameServer server_{kSalt};
    TestSupport::FakeBundleServer bundles_;
    TestSupport::TempFolder data_;
    TestSupport::TempFolder configFolder_;
    std::unique_ptr<Engine::HeadlessRunner> runner_;
    Engine::EventToken steps_;
    std::vector<std::string> events_;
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
