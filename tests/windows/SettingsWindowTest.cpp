// The settings dialog opened as the home page does: its rows from the device settings and the
// player's record, the mutes, the account link, the privacy page and the language picker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/boot/AppConfig.h"
#include "core/boot/AppSettings.h"
#include "core/localization/Localization.h"
#include "ui/scenes/SceneController.h"
#include "data/DataManager.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "account/SocialHandler.h"
#include "platform/sdks/DesktopGameServices.h"
#include "support/TempFolder.h"
#include "data/player/TutorialSettings.h"
#include "ui/dialogs/ScenePreloaderWindow.h"
#include "ui/pages/TabGroup.h"
#include "windows/account/SelectLanguageWindow.h"
#include "windows/ServerWindowFixture.h"
#include "windows/account/SettingsWindow.h"

namespace WindowsTest {
namespace {

using Chanel = Ornavel::Core::AudioManager::E_AudioChanel;
using Ornavel::Core::AppSettings;
using Ornavel::Network::E_SocialType;
using Ornavel::UI::Window::LanguageTabButton;
using Ornavel::UI::Window::SelectLanguageWindow;
using Ornavel::UI::Window::SettingsWindow;

// Drives the real settings window, and the language picker opened from it, by clicking buttons and
// reading back texts, stored settings, audio channels and scene loads. A test first puts the
// device language or the user it needs in place, then calls Open(), which keeps the window in
// settings_ and logs its close event in closes_. Press() and OpenPicker() click and run a frame,
// so direct effects can be checked at once. Effects that take longer, such as a sign-in or a scene
// reload, are waited for with RunUntil().
constexpr const char* kSettingsTexts =
    "social_play_games ~ Game services\n"
    "button_login ~ Sign in\n"
    "button_logined ~ Signed in\n";

// Only the nickname and the account type vary between tests. The alias "al1as" is fixed because
// the version row is expected to print it.
std::shared_ptr<Ornavel::UserInfo> MakeUser(std::string nickname, E_SocialType socialType) {
    return std::make_shared<Ornavel::UserInfo>(
        501, "DE", std::move(nickname), "al1as", "", false,
        std::make_shared<Ornavel::TutorialSettings>(Ornavel::E_TutorialStatus::Completed), "", socialType, 1,
        0, 0, 0, 0, "organic");
}

class SettingsWindowTest : public ServerWindowFixture {
protected:
    void SetUp() override {
        ServerWindowFixture::SetUp();
        // The base SetUp must come first: the texts and the user below are set on top of the scene
        // and sign-in it prepares.
        SetTexts(kSettingsTexts);
        // The version is static state of the application, so the old value is saved before it is
        // overwritten and TearDown puts it back.
        version_ = Engine::Application::Version();
        Engine::Application::SetVersion("3.1.0");
        // The default user has no linked account. A test that needs another one calls SetUserInfo
        // again before Open(), as the rows test does.
        Ornavel::DataManager::Instance()->SetUserInfo(MakeUser("Redbeard", E_SocialType::None), nullptr);
    }
    void TearDown() override {
        Engine::Application::SetVersion(version_);
        ServerWindowFixture::TearDown();
    }

    // Opened as its opener does: the close event hides it.
    SettingsWindow* Open() {
        // A failed load returns null, so callers assert on the result before they use settings_.
        settings_ = Manager()->LoadWindow<SettingsWindow>();
        if (!settings_) {
            return nullptr;
        }
        // The close is logged before the window hides. "settings closed" in closes_ therefore
        // means that the close event was raised, while a window that hides on its own leaves no
        // such entry.
        settings_->SubscribeCloseButtonClicked([this] {
            closes_.Add("settings closed");
            settings_->Hide(true);
        });
        settings_->Show(false);
        runner.Step();
        return settings_.Get();
    }
    // The ASSERT leaves only this helper, not the calling test. It also needs a void function,
    // which is why Press returns nothing.
    void Press(Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->Click();
        runner.Step();
    }
    // Reads the button's own active flag, which is what tells the two buttons of an on/off pair
    // apart.
    static bool Shown(Engine::Button* button) { return button->GetGameObject()->IsActiveSelf(); }

    // Needs a successful Open() first, as it clicks through settings_. The result is null if the
    // click opened no picker; otherwise one more frame runs before the tabs are read.
    SelectLanguageWindow* OpenPicker() {
        Press(settings_->LanguageButton());
        SelectLanguageWindow* picker = Manager()->GetInTurn<SelectLanguageWindow>();
        if (picker != nullptr) {
            runner.Step();
        }
        return picker;
    }
    // Gives one string per tab in the group's order: the name, " (on)" if the tab is on, and " *"
    // if its selection mark is active. The chosen tab reads "Deutsch (on) *"; a tab whose state
    // and mark disagree would show only one of the two.
    static std::vector<std::string> TabNames(SelectLanguageWindow* picker) {
        std::vector<std::string> names;
        for (const auto& [index, tab] : picker->GetTabGroup()->TabButtons()) {
            const auto* language = dynamic_cast<const LanguageTabButton*>(tab.Get());
            names.push_back(language->NameText()->GetText() + (language->IsOn() ? " (on)" : "") +
                            (language->SelectGO()->IsActiveSelf() ? " *" : ""));
        }
        return names;
    }

    std::string version_;
    Engine::Ref<SettingsWindow> settings_;
    // Shared by the close handler in Open() and by tests that add their own entries, so one list
    // shows which events came and in what order.
    WindowTest::EventLog closes_;
};

TEST_F(SettingsWindowTest, RowsShowTheVersionLanguageNicknameAndAccount) {
    // Set before the window opens, so the language button is expected to show "Français" from the
    // first frame.
    AppSettings::SetLanguage("FR");
    const struct {
        E_SocialType socialType;
        bool buttonUsable;
        const char* caption;
        bool hintShown;
    } cases[] = {
        {E_SocialType::None, true, "Sign in", true},
        {E_SocialType::PlatformGameServices, false, "Signed in", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.socialType));
        // The user is replaced before each Open(). Without an account the button works and the
        // hint is shown; with one the button is locked, its caption changes and the hint is gone.
        Ornavel::DataManager::Instance()->SetUserInfo(MakeUser("Redbeard", c.socialType), nullptr);
        SettingsWindow* window = Open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->VersionText()->GetText(), "Player al1as, version 3.1.0");
        EXPECT_EQ(window->SocialText()->GetText(), "Game services");
        EXPECT_EQ(window->LanguageButtonText()->GetText(), "Français");
        EXPECT_EQ(window->NicknameButtonText()->GetText(), "Redbeard");
        EXPECT_EQ(window->SocialButton()->Interactable(), c.buttonUsable);
        EXPECT_EQ(window->SocialButtonText()->GetText(), c.caption);
        EXPECT_EQ(window->SocialInfoText()->GetGameObject()->IsActiveSelf(), c.hintShown);
        // The window of this case is hidden and a frame run before the next case loads its own.
        window->Hide(false);
        runner.Step();
    }
}

TEST_F(SettingsWindowTest, MutesAreStoredAndAppliedWithSoundCarryingTheVoice) {
    SettingsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Ornavel::Core::AudioManager* audio = Ornavel::Core::AudioManager::Instance();
    // The steps below rely on starting unmuted. Music is checked here; for sound and voice the
    // first step does it, as it expects both still false.
    EXPECT_TRUE(Shown(window->OnMusicButton()));
    EXPECT_FALSE(Shown(window->OffMusicButton()));

    // After each press: music, sound and voice as stored, then as the channels are.
    const struct {
        // Names the button pressed, not the resulting state: the "on" button is the one shown
        // while the channel plays, and pressing it mutes. So "music on" leads to a music mute of
        // true.
        const char* press;
        Engine::Button* button;
        bool music, sound, voice;
    } steps[] = {
        {"music on", window->OnMusicButton(), true, false, false},
        {"sound on", window->OnSoundButton(), true, true, true},
        {"music off", window->OffMusicButton(), false, true, true},
        {"sound off", window->OffSoundButton(), false, false, false},
    };
    // The steps build on each other and must keep their order. Sound is muted while music already
    // is, and music is released while sound stays muted, which shows that the two are independent.
    // The last step leaves all three unmuted again.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.press);
        Press(step.button);
        EXPECT_EQ(AppSettings::MusicMute(), step.music);
        EXPECT_EQ(AppSettings::SoundMute(), step.sound);
        EXPECT_EQ(AppSettings::VoiceMute(), step.voice);
        // The stored setting and the live channel are compared separately, since either could
        // change without the other.
        EXPECT_EQ(audio->GetMute(Chanel::Music), step.music);
        EXPECT_EQ(audio->GetMute(Chanel::Sound), step.sound);
        EXPECT_EQ(audio->GetMute(Chanel::Voice), step.voice);
        // The button of each pair that is shown is the one for the current state.
        EXPECT_EQ(Shown(window->OnMusicButton()), !step.music);
        EXPECT_EQ(Shown(window->OffMusicButton()), step.music);
        EXPECT_EQ(Shown(window->OnSoundButton()), !step.sound);
        EXPECT_EQ(Shown(window->OffSoundButton()), step.sound);
    }
}

TEST_F(SettingsWindowTest, TheAccountButtonHidesTheWindowAndStartsTheSignIn) {
    // The order of these locals matters, as they are destroyed in reverse: scope takes the client
    // away from the handler first, then services goes, and its folder last.
    TestSupport::TempFolder folder;
    Platform::DesktopGameServices services({folder.Path(), Base::Secret("token-key")});
    // The stand-in must not outlive its use by the handler.
    struct ClientScope {
        explicit ClientScope(Platform::IGameServices* client) {
            Ornavel::Network::SocialHandler::SetClient(client);
        }
        ~ClientScope() { Ornavel::Network::SocialHandler::SetClient(nullptr); }
    } scope(&services);
    // Scripted before the press that starts the sign-in. With no answer coming, the test looks
    // only at the start of the sign-in and not at its outcome.
    services.ScriptSignIn(Platform::DesktopGameServices::SignInAnswer::Never);
    SettingsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    window->onBeforeHided.Subscribe([this](auto*) { closes_.Add("settings hiding"); });

    Press(window->SocialButton());
    // The single entry also shows that "settings closed" is missing: the window hides itself here
    // without raising its close event.
    EXPECT_EQ(closes_.Names(), (std::vector<std::string>{"settings hiding"}));
    EXPECT_TRUE(RunUntil([&] { return services.SignInCount() == 1; }));
}

TEST_F(SettingsWindowTest, ThePrivacyButtonOpensThePolicyPage) {
    SettingsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // The list of opened addresses is static and may hold earlier entries, so the test counts from
    // its present size.
    const std::size_t opened = Engine::Application::OpenedUrls().size();
    Press(window->PrivacyPolicyButton());
    // An ASSERT, because back() on the next line needs a list that is not empty.
    ASSERT_EQ(Engine::Application::OpenedUrls().size(), opened + 1);
    EXPECT_EQ(Engine::Application::OpenedUrls().back(), Ornavel::Core::AppConfig::PRIVACY_POLICY_URL());
    EXPECT_TRUE(window->IsActive());
}

TEST_F(SettingsWindowTest, ThePickerListsTheLanguagesInOrderAndOkOnTheCurrentOneOnlyClosesIt) {
    AppSettings::SetLanguage("ES-EU");
    ASSERT_NE(Open(), nullptr);
    int sceneLoads = 0;
    // The listener refers to the local counter, so it is unsubscribed before the test ends.
    const Engine::EventToken token =
        Ornavel::Core::SceneController::onBeforeSceneLoaded.Subscribe([&] { ++sceneLoads; });
    SelectLanguageWindow* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    // The order is part of the expectation, and other tests pick tabs by this zero-based index: 0
    // is English and 4 is Deutsch.
    EXPECT_EQ(TabNames(picker), (std::vector<std::string>{"English", "Русский", "Español (Europa) (on) *",
                                                          "Français", "Deutsch", "Italiano"}));
    EXPECT_EQ(picker->SelectLanguage(), "ES-EU");

    Press(picker->OkButton());
    EXPECT_TRUE(RunUntil([&] { return Manager()->GetInTurn<SelectLanguageWindow>() == nullptr; }));
    // Zero reloads can only be claimed after some waiting, so extra frames give a late reload the
    // chance to show up in sceneLoads.
    Settle();
    EXPECT_TRUE(settings_->IsActive());
    EXPECT_TRUE(closes_.Names().empty());
    EXPECT_EQ(AppSettings::Language(), "ES-EU");
    EXPECT_EQ(sceneLoads, 0);
    Ornavel::Core::SceneController::onBeforeSceneLoaded.Unsubscribe(token);
}

TEST_F(SettingsWindowTest, AnotherLanguageClosesSettingsAppliesItAndReloadsTheStartScene) {
    AppSettings::SetLanguage("EN");
    ASSERT_NE(Open(), nullptr);
    SelectLanguageWindow* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    // Index 4 is the fifth tab, Deutsch.
    Press(picker->GetTabGroup()->GetTabButton(4)->GetButton());
    EXPECT_EQ(picker->SelectLanguage(), "DE");
    EXPECT_EQ(TabNames(picker)[4], "Deutsch (on) *");
    // A tab alone changes nothing.
    EXPECT_EQ(AppSettings::Language(), "EN");

    Press(picker->OkButton());
    // Checked right after the single frame of Press(): the settings window closes through its
    // event, and the language is stored and applied without waiting for the reload.
    EXPECT_EQ(closes_.Names(), (std::vector<std::string>{"settings closed"}));
    EXPECT_EQ(AppSettings::Language(), "DE");
    EXPECT_EQ(Ornavel::Core::Localization::Instance()->Language(), "DE");
    Ornavel::Core::SceneController* scenes = Ornavel::Core::SceneController::Instance();
    // The preloader is awaited before the end of the load. Waiting for IsLoad() to be false alone
    // could succeed before the reload had even begun.
    EXPECT_TRUE(RunUntil(
        [&] { return Manager()->GetInTurn<Ornavel::UI::Window::ScenePreloaderWindow>() != nullptr; }));
    EXPECT_TRUE(RunUntil([&] { return !scenes->IsLoad(); }));
    EXPECT_EQ(scenes->CurrSceneBuildIndex(), Ornavel::Core::E_SceneBuildIndex::Start);
    EXPECT_EQ(Manager()->GetInTurn<SettingsWindow>(), nullptr);
    EXPECT_EQ(Manager()->GetInTurn<SelectLanguageWindow>(), nullptr);
}

// The picker may outlive the settings window (its opener can destroy it meanwhile): OK still
// hides the picker, and a new language still takes effect.
TEST_F(SettingsWindowTest, ThePickersOkWorksWhenTheSettingsWindowIsGone) {
    struct Case {
        const char* name;
        int tab;
        const char* language;
        bool reloads;
    };
    for (const Case& c : {Case{"the current language", 0, "EN", false}, Case{"another", 4, "DE", true}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from English, so tab 0 is the current language and tab 4 a change.
        AppSettings::SetLanguage("EN");
        ASSERT_NE(Open(), nullptr);
        int sceneLoads = 0;
        const Engine::EventToken token =
            Ornavel::Core::SceneController::onBeforeSceneLoaded.Subscribe([&] { ++sceneLoads; });
        SelectLanguageWindow* picker = OpenPicker();
        ASSERT_NE(picker, nullptr);
        for (const auto& [index, tab] : picker->GetTabGroup()->TabButtons()) {
            // The picker is opened once per case, and a second listener left on a tab would handle
            // one click twice.
            EXPECT_EQ(tab->onClick.ListenerCount(), 1u) << "each tab click is heard once";
        }
        Press(picker->GetTabGroup()->GetTabButton(c.tab)->GetButton());
        // Destroyed after the tab was chosen but before OK, with a frame in between, so OK runs
        // without its settings window.
        Engine::Destroy(settings_->GetGameObject());
        runner.Step();

        Press(picker->OkButton());
        EXPECT_TRUE(RunUntil([&] { return Manager()->GetInTurn<SelectLanguageWindow>() == nullptr; }));
        EXPECT_EQ(AppSettings::Language(), c.language);
        EXPECT_EQ(sceneLoads, c.reloads ? 1 : 0);
        Ornavel::Core::SceneController* scenes = Ornavel::Core::SceneController::Instance();
        // A reload started by this case must finish before the next one opens its windows. The
        // listener stays subscribed until then and goes before its counter leaves scope.
        EXPECT_TRUE(RunUntil([&] { return !scenes->IsLoad(); }));
        Settle();
        Ornavel::Core::SceneController::onBeforeSceneLoaded.Unsubscribe(token);
    }
}

}  // namespace
}  // namespace WindowsTest
