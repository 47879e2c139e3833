/*
 * Checks what starting the program leaves behind, at three levels. The fixture tests load the Main
 * scene in a headless engine and then read the singletons, settings and events that the boot
 * objects touched. The plain tests call Boot::Run on a temporary data folder and look at its
 * status, its error text and the files it wrote. The last two feed argument lists to the command
 * line reader and to the parser behind it. Settings, environment variables and the log switch are
 * shared by the whole process, so inputs are set before the boot and global state is put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <stdlib.h>

#include "core/AudioManager.h"
#include "core/CoreFixture.h"
#include "core/boot/AppConfig.h"
#include "core/boot/AppSettings.h"
#include "app/Boot.h"
#include "app/CommandLineOptions.h"
#include "core/boot/ServerConfig.h"
#include "core/localization/Localization.h"
#include "app/RegisterScenes.h"
#include "ui/scenes/SceneController.h"
#include "core/time/TimeManager.h"
#include "data/DataManager.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Input.h"
#include "engine/loop/QualitySettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "account/DynamicLinkManager.h"
#include "network/NetworkController.h"
#include "platform/Digest.h"
#include "platform/Files.h"
#include "services/OfferwallManager.h"
#include "support/LoopbackServer.h"
#include "support/RunUntilTransferred.h"
#include "support/TestCertificates.h"

namespace CoreTest {
namespace {

using Ornavel::Core::AppSettings;
using Ornavel::Core::AudioManager;
using Ornavel::Core::E_SceneBuildIndex;
using Ornavel::Core::SceneController;
using Ornavel::Core::TimeManager;
using Chanel = AudioManager::E_AudioChanel;

// Sets an environment variable for the lifetime of the object.
class EnvironmentVariable {
public:
    // Copies the old value before setenv, because the pointer getenv returned may not stay valid
    // once the variable is changed. setenv copies the new value too, so a caller may pass the
    // c_str() of a temporary string.
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name); old != nullptr) {
            old_ = old;
        }
        ::setenv(name, value, 1);
    }
    // An absent variable and an empty one are different states: a variable that was not set before
    // is removed again, not left behind as an empty string.
    ~EnvironmentVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Held as a bare pointer and read again in the destructor, so the name must outlive the
    // object; the tests pass string literals.
    const char* name_;
    // Empty when the variable did not exist at construction.
    std::optional<std::string> old_;
};

// The scene Main built and started in a headless engine over a fresh preference store.
class BootScene : public ::testing::Test {
protected:
    // Booting can leave the log switched off, and the switch outlives the fixture, so it is turned
    // on again here for whichever test runs next.
    void TearDown() override {
        Ornavel::Core::AppConfig::SetDevelopmentLog(false);
        Base::Log::SetEnabled(true);
    }

    // A test must put its stored settings, system language and environment variables in place
    // before calling this, since the boot reads them while the frames run.
    void Boot(int frames = 2) {
        // Drops a server configuration loaded by an earlier test in the same process, so that this
        // boot takes up the environment variables the current test has set.
        Ornavel::Core::ServerConfig::Unload();
        // Must come before the Start registration below: that one replaces the scene registered
        // here under the same build index, and in the other order the real Start would win.
        Ornavel::Core::RegisterScenes();
        // The boot dialogue of Start has tests of its own; here the scene is empty.
        Engine::SceneManager::RegisterScene(static_cast<int>(E_SceneBuildIndex::Start), "Start",
                                            [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene(static_cast<int>(E_SceneBuildIndex::Main));
        // The load is followed by whole frames because the tests look at the results of the
        // scene's start as well as of its creation.
        runner.RunFrames(frames);
    }

    // Declared before the preferences, so the engine is constructed first and is destroyed after
    // the preference scope has ended.
    Engine::HeadlessRunner runner;
    PreferencesScope preferences;
};

TEST_F(BootScene, CreationFixesTheSettingsChoosesTheLanguageAndSetsAudioAndTexts) {
    // Portuguese has no text table, which is why the language expected below is the fallback EN.
    Engine::Application::SetSystemLanguage(Engine::SystemLanguage::Portuguese);
    // The two stored mute values differ on purpose: 1 reads back as muted and 2 as not muted, so
    // the flag is not a plain test for non-zero. Nothing is stored for Voice, which must come out
    // unmuted.
    preferences.Store().SetInt("settings_sound_mute", 1);
    preferences.Store().SetInt("settings_music_mute", 2);
    // A stored volume that the boot must override: the checks below expect 0.5 for this channel,
    // as for the others, and not 0.9.
    preferences.Store().SetFloat("settings_sound_volume", 0.9f);
    Boot();

    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(Engine::QualitySettings::VSyncCount(), 0);
    EXPECT_FALSE(Engine::Input::IsMultiTouchEnabled());
    EXPECT_FALSE(Base::Log::IsEnabled());

    EXPECT_EQ(AppSettings::Language(), "EN");
    EXPECT_EQ(Ornavel::Core::Localization::Instance()->Language(), "EN");
    EXPECT_TRUE(Ornavel::Core::Localization::Instance()->Contains("left_days"));

    AudioManager* audio = AudioManager::Existing();
    ASSERT_NE(audio, nullptr);
    // Exact comparison of floats is sound here because 0.5 has an exact binary representation.
    EXPECT_EQ(audio->TotalVolume(), 0.5f);
    EXPECT_FALSE(audio->TotalMute());
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.5f);
    EXPECT_NE(audio->GetComponent<Engine::AudioListener>(), nullptr);
    for (const Chanel chanel : {Chanel::Sound, Chanel::Music, Chanel::Voice}) {
        EXPECT_EQ(audio->GetVolume(chanel), 0.5f) << static_cast<int>(chanel);
        ASSERT_NE(audio->GetSource(chanel), nullptr);
        // Read from the audio source as well as from the manager, to show that the setting was
        // passed on to the engine object that plays the sound.
        EXPECT_EQ(audio->GetSource(chanel)->Volume(), 0.5f) << static_cast<int>(chanel);
    }
    EXPECT_TRUE(audio->GetSource(Chanel::Sound)->Mute());
    EXPECT_TRUE(audio->GetMute(Chanel::Sound));
    EXPECT_FALSE(audio->GetMute(Chanel::Music));
    EXPECT_FALSE(audio->GetMute(Chanel::Voice));
    // Being in the persistent scene is what lets the audio object outlast scene changes.
    EXPECT_TRUE(audio->GetGameObject()->GetScene()->IsPersistent());
}

TEST_F(BootScene, AStoredLanguageOutsideTheTableIsReplacedByTheSystemDefault) {
    // The system language is neither the stored one nor the EN fallback of the test above, so RU
    // can only have come from the system setting.
    Engine::Application::SetSystemLanguage(Engine::SystemLanguage::Russian);
    AppSettings::SetLanguage("PT");
    Boot();
    EXPECT_EQ(AppSettings::Language(), "RU");
    EXPECT_EQ(Ornavel::Core::Localization::Instance()->Language(), "RU");
}

TEST_F(BootScene, TheServerGatewayIsInitialisedWithTheConfiguredAddressAndSalt) {
    const EnvironmentVariable salt("ORNAVEL_API_FIRST_SALT", "boot-test-salt-5f3a");
    Engine::Application::SetVersion("1.2.3");
    Boot();

    auto* network = Ornavel::Network::NetworkController::Existing();
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->ApiUrl(), "http://127.0.0.1:8080/api/");
    using Platform::Digest;
    // Rebuilds the code independently of the gateway: three MD5 digests of 32 hex digits each are
    // joined into 96 characters, hashed once more, and the first 12 of the resulting 32 digits are
    // kept.
    const std::string expected =
        Digest::Md5Hex(Digest::Md5Hex("boot-test-salt-5f3a") + Digest::Md5Hex("") + Digest::Md5Hex("x1"))
            .substr(0, 12);
    EXPECT_EQ(network->GetCode("x1"), expected);
}

// A run pointed at a local HTTPS server whose certificate a local authority signed: the CA file
// setting makes the gateway trust it (and nothing else changes: the name is still checked).
TEST_F(BootScene, TheConfiguredCaFileLetsTheGatewayReachALocalHttpsServer) {
    // The server is built from these certificates and the CA file is named through them, so they
    // are declared first and destroyed last.
    const TestSupport::TestCertificates authority;
    TestSupport::LoopbackServer server(TestSupport::LoopbackServer::Scheme::Https, authority);
    server.SetAnswer("/api/settings/info",
                     TestSupport::LoopbackAnswer::Reply(200, R"({"code":200,"message":"OK","salt2":""})"));
    // The server has to exist before its URL can be asked for, and both variables have to be set
    // before Boot, when the gateway is configured.
    const EnvironmentVariable apiUrl("ORNAVEL_API_URL", server.Url("/api/").c_str());
    const EnvironmentVariable caFile("ORNAVEL_CA_FILE", authority.CaFile().c_str());
    Boot();

    const auto request = Ornavel::Network::NetworkController::Existing()->GetSettings();
    // The transfer makes progress as the runner's frames go by, so the test drives frames until
    // the request reports that it is done.
    TestSupport::RunUntilTransferred(runner, [&] { return request->IsDone(); });
    // Asserted before the error check, so that a request still under way ends the test here and is
    // not taken for one without an error.
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->IsError()) << request->ToString();
    // Shows that the request really arrived at the local server, which a request without an error
    // would not prove by itself.
    EXPECT_FALSE(server.RequestsTo("/api/settings/info").empty());
}

TEST_F(BootScene, TheFirstSaltNeverReachesTheLog) {
    const EnvironmentVariable salt("ORNAVEL_API_FIRST_SALT", "boot-test-salt-5f3a");
    // Development logging is turned on before the boot to make the run write log lines; the first
    // test shows that the log is otherwise off after booting.
    Ornavel::Core::AppConfig::SetDevelopmentLog(true);
    LogCapture log;
    Boot(3);
    // Without this check an empty log would satisfy the next line and prove nothing.
    EXPECT_FALSE(log.Lines().empty());
    EXPECT_FALSE(log.Contains("boot-test-salt-5f3a"));
}

TEST_F(BootScene, StartCountsTheStartAndRequestsTheSceneStartAtOnce) {
    int before = 0;
    int after = 0;
    int hided = 0;
    // The events are static and outlive the test, while the handlers hold references to the local
    // counters; the tokens are kept to detach them.
    const auto t1 = SceneController::onBeforeSceneLoaded.Subscribe([&] { ++before; });
    const auto t2 = SceneController::onAflerSceneLoaded.Subscribe([&] { ++after; });
    const auto t3 = SceneController::onPreloaderHided.Subscribe([&] { ++hided; });
    // Moved back one second because the store keeps whole seconds: a start at 10:00:05.7 is read
    // back as 10:00:05.0, which lies before an unadjusted earliest time.
    const Base::DateTime earliest = Base::DateTime::UtcNow().AddSeconds(-1);
    Boot();
    // Detached right after the boot and ahead of the first ASSERT, since a failing ASSERT returns
    // at once and would leave handlers pointing at dead locals.
    SceneController::onBeforeSceneLoaded.Unsubscribe(t1);
    SceneController::onAflerSceneLoaded.Unsubscribe(t2);
    SceneController::onPreloaderHided.Unsubscribe(t3);

    EXPECT_EQ(AppSettings::AppStartCount(), 1);
    EXPECT_GE(AppSettings::UserLastOpenedGameTime(), earliest);
    EXPECT_LE(AppSettings::UserLastOpenedGameTime(), Base::DateTime::UtcNow());
    SceneController* controller = SceneController::Existing();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->PrevSceneBuildIndex(), E_SceneBuildIndex::Main);
    EXPECT_EQ(controller->CurrSceneBuildIndex(), E_SceneBuildIndex::Start);
    // The controller's object belongs to Main, so it goes on existing only as long as that scene
    // stays loaded.
    EXPECT_EQ(controller->GetGameObject()->GetScene()->Name(), "Main");
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    // Start has been loaded by now, but the preloader has not yet been reported hidden within
    // these two frames.
    EXPECT_EQ(hided, 0);
    // Start is loaded beside Main, which stays.
    EXPECT_EQ(Engine::SceneManager::SceneCount(), 2);
    const int start = static_cast<int>(E_SceneBuildIndex::Start);
    EXPECT_NE(Engine::SceneManager::GetSceneByBuildIndex(start), nullptr);
    EXPECT_NE(TimeManager::Existing(), nullptr);
}

TEST_F(BootScene, TheBootObjectPassesOnTheServerClockInviteCodesAndThePlayersId) {
    Boot();
    const Base::DateTime serverTime(2025, 2, 3, 4, 5, 6, 0, Base::DateTimeKind::Utc);
    // Raised by hand in place of a server answer; the checks after it show that the boot object
    // subscribed and forwards the time to the TimeManager.
    Ornavel::Network::NetworkController::onLastRequestDateTimeChanged.Raise(serverTime);
    EXPECT_EQ(TimeManager::Existing()->NetworkDateTime(), serverTime);
    EXPECT_TRUE(TimeManager::Existing()->IsNetworkDateTimeLoaded());

    Ornavel::Network::DynamicLinkManager::onInviteCodeReceived.Raise("user_42");
    EXPECT_EQ(preferences.Store().GetString("invite_code"), "user_42");

    auto* offerwall = Ornavel::Services::OfferwallManager::Existing();
    ASSERT_NE(offerwall, nullptr);
    // A null user must be tolerated and must not give the offerwall its placement; that happens
    // below, once a user with an id arrives.
    Ornavel::DataManager::onUserInfoChanged.Raise(nullptr, nullptr);
    EXPECT_EQ(offerwall->PlacementId(), "");
    auto user =
        std::make_shared<Ornavel::UserInfo>(77, "DE", "player_1", "alias", "", false, nullptr, "",
                                            Ornavel::Network::E_SocialType::None, 1, 0, 0, 0, 0, "organic");
    Ornavel::DataManager::onUserInfoChanged.Raise(user, nullptr);
    // The manager is set up in place when the user changes: it is still the same instance, now
    // holding the numeric id 77 as text.
    EXPECT_EQ(Ornavel::Services::OfferwallManager::Existing(), offerwall);
    EXPECT_EQ(offerwall->UserId(), "77");
    EXPECT_EQ(offerwall->PlacementId(), "offerwall");
}

TEST_F(BootScene, GoingToTheBackgroundRecordsTheTimeEachTime) {
    Boot();
    // The preference store is fresh, so before the first pause the closing time reads as the
    // minimum date.
    EXPECT_EQ(AppSettings::UserLastClosedGameTime(), Base::DateTime::MinValue());
    runner.Pause();
    const Base::DateTime first = AppSettings::UserLastClosedGameTime();
    // Two seconds of slack cover the part of a second lost in the store and the time between the
    // pause and this comparison.
    EXPECT_GE(first, Base::DateTime::UtcNow().AddSeconds(-2));
    runner.Resume();
    // The store holds whole seconds: set an older value to see the second pause replace it.
    AppSettings::SetUserLastClosedGameTime(Base::DateTime(2020, 1, 1, 0, 0, 0, 0, Base::DateTimeKind::Utc));
    // With the year 2020 in the store, a value of at least the first pause's time can only come
    // from a new write.
    runner.Pause();
    EXPECT_GE(AppSettings::UserLastClosedGameTime(), first);
    runner.Resume();
}

TEST(Boot, EachRunCountsOneMoreStartInTheSameDataFolder) {
    TempFolder folder;
    Ornavel::Core::BootOptions options;
    options.dataFolder = folder.Path();
    options.frames = 3;
    options.version = "0.0.1";

    // Both runs use the same folder, so the second has to find the 1 saved by the first and raise
    // it to 2.
    for (const int expected : {1, 2}) {
        std::string error;
        ASSERT_EQ(Ornavel::Core::Boot::Run(options, error), 0) << error;
        // Run must have closed the preferences before it returns, because the test now opens the
        // same file through a store of its own.
        EXPECT_FALSE(Ornavel::Core::Preferences::IsOpen());
        Platform::PreferenceStore store(folder.Path() / Platform::PreferenceStore::kFileName);
        EXPECT_EQ(store.GetInt("settings_start_count"), expected);
        EXPECT_TRUE(AppSettings::LANGUAGES().Contains(store.GetString("settings_language")));
    }
    // These tests do not use the fixture and its TearDown, so they switch the log back on
    // themselves after a run.
    Base::Log::SetEnabled(true);
}

TEST(Boot, AScreenshotSavesTheLastFrameOrTheRunFailsWithItsReason) {
    TempFolder folder;
    Ornavel::Core::BootOptions options;
    options.dataFolder = folder.Path();
    options.frames = 3;
    options.screenshot = folder.Path() / "shot.png";
    std::string error;
    ASSERT_EQ(Ornavel::Core::Boot::Run(options, error), 0) << error;
    // This overload of file_size throws when the file does not exist, so a missing screenshot
    // fails the test as surely as an empty one.
    EXPECT_GT(std::filesystem::file_size(*options.screenshot), 0u);

    // The parent folder does not exist and the run must not create it: saving fails, which is
    // reported as status 4, apart from the 2 of a bad configuration.
    options.screenshot = folder.Path() / "no-such-folder" / "shot.png";
    EXPECT_EQ(Ornavel::Core::Boot::Run(options, error), 4);
    EXPECT_NE(error.find("shot.png"), std::string::npos);
    // A run that fails must close the preferences too, or the next one in this process would start
    // with them open.
    EXPECT_FALSE(Ornavel::Core::Preferences::IsOpen());
    Base::Log::SetEnabled(true);
}

TEST(Boot, AnUnusableConfigurationFileStopsTheRunWithItsReason) {
    TempFolder folder;
    Ornavel::Core::BootOptions options;
    options.dataFolder = folder.Path();
    options.configFile = folder.Path() / "missing.json";
    std::string error;
    EXPECT_EQ(Ornavel::Core::Boot::Run(options, error), 2);
    EXPECT_NE(error.find("missing.json"), std::string::npos);
    EXPECT_FALSE(Ornavel::Core::Preferences::IsOpen());
}

// The executable's grammar: help and version answer and end, anything it does not know is
// refused with status 2, and what it accepts reaches the boot's own checks.
TEST(Boot, TheCommandLineGrammarAnswersHelpAndVersionAndRefusesWhatItDoesNotKnow) {
    using Ornavel::Core::CommandLineOptions;
    // Supplies the program name as the first argument. The insertion has to precede the loop,
    // since it can move the strings that argv points into; the by-value vector then keeps them
    // alive until Read returns.
    const auto read = [](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "ornavel");
        std::vector<const char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(argument.c_str());
        }
        return CommandLineOptions::Read(static_cast<int>(argv.size()), argv.data(), "9.8.7");
    };

    const auto help = read({"--help"});
    EXPECT_FALSE(help.run);
    EXPECT_EQ(help.exitStatus, 0);
    for (const char* option : {"--data-dir", "--config", "--log", "--frames", "--window", "--headless",
                               "--window-size", "--screenshot", "--tour", "--version"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
    const auto version = read({"--version"});
    EXPECT_FALSE(version.run);
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.output, "9.8.7\n");

    // Pairs a bad argument list with the text the error message must mention, so that the user
    // learns which argument was at fault.
    struct Refusal {
        std::vector<std::string> arguments;
        const char* named;
    };
    // Several cases put valid options first, to show that a good beginning does not save the line.
    // The others cover an unknown option, a stray word and options that end the line without their
    // value.
    for (const Refusal& c : {Refusal{{"--bogus"}, "--bogus"}, Refusal{{"--log", "stray"}, "stray"},
                             Refusal{{"--frames"}, "--frames"}, Refusal{{"--log", "--data-dir"}, "--data-dir"},
                             Refusal{{"--config", "c.json", "--screenshot"}, "--screenshot"},
                             Refusal{{"--log", "--tour"}, "--tour"}}) {
        SCOPED_TRACE(c.named);
        const auto refused = read(c.arguments);
        EXPECT_FALSE(refused.run);
        EXPECT_EQ(refused.exitStatus, CommandLineOptions::kRefused);
        EXPECT_NE(refused.error.find(c.named), std::string::npos) << refused.error;
        EXPECT_TRUE(refused.output.empty());
    }

    TempFolder folder;
    const std::string dataDir = (folder.Path() / "data").string();
    // Mixes both ways of giving a value. The joined form also allows a value that looks like an
    // option: "--screenshot=--log.png" names a file and is not read as --log.
    const auto accepted = read({"--data-dir=" + dataDir, "--frames", "3", "--frames", "7", "--log", "--headless",
                                "--screenshot=--log.png"});
    ASSERT_TRUE(accepted.run) << accepted.error;
    std::string error;
    // The second stage: Read settles the grammar, then ParseCommandLine turns the accepted
    // arguments into typed options and applies checks of its own.
    const auto options = Ornavel::Core::Boot::ParseCommandLine(*accepted.run, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->dataFolder, dataDir);
    EXPECT_EQ(options->frames, 7) << "a later repeat wins";
    EXPECT_TRUE(options->log);
    EXPECT_FALSE(options->window);
    EXPECT_EQ(options->screenshot, std::filesystem::path("--log.png"));
    EXPECT_FALSE(options->configFile.has_value());
}

TEST(Boot, CommandLineOptions) {
    TempFolder folder;
    const std::string dataDir = (folder.Path() / "data").string();
    std::string error;

    auto options = Ornavel::Core::Boot::ParseCommandLine(
        Platform::CommandLine(
            {"ornavel", "--data-dir", dataDir, "--config", "c.json", "--log", "--frames", "7"}),
        error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->dataFolder, dataDir);
    // The test never makes this folder itself; parsing the options creates it.
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
    EXPECT_EQ(options->configFile, std::filesystem::path("c.json"));
    EXPECT_TRUE(options->log);
    EXPECT_EQ(options->frames, 7);

    options = Ornavel::Core::Boot::ParseCommandLine(
        Platform::CommandLine({"ornavel", "--data-dir", dataDir, "--window", "--window-size", "300x500",
                               "--screenshot", "shot.png", "--tour", "pictures"}),
        error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->tour, std::filesystem::path("pictures"));
    EXPECT_TRUE(options->window);
    EXPECT_EQ(options->frames, std::nullopt) << "a window stays until it is closed";
    EXPECT_EQ(options->windowWidth, 300);
    EXPECT_EQ(options->windowHeight, 500);
    EXPECT_EQ(options->screenshot, std::filesystem::path("shot.png"));
    options = Ornavel::Core::Boot::ParseCommandLine(
        Platform::CommandLine({"ornavel", "--data-dir", dataDir, "--headless"}), error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_FALSE(options->window);
    // With neither --window nor --frames, a default frame count makes sure that a headless run
    // ends.
    EXPECT_EQ(options->frames, Ornavel::Core::BootOptions::kHeadlessFrames);

    // Each list breaks one rule: options that exclude each other, a malformed size, a value out of
    // range or a missing value. "0x500" is a width of 0 and a height of 500, not a hexadecimal
    // number.
    const std::vector<std::vector<std::string>> refused{
        {"ornavel", "--data-dir", dataDir, "--window", "--headless"},
        {"ornavel", "--data-dir", dataDir, "--window-size", "300"},
        {"ornavel", "--data-dir", dataDir, "--window-size", "0x500"},
        {"ornavel", "--data-dir", dataDir, "--window-size", "300x500x2"},
        {"ornavel", "--data-dir", dataDir, "--screenshot"},
        {"ornavel", "--data-dir", dataDir, "--tour"},
        {"ornavel", "--data-dir", dataDir, "--frames", "x"},
        {"ornavel", "--data-dir", dataDir, "--frames", "-1"},
        {"ornavel", "--data-dir", dataDir, "--frames"},
        {"ornavel", "--data-dir", dataDir, "--config"},
        {"ornavel", "--data-dir"},
    };
    // An ordinary file stands where a parent folder is needed, so creating "data" beneath it must
    // fail.
    ASSERT_TRUE(Platform::Files::WriteAtomically(folder.Path() / "plain-file", "x"));
    const std::string blocked = (folder.Path() / "plain-file" / "data").string();
    EXPECT_FALSE(Ornavel::Core::Boot::ParseCommandLine(
                     Platform::CommandLine({"ornavel", "--data-dir", blocked}), error)
                     .has_value());
    EXPECT_NE(error.find("cannot make the data folder " + blocked), std::string::npos) << error;

    for (const auto& arguments : refused) {
        // The string is shared by all cases; clearing it proves that a message found afterwards
        // was written by this case and not left over from the one before.
        error.clear();
        EXPECT_FALSE(
            Ornavel::Core::Boot::ParseCommandLine(Platform::CommandLine(arguments), error).has_value())
            << arguments.back();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace CoreTest
