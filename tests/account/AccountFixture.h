#pragma once
// The scene Main with the real window layer, the fake game server over HTTPS, the desktop
// game-services client scripted by the test and checked by the server (its tokens), and the
// texts of the account and policy windows.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ui/scenes/SceneController.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Routine.h"
#include "core/http/HttpService.h"
#include "network/NetworkController.h"
#include "account/SocialHandler.h"
#include "platform/sdks/DesktopGameServices.h"
#include "support/FakeGameServer.h"
#include "support/LogCapture.h"
#include "support/RunUntilTransferred.h"
#include "support/TempFolder.h"
#include "support/TestCertificates.h"
#include "ui/WindowTestFixture.h"

namespace NetworkTest {

inline constexpr const char* kAccountFirstSalt = "acc0unt-salt";
inline constexpr const char* kTokenKey = "token-key-for-tests";

inline constexpr const char* kAccountTexts =
    "window_error_code_title ~ Error {0}\n"
    "error_10 ~ Too slow\n"
    "error_100 ~ Not signed in\n"
    "error_202 ~ Account lost\n"
    "error_601 ~ Closed for now\n"
    "error_605 ~ Not bound\n"
    "error_616 ~ Cheater\n"
    "error_666 ~ New content\n"
    "error_app_version ~ Update to {0}\n"
    "window_confirm_title ~ Switch account\n"
    "window_confirm_login ~ Log in to the other account?\n"
    "button_repeat_timeout ~ Repeat in {0:0}\n"
    "button_repeat ~ Repeat\n";

// Runs a routine handed to it, as a caller's step routine runs an account flow nested.
class FlowCaller : public Engine::Behaviour {
public:
    bool done = false;
    void Run(Engine::Routine flow) { StartRoutine(Wrap(std::move(flow))); }

private:
    Engine::Routine Wrap(Engine::Routine flow) {
        co_await std::move(flow);
        done = true;
    }
};

class AccountFixture : public WindowTest::MainScene {
protected:
    using NetworkController = Ornavel::Network::NetworkController;
    using DesktopGameServices = Platform::DesktopGameServices;

    void SetUp() override {
        MainScene::SetUp();
        ASSERT_TRUE(
            Ornavel::Network::HttpService::SetExtraCaFile(TestSupport::TestCertificates::Shared().CaFile()));
        Ornavel::Core::Localization::Instance()->SetLanguage("EN", kAccountTexts);
        server_.RequireSocialTokens(kTokenKey);
        services_ = std::make_unique<DesktopGameServices>(
            DesktopGameServices::Settings{servicesFolder_.Path(), Base::Secret(kTokenKey)});
        Ornavel::Network::SocialHandler::SetClient(services_.get());
        InitController(15);
        sceneLoads_ =
            Ornavel::Core::SceneController::onBeforeSceneLoaded.Subscribe([this] { ++sceneLoadCount_; });
        caller_ = Engine::GameObject::Create("Caller")->AddComponent<FlowCaller>();
    }
    void TearDown() override {
        Ornavel::Core::SceneController::onBeforeSceneLoaded.Unsubscribe(sceneLoads_);
        Ornavel::Network::SocialHandler::SetClient(nullptr);
        MainScene::TearDown();
    }

    void InitController(int timeoutSeconds) {
        Controller().Init(server_.ApiUrl(), kAccountFirstSalt, Engine::RuntimePlatform::Android, "1.4.2", 12,
                          timeoutSeconds);
    }
    static NetworkController& Controller() { return *NetworkController::Instance(); }

    // Frames with a short sleep between them, so the real transfers progress.
    bool RunUntil(const std::function<bool()>& condition,
                  std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
        return TestSupport::RunUntilTransferred(runner, condition, limit);
    }
    // A few more frames, so that anything that would still follow has been sent and answered.
    void Settle() { TestSupport::SettleTransfers(runner); }

    std::vector<std::string> Paths() const { return server_.Paths(); }

    // Gives the client an account with a second salt, as after a start-up.
    void SignedInAccount(const std::string& key) {
        server_.AddUserKey(key);
        Controller().SetUserKey(key);
        const auto request = Controller().GenerateSecondSalt();
        ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
        ASSERT_FALSE(request->IsError()) << request->ToString();
        server_.Loopback().ClearRequests();
    }

    static DesktopGameServices::Player Player(std::string email = "pat@example.invalid") {
        return {"player-77", "Pat", std::move(email)};
    }

    TestSupport::FakeGameServer server_{kAccountFirstSalt};
    TestSupport::TempFolder servicesFolder_;
    TestSupport::LogCapture log_;
    std::unique_ptr<DesktopGameServices> services_;
    FlowCaller* caller_ = nullptr;
    Engine::EventToken sceneLoads_;
    int sceneLoadCount_ = 0;
};

}  // namespace NetworkTest
