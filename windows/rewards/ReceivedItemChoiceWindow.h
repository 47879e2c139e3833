#pragma once
// The window that turns a choice stuff into one reward of the player's choosing. It lists the
// stuff type's options as tabs, none of them chosen at first; a tap on an option confirms it at
// once (count 1) when the player owns one choice stuff, else opens the count panel, where he picks
// how many to use (1 .. owned) and confirms. The window calls nothing: confirmation raises
// `onConfirmButtonClicked` with one entry (option id, count); the opener sends it and hides the
// window. There is no way back from the count panel; the close request ends the window.
#include <memory>
#include <string>

#include "base/OrderedMap.h"
#include "data/stuff/E_StuffTypeId.h"
#include "data/stuff/StuffType.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class InputField;
class ScrollRect;
class Template;
class Text;
}  // namespace Engine

namespace Ornavel::UI {
class TabGroup;
}

namespace Ornavel::UI::Window {

class ReceivedItemChoiceWindow : public DefaultAnimationWindow {
public:
    using Choice = Base::OrderedMap<int, int>;

    static constexpr int countMin = 1;
    static constexpr int countStep = 1;

    // Option id to count; always exactly one entry.
    Engine::Event<const Choice&> onConfirmButtonClicked;

    ReceivedItemChoiceWindow();
    ~ReceivedItemChoiceWindow() override;

    // Refused with the warning "Use another Show": this window needs its choice stuff.
    void Show(bool animation) override;
    void Show(const ChoiceStuffType& usedStuffType, bool animation);
    void Hide(bool animation) override;

    int SelectedStuffIndex() const { return selectedStuffIndex_; }
    int SelectedStuffCount() const { return selectedStuffCount_; }
    int CountMax() const { return countMax_; }
    E_StuffTypeId UsedStuffTypeId() const { return usedStuffTypeId_; }

    Engine::GameObject* ChoosingTypeStateGO() const { return choosingTypeStateGO_.Get(); }
    Engine::GameObject* ChoosingCountStateGO() const { return choosingCountStateGO_.Get(); }
    Engine::Text* TitleText() const { return titleText_.Get(); }
    Engine::Image* HeaderIcon() const { return headerIcon_.Get(); }
    TabGroup* GetTabGroup() const { return tabGroup_.Get(); }
    Engine::Image* ChosenStuffImage() const { return chosenStuffImage_.Get(); }
    Engine::Text* ChosenStuffName() const { return chosenStuffName_.Get(); }
    Engine::Text* AvailableText() const { return availableText_.Get(); }
    Engine::InputField* GetInputField() const { return inputField_.Get(); }
    Engine::Button* RemoveButton() const { return removeButton_.Get(); }
    Engine::Button* AddButton() const { return addButton_.Get(); }
    Engine::Button* ConfirmButton() const { return confirmButton_.Get(); }

    // The template "Windows/ReceivedItemChoiceWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void ShowChoosingTypeSate(const ChoiceStuffType::SelectableMap& selectableReceivedItems);
    void ShowChoosingCountSate(int id);
    void SetCount(int value);
    void Confirm();
    void TabGroup_OnActiveTabChanged(int id);
    void InputField_OnEndEdit(const std::string& text);
    void RemoveButton_OnClick();
    void AddButton_OnClick();
    void ConfirmButton_OnClick();

    std::shared_ptr<const Engine::Template> draftFolioChoiceTabButtonTemplate_;
    Engine::Ref<Engine::GameObject> choosingTypeStateGO_;
    Engine::Ref<Engine::GameObject> choosingCountStateGO_;
    Engine::Ref<Engine::Text> titleText_;
    Engine::Ref<Engine::Image> headerIcon_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    Engine::Ref<TabGroup> tabGroup_;
    Engine::Ref<Engine::Image> chosenStuffImage_;
    Engine::Ref<Engine::Text> chosenStuffName_;
    Engine::Ref<Engine::Text> availableText_;
    Engine::Ref<Engine::InputField> inputField_;
    Engine::Ref<Engine::Button> removeButton_;
    Engine::Ref<Engine::Button> addButton_;
    Engine::Ref<Engine::Button> confirmButton_;
    E_StuffTypeId usedStuffTypeId_ = E_StuffTypeId::None;
    ChoiceStuffType::SelectableMap selectableReceivedItems_;
    int countMax_ = 1;
    int selectedStuffIndex_ = 0;
    int selectedStuffCount_ = 1;
};

}  // namespace Ornavel::UI::Window
