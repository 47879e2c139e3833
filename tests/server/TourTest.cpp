// The content check: the real client, booted once as the executable boots it (the game's own
// registrations, nothing added by the test), walks the whole screenshot tour against the real
// server on SDL's offscreen video driver. It fails naming every stop not reached and every
// template, text, sprite, audio clip, skeleton, animation and bundle asset the game asked for
// and did not find, every visible text that cannot be read at a stop, every image drawn as a
// white box and every button with nothing on it.
//
// The pictures go to a temporary folder, or to ORNAVEL_TOUR_DIR when it is set, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServerHarness.h"
#include "app/Boot.h"
#include "app/Tour.h"
#include "app/TourDriver.h"
#include "menu/shell/MenuController.h"
#include "menu/shell/MenuInterface.h"
#include "core/bundles/MissingBundleAssetObserver.h"
#include "core/localization/MissingTextObserver.h"
#include "engine/assets/MissingAssetObserver.h"
#include "engine/assets/MissingTemplateObserver.h"
#include "engine/render/Legibility.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"
#include "support/DataStoreReset.h"
#include "support/TempFolder.h"

namespace ServerTest {
namespace {

using Ornavel::Core::TourReport;
using Ornavel::Core::TourStop;

// Buttons showing nothing but their background that are known and not mended yet, by stop and
// object: each is a fault still open, not an allowance. Any other such button fails the test.
struct KnownEmptyButtonEntry {
    const char* stop;
    const char* path;
};
constexpr KnownEmptyButtonEntry kKnownEmptyButtons[] = {
    {"page-battleevent", "Canvas/AdaptivePanel/BattleEventPage/AttackButton"},
    {"page-battleevent", "Canvas/AdaptivePanel/BattleEventPage/BackButton"},
    {"page-battleevent", "Canvas/AdaptivePanel/BattleEventPage/InfoButton"},
    {"page-battleevent", "Canvas/AdaptivePanel/BattleEventPage/RatingButton"},
    {"page-battleseason", "Canvas/AdaptivePanel/BattleSeasonPage/BackButton"},
    {"page-battleseason", "Canvas/AdaptivePanel/BattleSeasonPage/Scroll/Viewport/Content/Separator/Content/BuyButton"},
    {"page-customization", "Canvas/AdaptivePanel/CustomizationPage/BackButton"},
    {"page-customization", "Canvas/AdaptivePanel/CustomizationPage/Tabs/TabButtons/EmotionTabButton"},
    {"page-customization", "Canvas/AdaptivePanel/CustomizationPage/Tabs/TabButtons/FrameTabButton"},
    {"page-customization", "Canvas/AdaptivePanel/CustomizationPage/Tabs/TabButtons/ShellTabButton"},
    {"page-inventorypage", "Canvas/AdaptivePanel/MainScrollView/Content/InventoryPage/Filters/BoostersPotions"},
    {"page-inventorypage", "Canvas/AdaptivePanel/MainScrollView/Content/InventoryPage/Filters/Chests"},
    {"page-inventorypage", "Canvas/AdaptivePanel/MainScrollView/Content/InventoryPage/Filters/Drafts"},
    {"page-inventorypage", "Canvas/AdaptivePanel/MainScrollView/Content/InventoryPage/Filters/Folios"},
    {"page-questspage-tab0", "Canvas/AdaptivePanel/MainScrollView/Content/QuestsPage/Tabs/TabButtons/AchievementsTabButton"},
    {"page-questspage-tab0", "Canvas/AdaptivePanel/MainScrollView/Content/QuestsPage/Tabs/TabButtons/DailyQuestsTabButton"},
    {"page-questspage-tab0", "Canvas/AdaptivePanel/MainScrollView/Content/QuestsPage/Tabs/TabPages/DailyQuestsPage/ScrollView/Viewport/Content/BattleSeasonInfoButton"},
    {"page-questspage-tab0", "Canvas/AdaptivePanel/MainScrollView/Content/QuestsPage/Tabs/TabPages/DailyQuestsPage/ScrollView/Viewport/Content/DailyQuestView/ChangeButton"},
    {"page-questspage-tab1", "Canvas/AdaptivePanel/MainScrollView/Content/QuestsPage/Tabs/TabButtons/AchievementsTabButton"},
    {"page-questspage-tab1", "Canvas/AdaptivePanel/MainScrollView/Content/QuestsPage/Tabs/TabButtons/DailyQuestsTabButton"},
    {"page-shippage", "Canvas/AdaptivePanel/MainScrollView/Content/ShipPage/PiratesButton"},
    {"page-shippage", "Canvas/AdaptivePanel/MainScrollView/Content/ShipPage/SkinsButton"},
    {"page-shippage", "Canvas/AdaptivePanel/MainScrollView/Content/ShipPage/UpgradeButton"},
    {"page-shipupgrade", "Canvas/AdaptivePanel/ShipUpgradePage/BackButton"},
    {"page-skins", "Canvas/AdaptivePanel/SkinsPage/BackButton"},
    {"window-PiggyBankWindow", "WindowCanvas/PiggyBankWindow/Background"},
    {"window-RateAppWindow", "WindowCanvas/RateAppWindow/Panel/VoteState/RateButton1"},
    {"window-RateAppWindow", "WindowCanvas/RateAppWindow/Panel/VoteState/RateButton2"},
    {"window-RateAppWindow", "WindowCanvas/RateAppWindow/Panel/VoteState/RateButton3"},
    {"window-RateAppWindow", "WindowCanvas/RateAppWindow/Panel/VoteState/RateButton4"},
    {"window-RateAppWindow", "WindowCanvas/RateAppWindow/Panel/VoteState/RateButton5"},
};

// The indices of the listed buttons a tour has met.
using MetEmptyButtons = std::set<std::size_t>;

bool KnownEmptyButton(const std::string& stop, const std::string& path, MetEmptyButtons& met) {
    for (std::size_t i = 0; i < std::size(kKnownEmptyButtons); ++i) {
        if (stop == kKnownEmptyButtons[i].stop && path == kKnownEmptyButtons[i].path) {
            met.insert(i);
            return true;
        }
    }
    return false;
}

// The tour is the same every run, so a listed button it no longer meets has been mended and must
// come off the list.
void ExpectEveryListedEmptyButtonMet(const MetEmptyButtons& met) {
    for (std::size_t i = 0; i < std::size(kKnownEmptyButtons); ++i) {
        if (!met.contains(i)) {
            ADD_FAILURE() << "listed as a bare button but not met (mended? take it off the list): "
                          << kKnownEmptyButtons[i].stop << " " << kKnownEmptyButtons[i].path;
        }
    }
}

// Every visible text of the stop's frame readable against what lies behind it and inside its
// rectangle, no image shown as a white box for want of its picture, and no button showing
// nothing but its background.
void CheckStopLegibility(const TourStop& stop, const Platform::SoftwareCanvasRenderer& frame,
                         MetEmptyButtons& metEmptyButtons) {
    const Engine::LegibilityFrame drawn = frame.LegibilityFrame();
    for (const Engine::TextProblem& problem : Engine::CheckTextLegibility(drawn)) {
        ADD_FAILURE() << stop.name << ": " << problem.Describe();
    }
    for (const Engine::BlankImageProblem& problem : Engine::CheckBlankImages(drawn)) {
        ADD_FAILURE() << stop.name << ": " << problem.Describe();
    }
    for (const Engine::EmptyButtonProblem& problem : Engine::CheckEmptyButtons(drawn)) {
        if (!KnownEmptyButton(stop.name, problem.path, metEmptyButtons)) {
            ADD_FAILURE() << stop.name << ": " << problem.Describe();
        }
    }
}

class ContentTour : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Ornavel::Menu::MenuInterface::isFirstStart = true;
        Ornavel::Menu::MenuController::IsSystemMessageShowed = false;
        TestSupport::ForgetPlayerData();
        const nlohmann::json config = {{"apiUrl", harness_.ApiUrl()},
                                       {"apiFirstSalt", kFirstSalt},
                                       {"bundleUrl", harness_.BundleUrl()}};
        std::ofstream(config_.Path() / "deploy.json") << config.dump();
    }
    void TearDown() override {
        stopTicking_ = true;
        if (ticking_.joinable()) {
            ticking_.join();
        }
        TestSupport::ForgetPlayerData();
    }

    std::filesystem::path PictureFolder() const {
        const char* named = std::getenv("ORNAVEL_TOUR_DIR");
        return named != nullptr && *named != '\0' ? std::filesystem::path(named) : pictures_.Path();
    }

    ServerHarness harness_{ServerHarness::Options{.bundleFolder = DevelopmentBundles()}};
    TestSupport::TempFolder clientData_{"ornavel-tour-client"};
    TestSupport::TempFolder config_{"ornavel-tour-config"};
    TestSupport::TempFolder pictures_{"ornavel-tour"};
    std::thread ticking_;
    std::atomic<bool> stopTicking_{false};
    MetEmptyButtons metEmptyButtons_;
};

TEST_F(ContentTour, EveryPlaceOfTheGameIsReachedAndFindsAllItsContent) {
    Ornavel::Core::BootOptions options;
    options.dataFolder = clientData_.Path();
    options.configFile = config_.Path() / "deploy.json";
    options.version = "0.1.0";
    // ORNAVEL_TOUR_LOG=1 shows the client's log while the tour runs.
    options.log = std::getenv("ORNAVEL_TOUR_LOG") != nullptr;
    options.tour = PictureFolder();
    options.atTourStop = [this](const TourStop& stop, const Platform::SoftwareCanvasRenderer& frame) {
        CheckStopLegibility(stop, frame, metEmptyButtons_);
        // The server's clock stands still in a test: from the search on it moves a second every
        // 50 ms, so the search's wait for a bot ends.
        if (stop.name == "page-searchopponent" && !ticking_.joinable()) {
            ticking_ = std::thread([this] {
                while (!stopTicking_) {
                    harness_.Clock().Advance(std::chrono::seconds(1));
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
            });
        }
    };
    TourReport report;
    options.tourReport = &report;
    // Attached from before the boot to the end of the tour.
    Engine::MissingTemplateRecorder templates;
    Ornavel::Core::MissingTextRecorder texts;
    Engine::MissingAssetRecorder assets;
    Ornavel::Core::MissingBundleAssetRecorder bundleAssets;
    std::string error;
    const int status = Ornavel::Core::Boot::Run(options, error);

    std::vector<std::string> names;
    for (const TourStop& stop : report.stops) {
        names.push_back(stop.name);
        EXPECT_TRUE(stop.Reached()) << stop.name << ": " << stop.problem;
        if (stop.Reached()) {
            EXPECT_TRUE(std::filesystem::is_regular_file(stop.picture)) << stop.picture;
        }
    }
    // The scenes, the inner pages and every window type the game registers had a stop.
    for (const char* place : {"start-window-PrivacyPolicyWindow", "game-tutorial-match", "page-homepage",
                              "page-storepagewithtabgroup", "page-shippage", "page-inventorypage", "page-questspage",
                              "game-match"}) {
        EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                                [&](const std::string& name) { return name.starts_with(place); }))
            << "no stop " << place;
    }
    for (const std::string& type : Ornavel::Core::RegisteredWindowTypes()) {
        EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                                [&](const std::string& name) { return name.ends_with("window-" + type); }))
            << "no stop for the window " << type;
    }
    for (const std::string& path : templates.Paths()) {
        ADD_FAILURE() << "missing template " << path;
    }
    for (const auto& [language, key] : texts.Misses()) {
        ADD_FAILURE() << "missing text " << key << " (" << language << ")";
    }
    for (const auto kind : {Engine::MissingAssetKind::Sprite, Engine::MissingAssetKind::AudioClip,
                            Engine::MissingAssetKind::Skeleton, Engine::MissingAssetKind::Animation}) {
        for (const std::string& name : assets.Names(kind)) {
            ADD_FAILURE() << "missing " << Engine::ToString(kind) << " " << name;
        }
    }
    for (const std::string& asset : bundleAssets.Assets()) {
        ADD_FAILURE() << "missing bundle asset " << asset;
    }
    ExpectEveryListedEmptyButtonMet(metEmptyButtons_);
    EXPECT_TRUE(std::filesystem::is_regular_file(PictureFolder() / Ornavel::Core::Tour::kReportFile));
    if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << "status " << status << " " << error << "\n" << report.Text();
    }
}

}  // namespace
}  // namespace ServerTest
