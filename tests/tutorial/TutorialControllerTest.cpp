// The tutorial controller in the tutorial layer of Main: which script each scene load starts,
// the status stored at once and posted once to the fake game server whatever it answers, and
// the layer kept through the switches between the content scenes.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TutorialSceneFixture.h"
#include "engine/scene/Camera.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "core/http/HttpService.h"
#include "network/NetworkController.h"
#include "support/FakeGameServer.h"
#include "support/LogCapture.h"
#include "support/RunUntilTransferred.h"
#include "support/TestCertificates.h"

namespace TutorialTest {
namespace {

using Ornavel::DataManager;
using Ornavel::E_MatchType;
using Ornavel::E_TutorialStatus;
using Ornavel::Network::NetworkController;

// Switches scenes and raises status events, then checks which script the tutorial controller
// starts and what it stores and posts. The Controller fixture puts recorders in place of the
// scripts' first steps, so started_ names the script that a scene load chose. StatusSending adds a
// fake game server and the network set-up that signed requests need. A raised status reaches the
// user record at once but the server only in later frames, so tests check the record directly and
// wait with Transferred for the request.
class Controller : public TutorialScene {
protected:
    void SetUp() override {
        TutorialScene::SetUp();
        // The two scripts' first steps, recorded instead of run.
        for (const E_StepType first : {E_StepType::BeforeTaskGame, E_StepType::BeforeShipUpgradeMainPage}) {
            // The lambda captures first by value because it runs on later scene loads, when the
            // loop variable is gone. The co_return makes it a coroutine although it never waits.
            process_->SetStepScript(first, [this, first](TutorialProcess& p) -> Engine::Routine {
                started_.push_back(first);
                p.CompleteLastStep(first);
                co_return;
            });
        }
    }

    // Tests clear it before a switch, so it holds the starts of that load alone, and a script
    // started twice would show as two entries.
    std::vector<E_StepType> started_;
};

// In the Game scene a tutorial match decides, whether the status is NotCompleted, InProcess or
// Completed. In the Menu only InProcess starts a script, and a tutorial match left over from
// before does not count. The Start scene starts none, and without an account neither script runs.
TEST_F(Controller, EachSceneLoadStartsTheScriptItsMatchOrStatusCallsFor) {
    // An empty optional means no match, no account or no script started, depending on the field.
    struct Case {
        const char* name;
        E_SceneBuildIndex scene;
        std::optional<E_MatchType> match;
        std::optional<E_TutorialStatus> status;
        std::optional<E_StepType> started;
    };
    const std::vector<Case> cases{
        {"tutorial match, new player", E_SceneBuildIndex::Game, E_MatchType::Tutorial,
         E_TutorialStatus::NotCompleted, E_StepType::BeforeTaskGame},
        {"tutorial match, in process", E_SceneBuildIndex::Game, E_MatchType::Tutorial,
         E_TutorialStatus::InProcess, E_StepType::BeforeTaskGame},
        {"tutorial match, completed", E_SceneBuildIndex::Game, E_MatchType::Tutorial,
         E_TutorialStatus::Completed, E_StepType::BeforeTaskGame},
        {"training match", E_SceneBuildIndex::Game, E_MatchType::Training, E_TutorialStatus::NotCompleted,
         std::nullopt},
        {"pvp match", E_SceneBuildIndex::Game, E_MatchType::PVP, E_TutorialStatus::InProcess, std::nullopt},
        {"game without a match", E_SceneBuildIndex::Game, std::nullopt, E_TutorialStatus::NotCompleted,
         std::nullopt},
        {"menu, in process", E_SceneBuildIndex::Menu, std::nullopt, E_TutorialStatus::InProcess,
         E_StepType::BeforeShipUpgradeMainPage},
        {"menu, new player", E_SceneBuildIndex::Menu, std::nullopt, E_TutorialStatus::NotCompleted,
         std::nullopt},
        {"menu, completed", E_SceneBuildIndex::Menu, std::nullopt, E_TutorialStatus::Completed, std::nullopt},
        {"menu, skipped", E_SceneBuildIndex::Menu, std::nullopt, E_TutorialStatus::Skipped, std::nullopt},
        {"menu after a tutorial match", E_SceneBuildIndex::Menu, E_MatchType::Tutorial,
         E_TutorialStatus::Completed, std::nullopt},
        {"start, in process", E_SceneBuildIndex::Start, E_MatchType::Tutorial, E_TutorialStatus::InProcess,
         std::nullopt},
        {"no account, tutorial match", E_SceneBuildIndex::Game, E_MatchType::Tutorial, std::nullopt,
         std::nullopt},
        {"no account, menu", E_SceneBuildIndex::Menu, std::nullopt, std::nullopt, std::nullopt},
    };
    DataManager& store = *DataManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the cases that have no status would keep the user of the case before and
        // would not test a missing account.
        StoreAccess::Forget(store);
        if (c.status) {
            store.SetUserInfo(MakeUser(*c.status), nullptr);
        }
        // Set in every case, to null where there is none, so no match carries over from the
        // previous case.
        StoreAccess::SetMatch(store, c.match ? MakeMatch(*c.match) : nullptr);
        started_.clear();
        SwitchTo(c.scene);
        // Compares the whole list, so a wrong script, an extra one and a missing one all fail.
        EXPECT_EQ(started_, c.started ? std::vector<E_StepType>{*c.started} : std::vector<E_StepType>{});
    }

    // A record without tutorial settings is no account either.
    auto user = MakeUser(E_TutorialStatus::InProcess);
    // With its settings this InProcess user would start the menu script, so the empty result below
    // comes from the missing settings alone.
    user->TutorialSettings.reset();
    store.SetUserInfo(user, nullptr);
    started_.clear();
    SwitchTo(E_SceneBuildIndex::Menu);
    EXPECT_TRUE(started_.empty());
}

TEST_F(Controller, TheLayerStaysInMainThroughTheSwitchesAndKeepsListening) {
    // A Ref turns empty when its object is destroyed, which a plain pointer could not show. These
    // two therefore reveal whether a switch took the layer down.
    const Engine::Ref<TutorialProcess> process(process_);
    const Engine::Ref<TutorialController> controller(controller_);
    EXPECT_EQ(process_->GetGameObject()->GetScene()->Name(), "Main");
    EXPECT_EQ(controller_->GetGameObject()->GetScene()->Name(), "Main");
    EXPECT_EQ(controller_->GetTutorialProcess(), process_);
    ASSERT_NE(process_->BlockoutButton(), nullptr);
    const Engine::GameObject* canvas = Engine::GameObject::Find("TutorialCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(process_->BlockoutButton()->GetGameObject()->IsChildOf(canvas));
    EXPECT_EQ(process_->BlockoutButton()->GetGameObject()->GetSiblingIndex(), 0) << "drawn under the hints";
    EXPECT_FALSE(process_->IsBlockoutActive());
    ASSERT_NE(StepsContainer(), nullptr);

    DataManager& store = *DataManager::Instance();
    store.SetUserInfo(MakeUser(E_TutorialStatus::InProcess), nullptr);
    // With InProcess and a tutorial match together, each Game load and each Menu load has a script
    // to start. A load that records nothing would mean the controller had stopped listening.
    StoreAccess::SetMatch(store, MakeMatch(E_MatchType::Tutorial));
    for (const E_SceneBuildIndex scene :
         {E_SceneBuildIndex::Start, E_SceneBuildIndex::Game, E_SceneBuildIndex::Menu, E_SceneBuildIndex::Game,
          E_SceneBuildIndex::Menu}) {
        SCOPED_TRACE(static_cast<int>(scene));
        started_.clear();
        SwitchTo(scene);
        // A fresh search must find the same object; a layer built anew by a switch would give a
        // different one.
        EXPECT_EQ(process.Get(), Engine::GameObject::FindObjectOfType<TutorialProcess>());
        EXPECT_EQ(controller.Get(), Engine::GameObject::FindObjectOfType<TutorialController>());
        EXPECT_EQ(started_.size(), scene == E_SceneBuildIndex::Start ? 0u : 1u);
    }
    ASSERT_TRUE(process);
    EXPECT_TRUE(process_->GetGameObject()->IsActiveInHierarchy());
    EXPECT_TRUE(canvas->IsActiveInHierarchy());

    // Switched off, the controller hears nothing.
    controller_->GetGameObject()->SetActive(false);
    started_.clear();
    SwitchTo(E_SceneBuildIndex::Game);
    // Completed differs from the stored InProcess, so the unchanged record below proves that the
    // event was not handled. The switch before it would likewise have started the match script.
    TutorialProcess::onTutorialStatusChanged.Raise(E_TutorialStatus::Completed);
    EXPECT_TRUE(started_.empty());
    EXPECT_EQ(store.UserInfo()->TutorialSettings->Status, E_TutorialStatus::InProcess);
}

// Given to both the fake server and the network set-up, because the signature expected below is
// computed from it.
constexpr const char* kFirstSalt = "f1rst-salt";
constexpr const char* kUserKey = "K3Y-tutorial";

class StatusSending : public Controller {
protected:
    // The order matters. The CA file is set before the first request, the server learns the user
    // key before the client uses it, and the second salt must have arrived before a status can be
    // signed. The user starts as NotCompleted, so each status raised by the tests is a real
    // change.
    void SetUp() override {
        Controller::SetUp();
        ASSERT_TRUE(
            Ornavel::Network::HttpService::SetExtraCaFile(TestSupport::TestCertificates::Shared().CaFile()));
        server_.AddUserKey(kUserKey);
        NetworkController& network = *NetworkController::Instance();
        network.Init(server_.ApiUrl(), kFirstSalt, Engine::RuntimePlatform::Android, "1.4.2", 12, 15);
        network.SetUserKey(kUserKey);
        const Ornavel::Network::RequestPtr salt = network.GenerateSecondSalt();
        // The salt comes from the server over real transfers, so frames must run until the request
        // is done before its result can be checked.
        ASSERT_TRUE(Transferred([&] { return salt->IsDone(); }));
        ASSERT_FALSE(salt->IsError());
        DataManager::Instance()->SetUserInfo(MakeUser(E_TutorialStatus::NotCompleted), nullptr);
    }

    bool Transferred(const std::function<bool()>& condition) {
        return TestSupport::RunUntilTransferred(runner, condition);
    }
    std::vector<TestSupport::RecordedRequest> StatusRequests() const {
        return server_.RequestsTo("user/tutorial_settings");
    }
    // Five seconds of frames, beyond the boot's 3-second retry countdown, with time for the
    // transfers between them: a request that were repeated would go out again meanwhile.
    void RunOn() {
        for (int frame = 0; frame < 300; ++frame) {
            runner.Step();
            // Frames only move simulated time, while transfers need real time. A millisecond in
            // each of the 300 frames gives them at least 0.3 seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Created with the fixture, so its address is already there when SetUp initialises the
    // network.
    TestSupport::FakeGameServer server_{kFirstSalt};
};

TEST_F(StatusSending, AStatusIsStoredAtOnceAndPostedOnceAsSignedJsonText) {
    TestSupport::LogCapture log;
    // Read before the event, so the expected signature uses the salt agreed in SetUp.
    const std::string salt = server_.SecondSalt().value_or("");
    TutorialProcess::onTutorialStatusChanged.Raise(E_TutorialStatus::InProcess);
    // No frame has run since the event, so the handler itself must have written the status,
    // without waiting for the server.
    EXPECT_EQ(DataManager::Instance()->UserInfo()->TutorialSettings->Status, E_TutorialStatus::InProcess);
    ASSERT_TRUE(Transferred([&] { return StatusRequests().size() == 1; }));
    // Waiting for the first request alone would miss a second one sent later; the count is taken
    // again after this run.
    RunOn();

    const std::vector<TestSupport::RecordedRequest> sent = StatusRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // The field carries JSON text with the status as a number: InProcess goes out as 1, and
    // Completed as 2 in the test below.
    EXPECT_EQ(sent[0].FormValue("tutorial_settings"), R"({"status":1})");
    EXPECT_EQ(sent[0].FormValue("ukey"), kUserKey);
    // The signed text is the field name followed directly by its value, with no separator, and the
    // user key is not part of it. Both salts go into the signature.
    EXPECT_EQ(sent[0].FormValue("code"),
              TestSupport::FakeGameServer::Sign(kFirstSalt, salt, R"(tutorial_settings{"status":1})"));
    EXPECT_TRUE(server_.Refusals().empty());
    EXPECT_TRUE(log.Contains("InProcess"));
}

// A refusal changes nothing on the client. The status is not rolled back, so after the 404 the
// local record says Completed although the server did not accept it.
TEST_F(StatusSending, AFailedPostShowsNoWindowIsNotRepeatedAndKeepsTheLocalStatus) {
    // Set before the event, so the very first post already meets the refusal.
    server_.SetReply("user/tutorial_settings", TestSupport::FakeReply::Refusal(404, "Not found"));
    TutorialProcess::onTutorialStatusChanged.Raise(E_TutorialStatus::Completed);
    ASSERT_TRUE(Transferred([&] { return StatusRequests().size() == 1; }));
    RunOn();
    EXPECT_EQ(StatusRequests().size(), 1u);
    EXPECT_EQ(StatusRequests()[0].FormValue("tutorial_settings"), R"({"status":2})");
    EXPECT_EQ(DataManager::Instance()->UserInfo()->TutorialSettings->Status, E_TutorialStatus::Completed);
    EXPECT_TRUE(Manager()->OpenWindows().empty());
}

TEST_F(StatusSending, WithoutAnAccountNothingIsSent) {
    // Removes the user that SetUp stored, so the handler finds no settings to write the status to
    // and must not post it either.
    StoreAccess::Forget(*DataManager::Instance());
    TutorialProcess::onTutorialStatusChanged.Raise(E_TutorialStatus::InProcess);
    // There is no request to wait for, so a fixed run gives one sent by mistake the time to arrive
    // and be counted.
    RunOn();
    EXPECT_TRUE(StatusRequests().empty());
}

}  // namespace
}  // namespace TutorialTest
