#pragma once
// The scene Main with the real window layer and the real network controller, signed in at the
// fake game server over HTTPS as after a start-up: the windows that talk to the server are
// opened here and their requests answered by the test's scripts.
//
//   class ChestWindowTest : public WindowsTest::ServerWindowFixture {};
//   server_.SetReply("user/chest/open", TestSupport::FakeReply::Ok(R"({"items":[...]})"));
//   auto* window = Manager()->LoadWindow<OpenChestWindow>(); ...
//   ASSERT_TRUE(RunUntil([&] { return ...; }));
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/Application.h"
#include "core/http/HttpService.h"
#include "network/NetworkController.h"
#include "support/FakeGameServer.h"
#include "support/RunUntilTransferred.h"
#include "support/TestCertificates.h"
#include "ui/WindowTestFixture.h"

namespace WindowsTest {

inline constexpr const char* kFirstSalt = "w1ndow-salt";
inline constexpr const char* kUserKey = "key-of-window-tests";

class ServerWindowFixture : public WindowTest::MainScene {
protected:
    using NetworkController = Ornavel::Network::NetworkController;

    void SetUp() override {
        MainScene::SetUp();
        ASSERT_TRUE(
            Ornavel::Network::HttpService::SetExtraCaFile(TestSupport::TestCertificates::Shared().CaFile()));
        Controller().Init(server_.ApiUrl(), kFirstSalt, Engine::RuntimePlatform::Android, "1.4.2", 12, 15);
        server_.AddUserKey(kUserKey);
        Controller().SetUserKey(kUserKey);
        const auto request = Controller().GenerateSecondSalt();
        ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
        ASSERT_FALSE(request->IsError()) << request->ToString();
        server_.Loopback().ClearRequests();
    }

    static NetworkController& Controller() { return *NetworkController::Instance(); }

    // The dialogs' texts of the fixture followed by the test's own lines ("key ~ pattern").
    static void SetTexts(const std::string& lines) {
        Ornavel::Core::Localization::Instance()->SetLanguage("EN", std::string(WindowTest::kTexts) + lines);
    }

    // Frames with a short sleep between them, so the real transfers progress.
    bool RunUntil(const std::function<bool()>& condition,
                  std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
        return TestSupport::RunUntilTransferred(runner, condition, limit);
    }
    // A few more frames, so that anything that would still follow has been sent and answered.
    void Settle() { TestSupport::SettleTransfers(runner); }

    std::vector<std::string> Paths() const { return server_.Paths(); }

    TestSupport::FakeGameServer server_{kFirstSalt};
};

}  // namespace WindowsTest
