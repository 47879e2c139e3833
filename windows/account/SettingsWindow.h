#pragma once
// The settings dialog of the home page: the player's alias and the application version, the
// music and sound switches, the language picker, the nickname dialog, the link of the platform
// game-services account and the privacy page. It holds no state: every row is redrawn from the
// device settings and the data store after each change. Muting sound mutes the voice channel
// too; music is separate. Another language closes the dialog through its close path, applies
// the language's downloaded texts and reloads the start scene behind the preloader.
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::UI::Window {

class SelectLanguageWindow;

class SettingsWindow : public DefaultAnimationWindow {
public:
    // The one entry: this window needs no content from its opener.
    void Show(bool animation) override;
    void UpdateContent();

    Engine::Text* VersionText() const { return versionText_.Get(); }
    Engine::Button* OnMusicButton() const { return onMusicButton_.Get(); }
    Engine::Button* OffMusicButton() const { return offMusicButton_.Get(); }
    Engine::Button* OnSoundButton() const { return onSoundButton_.Get(); }
    Engine::Button* OffSoundButton() const { return offSoundButton_.Get(); }
    Engine::Button* LanguageButton() const { return languageButton_.Get(); }
    Engine::Text* LanguageButtonText() const { return languageButtonText_.Get(); }
    Engine::Button* QualityButton() const { return qualityButton_.Get(); }
    Engine::Text* QualityButtonText() const { return qualityButtonText_.Get(); }
    Engine::Text* SocialText() const { return socialText_.Get(); }
    Engine::Button* SocialButton() const { return socialButton_.Get(); }
    Engine::Text* SocialButtonText() const { return socialButtonText_.Get(); }
    Engine::Text* SocialInfoText() const { return socialInfoText_.Get(); }
    Engine::Button* NicknameButton() const { return nicknameButton_.Get(); }
    Engine::Text* NicknameButtonText() const { return nicknameButtonText_.Get(); }
    Engine::Button* PrivacyPolicyButton() const { return privacyPolicyButton_.Get(); }

    // The template "Windows/SettingsWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void OnMusicButton_OnClick();
    void OffMusicButton_OnClick();
    void OnSoundButton_OnClick();
    void OffSoundButton_OnClick();
    void LanguageButton_OnClick();
    void QualityButton_OnClick();
    void SocialButton_OnClick();
    void NicknameButton_OnClick();
    void PrivacyPolicyButton_OnClick();

    void SetMusicMute(bool value);
    void SetSoundMute(bool value);
    void SelectLanguageWindow_OnOkButtonClicked(SelectLanguageWindow* window);
    // A language other than the current one is stored, loaded and the start scene reloaded;
    // the picker hides either way.
    static void ApplySelectedLanguage(SelectLanguageWindow* window);

    Engine::Ref<Engine::Text> versionText_;
    Engine::Ref<Engine::Button> onMusicButton_;
    Engine::Ref<Engine::Button> offMusicButton_;
    Engine::Ref<Engine::Button> onSoundButton_;
    Engine::Ref<Engine::Button> offSoundButton_;
    Engine::Ref<Engine::Button> languageButton_;
    Engine::Ref<Engine::Text> languageButtonText_;
    Engine::Ref<Engine::Button> qualityButton_;
    Engine::Ref<Engine::Text> qualityButtonText_;
    Engine::Ref<Engine::Text> socialText_;
    Engine::Ref<Engine::Button> socialButton_;
    Engine::Ref<Engine::Text> socialButtonText_;
    Engine::Ref<Engine::Text> socialInfoText_;
    Engine::Ref<Engine::Button> nicknameButton_;
    Engine::Ref<Engine::Text> nicknameButtonText_;
    Engine::Ref<Engine::Button> privacyPolicyButton_;
};

}  // namespace Ornavel::UI::Window
