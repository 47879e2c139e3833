// The boot dialogue of the scene Start against the fake game server: the order of the requests
// from an empty data folder, a second run in the same process, and the retry of a server step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/boot/AppConfig.h"
#include "core/boot/AppSettings.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "ui/scenes/SceneController.h"
#include "data/DataManager.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/loop/Screen.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "account/AccountFixture.h"
#include "start/InputNicknameView.h"
#include "start/PreloaderView.h"
#include "start/StartController.h"
#include "start/StartScene.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "windows/account/AccountWindows.h"

namespace {

using Ornavel::DataManager;
using Ornavel::Core::AppSettings;
using Ornavel::Core::E_SceneBuildIndex;
using Ornavel::Core::SceneController;
using Ornavel::Start::StartController;
using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::MessageWindow;
using Ornavel::UI::Window::PrivacyPolicyWindow;

constexpr const char* kSettings = R"({"app_android_version":"1.0","bundle_version":3,"api_enabled":true,)"
                                  R"("authorization_settings":{"enable":false,"silent_enable":false}})";
// The id comes back in the "registered 4711" event, the nickname is the default name the prompt
// starts from, and the alias is what the version line shows as the id.
constexpr const char* kUserInfo = R"({"info":{"id":4711,"nickname":"player_4711","alias":"abc"}})";

// Records the controller's four events as strings in one list, so a test can compare their order
// across events and not only within each. Tests change the replies or the stored player first and
// then load the scene, since the boot runs by itself from there.
class StartBoot : public NetworkTest::AccountFixture {
protected:
    // The base goes first because it brings up the server the replies are set on. The
    // subscriptions and the scene's registration must be in place before a test calls LoadStart,
    // or the first events would be missed.
    void SetUp() override {
        AccountFixture::SetUp();
        // The boot goes on past the account and writes the catalogue files there.
        Engine::Application::SetPersistentDataPath(dataFolder_.Path().string());
        // Above the 1.0 of the default settings, so the version gate passes unless a test changes
        // one of the two.
        Engine::Application::SetVersion("1.4.2");
        server_.SetReply("settings/info", TestSupport::FakeReply::Ok(kSettings));
        server_.SetReply("user/info", TestSupport::FakeReply::Ok(kUserInfo));
        // A failure keeps its error in the same string, as in "02_receivingSettingsInfo failed:
        // 500 Busy", while a success is the bare step name.
        steps_ = StartController::onTechnicalStepCompleted.Subscribe(
            [this](std::string step, bool ok, std::string error) {
                events_.push_back(step + (ok ? "" : " failed: " + error));
            });
        consent_ =
            StartController::onPrivacyPolicyAccepted.Subscribe([this] { events_.push_back("consent"); });
        registered_ = StartController::onUserRegistrated.Subscribe(
            [this](std::string id) { events_.push_back("registered " + id); });
        logined_ = StartController::onUserLogined.Subscribe(
            [this](std::string id) { events_.push_back("logined " + id); });
        // Request counts and path lists in the tests start from zero here.
        server_.Loopback().ClearRequests();
        Ornavel::Start::RegisterStartScene();
    }
    // The events are static and outlive the fixture, and their handlers hold this, so they are
    // taken off before the fixture goes.
    void TearDown() override {
        StartController::onTechnicalStepCompleted.Unsubscribe(steps_);
        StartController::onPrivacyPolicyAccepted.Unsubscribe(consent_);
        StartController::onUserRegistrated.Unsubscribe(registered_);
        StartController::onUserLogined.Unsubscribe(logined_);
        AccountFixture::TearDown();
    }

    // As the error policy reloads it: the scene of the moment is unloaded.
    void LoadStart() { SceneController::Instance()->LoadScene(E_SceneBuildIndex::Start, true, false); }

    // The boot's own requests; the session start belongs to the analytics listeners.
    std::vector<std::string> BootPaths() const {
        // Paths() gives paths without a leading slash, so the prefix has none either; the raw
        // requests do carry one.
        std::vector<std::string> paths = Paths();
        std::erase_if(paths, [](const std::string& path) { return path.starts_with("analytics/"); });
        return paths;
    }
    // Paths up to the first catalogue: once the account is ready the boot asks for the
    // catalogues at once, and on a kept-alive connection the first may reach the server before
    // the test looks.
    static std::vector<std::string> UntilCatalogues(std::vector<std::string> paths) {
        // Cuts from the first catalogue request to the end. Without one, find_if returns the end
        // and nothing is removed, so the result is the same whether or not the catalogues have
        // begun.
        paths.erase(std::find_if(paths.begin(), paths.end(),
                                 [](const std::string& path) { return path.ends_with("/type_list"); }),
                    paths.end());
        return paths;
    }

    // Looked up anew at each call because a reload of the scene replaces the controller.
    static StartController* Controller() { return Engine::GameObject::FindObjectOfType<StartController>(); }
    // Ready means the account steps are over, not the whole boot: the catalogues follow. It is
    // false when the wait runs out, so callers assert it. After a reload, first wait for the old
    // controller to go, as that one may still report ready.
    bool AccountReady() {
        return RunUntil([] { return Controller() != nullptr && Controller()->IsAccountReady(); });
    }

    TestSupport::TempFolder dataFolder_;
    // Steps, consent, registration and login in the order they were raised.
    std::vector<std::string> events_;
    // The tokens are kept only so that TearDown can unsubscribe the same handlers.
    Engine::EventToken steps_;
    Engine::EventToken consent_;
    Engine::EventToken registered_;
    Engine::EventToken logined_;
};

// Two boots in one process. The first has no key, no consent, a nickname prompt and an invite
// code, so it takes every optional account step open to a guest; the second must skip all of them
// because of what the first one stored.
TEST_F(StartBoot, AFreshDeviceAcceptsThePolicyCreatesAnAccountAndShakesHands) {
    DataManager::Instance()->SetInviteCode("FRIEND1");
    // A first start with the prompt switched on: the server's placeholder name asks for a nickname.
    server_.SetReply("settings/info", TestSupport::FakeReply::Ok(
                                          R"({"app_android_version":"1.0","bundle_version":3,)"
                                          R"("api_enabled":true,"authorization_settings":{"enable":false,)"
                                          R"("silent_enable":false,"inputnickname_at_start_enable":true}})"));
    // Starts from the other value, so that NeverSleep further down can only come from the boot.
    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::SystemSetting);
    LoadStart();
    PrivacyPolicyWindow* policy = nullptr;
    // The window object can exist before its button can be pressed, so the wait covers both. The
    // pointer is refreshed on every look and holds the last window found.
    ASSERT_TRUE(RunUntil([&] {
        policy = Engine::GameObject::FindObjectOfType<PrivacyPolicyWindow>();
        return policy != nullptr && policy->OkButton() != nullptr && policy->OkButton()->IsInteractable();
    }));
    EXPECT_TRUE(server_.Requests().empty()) << "nothing is sent before the consent";
    EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::SleepTimeout::NeverSleep) << "the screen stays on";
    // The window takes its buttons when it starts, in the frame after it was opened.
    Settle();
    policy->OkButton()->Click();
    Ornavel::Start::InputNicknameView* nickname = nullptr;
    // Waits for the server's name in the field and not just for the view, so that the text typed
    // below replaces a prompt that has already been filled.
    ASSERT_TRUE(RunUntil([&] {
        nickname = Engine::GameObject::FindObjectOfType<Ornavel::Start::InputNicknameView>();
        return nickname != nullptr && nickname->InputText() == "player_4711";
    })) << ::testing::PrintToString(Paths())
        << ::testing::PrintToString(events_) << ::testing::PrintToString(server_.Refusals());
    Settle();
    // Differs from player_4711, which is what makes the boot send user/nickname.
    nickname->InputField()->SetText("Captain");
    nickname->OkButton()->Click();
    ASSERT_TRUE(AccountReady()) << ::testing::PrintToString(Paths()) << ::testing::PrintToString(events_)
                                << ::testing::PrintToString(server_.Refusals());

    // The key is made and the account created before the user info is read; the nickname and the
    // invite code come last, as the prompt starts from the name in that info.
    EXPECT_EQ(
        UntilCatalogues(BootPaths()),
        (std::vector<std::string>{"settings/info", "user/generate_key", "user/create", "user/generate_salt",
                                  "user/set_info", "user/info", "user/nickname", "user/invite_code"}));
    auto requests = server_.Requests();
    // Removes the analytics as BootPaths does, so the indices below match the list above: 0 is
    // settings/info and 4 is user/set_info. These paths begin with a slash.
    std::erase_if(requests, [](const auto& request) { return request.path.starts_with("/analytics/"); });
    // There is no key yet, so the very first settings request goes out unsigned.
    EXPECT_TRUE(requests[0].query.empty());
    std::vector<std::string> names;
    // The names are collected in the order they were sent, so the comparison also fixes the order
    // of the fields.
    for (const auto& [name, value] : requests[4].form) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ukey", "code", "app_version", "bundle_version", "language",
                                               "device_identifier", "os_type", "notice_token", "timezone"}));
    // The stored version, although the settings received before it already named 3.
    EXPECT_EQ(requests[4].FormValue("bundle_version"), "0");
    EXPECT_EQ(requests[4].FormValue("os_type"), "11");
    // A guest is registered but not logged in, so no "logined" entry appears. The consent event
    // comes before the step that reports it.
    EXPECT_EQ(events_, (std::vector<std::string>{
                           "consent", "01_privacyPolicyAccepted", "02_receivingSettingsInfo",
                           "04_checkApiEnabled", "05_checkAppVersion", "06_createdUserGuest",
                           "registered 4711", "07_inputAndSendingUserNickname", "08_sendingUserInviteCode"}));
    EXPECT_EQ(server_.RequestsTo("user/nickname")[0].FormValue("nickname"), "Captain");
    // The version line names the stored bundle version, not yet the server's; it was last set
    // with the key, before the user info (and its alias) came.
    const Engine::GameObject* versionLine = Engine::GameObject::Find("VersionText");
    ASSERT_NE(versionLine, nullptr);
    EXPECT_EQ(versionLine->GetComponent<Engine::Text>()->GetText(), "ver: 1.4.2 bundle: 0 id: ");
    EXPECT_TRUE(AppSettings::IsPrivacyPolicyAccepted());
    // An accepted code is cleared, which is why the second boot below sends no user/invite_code.
    EXPECT_EQ(DataManager::Instance()->InviteCode(), "");
    // The new key is kept, and it is what lets the second boot skip user/generate_key and
    // user/create.
    EXPECT_FALSE(DataManager::Instance()->UserKey().Reveal().empty());

    // Start again in the same process: the stored key is used and nothing is registered.
    server_.Loopback().ClearRequests();
    events_.clear();
    // Turns false once the first scene's controller is destroyed. Without waiting for that,
    // AccountReady would succeed at once on the old controller, which is already ready.
    const Engine::Ref<StartController> first = Controller();
    LoadStart();
    ASSERT_TRUE(RunUntil([&] { return !first; }));
    ASSERT_TRUE(AccountReady());
    // The first run went on with the catalogues until its scene was unloaded.
    std::vector<std::string> paths = BootPaths();
    // Drops catalogue requests the first run still sent after the list was cleared. If the second
    // boot never asked for the settings, find returns the end, the list becomes empty and the
    // comparison fails.
    paths.erase(paths.begin(), std::find(paths.begin(), paths.end(), "settings/info"));
    EXPECT_EQ(UntilCatalogues(paths), (std::vector<std::string>{"settings/info", "user/generate_salt",
                                                                "user/set_info", "user/info"}));
    ASSERT_FALSE(server_.Requests().empty());
    EXPECT_TRUE(server_.Requests()[0].QueryValue("code").has_value()) << "the settings are asked for signed";
    // The user info of the first run is still there: its alias is shown from the start.
    EXPECT_EQ(Engine::GameObject::Find("VersionText")->GetComponent<Engine::Text>()->GetText(),
              "ver: 1.4.2 bundle: 0 id: abc");
    // No consent, registration, nickname or invite step, although the settings still have the
    // prompt switched on and the server still answers with the default name.
    EXPECT_EQ(events_, (std::vector<std::string>{"02_receivingSettingsInfo", "04_checkApiEnabled",
                                                 "05_checkAppVersion"}));
    Settle();
}

// A returning player: a stored key and the consent given before.
class StartReturning : public StartBoot {
protected:
    // The same key has to be known on both sides: the server must accept it and the client must
    // hold it. Either the key or the flag would already keep the policy window away.
    void SetUp() override {
        StartBoot::SetUp();
        server_.AddUserKey("key-1");
        DataManager::Instance()->LoginUser(Base::Secret("key-1"));
        AppSettings::SetIsPrivacyPolicyAccepted(true);
    }
};

// Each failure must show a window that stays locked for three seconds, and only a press may send
// the request again. The fourth request gets the standing reply and the boot goes on as usual.
TEST_F(StartReturning, ARefusedSettingsRequestIsResentBehindOneLockedWindowPerFailure) {
    for (int i = 0; i < 3; ++i) {
        // Queued replies are used up one per request before the reply set in SetUp, so requests 1
        // to 3 are refused and request 4 succeeds.
        server_.QueueReply("settings/info", TestSupport::FakeReply::Refusal(500, "Busy"));
    }
    LoadStart();
    for (int failure = 1; failure <= 3; ++failure) {
        ErrorWindow* window = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            window = Engine::GameObject::FindObjectOfType<ErrorWindow>();
            return window != nullptr && window->IsActive();
        }));
        // One request per failure so far: nothing was resent while the window was up.
        EXPECT_EQ(server_.RequestsTo("settings/info").size(), static_cast<size_t>(failure));
        EXPECT_FALSE(window->OkButton()->IsInteractable()) << "the repeat is locked at first";
        // The two steps bracket the lock: at 2.9 seconds it still holds, and 0.2 more makes 3.1,
        // just past it.
        runner.Step(2.9f);
        EXPECT_FALSE(window->OkButton()->IsInteractable()) << "for 3 seconds";
        runner.Step(0.2f);
        ASSERT_TRUE(window->OkButton()->IsInteractable());
        window->OkButton()->Click();
        // Waits until the resent request has arrived, so the next round's count starts from
        // failure + 1.
        ASSERT_TRUE(RunUntil(
            [&] { return server_.RequestsTo("settings/info").size() > static_cast<size_t>(failure); }));
    }
    ASSERT_TRUE(AccountReady());
    // The step reports each refusal and then its success; the later steps are raised once, after
    // the request has gone through.
    EXPECT_EQ(events_,
              (std::vector<std::string>{
                  "02_receivingSettingsInfo failed: 500 Busy", "02_receivingSettingsInfo failed: 500 Busy",
                  "02_receivingSettingsInfo failed: 500 Busy", "02_receivingSettingsInfo",
                  "04_checkApiEnabled", "05_checkAppVersion"}));
    EXPECT_EQ(UntilCatalogues(BootPaths()),
              (std::vector<std::string>{"settings/info", "settings/info", "settings/info", "settings/info",
                                        "user/generate_salt", "user/set_info", "user/info"}));
    Settle();
}

// Both cases run in one fixture, each reload replacing the stopped boot of the case before.
TEST_F(StartReturning, TheServerGatesStopTheBootWhereTheyFail) {
    struct Case {
        const char* settings;
        std::vector<std::string> events;
    };
    // A switched-off server stops the boot before the version is looked at, so that case has no
    // version event. In the second, the API check passes first and then 99.1 is above the client's
    // 1.4.2.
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
        // Otherwise the wait below would end at once on the failure left by the previous case.
        events_.clear();
        LoadStart();
        // The list is tested for emptiness first, since back() on an empty vector is undefined.
        ASSERT_TRUE(
            RunUntil([&] { return !events_.empty() && events_.back().find("failed") != std::string::npos; }));
        // Gives a boot that wrongly went on the time to show it, by an event or by a request,
        // before both are compared.
        Settle();
        // The settings event comes first; the gate is the last thing the boot does.
        events_.erase(events_.begin());
        EXPECT_EQ(events_, c.events);
        // No account request goes out behind a closed gate, even with a stored key.
        EXPECT_EQ(BootPaths(), (std::vector<std::string>{"settings/info"}));
    }
}

// Only the prompt is switched on. The authorization switches are left out, as the tests using this
// have a stored key.
constexpr const char* kNicknameSettings =
    R"({"app_android_version":"1.0","api_enabled":true,)"
    R"("authorization_settings":{"inputnickname_at_start_enable":true}})";

// Captain is refused with 605 and Captain2 accepted. The refusal must leave the typed text in the
// field and the step waiting, so the player can correct the name without a restart of the boot.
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
    // Only the first nickname request is refused; the second one falls back to the server's usual
    // reply.
    server_.QueueReply("user/nickname", TestSupport::FakeReply::Refusal(605, "Taken"));
    view->OkButton()->Click();
    // A Ref and not a plain pointer, because the window is looked at again after it was closed,
    // when its object may be gone.
    Engine::Ref<ErrorWindow> window;
    ASSERT_TRUE(RunUntil([&] {
        window = Engine::GameObject::FindObjectOfType<ErrorWindow>();
        return window && window->IsActive();
    }));
    // Unlike the window of a refused settings request, which is locked for three seconds.
    EXPECT_TRUE(window->OkButton()->IsInteractable()) << "a refused name's window is usable at once";
    EXPECT_EQ(view->InputText(), "Captain");
    Settle();
    window->OkButton()->Click();
    // Closed counts either way, as a destroyed window or as an inactive one.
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
    // The accepted name is written into the local user info: the server's user/info reply still
    // says player_4711.
    EXPECT_EQ(DataManager::Instance()->UserInfo()->Nickname, "Captain2");
    // One step reports twice, first the refusal and then the success, and nothing is raised
    // between the two.
    EXPECT_EQ(events_,
              (std::vector<std::string>{
                  "02_receivingSettingsInfo", "04_checkApiEnabled", "05_checkAppVersion",
                  "07_inputAndSendingUserNickname failed: 605 Taken", "07_inputAndSendingUserNickname"}));
}

// The step still completes and raises its event, so the boot goes on, but the server is not
// bothered with a name it already has.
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
    // The showing is counted even when the name was left as it was.
    EXPECT_EQ(DataManager::Instance()->NicknameWindowShowCount(), 1);
}

// A refusal is an answer, so the code is dropped. Without an answer it is kept for a later start.
// In both cases the boot goes on after a single request and shows no error window.
TEST_F(StartReturning, AnInviteCodeIsTriedOnceAndKeptOnlyWithoutAnAnswer) {
    struct Case {
        const char* name;
        TestSupport::FakeReply reply;
        // What the client still holds after the boot; empty means the code was dropped.
        std::string keptCode;
    };
    TestSupport::FakeReply reset = TestSupport::FakeReply::Ok();
    // The connection is cut in place of a reply, so the client learns nothing about the code.
    reset.resetConnection = true;
    const Case cases[] = {
        {"refused", TestSupport::FakeReply::Refusal(609, "Unknown code"), ""},
        {"no answer", reset, "FRIEND1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, since the refused one leaves it empty.
        DataManager::Instance()->SetInviteCode("FRIEND1");
        server_.QueueReply("user/invite_code", c.reply);
        server_.Loopback().ClearRequests();
        events_.clear();
        // Null in the first round if no Start scene is loaded, so the wait below passes at once.
        // In the second it is the previous case's controller, which is ready already and would
        // satisfy AccountReady too early.
        const Engine::Ref<StartController> previous = Controller();
        LoadStart();
        ASSERT_TRUE(RunUntil([&] { return !previous; }));
        ASSERT_TRUE(AccountReady());
        EXPECT_EQ(server_.RequestsTo("user/invite_code").size(), 1u);
        ASSERT_FALSE(events_.empty());
        // A search from position 0 only matches a prefix. The error text after it differs between
        // the cases and is not compared.
        EXPECT_EQ(events_.back().rfind("08_sendingUserInviteCode failed: ", 0), 0u) << events_.back();
        EXPECT_EQ(Engine::GameObject::FindObjectOfType<ErrorWindow>(), nullptr);
        EXPECT_EQ(DataManager::Instance()->InviteCode(), c.keptCode);
    }
}

// The two things a device can have kept from earlier runs, in all four combinations.
struct ConsentCase {
    const char* name;
    bool storedKey;
    bool storedFlag;
};

// GoogleTest finds this by the argument's namespace and prints the case's name in failures in
// place of its raw bytes.
void PrintTo(const ConsentCase& c, std::ostream* os) {
    *os << c.name;
}

// StartBoot is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StartConsent : public StartBoot, public ::testing::WithParamInterface<ConsentCase> {};

// A stored key counts as consent just as the flag does, so the window appears only when both are
// missing. With a key but no flag the consent is still raised and stored, only without asking.
TEST_P(StartConsent, TheWindowWaitsOneAndAHalfSecondsOnlyWithoutKeyAndFlagAndTheFlagIsStoredOnce) {
    const ConsentCase& c = GetParam();
    if (c.storedKey) {
        server_.AddUserKey("key-1");
        DataManager::Instance()->LoginUser(Base::Secret("key-1"));
    }
    AppSettings::SetIsPrivacyPolicyAccepted(c.storedFlag);
    const bool window = !c.storedKey && !c.storedFlag;

    // Frames of a twentieth of a second: when the boot started, when the window shows, and when
    // the boot went past the consent (it sets the first progress index before the settings
    // request).
    constexpr float kFrame = 0.05f;
    // Time in the test's own frames; -1 in the three marks below means not seen yet.
    float elapsed = 0.0f;
    float startedAt = -1.0f;
    float shownAt = -1.0f;
    float passedAt = -1.0f;
    // Adds one frame per call, so it must run exactly once a frame. Each mark is set at the first
    // sighting and then kept, which lets later looks run without moving it.
    auto watch = [&] {
        if (startedAt < 0.0f && Controller() != nullptr) {
            startedAt = elapsed;
        }
        const auto* policy = Engine::GameObject::FindObjectOfType<PrivacyPolicyWindow>();
        if (shownAt < 0.0f && policy != nullptr && policy->IsActive()) {
            shownAt = elapsed;
        }
        // Progress above zero means the first index was set, so the boot is past the consent.
        const auto* preloader = Engine::GameObject::FindObjectOfType<Ornavel::Start::PreloaderView>();
        if (passedAt < 0.0f && preloader != nullptr && preloader->CurrProgress() > 0.0f) {
            passedAt = elapsed;
        }
        elapsed += kFrame;
    };
    LoadStart();
    // Steps with kFrame explicitly, so that elapsed agrees with the time the boot sees. It ends at
    // whichever comes first, the window or the first progress.
    ASSERT_TRUE(TestSupport::RunUntilTransferred(
        runner,
        [&] {
            watch();
            return shownAt >= 0.0f || passedAt >= 0.0f;
        },
        std::chrono::seconds(10), kFrame));
    if (window) {
        EXPECT_GE(shownAt - startedAt, 1.5f);
        // Two frames of slack, since both marks are only exact to a frame: the window must show
        // between 1.5 and 1.6 seconds after the start.
        EXPECT_LE(shownAt - startedAt, 1.5f + 2 * kFrame);
        // The boot is still held at the consent while the window is up.
        EXPECT_LT(passedAt, 0.0f);
        auto* policy = Engine::GameObject::FindObjectOfType<PrivacyPolicyWindow>();
        // Lets the window take its buttons before the press, and gives a request sent too early
        // the time to reach the server.
        Settle();
        EXPECT_TRUE(BootPaths().empty()) << "nothing is sent before the consent";
        policy->OkButton()->Click();
    } else {
        EXPECT_LT(shownAt, 0.0f);
        EXPECT_LE(passedAt - startedAt, 2 * kFrame) << "no wait without the window";
    }
    // Keeps watching to the end, so a window that shows up late, after the boot went on, is caught
    // by the check that follows. From here only whether a mark was set matters, not its time.
    ASSERT_TRUE(RunUntil([&] {
        watch();
        return Controller() != nullptr && Controller()->IsAccountReady();
    }));
    EXPECT_EQ(shownAt >= 0.0f, window);

    std::vector<std::string> consent;
    // Only the consent entries are picked, as the account events differ with the stored key.
    for (const std::string& event : events_) {
        if (event == "consent" || event.starts_with("01_")) {
            consent.push_back(event);
        }
    }
    // Expected whenever the flag was not stored, with or without the window: raised once and then
    // kept.
    const std::vector<std::string> once{"consent", "01_privacyPolicyAccepted"};
    EXPECT_EQ(consent, c.storedFlag ? std::vector<std::string>() : once);
    if (!c.storedFlag) {
        EXPECT_EQ(events_.front(), "consent") << "consent comes before every other step";
    }
    EXPECT_TRUE(AppSettings::IsPrivacyPolicyAccepted());
    // The flag alone does not spare the registration; only a stored key does.
    EXPECT_EQ(server_.RequestsTo("user/create").size(), c.storedKey ? 0u : 1u);
    Settle();
}

// The case's name becomes the end of the test's name, so it may hold only letters, digits and
// underscores and must be unique in the suite.
INSTANTIATE_TEST_SUITE_P(KeyAndFlag, StartConsent,
                         ::testing::Values(ConsentCase{"Neither", false, false},
                                           ConsentCase{"KeyWithoutFlag", true, false},
                                           ConsentCase{"FlagWithoutKey", false, true},
                                           ConsentCase{"KeyAndFlag", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One way into the account: a kept key or a new one, and for a new one the platform or a guest.
struct AccountCase {
    const char* name;
    bool storedKey;
    // The settings' silent platform path.
    bool silent;
    // What the platform answers if the boot asks it to sign in.
    Platform::DesktopGameServices::SignInAnswer signIn;
    // The account's link as the server's user info names it.
    int socialType;
    // The account events only; the other steps are filtered out before the comparison.
    std::vector<std::string> events;
};

void PrintTo(const AccountCase& c, std::ostream* os) {
    *os << c.name;
}

class StartAccount : public StartBoot, public ::testing::WithParamInterface<AccountCase> {};

// A kept key raises neither event, even when its account is linked. A new key raises the
// registration, and the login follows it only if the user info also names a link.
TEST_P(StartAccount, RegistrationIsRaisedOnlyForANewKeyAndTheLoginOnlyWhenAlsoLinked) {
    const AccountCase& c = GetParam();
    AppSettings::SetIsPrivacyPolicyAccepted(true);
    if (c.storedKey) {
        server_.AddUserKey("key-1");
        DataManager::Instance()->LoginUser(Base::Secret("key-1"));
    }
    // One value drives both authorization switches.
    const std::string silent = c.silent ? "true" : "false";
    server_.SetReply("settings/info",
                     TestSupport::FakeReply::Ok(R"({"app_android_version":"1.0","api_enabled":true,)"
                                                R"("authorization_settings":{"enable":)" +
                                                silent + R"(,"silent_enable":)" + silent + "}}"));
    // The social id is the same in every case, so the difference between linked and not linked
    // rests on social_type alone.
    server_.SetReply("user/info", TestSupport::FakeReply::Ok(
                                      R"({"info":{"id":4711,"nickname":"player_4711","alias":"abc",)"
                                      R"("social_user_id":"player-77","social_type":)" +
                                      std::to_string(c.socialType) + "}}"));
    // Scripted before the scene loads, because the boot may ask for the sign-in on its way to the
    // account.
    services_->ScriptSignIn(c.signIn, Player());

    LoadStart();
    ASSERT_TRUE(AccountReady()) << ::testing::PrintToString(Paths()) << ::testing::PrintToString(events_);
    Settle();
    std::vector<std::string> account;
    // Keeps the step that made the account together with the two events, so their order is checked
    // too.
    for (const std::string& event : events_) {
        if (event.starts_with("06_") || event.starts_with("registered") || event.starts_with("logined")) {
            account.push_back(event);
        }
    }
    EXPECT_EQ(account, c.events);
}

using SignInAnswer = Platform::DesktopGameServices::SignInAnswer;
// A failed platform sign-in ends exactly like a plain new guest. StoredGuestKey has the silent
// path on and a sign-in that would succeed, yet expects nothing, as a kept key does not register
// again.
INSTANTIATE_TEST_SUITE_P(
    Paths, StartAccount,
    ::testing::Values(
        AccountCase{
            "NewGuest", false, false, SignInAnswer::Fail, 0, {"06_createdUserGuest", "registered 4711"}},
        AccountCase{"NewThroughThePlatform",
                    false,
                    true,
                    SignInAnswer::Succeed,
                    4,
                    {"06_loginedSocialUser", "registered 4711", "logined 4711"}},
        AccountCase{"PlatformRefusedSoGuest",
                    false,
                    true,
                    SignInAnswer::Fail,
                    0,
                    {"06_createdUserGuest", "registered 4711"}},
        AccountCase{"StoredLinkedKey", true, false, SignInAnswer::Succeed, 4, {}},
        AccountCase{"StoredGuestKey", true, true, SignInAnswer::Succeed, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Which optional steps have a reason to run, and the indices the bar should then pass through.
struct ProgressCase {
    const char* name;
    bool storedKey;
    // A new key through the settings' silent platform path, which signs the player in.
    bool silent;
    // The user info names a platform account for this player.
    bool linked;
    bool inviteCode;
    std::vector<int> indices;
};

void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.name;
}

class StartProgress : public StartBoot, public ::testing::WithParamInterface<ProgressCase> {};

// Steps have fixed indices, so one that is skipped leaves a gap and the later ones do not move up.
TEST_P(StartProgress, TheBarShowsTheIndicesOfTheStepsThatRunAndSkipsTheOthers) {
    const ProgressCase& c = GetParam();
    AppSettings::SetIsPrivacyPolicyAccepted(true);
    if (c.storedKey) {
        server_.AddUserKey("key-1");
        DataManager::Instance()->LoginUser(Base::Secret("key-1"));
    }
    // Without the silent path the replies from SetUp stand.
    if (c.silent) {
        server_.SetReply(
            "settings/info",
            TestSupport::FakeReply::Ok(R"({"app_android_version":"1.0","api_enabled":true,)"
                                       R"("authorization_settings":{"enable":true,"silent_enable":true}})"));
    }
    if (c.linked) {
        server_.SetReply("user/info", TestSupport::FakeReply::Ok(
                                          R"({"info":{"id":4711,"nickname":"player_4711","alias":"abc",)"
                                          R"("social_user_id":"player-77","social_type":4}})"));
    }
    services_->ScriptSignIn(Platform::DesktopGameServices::SignInAnswer::Succeed, Player());
    if (c.inviteCode) {
        DataManager::Instance()->SetInviteCode("FRIEND1");
    }

    // Each index set stays on the bar while its step waits for the server, so one look per frame
    // sees every one of them.
    std::vector<int> indices;
    auto watch = [&] {
        const auto* preloader = Engine::GameObject::FindObjectOfType<Ornavel::Start::PreloaderView>();
        // The bar at zero means no index has been set yet, so there is nothing to record.
        if (preloader == nullptr || preloader->CurrProgress() <= 0.0f) {
            return;
        }
        // Turns the bar back into its index: index n stands at n / (2 * QUERY_COUNT), so index 3
        // comes out as 3 again, whatever the count is.
        const float steps = preloader->CurrProgress() * 2.0f * StartController::QUERY_COUNT;
        const int index = static_cast<int>(std::lround(steps));
        // The rounding takes up float error only; a bar standing between two indices fails here.
        EXPECT_NEAR(steps, static_cast<float>(index), 1e-3f);
        // An index stays for many frames and is recorded once, when it changes.
        if (indices.empty() || indices.back() != index) {
            indices.push_back(index);
        }
    };
    LoadStart();
    ASSERT_TRUE(RunUntil([&] {
        watch();
        return Controller() != nullptr && Controller()->IsAccountReady();
    }));
    watch();
    // The boot goes straight on to the catalogues (7 and later), which are not this table's.
    std::erase_if(indices, [](int index) { return index > 6; });
    EXPECT_EQ(indices, c.indices);
    Settle();
}

// 1 to 4 run for everyone. An invite code adds 6 and leaves 5 out. A linked account adds 5 only if
// the player was not signed in already, so the silent path, which signs in on the way to the key,
// ends at 4.
INSTANTIATE_TEST_SUITE_P(
    Steps, StartProgress,
    ::testing::Values(ProgressCase{"Guest", true, false, false, false, {1, 2, 3, 4}},
                      ProgressCase{"InviteCode", true, false, false, true, {1, 2, 3, 4, 6}},
                      ProgressCase{"LinkedNotSignedIn", true, false, true, false, {1, 2, 3, 4, 5}},
                      ProgressCase{"LinkedAndSignedInOnTheWayIn", false, true, true, false, {1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// The window shows the server's own message and offers a single button, which requests the quit.
TEST_F(StartReturning, TheSwitchedOffServerLeavesOnlyQuitting) {
    server_.SetReply("settings/info",
                     TestSupport::FakeReply::Ok(R"({"app_android_version":"1.0","api_enabled":false,)"
                                                R"("system_message":"Closed for repairs"})"));
    LoadStart();
    MessageWindow* window = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        window = Engine::GameObject::FindObjectOfType<MessageWindow>();
        return window != nullptr && window->IsActive();
    }));
    Settle();
    EXPECT_EQ(window->MessageText()->GetText(), "Closed for repairs");
    EXPECT_TRUE(window->OkButton()->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(window->CancelButton()->GetGameObject()->IsActiveSelf());
    // Checked before the press, so the request seen afterwards comes from the button and not from
    // the closed gate itself.
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    window->OkButton()->Click();
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

// 1.10 is newer than 1.9 only when the parts are compared as numbers, 10 against 9. Compared as
// text or as a decimal fraction it would be older and the gate would let the client through.
TEST_F(StartReturning, TheVersionGateOpensTheStorePageAtEachPressAndStaysOpen) {
    server_.SetReply("settings/info",
                     TestSupport::FakeReply::Ok(R"({"app_android_version":"1.10","api_enabled":true})"));
    // Replaces the 1.4.2 from SetUp, and has to be set before the boot reads it.
    Engine::Application::SetVersion("1.9");
    LoadStart();
    ErrorWindow* window = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        window = Engine::GameObject::FindObjectOfType<ErrorWindow>();
        return window != nullptr && window->IsActive();
    }));
    Settle();
    EXPECT_EQ(window->MessageText()->GetText(), "Update to 1.10");
    EXPECT_TRUE(window->OkButton()->IsInteractable()) << "no countdown";
    // The list belongs to the application and not to this test, so only its growth is checked.
    const std::size_t opened = Engine::Application::OpenedUrls().size();
    // The second press shows that the first neither closed the window nor used up the button: each
    // one adds exactly one opened page.
    for (int press = 1; press <= 2; ++press) {
        window->OkButton()->Click();
        Settle();
        EXPECT_TRUE(window->IsActive());
        ASSERT_EQ(Engine::Application::OpenedUrls().size(), opened + static_cast<std::size_t>(press));
        EXPECT_EQ(Engine::Application::OpenedUrls().back(), Ornavel::Core::AppConfig::STORE_APP_URL());
    }
    // The presses do not send the settings request again, and the boot stays at the gate.
    EXPECT_EQ(BootPaths(), (std::vector<std::string>{"settings/info"}));
}

}  // namespace
