/*
 * Drives the settings dialog: a tap changes a device setting or the player's data through a shared
 * service, and the rows are then redrawn from those stores, so the window keeps no copy that could
 * go stale. CreateTemplate builds the rows and fills the handles, Start connects the buttons, and
 * Show writes the texts that stay fixed while the window is open before UpdateContent draws the
 * rest. The language and nickname dialogs report back through events whose handlers hold handles
 * instead of plain pointers, because either window can go first. A new language ends in a reload
 * of the start scene.
 */
#include "windows/account/SettingsWindow.h"

#include <string>

#include "core/AudioManager.h"
#include "core/boot/AppConfig.h"
#include "core/boot/AppSettings.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizationResources.h"
#include "core/localization/LocalizedText.h"
#include "ui/scenes/SceneController.h"
#include "data/DataManager.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "account/AuthorizationHandler.h"
#include "ui/windowing/WindowManager.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/account/NicknameWindow.h"
#include "windows/account/SelectLanguageWindow.h"

namespace Ornavel::UI::Window {

namespace {

using Chanel = Core::AudioManager::E_AudioChanel;

// Shared by the button handlers, which call it first so that the click is heard even when the
// action then hides this window or opens another.
void PlayClick() {
    Core::AudioManager::Instance()->PlaySound(BaseWindow::kClickSound);
}

// Switches the button's whole object, so a hidden button takes no taps either. A template without
// that button is accepted and nothing happens.
void SetShown(Engine::Button* button, bool shown) {
    if (button != nullptr) {
        button->GetGameObject()->SetActive(shown);
    }
}

// Takes the string by value so that the temporaries built by the callers are moved into the text.
// A missing label is skipped.
void SetLabel(Engine::Text* text, std::string value) {
    if (text != nullptr) {
        text->SetText(std::move(value));
    }
}

void SetShown(Engine::Text* text, bool shown) {
    if (text != nullptr) {
        text->GetGameObject()->SetActive(shown);
    }
}

}  // namespace

// Connects the buttons after the base window has done its own start. The handlers are member
// functions bound to this window.
void SettingsWindow::Start() {
    DefaultAnimationWindow::Start();
    // Takes the handle and the handler together, and passes over a button that the template does
    // not have, so a reduced template still starts.
    const auto wire = [this](const Engine::Ref<Engine::Button>& button, void (SettingsWindow::*handler)()) {
        if (Engine::Button* target = button.Get()) {
            target->onClick.Subscribe(this, handler);
        }
    };
    wire(onMusicButton_, &SettingsWindow::OnMusicButton_OnClick);
    wire(offMusicButton_, &SettingsWindow::OffMusicButton_OnClick);
    wire(onSoundButton_, &SettingsWindow::OnSoundButton_OnClick);
    wire(offSoundButton_, &SettingsWindow::OffSoundButton_OnClick);
    wire(languageButton_, &SettingsWindow::LanguageButton_OnClick);
    wire(qualityButton_, &SettingsWindow::QualityButton_OnClick);
    wire(socialButton_, &SettingsWindow::SocialButton_OnClick);
    wire(nicknameButton_, &SettingsWindow::NicknameButton_OnClick);
    wire(privacyPolicyButton_, &SettingsWindow::PrivacyPolicyButton_OnClick);
}

// Fills the version and account captions here and not in UpdateContent, since no action inside the
// window changes them. UpdateContent then draws the rows that can change.
void SettingsWindow::Show(bool animation) {
    BaseWindow::Show(animation);
    const Core::Localization* localization = Core::Localization::Instance();
    const std::shared_ptr<UserInfo>& user = DataManager::Instance()->UserInfo();
    // The text receives two arguments, the alias first and the application version second. Without
    // a loaded user the alias is an empty string and the version still appears.
    SetLabel(versionText_.Get(), localization->Get("settings_version", user ? user->Alias : std::string(),
                                                   Engine::Application::Version()));
    SetLabel(socialText_.Get(), localization->Get("social_play_games"));
    UpdateContent();
}

// Redraws the changeable rows from the stores, so a caller must store its new value before calling
// this. It can be called repeatedly, as it only sets texts and switches objects.
void SettingsWindow::UpdateContent() {
    const Core::Localization* localization = Core::Localization::Instance();
    // Looks the current code up in the language table to get the native name. A code that is not
    // in the table gives null, and the button is then left blank.
    const std::string* languageName = Core::AppSettings::LANGUAGES().Get(Core::AppSettings::Language());
    SetLabel(languageButtonText_.Get(), languageName != nullptr ? *languageName : std::string());

    const std::shared_ptr<UserInfo>& user = DataManager::Instance()->UserInfo();
    SetLabel(nicknameButtonText_.Get(), user ? user->Nickname : std::string());

    // A missing user counts as not linked: the button can be pressed, reads "button_login", and
    // the info line is shown. Once an account is linked the button is disabled and the info line
    // disappears.
    const bool linked = user && user->SocialType != Network::E_SocialType::None;
    if (Engine::Button* button = socialButton_.Get()) {
        button->SetInteractable(!linked);
    }
    SetLabel(socialButtonText_.Get(), localization->Get(linked ? "button_logined" : "button_login"));
    SetShown(socialInfoText_.Get(), !linked);

    const bool musicMute = Core::AppSettings::MusicMute();
    // The two buttons of a pair share one place, so exactly one may be visible. The "on" button
    // shows the present state, not the action: with music playing it is visible, and pressing it
    // mutes.
    SetShown(onMusicButton_.Get(), !musicMute);
    SetShown(offMusicButton_.Get(), musicMute);
    const bool soundMute = Core::AppSettings::SoundMute();
    SetShown(onSoundButton_.Get(), !soundMute);
    SetShown(offSoundButton_.Get(), soundMute);
}

// Stores the flag for later runs and applies it to the live channel, since both are needed. The
// redraw comes last because UpdateContent reads the stored flag: for true it hides the "on" button
// and shows the "off" one.
void SettingsWindow::SetMusicMute(bool value) {
    Core::AppSettings::SetMusicMute(value);
    Core::AudioManager::Instance()->SetMute(Chanel::Music, value);
    UpdateContent();
}

// One switch governs two channels, so both stored flags and both live channels are written
// together. UpdateContent reads only the sound flag, which stands for the voice flag as well.
void SettingsWindow::SetSoundMute(bool value) {
    Core::AppSettings::SetSoundMute(value);
    Core::AppSettings::SetVoiceMute(value);
    Core::AudioManager* audio = Core::AudioManager::Instance();
    audio->SetMute(Chanel::Sound, value);
    audio->SetMute(Chanel::Voice, value);
    UpdateContent();
}

void SettingsWindow::OnMusicButton_OnClick() {
    PlayClick();
    SetMusicMute(true);
}

void SettingsWindow::OffMusicButton_OnClick() {
    PlayClick();
    SetMusicMute(false);
}

void SettingsWindow::OnSoundButton_OnClick() {
    PlayClick();
    SetSoundMute(true);
}

void SettingsWindow::OffSoundButton_OnClick() {
    PlayClick();
    SetSoundMute(false);
}

// Loads the picker, subscribes to it and only then shows it, so that no click can come before its
// handler. If the window cannot be loaded, nothing else happens.
void SettingsWindow::LanguageButton_OnClick() {
    PlayClick();
    const Engine::Ref<SelectLanguageWindow> picker =
        WindowManager::Instance()->LoadWindow<SelectLanguageWindow>();
    if (!picker) {
        return;
    }
    // The picker may outlive this window (its opener may hide it first): both are held by handle.
    const Engine::Ref<SettingsWindow> self(this);
    picker->onOkButtonClicked.Subscribe([self, picker] {
        if (!picker) {
            return;
        }
        if (self) {
            self->SelectLanguageWindow_OnOkButtonClicked(picker.Get());
        } else {
            // The choice still counts without this window: only its own closing is skipped.
            ApplySelectedLanguage(picker.Get());
        }
    });
    // Closing the picker by its close button drops the choice: it hides without applying the
    // selected tab.
    picker->SubscribeCloseButtonClicked([picker] {
        if (picker) {
            picker->Hide(true);
        }
    });
    picker->Show(Core::AppSettings::LANGUAGES(), Core::AppSettings::Language(), true);
}

// The comparison must come before ApplySelectedLanguage, which stores the new code and so makes
// both sides equal. With the same language chosen, this window stays open and only the picker
// hides.
void SettingsWindow::SelectLanguageWindow_OnOkButtonClicked(SelectLanguageWindow* window) {
    if (window->SelectLanguage() != Core::AppSettings::Language()) {
        // The opener hides this window; the picker's hide below does not depend on it.
        Close();
    }
    ApplySelectedLanguage(window);
}

// Static, so that the picker's handler can call it after the settings window has gone. It uses
// only the picker and the shared services.
void SettingsWindow::ApplySelectedLanguage(SelectLanguageWindow* window) {
    // Kept as a copy, so the steps below do not depend on the picker's own string.
    const std::string language = window->SelectLanguage();
    if (language != Core::AppSettings::Language()) {
        // The setting and the texts are both changed before the scene is loaded, so the reloaded
        // start scene is built in the new language.
        Core::AppSettings::SetLanguage(language);
        Core::Localization::Instance()->SetLanguage(
            language, Core::LocalizationResources::GetExternalDictionary(language));
        Core::SceneController::Instance()->LoadScene(Core::E_SceneBuildIndex::Start, true, false);
    }
    window->Hide(true);
}

void SettingsWindow::QualityButton_OnClick() {
    PlayClick();
}

// Hides this window and hands over to the authorization handler. No result is awaited here; the
// account row is drawn again from the user data at the next Show.
void SettingsWindow::SocialButton_OnClick() {
    PlayClick();
    Hide(true);
    Network::AuthorizationHandler::Instance()->StartAddSocialToUserOrRelogin();
}

void SettingsWindow::NicknameButton_OnClick() {
    PlayClick();
    const Engine::Ref<NicknameWindow> nickname = WindowManager::Instance()->LoadWindow<NicknameWindow>();
    if (!nickname) {
        return;
    }
    nickname->SubscribeCloseButtonClicked([nickname] {
        if (nickname) {
            nickname->Hide(true);
        }
    });
    // The accepted name is stored even when this window has gone in the meantime.
    const Engine::Ref<SettingsWindow> self(this);
    // The name goes into the data store first, because UpdateContent reads the nickname from
    // there. The dialog then hides itself if it still exists.
    nickname->onNicknameChanged.Subscribe([self, nickname](const std::string& name) {
        DataManager::Instance()->ChangeUserNickname(name);
        if (self) {
            self->UpdateContent();
        }
        if (nickname) {
            nickname->Hide(true);
        }
    });
    const std::shared_ptr<UserInfo>& user = DataManager::Instance()->UserInfo();
    nickname->Show(user ? user->Nickname : std::string(), true);
}

void SettingsWindow::PrivacyPolicyButton_OnClick() {
    PlayClick();
    Engine::Application::OpenURL(Core::AppConfig::PRIVACY_POLICY_URL());
}

// Builds the dialog in code and fills the private handles. Captions sit at x -220 and buttons at x
// 220, both 400 wide, which leaves 40 between them. The first five rows are 140 apart, so buttons
// 110 high keep a gap of 30.
Engine::GameObject* SettingsWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("SettingsWindow");
    auto* window = root->AddComponent<SettingsWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {960.0f, 1400.0f});
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", std::string(), {90.0f, 90.0f}, {430.0f, 640.0f}));
    // A null key gives an empty label, for buttons whose text is set afterwards.
    const auto button = [panel](const char* name, const char* key, Engine::Vector2 position) {
        return WindowTemplate::CreateButton(panel, name, key != nullptr ? key : "", {400.0f, 110.0f},
                                            position);
    };
    // With a key the caption gets a LocalizedText component; with null it stays plain, for text
    // that the window writes itself.
    const auto caption = [panel](const char* name, const char* key, Engine::Vector2 position) {
        Engine::Text* text = WindowTemplate::CreateLabel(panel, name, {400.0f, 90.0f}, position, 40);
        if (key != nullptr) {
            text->GetGameObject()->AddComponent<Core::LocalizedText>()->SetLocalizedKey(key);
        }
        return text;
    };

    window->versionText_ =
        WindowTemplate::CreateLabel(panel, "VersionText", {860.0f, 70.0f}, {0.0f, -620.0f}, 30);
    caption("MusicText", "settings_music", {-220.0f, 480.0f});
    window->onMusicButton_ = button("OnMusicButton", "button_on", {220.0f, 480.0f});
    window->offMusicButton_ = button("OffMusicButton", "button_off", {220.0f, 480.0f});
    caption("SoundText", "settings_sound", {-220.0f, 340.0f});
    window->onSoundButton_ = button("OnSoundButton", "button_on", {220.0f, 340.0f});
    window->offSoundButton_ = button("OffSoundButton", "button_off", {220.0f, 340.0f});
    caption("LanguageText", "settings_language", {-220.0f, 200.0f});
    window->languageButton_ = button("LanguageButton", nullptr, {220.0f, 200.0f});
    window->languageButtonText_ = WindowTemplate::LabelOf(window->languageButton_.Get());
    caption("QualityText", "settings_quality", {-220.0f, 60.0f});
    window->qualityButton_ = button("QualityButton", nullptr, {220.0f, 60.0f});
    window->qualityButtonText_ = WindowTemplate::LabelOf(window->qualityButton_.Get());
    // UpdateContent never writes the quality label, so its text comes from a localized key fixed
    // here.
    window->qualityButtonText_->GetGameObject()->AddComponent<Core::LocalizedText>()->SetLocalizedKey(
        "settings_quality_default");
    // Built without a key because Show writes this caption.
    window->socialText_ = caption("SocialText", nullptr, {-220.0f, -80.0f});
    window->socialButton_ = button("SocialButton", nullptr, {220.0f, -80.0f});
    window->socialButtonText_ = WindowTemplate::LabelOf(window->socialButton_.Get());
    window->socialInfoText_ =
        WindowTemplate::CreateLabel(panel, "SocialInfoText", {860.0f, 80.0f}, {0.0f, -170.0f}, 30);
    window->socialInfoText_->GetGameObject()->AddComponent<Core::LocalizedText>()->SetLocalizedKey(
        "settings_social_info");
    caption("NicknameText", "settings_nickname", {-220.0f, -300.0f});
    window->nicknameButton_ = button("NicknameButton", nullptr, {220.0f, -300.0f});
    window->nicknameButtonText_ = WindowTemplate::LabelOf(window->nicknameButton_.Get());
    window->privacyPolicyButton_ = WindowTemplate::CreateButton(
        panel, "PrivacyPolicyButton", "button_privacy_policy", {600.0f, 100.0f}, {0.0f, -460.0f});
    return root;
}

}  // namespace Ornavel::UI::Window
