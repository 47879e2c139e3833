#pragma once
// Picks one stuff kind (a draft) among the given candidates: a tab per candidate, the name and
// description of the one on show, a toggle that keeps it as the remembered default, and select,
// which is available only for a held candidate. Opens on the remembered kind when it is held,
// else on the first held candidate, else on the first. Events only: select raises
// `onSelectButtonClicked` (without a sound), the toggle `onRememberChoiceChanged` with the kind
// or None, a tab's add button `onAddButtonClicked` with its kind.
#include <memory>

#include "data/stuff/E_StuffTypeId.h"
#include "data/stuff/Stuff.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class ScrollRect;
class Template;
class Text;
class Toggle;
}  // namespace Engine

namespace Ornavel::UI {
class TabGroup;
}

namespace Ornavel::UI::Window {

namespace SelectDraft {
class StuffTabButton;
}

class SelectDraftWindow : public DefaultAnimationWindow {
public:
    Engine::Event<E_StuffTypeId> onSelectButtonClicked;
    Engine::Event<E_StuffTypeId> onRememberChoiceChanged;
    Engine::Event<E_StuffTypeId> onAddButtonClicked;

    SelectDraftWindow();
    ~SelectDraftWindow() override;

    // Refused with the warning "Use another Show": this window needs its candidates.
    void Show(bool animation) override;
    // The tabs show the player's own entries of the candidates' kinds, not the given values.
    void Show(const StuffMap& stuffs, E_StuffTypeId rememberTypeId, bool animation);
    void Hide(bool animation) override;

    E_StuffTypeId SelectTypeId() const { return selectTypeId_; }
    E_StuffTypeId RememberTypeId() const { return rememberTypeId_; }

    Engine::Text* TitleText() const { return titleText_.Get(); }
    TabGroup* GetTabGroup() const { return tabGroup_.Get(); }
    Engine::Toggle* RememberChoiceToggle() const { return rememberChoiceToggle_.Get(); }
    Engine::Text* DescriptionText() const { return descriptionText_.Get(); }
    Engine::Button* SelectButton() const { return selectButton_.Get(); }
    SelectDraft::StuffTabButton* GetTab(E_StuffTypeId stuffTypeId) const;

    // The template "Windows/SelectDraftWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void SetSelectTypeId(E_StuffTypeId stuffTypeId);
    void TabGroup_OnActiveTabChanged(int index);
    void RememberChoiceToggle_OnValueChanged(bool isOn);
    void SelectButton_OnClick();

    std::shared_ptr<const Engine::Template> stuffTabButtonTemplate_;
    Engine::Ref<Engine::Text> titleText_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    Engine::Ref<TabGroup> tabGroup_;
    Engine::Ref<Engine::Toggle> rememberChoiceToggle_;
    Engine::Ref<Engine::Text> descriptionText_;
    Engine::Ref<Engine::Button> selectButton_;
    StuffMap stuffs_;
    E_StuffTypeId selectTypeId_ = E_StuffTypeId::None;
    E_StuffTypeId rememberTypeId_ = E_StuffTypeId::None;
};

}  // namespace Ornavel::UI::Window
