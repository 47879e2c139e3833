#pragma once
// The client as its executable starts it, headless: the real scene Main (and with it Start)
// against the fake game server and a bundle server on loopback, over a data folder that starts
// empty and is kept across starts. The server answers as for a new account on its first start:
// the catalogues and the player's data from the reply fixtures, one ship, no open match, battle
// season or battle event, and a rank season that runs around the server's own "Date". A start
// after another is a new client process state on the same folder and the same server.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/boot/AppConfig.h"
#include "core/boot/DeploymentConfig.h"
#include "core/boot/Preferences.h"
#include "core/boot/ServerConfig.h"
#include "core/bundles/BundleBuilder.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "app/RegisterScenes.h"
#include "ui/scenes/SceneController.h"
#include "engine/loop/Application.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/SceneManager.h"
#include "network/response/ResponseFixture.h"
#include "network/response/catalogues/CatalogueRecord.h"
#include "start/StartController.h"
#include "support/FakeBundleServer.h"
#include "support/FakeGameServer.h"
#include "support/DataStoreReset.h"
#include "support/RunUntilTransferred.h"
#include "support/TempFolder.h"
#include "support/TestCertificates.h"

namespace StartTest {

inline constexpr const char* kWholeBootSalt = "whole-boot-salt";

// The catalogue paths in the boot's order, with their reply fixtures.
inline const std::vector<std::pair<std::string, std::string>> kCatalogues = {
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
inline const std::vector<std::string> kPlayerData = {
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

inline std::string FixtureData(const std::string& name) {
    return nlohmann::json::parse(ResponseFixture(name)).at("data").dump();
}

inline std::string UserInfo(int tutorialStatus) {
    std::string info =
        R"({"info":{"id":4711,"nickname":"player_4711","alias":"abc","tutorial_settings":{"status":)";
    info += std::to_string(tutorialStatus);
    info += "}}}";
    return info;
}

// A server date ("2026-12-28 07:00:00", UTC) that many days from now.
inline std::string ServerDateFromNow(int days) {
    const std::time_t time = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) +
                             static_cast<std::time_t>(days) * 24 * 60 * 60;
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

inline std::vector<std::string> Concat(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

class WholeBoot : public ::testing::Test {
protected:
    void SetUp() override {
        // A boot starts a new process: nothing an earlier test's player held (a season's finish,
        // rewards waiting to be shown) is in the store yet.
        TestSupport::ForgetPlayerData();
        server_.SetReply("settings/info",
                         TestSupport::FakeReply::Ok(R"({"app_android_version":"1.0","bundle_version":3,)"
                                                    R"("api_enabled":true,"authorization_settings":)"
                                                    R"({"enable":false,"silent_enable":false}})"));
        server_.SetReply("user/info", TestSupport::FakeReply::Ok(UserInfo(0)));
        for (const auto& [path, fixture] : kCatalogues) {
            server_.SetReply(path, TestSupport::FakeReply::Ok(FixtureData(fixture)));
        }
        const std::pair<const char*, const char*> data[] = {
            {"user/daily_wons/current", "DailyWinBody"},
            {"user/stuffs", "StuffsBody"},
            {"user/chests", "UserChestsBody"},
            {"season/current", "SeasonBody"},
            {"user/achievements", "AchievementsBody"},
            {"user/daily_quests", "DailyQuestsBody"},
            {"product/list", "ProductsBody"},
        };
        for (const auto& [path, fixture] : data) {
            server_.SetReply(path, TestSupport::FakeReply::Ok(FixtureData(fixture)));
        }
        // The season in force: a season that ended by the server's clock sends the menu back to
        // Start at once.
        nlohmann::json seasonInfo = nlohmann::json::parse(FixtureData("SeasonInfoBody"));
        seasonInfo["season_info"]["date_start"] = ServerDateFromNow(-10);
        seasonInfo["season_info"]["date_end"] = ServerDateFromNow(20);
        server_.SetReply("season/info", TestSupport::FakeReply::Ok(seasonInfo.dump()));
        // One ship and one item of each cosmetic, of the catalogue fixtures' classes.
        server_.SetReply(
            "user/gallery",
            TestSupport::FakeReply::Ok(
                R"({"ships":[{"id":312,"type_id":1,"level":7,"skin_id":9001,"type_skin_id":10}],)"
                R"("skins":[{"id":9001,"type_id":10}],"frames":[{"id":71,"type_id":1}],)"
                R"("emotions":[{"id":81,"type_id":1}],"shells":[{"id":91,"type_id":1}],)"
                R"("locations":[{"id":101,"type_id":1}],"curr_ship_id":312,"curr_frame_id":71,)"
                R"("curr_emotion_id":81,"curr_shell_id":91,"curr_location_id":101})"));
        // The menu's own reads of a new player: no gifts waiting, no piggy bank yet.
        server_.SetReply("user/gifts", TestSupport::FakeReply::Ok(R"({"gifts":[]})"));
        const std::pair<const char*, int> absent[] = {
            {"user/piggy_bank/current", 687},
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
                                 {"apiFirstSalt", kWholeBootSalt},
                                 {"bundleUrl", bundles_.BundleUrl()},
                                 {"caFile", TestSupport::TestCertificates::Shared().CaFile()}};
        std::ofstream(configFolder_.Path() / "deploy.json") << config.dump();
    }
    void TearDown() override { StopClient(); }

    // Scenes of the test registered after the client's own, in place of them.
    virtual void RegisterStandIns() {}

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
        RegisterStandIns();
        steps_ = Ornavel::Start::StartController::onTechnicalStepCompleted.Subscribe(
            [this](std::string step, bool ok, std::string) {
                events_.push_back(step + (ok ? "" : " failed"));
            });
        Engine::SceneManager::LoadScene(static_cast<int>(Ornavel::Core::E_SceneBuildIndex::Main));
    }
    void StopClient() {
        if (!runner_) {
            return;
        }
        Ornavel::Start::StartController::onTechnicalStepCompleted.Unsubscribe(steps_);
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
    bool RunUntilIn(Ornavel::Core::E_SceneBuildIndex index) {
        using Ornavel::Core::E_SceneBuildIndex;
        using Ornavel::Core::SceneController;
        return RunUntil([index] {
            const SceneController* scenes = SceneController::Existing();
            return scenes != nullptr && scenes->CurrSceneBuildIndex() == index &&
                   Engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(index)) != nullptr &&
                   Engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(E_SceneBuildIndex::Start)) ==
                       nullptr &&
                   (!scenes->IsLoad() || scenes->IsManual());
        });
    }

    std::vector<std::string> BundleRequests() const {
        std::vector<std::string> names;
        for (const auto& request : bundles_.Requests()) {
            names.push_back(request.path.substr(bundles_.Platform().size() + 2));
        }
        return names;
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

    TestSupport::FakeGameServer server_{kWholeBootSalt};
    TestSupport::FakeBundleServer bundles_;
    TestSupport::TempFolder data_;
    TestSupport::TempFolder configFolder_;
    std::unique_ptr<Engine::HeadlessRunner> runner_;
    Engine::EventToken steps_;
    std::vector<std::string> events_;
};

}  // namespace StartTest
