// The mirror and the play sessions as Main's builder places them: first among the listeners,
// and kept through every switch of the content scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "core/boot/ServerConfig.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "app/RegisterScenes.h"
#include "ui/scenes/SceneController.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "services/statistics/AnalyticsManager.h"
#include "services/statistics/StatisticsManager.h"
#include "windows/account/CaptchaWindow.h"

namespace ServicesTest {
namespace {

using Ornavel::DataManager;
using Ornavel::Core::E_SceneBuildIndex;
using Ornavel::Services::StatisticsManager;
using Ornavel::UI::Window::CaptchaWindow;

// Main is loaded through its registered builder, so the tests observe the listeners that scene
// creates rather than hand-made copies placed in a convenient order.
class MainServices : public EngineFixture {
protected:
    void SetUp() override {
        Ornavel::Core::ServerConfig::Unload();
        Ornavel::Core::RegisterScenes();
        // Start, Menu and Game get empty builders. The tests need scenes to switch to, not their
        // content, and a change in the services can then not come from objects those scenes
        // create.
        for (const auto& [index, name] :
             {std::pair{E_SceneBuildIndex::Start, "Start"}, std::pair{E_SceneBuildIndex::Menu, "Menu"},
              std::pair{E_SceneBuildIndex::Game, "Game"}}) {
            Engine::SceneManager::RegisterScene(static_cast<int>(index), name, [](Engine::Scene&) {});
        }
        Engine::SceneManager::LoadScene(static_cast<int>(E_SceneBuildIndex::Main));
        runner_.RunFrames(2);
        // Null here means that loading Main produced no mirror. The fatal assertion in SetUp also
        // keeps the test body from running, so the tests can dereference the pointer without a
        // check.
        mirror_ = StatisticsManager::Existing();
        ASSERT_NE(mirror_, nullptr);
    }

    // Not owned: the component belongs to its game object. The address doubles as an identity, so
    // a replaced mirror is noticed even if its numbers match.
    StatisticsManager* mirror_ = nullptr;
};

TEST_F(MainServices, BothLiveInMainAndTheMirrorIsUpdatedBeforeLaterListeners) {
    EXPECT_EQ(mirror_->GetGameObject()->GetScene()->Name(), "Main");
    auto* sessions = Engine::GameObject::FindObjectOfType<Ornavel::Services::AnalyticsManager>();
    ASSERT_NE(sessions, nullptr);
    EXPECT_EQ(sessions->GetGameObject()->GetScene()->Name(), "Main");

    std::vector<std::string> seen;
    // Each handler reads the mirror while its event is being raised, so the recorded number tells
    // whether the mirror had already counted that event. A handler that ran ahead of it would
    // record "match 4" where "match 5" is expected.
    const auto t1 = DataManager::onUserInfoChanged.Subscribe(
        [&](auto, auto) { seen.push_back("user " + std::to_string(mirror_->MatchesWon())); });
    const auto t2 = DataManager::onMatchEnded.Subscribe(
        [&](auto) { seen.push_back("match " + std::to_string(mirror_->MatchesWon())); });
    const auto t3 = DataManager::onProductBuy.Subscribe([&](auto, int, const auto&, auto) {
        seen.push_back("buy " + std::to_string(mirror_->TotalInapp()));
    });
    const auto t4 = CaptchaWindow::onCaptchaLoaded.Subscribe(
        [&] { seen.push_back("loaded " + std::to_string(mirror_->ShowedCaptcha())); });
    const auto t5 = CaptchaWindow::onCaptchaDone.Subscribe(
        [&](bool) { seen.push_back("done " + std::to_string(mirror_->DoneCaptcha())); });

    // The record starts with 4 matches won, which gives "user 4"; the PVP win raised next makes it
    // 5.
    DataManager::Instance()->SetUserInfo(MakeUser(),
                                         std::make_shared<Ornavel::BaseStatisticsData>(4, 0, 0, 0, 0));
    DataManager::onMatchEnded.Raise(MakeMatch(Ornavel::E_MatchType::PVP, Ornavel::E_PlayerStatus::Win));
    DataManager::onProductBuy.Raise(MakeProduct(Ornavel::E_ProductGroup::Special, 1.0f), 1, {}, nullptr);
    CaptchaWindow::onCaptchaLoaded.Raise();
    // Raised with false on purpose: the expected "done 1" shows that the count does not depend on
    // the flag.
    CaptchaWindow::onCaptchaDone.Raise(false);

    // The handlers capture locals by reference while the events are static, so a handler left
    // subscribed would be called later with dangling references.
    DataManager::onUserInfoChanged.Unsubscribe(t1);
    DataManager::onMatchEnded.Unsubscribe(t2);
    DataManager::onProductBuy.Unsubscribe(t3);
    CaptchaWindow::onCaptchaLoaded.Unsubscribe(t4);
    CaptchaWindow::onCaptchaDone.Unsubscribe(t5);
    EXPECT_EQ(seen, (std::vector<std::string>{"user 4", "match 5", "buy 1", "loaded 1", "done 1"}));
    EXPECT_TRUE(sessions->IsInit());
}

TEST_F(MainServices, BothKeepTheirStateThroughSceneSwitches) {
    auto* sessions = Engine::GameObject::FindObjectOfType<Ornavel::Services::AnalyticsManager>();
    ASSERT_NE(sessions, nullptr);
    // The record brings 2 + 1 matches and the loss adds one, hence 4 ended in total but just 1
    // ended since the record was set.
    DataManager::Instance()->SetUserInfo(MakeUser(),
                                         std::make_shared<Ornavel::BaseStatisticsData>(2, 1, 0, 0, 0));
    DataManager::onMatchEnded.Raise(MakeMatch(Ornavel::E_MatchType::PVP, Ornavel::E_PlayerStatus::Loss));
    // Kept by address: a session restarted by a scene switch would be expected to show up as a
    // different timer.
    const Ornavel::Core::Timer* timer = sessions->HeartbeatTimer();
    ASSERT_NE(timer, nullptr);

    // Menu comes twice, so returning to a scene visited before is covered as well.
    for (const E_SceneBuildIndex scene : {E_SceneBuildIndex::Menu, E_SceneBuildIndex::Game,
                                          E_SceneBuildIndex::Menu, E_SceneBuildIndex::Start}) {
        Ornavel::Core::SceneController::Instance()->LoadScene(scene, false, false);
        runner_.RunFrames(3);
        SCOPED_TRACE(static_cast<int>(scene));
        // Checked before the rest, since the state comparisons would prove nothing if the switch
        // had not happened.
        ASSERT_EQ(Engine::SceneManager::GetActiveScene()->BuildIndex(), static_cast<int>(scene));
        EXPECT_EQ(StatisticsManager::Existing(), mirror_);
        EXPECT_EQ(mirror_->MatchesEnded(), 4);
        EXPECT_EQ(mirror_->CurrentMatchesEnded(), 1);
        EXPECT_EQ(Engine::GameObject::FindObjectOfType<Ornavel::Services::AnalyticsManager>(), sessions);
        EXPECT_TRUE(sessions->IsInit());
        EXPECT_EQ(sessions->HeartbeatTimer(), timer);
        EXPECT_TRUE(timer->IsAttached());
    }
}

}  // namespace
}  // namespace ServicesTest
