// The ads as Main's builder places them, through a headless run of the content scenes: the
// start-up after consent, the menu's preloads, the match banner and the interstitial after a
// match.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "core/boot/AppConfig.h"
#include "core/boot/AppSettings.h"
#include "core/boot/ServerConfig.h"
#include "data/settings/SettingsInfo.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "app/RegisterScenes.h"
#include "ui/scenes/SceneController.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/loop/Screen.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "platform/sdks/DesktopAdSdk.h"
#include "services/ads/AdsHandlers.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AppLovinAdapter.h"
#include "services/statistics/StatisticsManager.h"
#include "start/StartController.h"

namespace ServicesTest {
namespace {

using Ornavel::DataManager;
using Ornavel::Core::AppConfig;
using Ornavel::Core::E_SceneBuildIndex;
using Ornavel::Core::SceneController;
using Platform::DesktopAdSdk;

class AdsSceneRun : public EngineFixture {
protected:
    void SetUp() override {
        Ornavel::Core::ServerConfig::Unload();
        Ornavel::Core::AppSettings::SetIsPrivacyPolicyAccepted(false);
        Engine::Screen::SetDpi(516.0f);
        Ornavel::Core::RegisterScenes();
        for (const auto& [index, name] :
             {std::pair{E_SceneBuildIndex::Start, "Start"}, std::pair{E_SceneBuildIndex::Menu, "Menu"}}) {
            Engine::SceneManager::RegisterScene(static_cast<int>(index), name, [](Engine::Scene&) {});
        }
        // The match screen's top panel stands alone here.
        Engine::SceneManager::RegisterScene(
            static_cast<int>(E_SceneBuildIndex::Game), "Game", [this](Engine::Scene&) {
                Engine::RectTransform* panel = Engine::UiBuilder::CreateStretched(nullptr, "TopPanel");
                panel->GetGameObject()->AddComponent<Ornavel::Services::BannerAdapter>();
                panel_ = panel;
            });
        Engine::SceneManager::LoadScene(static_cast<int>(E_SceneBuildIndex::Main));
        runner_.RunFrames(2);
        // An SDK without a call log file, so the run writes nothing to the machine's data folder.
        auto* adapter = Engine::GameObject::FindObjectOfType<Ornavel::Services::AppLovinAdapter>();
        adapter->SetSdk(std::make_shared<DesktopAdSdk>());
        sdk_ = &adapter->Sdk();

        auto settings = std::make_shared<Ornavel::SettingsInfo>();
        settings->AdsSettings = Ornavel::AdsSettings(true, 0, 0, {}, true, 1, true, 0, 0, {});
        DataManager::Instance()->SetSettingsInfo(settings);
        Time().SetNetworkDateTime(Base::DateTime(2024, 6, 1, 12, 0, 0, 0, Base::DateTimeKind::Utc));
        DataManager::Instance()->SetUserInfo(
            MakeUser(), std::make_shared<Ornavel::BaseStatisticsData>(
                            Base::DateTime(2024, 1, 1, 0, 0, 0, 0, Base::DateTimeKind::Utc), 5, 0, 0, 0, 0, 0,
                            0, 0, 0, 0.0f, 0, 0.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    }
    void TearDown() override {
        DataManager::Instance()->SetSettingsInfo(nullptr);
        DataManager::Instance()->SetUserInfo(nullptr, nullptr);
        Ornavel::Core::AppSettings::SetIsPrivacyPolicyAccepted(false);
        Engine::Screen::SetDpi(Engine::Screen::kDefaultDpi);
    }

    int Count(const std::string& call) const {
        const auto& calls = sdk_->Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    void Switch(E_SceneBuildIndex scene) {
        SceneController::Instance()->LoadScene(scene, true, false);
        ASSERT_TRUE(runner_.RunUntil([] { return !SceneController::Instance()->IsLoad(); }, 600));
        // The menu's preload takes 0.4 s.
        runner_.RunSeconds(0.5f);
    }
    float PanelTop() const { return -panel_->OffsetMax().y; }

    DesktopAdSdk* sdk_ = nullptr;
    Engine::Ref<Engine::RectTransform> panel_;
};

TEST_F(AdsSceneRun, ConsentStartsTheAdsAndEveryMatchGetsItsBannerAndInterstitial) {
    const std::string rewarded = "LoadRewarded " + AppConfig::ADS_REWARDED_UNIT_ID();
    const std::string interstitial = "LoadInterstitial " + AppConfig::ADS_INTERSTITIAL_UNIT_ID();
    const std::string banner = "CreateBanner " + AppConfig::ADS_BANNER_UNIT_ID() + " 1";
    const std::string showInterstitial = "ShowInterstitial " + AppConfig::ADS_INTERSTITIAL_UNIT_ID();
    auto* ads = Ornavel::Services::AdsManager::Existing();
    ASSERT_NE(ads, nullptr);

    // Consent during the first start: the service starts 1.5 s later and preloads once ready.
    Ornavel::Core::AppSettings::SetIsPrivacyPolicyAccepted(true);
    Ornavel::Start::StartController::onPrivacyPolicyAccepted.Raise();
    runner_.RunSeconds(1.4f);
    EXPECT_EQ(Count("InitializeSdk"), 0);
    runner_.RunSeconds(0.2f);
    EXPECT_EQ(Count("InitializeSdk"), 1);
    ASSERT_TRUE(runner_.RunUntil([&] { return ads->IsInit(); }, 120));
    runner_.RunSeconds(0.5f);
    EXPECT_EQ(Count(rewarded), 1);
    EXPECT_EQ(Count(interstitial), 1);
    EXPECT_EQ(Count(banner), 1);

    // Everything is ready: the menu entry loads nothing.
    Switch(E_SceneBuildIndex::Menu);
    EXPECT_EQ(Count(rewarded) + Count(interstitial) + Count(banner), 3);

    // First match: the banner on the game scene's load, gone when it is left.
    DataManager::onMatchCreated.Raise(MakeMatch(Ornavel::E_MatchType::PVP, Ornavel::E_PlayerStatus::Live));
    Switch(E_SceneBuildIndex::Game);
    EXPECT_TRUE(sdk_->BannerVisible(AppConfig::ADS_BANNER_UNIT_ID()));
    EXPECT_FLOAT_EQ(PanelTop(), 90.0f * 516.0f / 258.0f);
    // A rewarded ad that never comes back leaves its unit empty for the next menu entry.
    sdk_->ScriptShow(AppConfig::ADS_REWARDED_UNIT_ID(), DesktopAdSdk::ShowAnswer::Never);
    ads->ShowRewardedVideo(AppConfig::ADS_REWARDED_UNIT_ID(), {}, nullptr);
    DataManager::onMatchEnded.Raise(MakeMatch(Ornavel::E_MatchType::PVP, Ornavel::E_PlayerStatus::Win));
    Switch(E_SceneBuildIndex::Menu);
    EXPECT_FALSE(sdk_->BannerVisible(AppConfig::ADS_BANNER_UNIT_ID()));
    EXPECT_EQ(Count(showInterstitial), 1);
    EXPECT_EQ(Count(rewarded), 2) << "the menu entry preloads the unit that is not ready";

    // Second match, ended early: the interstitial also on the way to the start scene.
    DataManager::onMatchCreated.Raise(MakeMatch(Ornavel::E_MatchType::PVP, Ornavel::E_PlayerStatus::Live));
    Switch(E_SceneBuildIndex::Game);
    EXPECT_TRUE(sdk_->BannerVisible(AppConfig::ADS_BANNER_UNIT_ID()));
    DataManager::onMatchEnded.Raise(MakeMatch(Ornavel::E_MatchType::PVP, Ornavel::E_PlayerStatus::Loss));
    Switch(E_SceneBuildIndex::Start);
    EXPECT_FALSE(sdk_->BannerVisible(AppConfig::ADS_BANNER_UNIT_ID()));
    EXPECT_EQ(Count(showInterstitial), 2);
    EXPECT_EQ(Count("InitializeSdk"), 1) << "initialised once per run";
}

TEST_F(AdsSceneRun, NoMatchReportedMeansNoForcedAd) {
    Switch(E_SceneBuildIndex::Game);
    Switch(E_SceneBuildIndex::Menu);
    for (const std::string& call : sdk_->Calls()) {
        EXPECT_EQ(call.rfind("Show", 0), std::string::npos) << call;
    }
}

}  // namespace
}  // namespace ServicesTest
