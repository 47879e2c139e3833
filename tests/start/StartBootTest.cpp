// The boot dialogue of the scene Start against the fake game server: the order of the requests
// from an empty data folder, a second run in the same process, and the retry of a server step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/boot/AppSettings.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "core/scenes/SceneController.h"
#include "data/DataManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "network/AccountFixture.h"
#include "start/InputNicknameView.h"
#include "start/StartController.h"
#include "start/StartScene.h"
#include "ui/ErrorWindow.h"
#include "windows/AccountWindows.h"

namespace {

using Ornavel::DataManager;
using Ornavel::Core::AppSettings;
using Ornavel::Core::E_SceneBuildIndex;
using Ornavel::Core::SceneController;
using Ornavel::Start::StartController;
using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::PrivacyPolicyWindow;

constexpr const char* kSettings = R"({"app_android_version":"1.0","bundle_version":3,"api_enabled":true,)"
                                  R"("authorization_settings":{"enable":false,"silent_enable":false}})";
constexpr const char* kUserInfo = R"({"info":{"id":4711,"nickname":"player_4711","alias":"abc"}})";

class StartBoot : public NetworkTest::AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        // The boot goes on past the account and writes the catalogue files there.
        Engine::Application::SetPersistentDataPath(dataFolder_.Path().string());
        Engine::Application::SetVersion("1.4.2");
        server_.SetReply("settings/info", TestSupport::FakeReply::Ok(kSettings));
        server_.SetReply("user/info", TestSupport::FakeReply::Ok(kUserInfo));
        steps_ = StartController::onTechnicalStepCompleted.Subscribe(
            [this](std::string step, bool ok, std::string error) {
                events_.push_back(step + (ok ? "" : " failed: " + error));
            });
        consent_ =
            StartController::onPrivacyPolicyAccepted.Subscribe([this] { events_.push_back("consent"); });
        registered_ = StartController::onUserRegistrated.Subscribe(
            [this](std::string id) { events_.push_back("registered " + id); });
        server_.Loopback().ClearRequests();
        Ornavel::Start::RegisterStartScene();
    }
    void TearDown() override {
        StartController::onTechnicalStepCompleted.Unsubscribe(steps_);
        StartController::onPrivacyPolicyAccepted.Unsubscribe(consent_);
        StartController::onUserRegistrated.Unsubscribe(registered_);
        AccountFixture::TearDown();
    }

    // As the error policy reloads it: the scene of the moment is unloaded.
    void LoadStart() { SceneController::Instance()->LoadScene(E_SceneBuildIndex::Start, true, false); }

    // The boot's own requests; the session start belongs to the analytics listeners.
    std::vector<std::string> BootPaths() const {
        std::vector<std::string> paths = Paths();
        std::erase_if(paths, [](const std::string& path) { return path.starts_with("analytics/"); });
        return paths;
    }

    static StartController* Controller() { return Engine::GameObject::FindObjectOfType<StartController>(); }
    bool AccountReady() {
        return RunUntil([] { return Controller() != nullptr && Controller()->IsAccountReady(); });
    }

    TestSupport::TempFolder dataFolder_;
    std::vector<std::string> events_;
    Engine::EventToken steps_;
    Engine::EventToken consent_;
    Engine::EventToken registered_;
};

TEST_F(StartBoot, AFreshDeviceAcceptsThePolicyCreatesAnAccountAndShakesHands) {
    DataManager::Instance()->SetInviteCode("FRIEND1");
    LoadStart();
    PrivacyPolicyWindow* policy = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        policy = Engine::GameObject::FindObjectOfType<PrivacyPolicyWindow>();
        return policy != nullptr && policy->OkButton() != nullptr && policy->OkButton()->IsInteractable();
    }));
    EXPECT_TRUE(server_.Requests().empty()) << "nothing is sent before the consent";
    // The window takes its buttons when it starts, in the frame after it was opened.
    Settle();
    policy->OkButton()->Click();
    ASSERT_TRUE(AccountReady()) << ::testing::PrintToString(Paths()) << ::testing::PrintToString(events_)
                                << ::testing::PrintToString(server_.Refusals());

    EXPECT_EQ(BootPaths(), (std::vector<std::string>{"settings/info", "user/generate_key", "user/create",
                                                     "user/generate_salt", "user/set_info", "user/info",
                                                     "user/invite_code"}));
    auto requests = server_.Requests();
    std::erase_if(requests, [](const auto& request) { return request.path.starts_with("/analytics/"); });
    EXPECT_TRUE(requests[0].query.empty());
    std::vector<std::string> names;
    for (const auto& [name, value] : requests[4].form) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ukey", "code", "app_version", "bundle_version", "language",
                                               "device_identifier", "os_type", "notice_token", "timezone"}));
    EXPECT_EQ(requests[4].FormValue("bundle_version"), "0");
    EXPECT_EQ(requests[4].FormValue("os_type"), "11");
    EXPECT_EQ(events_,
              (std::vector<std::string>{"consent", "01_privacyPolicyAccepted", "02_receivingSettingsInfo",
                                        "04_checkApiEnabled", "05_checkAppVersion", "06_createdUserGuest",
                                        "registered 4711", "08_sendingUserInviteCode"}));
    EXPECT_TRUE(AppSettings::IsPrivacyPolicyAccepted());
    EXPECT_EQ(DataManager::Instance()->InviteCode(), "");
    EXPECT_FALSE(DataManager::Instance()->UserKey().Reveal().empty());

    // Start again in the same process: the stored key is used and nothing is registered.
    server_.Loopback().ClearRequests();
    events_.clear();
    const Engine::Ref<StartController> first = Controller();
    LoadStart();
    ASSERT_TRUE(RunUntil([&] { return !first; }));
    ASSERT_TRUE(AccountReady());
    // The first run went on with the catalogues until its scene was unloaded.
    std::vector<std::string> paths = BootPaths();
    paths.erase(paths.begin(), std::find(paths.begin(), paths.end(), "settings/info"));
    EXPECT_EQ(paths, (std::vector<std::string>{"settings/info", "user/generate_salt", "user/set_info",
                                               "user/info"}));
    ASSERT_FALSE(server_.Requests().empty());
    EXPECT_TRUE(server_.Requests()[0].QueryValue("code").has_value()) << "the settings are asked for signed";
    EXPECT_EQ(events_, (std::vector<std::string>{"02_receivingSettingsInfo", "04_checkApiEnabled",
                                                 "05_checkAppVersion"}));
}

// A returning player: a stored key and the consent given before.
class StartReturning : public StartBoot {
protected:
    void SetUp() override {
        StartBoot::SetUp();
        server_.AddUserKey("key-1");
        DataManager::Instance()->LoginUser(Base::Secret("key-1"));
        AppSettings::SetIsPrivacyPolicyAccepted(true);
    }
};

TEST_F(StartReturning, ARefusedSettingsRequestIsResentBehindOneLockedWindowPerFailure) {
    for (int i = 0; i < 3; ++i) {
        server_.QueueReply("settings/info", TestSupport::FakeReply::Refusal(500, "Busy"));
    }
    LoadStart();
    for (int failure = 1; failure <= 3; ++failure) {
        ErrorWindow* window = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            window = Engine::GameObject::FindObjectOfType<ErrorWindow>();
            return window != nullptr && window->IsActive();
        }));
        EXPECT_EQ(server_.RequestsTo("settings/info").size(), static_cast<size_t>(failure));
        EXPECT_FALSE(window->OkButton()->IsInteractable()) << "the repeat is locked at first";
        ASSERT_TRUE(RunUntil([&] { return window->OkButton()->IsInteractable(); }));
        window->OkButton()->Click();
        ASSERT_TRUE(RunUntil(
            [&] { return server_.RequestsTo("settings/info").size() > static_cast<size_t>(failure); }));
    }
    ASSERT_TRUE(AccountReady());
    EXPECT_EQ(events_,
              (std::vector<std::string>{
                  "02_receivingSettingsInfo failed: 500 Busy", "02_receivingSettingsInfo failed: 500 Busy",
                  "02_receivingSettingsInfo failed: 500 Busy", "02_receivingSettingsInfo",
                  "04_checkApiEnabled", "05_checkAppVersion"}));
    EXPECT_EQ(Paths(),
              (std::vector<std::string>{"settings/info", "settings/info", "settings/info", "settings/info",
                                        "user/generate_salt", "user/set_info", "user/info"}));
}

TEST_F(StartReturning, TheServerGatesStopTheBootWhereTheyFail) {
    struct Case {
        const char* settings;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {R"({"app_android_version":"1.0","api_enabled":false,"system_message":"Closed"})",
         {"03_checkApiEnabled failed: api disabled on server"}},
        {R"({"app_android_version":"99.1","api_enabled":true})",
         {"04_checkApiEnabled", "05_checkAppVersion failed: need update app"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        server_.SetReply("settings/info", TestSupport::FakeReply::Ok(c.settings));
        server_.Loopback().ClearRequests();
        events_.clear();
        LoadStart();
        ASSERT_TRUE(
            RunUntil([&] { return !events_.empty() && events_.back().find("failed") != std::string::npos; }));
        Settle();
        // The settings event comes first; the gate is the last thing the boot does.
        events_.erase(events_.begin());
        EXPECT_EQ(events_, c.events);
        EXPECT_EQ(BootPaths(), (std::vector<std::string>{"settings/info"}));
    }
}

constexpr const char* kNicknameSettings =
    R"({"app_android_version":"1.0","api_enabled":true,)"
    R"("authorization_settings":{"inputnickname_at_start_enable":true}})";

TEST_F(StartReturning, TheNicknamePromptSendsOnlyAChangedNameAndKeepsARefusedOneEditable) {
    server_.SetReply("settings/info", TestSupport::FakeReply::Ok(kNicknameSettings));
    LoadStart();
    Ornavel::Start::InputNicknameView* view = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        view = Engine::GameObject::FindObjectOfType<Ornavel::Start::InputNicknameView>();
        return view != nullptr && view->InputText() == "player_4711";
    }));
    Settle();
    view->InputField()->SetText("Captain");
    server_.QueueReply("user/nickname", TestSupport::FakeReply::Refusal(605, "Taken"));
    view->OkButton()->Click();
    Engine::Ref<ErrorWindow> window;
    ASSERT_TRUE(RunUntil([&] {
        window = Engine::GameObject::FindObjectOfType<ErrorWindow>();
        return window && window->IsActive();
    }));
    EXPECT_TRUE(window->OkButton()->IsInteractable()) << "a refused name's window is usable at once";
    EXPECT_EQ(view->InputText(), "Captain");
    Settle();
    window->OkButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return !window || !window->IsActive(); }));
    // The prompt takes the next press once the step has seen the window closed.
    Settle();
    view->InputField()->SetText("Captain2");
    view->OkButton()->Click();
    ASSERT_TRUE(AccountReady());

    const auto sent = server_.RequestsTo("user/nickname");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].FormValue("nickname"), "Captain");
    EXPECT_EQ(sent[1].FormValue("nickname"), "Captain2");
    EXPECT_EQ(DataManager::Instance()->UserInfo()->Nickname, "Captain2");
    EXPECT_EQ(events_,
              (std::vector<std::string>{
                  "02_receivingSettingsInfo", "04_checkApiEnabled", "05_checkAppVersion",
                  "07_inputAndSendingUserNickname failed: 605 Taken", "07_inputAndSendingUserNickname"}));
}

TEST_F(StartReturning, ConfirmingTheDefaultNameUnchangedSendsNothing) {
    server_.SetReply("settings/info", TestSupport::FakeReply::Ok(kNicknameSettings));
    LoadStart();
    Ornavel::Start::InputNicknameView* view = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        view = Engine::GameObject::FindObjectOfType<Ornavel::Start::InputNicknameView>();
        return view != nullptr && view->InputText() == "player_4711";
    }));
    Settle();
    view->OkButton()->Click();
    ASSERT_TRUE(AccountReady());
    EXPECT_TRUE(server_.RequestsTo("user/nickname").empty());
    EXPECT_EQ(events_.back(), "07_inputAndSendingUserNickname");
    EXPECT_EQ(DataManager::Instance()->NicknameWindowShowCount(), 1);
}

TEST_F(StartReturning, AnInviteCodeIsTriedOnceAndKeptOnlyWithoutAnAnswer) {
    struct Case {
        const char* name;
        TestSupport::FakeReply reply;
        std::string keptCode;
    };
    TestSupport::FakeReply reset = TestSupport::FakeReply::Ok();
    reset.resetConnection = true;
    const Case cases[] = {
        {"refused", TestSupport::FakeReply::Refusal(609, "Unknown code"), ""},
        {"no answer", reset, "FRIEND1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager::Instance()->SetInviteCode("FRIEND1");
        server_.QueueReply("user/invite_code", c.reply);
        server_.Loopback().ClearRequests();
        events_.clear();
        const Engine::Ref<StartController> previous = Controller();
        LoadStart();
        ASSERT_TRUE(RunUntil([&] { return !previous; }));
        ASSERT_TRUE(AccountReady());
        EXPECT_EQ(server_.RequestsTo("user/invite_code").size(), 1u);
        ASSERT_FALSE(events_.empty());
        EXPECT_EQ(events_.back().rfind("08_sendingUserInviteCode failed: ", 0), 0u) << events_.back();
        EXPECT_EQ(Engine::GameObject::FindObjectOfType<ErrorWindow>(), nullptr);
        EXPECT_EQ(DataManager::Instance()->InviteCode(), c.keptCode);
    }
}

}  // namespace
