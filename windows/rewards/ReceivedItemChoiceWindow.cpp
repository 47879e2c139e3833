/*
 * Runs a choice in up to two steps, picking an option and then a count, and reports the result
 * through an event. Show reads the owned count and lists the options as tabs; a tab change either
 * confirms directly or opens the count panel. There the typed text and both step buttons go
 * through SetCount, which keeps the number in range and refreshes the controls. Both routes end in
 * Confirm, which reads the selected index and count, so these must be set before it runs. Confirm
 * leaves the window open.
 */
#include "windows/rewards/ReceivedItemChoiceWindow.h"

#include <algorithm>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/stuff/ReceivedItemResources.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/look/Look.h"
#include "ui/pages/TabGroup.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/inventory/StuffCountPicker.h"
#include "windows/rewards/ReceivedItemChoiceTabButton.h"

namespace Ornavel::UI::Window {

using SelectDraft::ReceivedItemChoiceTabButton;

ReceivedItemChoiceWindow::ReceivedItemChoiceWindow() = default;
ReceivedItemChoiceWindow::~ReceivedItemChoiceWindow() = default;

// The handlers are attached here and not in Show, so showing the window again does not attach them
// a second time. A missing control is skipped and simply stays without a handler.
void ReceivedItemChoiceWindow::Start() {
    DefaultAnimationWindow::Start();
    if (TabGroup* group = tabGroup_.Get()) {
        group->onActiveTabChanged.Subscribe(this, &ReceivedItemChoiceWindow::TabGroup_OnActiveTabChanged);
    }
    if (Engine::Button* button = confirmButton_.Get()) {
        button->onClick.Subscribe(this, &ReceivedItemChoiceWindow::ConfirmButton_OnClick);
    }
    if (Engine::InputField* field = inputField_.Get()) {
        field->onEndEdit.Subscribe(this, &ReceivedItemChoiceWindow::InputField_OnEndEdit);
    }
    if (Engine::Button* button = removeButton_.Get()) {
        button->onClick.Subscribe(this, &ReceivedItemChoiceWindow::RemoveButton_OnClick);
    }
    if (Engine::Button* button = addButton_.Get()) {
        button->onClick.Subscribe(this, &ReceivedItemChoiceWindow::AddButton_OnClick);
    }
}

void ReceivedItemChoiceWindow::Show(bool /*animation*/) {
    Base::Log::Warning("ReceivedItemChoiceWindow", "Use another Show");
}

void ReceivedItemChoiceWindow::Show(const ChoiceStuffType& usedStuffType, bool animation) {
    BaseWindow::Show(animation);
    usedStuffTypeId_ = usedStuffType.StuffTypeId;
    // The lookup gives a pointer to a shared pointer, so both levels are checked: no entry and an
    // empty entry each count as 0 owned. countMax_ has to be set before the tabs appear, because
    // the tab handler decides by it.
    const std::shared_ptr<Stuff>* owned = DataManager::Instance()->Stuffs().Get(usedStuffTypeId_);
    countMax_ = owned != nullptr && *owned != nullptr ? (*owned)->Count : 0;
    if (Engine::Image* image = headerIcon_.Get()) {
        image->SetSprite(StuffTypeResources::GetIconSprite(usedStuffTypeId_));
        image->SetNativeSize();
    }
    ShowChoosingTypeSate(usedStuffType.SelectableReceivedItems);
}

void ReceivedItemChoiceWindow::Hide(bool animation) {
    // Listeners last for one showing only. An opener has to subscribe again each time, and a
    // former opener does not receive a later choice.
    onConfirmButtonClicked.Clear();
    DefaultAnimationWindow::Hide(animation);
}

void ReceivedItemChoiceWindow::ShowChoosingTypeSate(
    const ChoiceStuffType::SelectableMap& selectableReceivedItems) {
    // The map is kept as a member because the count panel looks the chosen option up in it later,
    // after Show has returned.
    selectableReceivedItems_ = selectableReceivedItems;
    if (Engine::Text* text = titleText_.Get()) {
        text->SetText(Core::Localization::Instance()->Get("window_received_item_choice_type"));
    }
    // Both panels are set explicitly, since an earlier showing may have ended on the count panel.
    if (Engine::GameObject* state = choosingTypeStateGO_.Get()) {
        state->SetActive(true);
    }
    if (Engine::GameObject* state = choosingCountStateGO_.Get()) {
        state->SetActive(false);
    }
    TabGroup* group = tabGroup_.Get();
    // Both the group and the tab template are needed to list options; without either, the title
    // and panel are still set but no tabs appear.
    if (group == nullptr || draftFolioChoiceTabButtonTemplate_ == nullptr) {
        return;
    }
    // No option is chosen at first, so a tap on any of them, the id 0 included, is a change.
    group->Init(TabGroup::UNACTIVE_INDEX);
    for (const auto& [id, item] : selectableReceivedItems_) {
        auto* tab = draftFolioChoiceTabButtonTemplate_->Instantiate<ReceivedItemChoiceTabButton>(
            group->GetGameObject());
        if (tab == nullptr) {
            continue;
        }
        // The same id goes to the tab and to the group. The group hands it back in
        // TabGroup_OnActiveTabChanged, where it becomes the selected index and the key for the map
        // lookup.
        tab->Set(id, item);
        group->AddTabButton(id, tab);
    }
}

void ReceivedItemChoiceWindow::TabGroup_OnActiveTabChanged(int id) {
    // With 3 owned, a tap opens the count panel. With 1 owned there is nothing to count, so the
    // tap itself confirms with a count of 1.
    if (countMax_ > 1) {
        ShowChoosingCountSate(id);
        return;
    }
    selectedStuffIndex_ = id;
    selectedStuffCount_ = 1;
    Confirm();
}

void ReceivedItemChoiceWindow::ShowChoosingCountSate(int id) {
    if (Engine::Text* text = titleText_.Get()) {
        text->SetText(Core::Localization::Instance()->Get("window_received_item_choice_count"));
    }
    // The index is stored now because the confirm button carries no id of its own; Confirm reads
    // it from here.
    selectedStuffIndex_ = id;
    if (Engine::GameObject* state = choosingTypeStateGO_.Get()) {
        state->SetActive(false);
    }
    if (Engine::GameObject* state = choosingCountStateGO_.Get()) {
        state->SetActive(true);
    }
    const std::shared_ptr<ReceivedItem>* item = selectableReceivedItems_.Get(id);
    // An id that is not in the map, or one with an empty item, leaves the picture and name as they
    // were.
    if (item != nullptr && *item != nullptr) {
        if (Engine::Image* image = chosenStuffImage_.Get()) {
            image->SetSprite(ReceivedItemResources::GetIconSprite(**item));
            image->SetNativeSize();
        }
        if (Engine::Text* text = chosenStuffName_.Get()) {
            text->SetText(ReceivedItemResources::GetName(**item));
        }
    }
    // Starting from 1 discards a count left by an earlier showing and brings the field, the step
    // buttons and the confirm button into line with it.
    SetCount(1);
}

// Every change of the count on the panel passes through here, so callers may hand over any number.
// With 5 owned, 9 becomes 5 and -2 becomes 1.
void ReceivedItemChoiceWindow::SetCount(int value) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With 0 owned the range is 1 to 1.
    selectedStuffCount_ = std::clamp(value, countMin, std::max(countMin, countMax_));
    // The label shows what is left after use: 5 owned and 2 selected gives 3.
    if (Engine::Text* text = availableText_.Get()) {
        text->SetText(Core::Localization::Instance()->Get("window_received_item_choice_available",
                                                          countMax_ - selectedStuffCount_));
    }
    if (Engine::InputField* field = inputField_.Get()) {
        // The text is written back because clamping may have changed what was typed, and without
        // notifying, so the field's listeners do not react to it.
        field->SetTextWithoutNotify(std::to_string(selectedStuffCount_));
    }
    // A step button is shown only while its step stays in range: with 5 owned, the remove button
    // is hidden at 1 and the add button at 5.
    StuffCountPicker::SetShown(removeButton_, selectedStuffCount_ > countMin);
    StuffCountPicker::SetShown(addButton_, selectedStuffCount_ < countMax_);
    if (Engine::Button* button = confirmButton_.Get()) {
        // After clamping this fails only when nothing is owned: the count is then 1 against a
        // maximum of 0, and the button is disabled.
        button->SetInteractable(countMax_ >= selectedStuffCount_);
    }
}

void ReceivedItemChoiceWindow::Confirm() {
    if (!onConfirmButtonClicked.HasListeners()) {
        return;
    }
    Choice choice;
    choice.Set(selectedStuffIndex_, selectedStuffCount_);
    // The listeners get a reference to a local map, so one that needs the choice after its handler
    // returns must copy it.
    onConfirmButtonClicked.Raise(choice);
}

void ReceivedItemChoiceWindow::InputField_OnEndEdit(const std::string& text) {
    // Typed text is bound by the same limits as the buttons, so a number above the owned count is
    // cut down to it.
    SetCount(StuffCountPicker::ParseCount(text));
}

void ReceivedItemChoiceWindow::RemoveButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    SetCount(selectedStuffCount_ - countStep);
}

void ReceivedItemChoiceWindow::AddButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    SetCount(selectedStuffCount_ + countStep);
}

void ReceivedItemChoiceWindow::ConfirmButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // A direct confirmation from a tab calls Confirm itself and so skips the click sound played
    // here.
    Confirm();
}

Engine::GameObject* ReceivedItemChoiceWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("ReceivedItemChoiceWindow");
    auto* window = root->AddComponent<ReceivedItemChoiceWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {960.0f, 1000.0f});
    // The tab template is held by the window and instantiated once per option when the choices are
    // listed; Dressed wraps the tab's own CreateTemplate.
    window->draftFolioChoiceTabButtonTemplate_ = std::make_shared<const Engine::Template>(
        "Windows/SelectDraft/ReceivedItemChoiceTabButton",
        Ornavel::UI::Look::Dressed(&ReceivedItemChoiceTabButton::CreateTemplate));
    window->titleText_ = WindowTemplate::CreateLabel(panel, "TitleText", {820.0f, 90.0f}, {0.0f, 430.0f}, 48);
    Engine::Image* header = Engine::UiBuilder::CreatePanel(panel, "HeaderIcon", {140.0f, 140.0f},
                                                           Engine::Color::White(), {0.0f, 300.0f});
    header->SetRaycastTarget(false);
    window->headerIcon_ = header;

    Engine::GameObject* typeState =
        Engine::UiBuilder::CreateStretched(panel, "ChoosingTypeState")->GetGameObject();
    window->choosingTypeStateGO_ = typeState;
    Engine::ScrollRect* scroll =
        Engine::UiBuilder::CreateScrollView(typeState, "ScrollRect", {900.0f, 360.0f}, false);
    scroll->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, -20.0f});
    window->scrollRect_ = scroll;
    Engine::GameObject* content = scroll->Content()->GetGameObject();
    // The spacing call relies on the scroll view's content already having a horizontal layout
    // group; the result is not checked for null.
    content->GetComponent<Engine::HorizontalLayoutGroup>()->SetSpacing(20.0f);
    auto* group = content->AddComponent<TabGroup>();
    // Automatic setup is turned off because the tabs exist only after Show, which calls Init
    // itself before adding them.
    group->SetIsAutoInit(false);
    group->SetDefaultTabIndex(TabGroup::UNACTIVE_INDEX);
    window->tabGroup_ = group;

    Engine::GameObject* countState =
        Engine::UiBuilder::CreateStretched(panel, "ChoosingCountState")->GetGameObject();
    // The count panel starts hidden, matching the first step, in which only the options are
    // visible.
    countState->SetActive(false);
    window->choosingCountStateGO_ = countState;
    Engine::Image* chosen = Engine::UiBuilder::CreatePanel(countState, "ChosenStuffImage", {180.0f, 180.0f},
                                                           Engine::Color::White(), {0.0f, 110.0f});
    chosen->SetRaycastTarget(false);
    window->chosenStuffImage_ = chosen;
    window->chosenStuffName_ =
        WindowTemplate::CreateLabel(countState, "ChosenStuffName", {820.0f, 60.0f}, {0.0f, -10.0f}, 36);
    window->availableText_ =
        WindowTemplate::CreateLabel(countState, "AvailableText", {820.0f, 60.0f}, {0.0f, -80.0f}, 32);
    Engine::InputField* field =
        Engine::UiBuilder::CreateInputField(countState, "InputField", {300.0f, 110.0f});
    field->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, -190.0f});
    field->SetLineType(Engine::InputField::LineType::SingleLine);
    // The field takes whole numbers only; the range is enforced later by SetCount.
    field->SetContentType(Engine::InputField::ContentType::IntegerNumber);
    window->inputField_ = field;
    window->removeButton_ =
        WindowTemplate::CreateButton(countState, "RemoveButton", "", {110.0f, 110.0f}, {-230.0f, -190.0f});
    WindowTemplate::LabelOf(window->removeButton_.Get())->SetText("-");
    window->addButton_ =
        WindowTemplate::CreateButton(countState, "AddButton", "", {110.0f, 110.0f}, {230.0f, -190.0f});
    WindowTemplate::LabelOf(window->addButton_.Get())->SetText("+");
    window->confirmButton_ = WindowTemplate::CreateButton(countState, "ConfirmButton", "button_confirm",
                                                          {420.0f, 130.0f}, {0.0f, -360.0f});
    // The close button belongs to the panel and not to either state object, so it stays available
    // in both steps.
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {420.0f, 440.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
