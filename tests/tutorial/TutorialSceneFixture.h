#pragma once
// The scene Main loaded by its own builder, with the tutorial layer in it, and minimal content
// scenes Start, Menu and Game (their own builders do not exist yet) whose content a test may
// give. The data store's player record and match are put back before each test.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/scenes/E_SceneBuildIndex.h"
#include "ui/scenes/SceneController.h"
#include "data/DataManager.h"
#include "data/player/UserInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "data/match/Match.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialLayer.h"
#include "tutorial/TutorialProcess.h"
#include "ui/WindowTestFixture.h"

namespace TutorialTest {

using Ornavel::Core::E_SceneBuildIndex;
using Ornavel::Tutorial::E_StepType;
using Ornavel::Tutorial::TutorialController;
using Ornavel::Tutorial::TutorialProcess;

// Reaches the store members that only start-up and the match flow assign, to put the one
// instance back between tests and to hold a match of any type. Never instantiated.
struct StoreAccess : Ornavel::AccountTopic, Ornavel::MatchTopic {
    static void Forget(Ornavel::DataManager& store) {
        auto& account = static_cast<Ornavel::AccountTopic&>(store);
        (account.*(&StoreAccess::userInfo_)).reset();
        (account.*(&StoreAccess::baseStatisticsData_)).reset();
        SetMatch(store, nullptr);
    }
    static void SetMatch(Ornavel::DataManager& store, std::shared_ptr<Ornavel::Match> match) {
        static_cast<Ornavel::MatchTopic&>(store).*(&StoreAccess::match_) = std::move(match);
    }
};

inline std::shared_ptr<Ornavel::UserInfo> MakeUser(Ornavel::E_TutorialStatus status) {
    return std::make_shared<Ornavel::UserInfo>(
        501, "DE", "player_1", "al1as", "", false, std::make_shared<Ornavel::TutorialSettings>(status), "",
        Ornavel::Network::E_SocialType::None, 1, 0, 0, 0, 0, "organic");
}

inline std::shared_ptr<Ornavel::Match> MakeMatch(Ornavel::E_MatchType type) {
    return std::make_shared<Ornavel::Match>(type, 0, nullptr, nullptr, 1, std::nullopt, std::nullopt);
}

class TutorialScene : public WindowTest::MainScene {
protected:
    using ContentBuilder = std::function<void()>;

    void SetUp() override {
        StoreAccess::Forget(*Ornavel::DataManager::Instance());
        MainScene::SetUp();
        process_ = Engine::GameObject::FindObjectOfType<TutorialProcess>();
        controller_ = Engine::GameObject::FindObjectOfType<TutorialController>();
        ASSERT_NE(process_, nullptr);
        ASSERT_NE(controller_, nullptr);
    }
    void TearDown() override {
        for (const auto& drop : unsubscribe_) {
            drop();
        }
        MainScene::TearDown();
        StoreAccess::Forget(*Ornavel::DataManager::Instance());
    }

    void RegisterExtras() override {
        for (const auto& [index, name] :
             {std::pair{E_SceneBuildIndex::Start, "Start"}, std::pair{E_SceneBuildIndex::Menu, "Menu"},
              std::pair{E_SceneBuildIndex::Game, "Game"}}) {
            const int i = static_cast<int>(index);
            Engine::SceneManager::RegisterScene(i, name, [this, i](Engine::Scene&) {
                if (content_[i]) {
                    content_[i]();
                }
            });
        }
    }

    // What the next loads of that scene hold.
    void SetContent(E_SceneBuildIndex scene, ContentBuilder builder) {
        content_[static_cast<std::size_t>(scene)] = std::move(builder);
    }

    // A switch behind the preloader, as the game makes them, run to its end.
    void SwitchTo(E_SceneBuildIndex scene) {
        Ornavel::Core::SceneController::Instance()->LoadScene(scene, true, false);
        ASSERT_TRUE(
            runner.RunUntil([] { return !Ornavel::Core::SceneController::Instance()->IsLoad(); }, 600));
        ASSERT_EQ(Engine::SceneManager::GetActiveScene()->BuildIndex(), static_cast<int>(scene));
    }

    // Subscribes for the length of the test (the tutorial's events are static).
    template <class... Args, class F>
    void Listen(Engine::Event<Args...>& event, F&& listener) {
        const Engine::EventToken token = event.Subscribe(std::forward<F>(listener));
        unsubscribe_.push_back([&event, token] { event.Unsubscribe(token); });
    }

    // The container of the layer's hint views, where a script's views are placed.
    static Engine::GameObject* StepsContainer() {
        return Engine::GameObject::Find(
            std::string("TutorialCanvas/") + Ornavel::Tutorial::kStepsContainerName, true);
    }

    TutorialProcess* process_ = nullptr;
    TutorialController* controller_ = nullptr;

private:
    std::array<ContentBuilder, 4> content_{};
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace TutorialTest
