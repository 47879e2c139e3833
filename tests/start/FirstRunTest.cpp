// The first run of a fresh install, headless and end to end: the real client (every scene its
// own) against the fake game server and a bundle server on loopback, from an empty data folder.
// The test acts only as a player: it accepts the privacy policy, plays the tutorial match, walks
// the menu part of the tutorial by the hints' Next buttons and leaves the upgrade page by its
// back button, all by pointer events, and closes what the full menu entry shows. The server
// keeps the tutorial status the client posted, so a restart follows it as the real one would.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "WholeBootFixture.h"
#include "core/AudioManager.h"
#include "core/behaviours/InputHandler.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "ui/scenes/SceneController.h"
#include "data/DataManager.h"
#include "data/player/UserInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Input.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/GraphicRaycaster.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "data/match/Match.h"
#include "menu/pages/MainPage.h"
#include "menu/shell/MenuController.h"
#include "menu/shell/MenuInterface.h"
#include "menu/economy/ships/ShipPage.h"
#include "menu/economy/shipupgrade/ShipUpgradePage.h"
#include "tutorial/MenuScript.h"
#include "tutorial/TutorialMatchPlayer.h"
#include "tutorial/TutorialProcess.h"
#include "tutorial/TutorialSceneFixture.h"
#include "data/player/TutorialSettings.h"
#include "tutorial/steps/WithNextButtonStep.h"
#include "ui/windowing/BaseWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/dialogs/PagePreloaderWindow.h"
#include "ui/dialogs/ScenePreloaderWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/account/AccountWindows.h"

namespace StartTest {
namespace {

using Ornavel::DataManager;
using Ornavel::E_TutorialStatus;
using Ornavel::Core::E_SceneBuildIndex;
using Ornavel::Core::InputHandler;
using Ornavel::Core::SceneController;
using Ornavel::Menu::MenuInterface;
using Ornavel::Tutorial::E_StepType;
using Ornavel::Tutorial::TutorialProcess;
using Ornavel::Tutorial::Steps::WithNextButtonStep;
using Ornavel::UI::Window::BaseWindow;
namespace MenuScript = Ornavel::Tutorial::MenuScript;

// A whole tutorial match, at most: six minutes of play.
constexpr int kMatchFrames = 60 * 60 * 6;

class FirstRun : public WholeBoot {
protected:
    void SetUp() override {
        WholeBoot::SetUp();
        ForgetProcessFlags();
        listening_ = {
            SceneController::onPreloaderHided.Subscribe([this] { preloaderHided_ = true; }),
            TutorialProcess::onTutorialStepCompleted.Subscribe(
                [this](E_StepType step) { completed_.push_back(step); }),
            Ornavel::UI::Window::WindowManager::onWindowLoaded.Subscribe(
                [this](BaseWindow* window) { OnWindowLoaded(window); }),
        };
    }
    void TearDown() override {
        WholeBoot::TearDown();
        // The next test in this process starts as a new one, without this player.
        TutorialTest::StoreAccess::Forget(*DataManager::Instance());
        SceneController::onPreloaderHided.Unsubscribe(listening_[0]);
        TutorialProcess::onTutorialStepCompleted.Unsubscribe(listening_[1]);
        Ornavel::UI::Window::WindowManager::onWindowLoaded.Unsubscribe(listening_[2]);
        InputHandler::SetEnabled(true);
    }

    // The engine's own events and resources start empty with each client start.
    void Start() {
        StartClient();
        // The menu's music; the headless client has no sound files.
        Engine::Resources::RegisterAudioClip("Music/Menu", 60.0f);
        Engine::SceneManager::sceneLoaded.Subscribe([this](Engine::Scene* scene) { OnSceneLoaded(*scene); });
    }

    void OnSceneLoaded(const Engine::Scene& scene) {
        if (scene.BuildIndex() == static_cast<int>(E_SceneBuildIndex::Menu)) {
            menuLoads_.push_back(server_.Requests().size());
            preloaderHided_ = false;
            windows_.clear();
        }
    }
    void OnWindowLoaded(BaseWindow* window) {
        if (dynamic_cast<Ornavel::UI::Window::ScenePreloaderWindow*>(window) == nullptr &&
            dynamic_cast<Ornavel::UI::Window::PagePreloaderWindow*>(window) == nullptr) {
            window->onShowed.Subscribe(
                [this](BaseWindow* shown) { windows_.push_back(shown->GetGameObject()->Name()); });
        }
    }

    // What a new process starts with and a run of the menu changes.
    static void ForgetProcessFlags() {
        MenuInterface::isFirstStart = true;
        Ornavel::Menu::MenuController::IsSystemMessageShowed = false;
    }

    // The restart after this run: the server answers with the status the client posted last.
    void Restart() {
        StopClient();
        int status = 0;
        const auto posted = server_.RequestsTo("user/tutorial_settings");
        if (!posted.empty()) {
            status = nlohmann::json::parse(posted.back().FormValue("tutorial_settings").value_or("{}"))
                         .value("status", 0);
        }
        server_.SetReply("user/info", TestSupport::FakeReply::Ok(UserInfo(status)));
        completed_.clear();
        ForgetProcessFlags();
        Start();
    }

    // The paths received since the request with that index, without the analytics' session
    // reports, which go out on their own clock.
    std::vector<std::string> PathsSince(std::size_t from) const {
        const std::vector<std::string> all = server_.Paths();
        std::vector<std::string> paths;
        for (std::size_t i = from; i < all.size(); ++i) {
            if (!all[i].starts_with("analytics/session/")) {
                paths.push_back(all[i]);
            }
        }
        return paths;
    }

    static bool Muted() {
        using Ornavel::Core::AudioManager;
        return AudioManager::Instance()->GetMute(AudioManager::E_AudioChanel::Music);
    }
    static TutorialProcess* Process() { return Engine::GameObject::FindObjectOfType<TutorialProcess>(); }
    static MenuInterface* Menu() { return Engine::GameObject::FindObjectOfType<MenuInterface>(); }
    static Engine::Button* ButtonAt(const std::string& path) {
        Engine::GameObject* object = Engine::GameObject::Find(path, true);
        return object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
    }
    static WithNextButtonStep* Hint(E_StepType step) {
        const TutorialProcess* process = Process();
        if (process == nullptr) {
            return nullptr;
        }
        const auto found = process->GetSteps().find(step);
        return found != process->GetSteps().end() ? dynamic_cast<WithNextButtonStep*>(found->second.Get())
                                                  : nullptr;
    }
    // Shown to the end of its show animation.
    static bool HintShown(E_StepType step) { return TutorialTest::TutorialMatchPlayer::Showing(Hint(step)); }
    static bool HintActive(E_StepType step) {
        const WithNextButtonStep* hint = Hint(step);
        return hint != nullptr && hint->IsActive();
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
    void TapNext(E_StepType step) {
        const WithNextButtonStep* hint = Hint(step);
        ASSERT_NE(hint, nullptr);
        Tap(hint->NextButton());
    }

    void AcceptPrivacyPolicy() {
        Ornavel::UI::Window::PrivacyPolicyWindow* policy = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            policy = Engine::GameObject::FindObjectOfType<Ornavel::UI::Window::PrivacyPolicyWindow>();
            return policy != nullptr && policy->OkButton() != nullptr &&
                   policy->OkButton()->IsInteractable() && policy->IsStopped();
        }));
        TestSupport::SettleTransfers(*runner_);
        Tap(policy->OkButton());
    }

    // The tutorial match played to its end, until the menu has loaded after it.
    void PlayTutorialMatch() {
        ASSERT_TRUE(RunUntilIn(E_SceneBuildIndex::Game)) << ::testing::PrintToString(server_.Paths());
        const auto& match = DataManager::Instance()->Match();
        ASSERT_NE(match, nullptr);
        ASSERT_EQ(match->MatchType, Ornavel::E_MatchType::Tutorial);
        const TutorialProcess* process = Process();
        ASSERT_NE(process, nullptr);
        TutorialTest::TutorialMatchPlayer player;
        const std::size_t menuLoads = menuLoads_.size();
        for (int frame = 0; frame < kMatchFrames && menuLoads_.size() == menuLoads; ++frame) {
            player.Act(*process);
            runner_->Step();
        }
        ASSERT_GT(menuLoads_.size(), menuLoads)
            << "the match did not end; " << ::testing::PrintToString(completed_);
    }

    // The menu opened: the scene preloader has hidden since the menu loaded, the entry windows
    // are done and the menu takes touches again. Windows the entry opens are closed as a player
    // closes them, by their first close button once shown.
    bool RunUntilMenuOpen() {
        return RunUntil([this] {
            MenuInterface* menu = Menu();
            if (menu == nullptr || !preloaderHided_) {
                return false;
            }
            if (auto* manager = Ornavel::UI::Window::WindowManager::Existing()) {
                for (BaseWindow* window : manager->OpenWindows()) {
                    if (window != nullptr && window->IsStopped() && !window->CloseButtons().empty() &&
                        window->CloseButtons().front()) {
                        Tap(window->CloseButtons().front().Get());
                        return false;
                    }
                }
            }
            const Engine::GameObject* canvas = Engine::GameObject::Find("Canvas", true);
            const auto* raycaster =
                canvas != nullptr ? canvas->GetComponent<Engine::GraphicRaycaster>() : nullptr;
            return !menu->IsShowingMenu() && raycaster != nullptr && raycaster->IsEnabled();
        });
    }

    // From the menu's load after the match up to the upgrade page's second hint: what the menu
    // asks and shows while the tutorial is not done.
    void WalkToTheUpgradeHint() {
        ASSERT_TRUE(RunUntil([] { return HintShown(E_StepType::ShipUpgradeMainPage); }))
            << ::testing::PrintToString(completed_);
        ASSERT_EQ(menuLoads_.size(), 1u);
        EXPECT_EQ(PathsSince(menuLoads_[0]), (std::vector<std::string>{"settings/info", "season/current"}));
        const auto settings = server_.RequestsTo("settings/info");
        ASSERT_FALSE(settings.empty());
        EXPECT_TRUE(settings.back().QueryValue("ukey").has_value() &&
                    settings.back().QueryValue("code").has_value())
            << "the menu's settings read is signed";
        EXPECT_TRUE(windows_.empty()) << ::testing::PrintToString(windows_);
        EXPECT_FALSE(InputHandler::Enabled()) << "the keys are gated during the tutorial";
        EXPECT_TRUE(Process()->IsBlockoutActive());
        const auto& rewards = DataManager::Instance()->MatchRewards();
        ASSERT_TRUE(rewards.has_value()) << "the tutorial match leaves its rewards for the full menu";
        EXPECT_TRUE(rewards->empty());

        TapNext(E_StepType::ShipUpgradeMainPage);
        ASSERT_TRUE(RunUntil([] { return HintShown(E_StepType::ShipUpgradeShipPage); }))
            << ::testing::PrintToString(completed_);
        const auto* main = dynamic_cast<Ornavel::Menu::MainPage*>(Menu()->MainPage());
        ASSERT_NE(main, nullptr);
        EXPECT_NE(dynamic_cast<Ornavel::Menu::Ships::ShipPage*>(main->GetCurrentPage()), nullptr);
        EXPECT_EQ(PathsSince(menuLoads_[0]), (std::vector<std::string>{"settings/info", "season/current"}));
    }

    std::vector<Engine::EventToken> listening_;
    // The number of requests received when each Menu scene loaded.
    std::vector<std::size_t> menuLoads_;
    bool preloaderHided_ = false;
    std::vector<E_StepType> completed_;
    // The windows shown since the last Menu load, preloaders aside.
    std::vector<std::string> windows_;
};

// The menu's full entry for this player: the gifts and the piggy bank are due, the daily-win and
// holiday rewards are not.
const std::vector<std::string> kFullEntry = {"settings/info", "season/current", "user/gifts",
                                             "user/piggy_bank/current"};

TEST_F(FirstRun, AFreshInstallGoesThroughTheTutorialToTheFullMenuAndARestartOpensTheMenu) {
    Start();
    ASSERT_NO_FATAL_FAILURE(AcceptPrivacyPolicy());
    ASSERT_NO_FATAL_FAILURE(PlayTutorialMatch());
    ASSERT_NO_FATAL_FAILURE(WalkToTheUpgradeHint());
    EXPECT_TRUE(Muted());

    // The hint's Next leads the script to the upgrade button: the tutorial is done from here on.
    ASSERT_NO_FATAL_FAILURE(TapNext(E_StepType::ShipUpgradeShipPage));
    ASSERT_TRUE(RunUntil([] {
        MenuInterface* menu = Menu();
        return menu != nullptr && !menu->IsSwitching() &&
               dynamic_cast<Ornavel::Menu::ShipUpgrade::ShipUpgradePage*>(menu->CurrPage()) != nullptr;
    }));
    EXPECT_EQ(DataManager::Instance()->UserInfo()->TutorialSettings->Status, E_TutorialStatus::Completed);
    ASSERT_TRUE(RunUntil([&] { return server_.RequestsTo("user/tutorial_settings").size() == 2; }));
    EXPECT_EQ(server_.RequestsTo("user/tutorial_settings")[1].FormValue("tutorial_settings"),
              R"({"status":2})");
    EXPECT_FALSE(Process()->IsBlockoutActive()) << "the player is free on the upgrade page";
    EXPECT_TRUE(windows_.empty()) << ::testing::PrintToString(windows_);

    // The player's back button ends the tutorial; the menu reloads and opens in full.
    const Engine::Ref<MenuInterface> tutorialMenu(Menu());
    ASSERT_NO_FATAL_FAILURE(Tap(ButtonAt(MenuScript::kUpgradeBackButtonPath)));
    EXPECT_EQ(completed_.back(), E_StepType::ShipUpgradePage);
    ASSERT_TRUE(RunUntil([&] { return !tutorialMenu && menuLoads_.size() == 2; }));
    ASSERT_TRUE(RunUntilMenuOpen()) << ::testing::PrintToString(PathsSince(menuLoads_[1]));
    TestSupport::SettleTransfers(*runner_);
    EXPECT_EQ(PathsSince(menuLoads_[1]), kFullEntry);
    EXPECT_EQ(windows_, std::vector<std::string>{"NicknameWindow"}) << "the entry windows are shown now";
    EXPECT_FALSE(DataManager::Instance()->MatchRewards().has_value()) << "collected, nothing to hand over";
    EXPECT_EQ(completed_.back(), E_StepType::ShipUpgradePage) << "no tutorial step in the full menu";
    EXPECT_FALSE(Process()->IsBlockoutActive());
    EXPECT_FALSE(HintActive(E_StepType::ShipUpgradeMainPage));
    EXPECT_FALSE(Muted());
    EXPECT_TRUE(Ornavel::Core::AudioManager::Instance()->IsPlayMusic()) << "the menu's own music";
    EXPECT_TRUE(InputHandler::Enabled());
    // The back key on the main page asks whether to quit.
    Engine::Input::InjectKeyTap(Engine::KeyCode::Escape);
    runner_->Step();
    EXPECT_NE(Ornavel::UI::Window::WindowManager::Existing()->GetInTurn<Ornavel::UI::Window::MessageWindow>(),
              nullptr)
        << "the back key works";

    // A restart after the upgrade press opens the menu, in full.
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(RunUntilIn(E_SceneBuildIndex::Menu)) << ::testing::PrintToString(server_.Paths());
    ASSERT_EQ(menuLoads_.size(), 3u);
    ASSERT_TRUE(RunUntilMenuOpen());
    TestSupport::SettleTransfers(*runner_);
    EXPECT_EQ(PathsSince(menuLoads_[2]), kFullEntry);
    EXPECT_TRUE(completed_.empty()) << ::testing::PrintToString(completed_);
    EXPECT_EQ(server_.RequestsTo("user/tutorial_settings").size(), 2u);
    EXPECT_TRUE(InputHandler::Enabled());
}

TEST_F(FirstRun, ARestartBeforeTheUpgradePressReplaysTheTutorialMatch) {
    Start();
    ASSERT_NO_FATAL_FAILURE(AcceptPrivacyPolicy());
    ASSERT_NO_FATAL_FAILURE(PlayTutorialMatch());
    ASSERT_NO_FATAL_FAILURE(WalkToTheUpgradeHint());

    // The player leaves at the second hint, before the script pressed the upgrade button.
    ASSERT_EQ(server_.RequestsTo("user/tutorial_settings").size(), 1u);
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(RunUntilIn(E_SceneBuildIndex::Game)) << ::testing::PrintToString(server_.Paths());
    const auto& match = DataManager::Instance()->Match();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->MatchType, Ornavel::E_MatchType::Tutorial);
    ASSERT_TRUE(RunUntil([&] { return !completed_.empty(); }));
    EXPECT_EQ(completed_.front(), E_StepType::BeforeTaskGame);
}

}  // namespace
}  // namespace StartTest
