#pragma once
// The language picker of the settings: one tab per language, in the order of the table it is
// given, with the current language on. A tab click only changes `SelectLanguage`; the OK button
// reports the choice and the opener applies it. `Hide` drops the OK subscribers.
#include <memory>
#include <string>

#include "base/OrderedMap.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Sprite.h"
#include "ui/windowing/DefaultAnimationWindow.h"
#include "ui/pages/TabButton.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Template;
class Text;
}  // namespace Engine

namespace Ornavel::UI {
class TabGroup;
}

namespace Ornavel::UI::Window {

// One tab of the picker: the language's native name, and the on background and the selection
// mark while it is on.
class LanguageTabButton : public TabButton {
public:
    void Set(const std::string& languageName);
    void ApplyState() override;

    void SetParts(Engine::Image* bgImage, std::shared_ptr<const Engine::Sprite> onBgSprite,
                  std::shared_ptr<const Engine::Sprite> offBgSprite, Engine::Text* nameText,
                  Engine::GameObject* selectGO);
    Engine::Image* BgImage() const { return bgImage_.Get(); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::GameObject* SelectGO() const { return selectGO_.Get(); }
    const std::shared_ptr<const Engine::Sprite>& OnBgSprite() const { return onBgSprite_; }
    const std::shared_ptr<const Engine::Sprite>& OffBgSprite() const { return offBgSprite_; }

private:
    Engine::Ref<Engine::Image> bgImage_;
    std::shared_ptr<const Engine::Sprite> onBgSprite_;
    std::shared_ptr<const Engine::Sprite> offBgSprite_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::GameObject> selectGO_;
};

class SelectLanguageWindow : public DefaultAnimationWindow {
public:
    using Languages = Base::OrderedMap<std::string, std::string>;

    Engine::Event<> onOkButtonClicked;

    // Refused with the warning "Use another Show": this window needs its languages.
    void Show(bool animation) override;
    // `languages`: code to native name. The tab of `defaultLanguage` starts on (the first tab
    // when no code matches).
    void Show(const Languages& languages, const std::string& defaultLanguage, bool animation);
    void Hide(bool animation) override;

    // The code of the chosen tab.
    const std::string& SelectLanguage() const { return selectLanguage_; }
    const Languages& GetLanguages() const { return languages_; }

    TabGroup* GetTabGroup() const { return tabGroup_.Get(); }
    Engine::Button* OkButton() const { return okButton_.Get(); }

    // The template "Windows/SelectLanguageWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void OkButton_OnClick();
    void TabGroup_OnActiveTabChanged(int index);

    std::shared_ptr<const Engine::Template> tabTemplate_;
    Engine::Ref<TabGroup> tabGroup_;
    Engine::Ref<Engine::Button> okButton_;
    Languages languages_;
    std::string selectLanguage_;
};

}  // namespace Ornavel::UI::Window
