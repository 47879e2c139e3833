/*
 * Lets the player pick a language from a column of tabs and remembers the code of the pick. Show
 * creates a tab per entry and starts the tab group on the default language; later the group
 * reports a tab position, which is turned back into a code by walking the same container. Tab
 * indices and entries must therefore stay in the same order while the window is in use. OK raises
 * an event without data, and the chosen code stays in the window.
 */
#include "windows/account/SelectLanguageWindow.h"

#include <utility>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/look/Look.h"
#include "ui/pages/TabGroup.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

void LanguageTabButton::SetParts(Engine::Image* bgImage, std::shared_ptr<const Engine::Sprite> onBgSprite,
                                 std::shared_ptr<const Engine::Sprite> offBgSprite, Engine::Text* nameText,
                                 Engine::GameObject* selectGO) {
    // The sprites are held through shared pointers, so the tab keeps both looks loaded while only
    // one is on display.
    bgImage_ = bgImage;
    onBgSprite_ = std::move(onBgSprite);
    offBgSprite_ = std::move(offBgSprite);
    nameText_ = nameText;
    selectGO_ = selectGO;
}

void LanguageTabButton::Set(const std::string& languageName) {
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(languageName);
    }
}

// Background and tick are both derived from IsOn() after the base has applied its part, so they
// always show the same state.
void LanguageTabButton::ApplyState() {
    TabButton::ApplyState();
    if (Engine::Image* image = bgImage_.Get()) {
        image->SetSprite(IsOn() ? onBgSprite_ : offBgSprite_);
    }
    if (Engine::GameObject* mark = selectGO_.Get()) {
        mark->SetActive(IsOn());
    }
}

// Subscribing here and not in Show means that showing the window again adds no second handler.
void SelectLanguageWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = okButton_.Get()) {
        button->onClick.Subscribe(this, &SelectLanguageWindow::OkButton_OnClick);
    }
    if (TabGroup* group = tabGroup_.Get()) {
        group->onActiveTabChanged.Subscribe(this, &SelectLanguageWindow::TabGroup_OnActiveTabChanged);
    }
}

void SelectLanguageWindow::Show(bool /*animation*/) {
    Base::Log::Warning("SelectLanguageWindow", "Use another Show");
}

void SelectLanguageWindow::Show(const Languages& languages, const std::string& defaultLanguage,
                                bool animation) {
    // Qualified on purpose: an unqualified call with one flag would reach the overload that only
    // logs.
    BaseWindow::Show(animation);
    languages_ = languages;
    // Set directly, so OK has a valid answer even if no tab change is ever reported.
    selectLanguage_ = defaultLanguage;
    TabGroup* group = tabGroup_.Get();
    if (group == nullptr || !tabTemplate_) {
        return;
    }
    // Counts every entry, even one whose tab could not be created, so a tab's index always equals
    // its position in languages_.
    int index = 0;
    int startIndex = 0;
    for (const auto& [code, name] : languages_) {
        auto* tab = tabTemplate_->Instantiate<LanguageTabButton>(group->GetGameObject());
        if (tab != nullptr) {
            tab->Set(name);
            group->AddTabButton(index, tab);
        }
        // With codes de, en, fr and the default en, the start index is 1. A default that is not in
        // the list leaves it at 0, the first tab.
        if (code == defaultLanguage) {
            startIndex = index;
        }
        ++index;
    }
    // Comes after the loop because the start index refers to tabs that must already be in the
    // group.
    group->Init(startIndex);
}

// The subscribers are dropped on every hide, so an opener has to subscribe again for each showing.
void SelectLanguageWindow::Hide(bool animation) {
    DefaultAnimationWindow::Hide(animation);
    onOkButtonClicked.Clear();
}

// Position 2 in de, en, fr selects fr. A position outside the list ends the loop without a match
// and keeps the previous choice.
void SelectLanguageWindow::TabGroup_OnActiveTabChanged(int index) {
    int at = 0;
    for (const auto& [code, name] : languages_) {
        if (at == index) {
            selectLanguage_ = code;
            return;
        }
        ++at;
    }
}

// Does not hide the window; that is left to whoever handles the event.
void SelectLanguageWindow::OkButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onOkButtonClicked.Raise();
}

namespace {

// Builds the model for one tab, with its name still to be filled in by Set.
Engine::GameObject* CreateLanguageTab() {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("LanguageTabButton");
    static_cast<Engine::RectTransform*>(root->GetTransform())->SetSizeDelta({640.0f, 110.0f});
    Engine::Image* bg = root->AddComponent<Engine::Image>();
    auto* button = root->AddComponent<Engine::Button>();
    button->SetTargetGraphic(bg);
    Engine::Text* name = WindowTemplate::CreateLabel(root, "NameText", {560.0f, 90.0f}, {0.0f, 0.0f}, 40);
    Engine::Image* mark = Engine::UiBuilder::CreatePanel(root, "Select", {60.0f, 60.0f},
                                                         Engine::Color::White(), {270.0f, 0.0f});
    // The tick lies on top of the button and must let clicks through.
    mark->SetRaycastTarget(false);
    mark->SetSprite(Engine::Resources::Load<Engine::Sprite>("UI/Check"));
    mark->SetPreserveAspect(true);
    auto* tab = root->AddComponent<LanguageTabButton>();
    tab->SetButton(button);
    // The chosen language's tab is lit and ticked; the others are plain tabs.
    std::shared_ptr<const Engine::Sprite> on = Engine::Resources::Load<Engine::Sprite>("UI/Tab_On");
    std::shared_ptr<const Engine::Sprite> off = Engine::Resources::Load<Engine::Sprite>("UI/Tab_Off");
    bg->SetSprite(off);
    bg->SetType(Engine::Image::Type::Sliced);
    // Without the sprite the tab falls back to a plain panel colour. This test has to stay above
    // SetParts, where the pointer is moved away.
    if (off == nullptr) {
        bg->SetColor(Ornavel::UI::Look::kPanel);
    }
    tab->SetParts(bg, std::move(on), std::move(off), name, mark->GetGameObject());
    mark->GetGameObject()->SetActive(false);
    return root;
}

}  // namespace

Engine::GameObject* SelectLanguageWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("SelectLanguageWindow");
    auto* window = root->AddComponent<SelectLanguageWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {800.0f, 1100.0f});
    WindowTemplate::CreateLabel(panel, "TitleText", {700.0f, 90.0f}, {0.0f, 460.0f}, 48);
    Engine::RectTransform* tabs =
        Engine::UiBuilder::CreateRect(panel, "TabGroup", {680.0f, 760.0f}, {0.0f, 20.0f});
    // Stacks the tabs, so Show assigns no positions. At their own height of 110 with gaps of 10,
    // six tabs take 710 of the 760 available.
    auto* layout = tabs->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetSpacing(10.0f);
    auto* group = tabs->GetGameObject()->AddComponent<TabGroup>();
    // The tabs are made at show time; the show initialises the group with the current language.
    group->SetIsAutoInit(false);
    window->tabGroup_ = group;
    // Holds the recipe for a tab, which Show instantiates once per language.
    window->tabTemplate_ = std::make_shared<Engine::Template>("LanguageTabButton",
                                                              Ornavel::UI::Look::Dressed(&CreateLanguageTab));
    window->okButton_ =
        WindowTemplate::CreateButton(panel, "OkButton", "button_ok", {360.0f, 120.0f}, {0.0f, -460.0f});
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", std::string(), {90.0f, 90.0f}, {360.0f, 500.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
