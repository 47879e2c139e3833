/*
 * Lets the player choose one stuff kind from a set of candidates, with a tab for each. The typed
 * Show builds the tabs, hands them to the tab group under their kind's integer value and picks the
 * one to start on. From then on each tab change comes back through the group's event to
 * SetSelectTypeId, which is the one place that refreshes the name, description, toggle and select
 * button. The chosen kind and the remembered kind are kept apart: switching tabs changes the
 * first, and only the toggle or a new Show changes the second.
 */
#include "windows/rewards/SelectDraftWindow.h"

#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizedText.h"
#include "data/DataManager.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Toggle.h"
#include "ui/look/Look.h"
#include "ui/pages/TabGroup.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/rewards/StuffTabButton.h"

namespace Ornavel::UI::Window {

using SelectDraft::StuffTabButton;

// Constructor and destructor are defaulted here, where the widget types are complete; the header
// only forward-declares them.
SelectDraftWindow::SelectDraftWindow() = default;
SelectDraftWindow::~SelectDraftWindow() = default;

void SelectDraftWindow::Start() {
    DefaultAnimationWindow::Start();
    if (TabGroup* group = tabGroup_.Get()) {
        group->onActiveTabChanged.Subscribe(this, &SelectDraftWindow::TabGroup_OnActiveTabChanged);
    }
    if (Engine::Toggle* toggle = rememberChoiceToggle_.Get()) {
        toggle->onValueChanged.Subscribe(this, &SelectDraftWindow::RememberChoiceToggle_OnValueChanged);
    }
    if (Engine::Button* button = selectButton_.Get()) {
        button->onClick.Subscribe(this, &SelectDraftWindow::SelectButton_OnClick);
    }
}

void SelectDraftWindow::Show(bool /*animation*/) {
    Base::Log::Warning("SelectDraftWindow", "Use another Show");
}

void SelectDraftWindow::Show(const StuffMap& stuffs, E_StuffTypeId rememberTypeId, bool animation) {
    BaseWindow::Show(animation);
    stuffs_ = stuffs;
    rememberTypeId_ = rememberTypeId;
    TabGroup* group = tabGroup_.Get();
    // With no group, no tab template or no candidates the window still opens, but with empty
    // texts, the toggle off and select disabled. Past this point the candidate map has at least
    // one entry, which First() below depends on.
    if (group == nullptr || stuffTabButtonTemplate_ == nullptr || stuffs_.Count() == 0) {
        SetSelectTypeId(E_StuffTypeId::None);
        return;
    }
    // The group subscribes the tabs when it initialises, so they are handed over as its map.
    TabGroup::TabButtonMap tabs;
    for (const auto& [id, given] : stuffs_) {
        auto* tab = stuffTabButtonTemplate_->Instantiate<StuffTabButton>(group->GetGameObject());
        if (tab == nullptr) {
            continue;
        }
        // Passes a tab's add request on as the window's own event, so openers need not know the
        // tabs. The lambda holds a plain pointer to the window; the tabs live under the group
        // inside the window's own hierarchy.
        tab->onAddButtonClicked.Subscribe([this](E_StuffTypeId added) {
            if (onAddButtonClicked.HasListeners()) {
                onAddButtonClicked.Raise(added);
            }
        });
        // Only the keys of the given map are used. A kind the player has no entry for gets a new
        // Stuff built with 0, so its tab shows a zero count and does not pass IsEnough.
        const std::shared_ptr<Stuff>* owned = DataManager::Instance()->Stuffs().Get(id);
        tab->Set(owned != nullptr && *owned != nullptr ? *owned : std::make_shared<Stuff>(id, 0));
        // The key is the kind's integer value, not a running position, which is why the group's
        // indexes can be cast straight back to E_StuffTypeId here and in the tab change handler.
        tabs.Set(static_cast<int>(id), Engine::Ref<TabButton>(tab));
    }
    group->SetTabButtons(tabs);

    E_StuffTypeId initial = stuffs_.First()->first;
    // GetTab searches the group, so this works only after SetTabButtons. It gives null when the
    // remembered kind is not among the candidates, and the search below takes over.
    const StuffTabButton* remembered = GetTab(rememberTypeId_);
    if (remembered != nullptr && remembered->IsEnough()) {
        initial = rememberTypeId_;
    } else {
        // For example, if the remembered kind has a count of 0 and the next two tabs in the
        // group's map hold 0 and 4, the one with 4 opens. If no tab holds anything, the first
        // candidate stays chosen and select is disabled.
        for (const auto& [index, ref] : group->TabButtons()) {
            const auto* tab = dynamic_cast<const StuffTabButton*>(ref.Get());
            if (tab != nullptr && tab->IsEnough()) {
                initial = static_cast<E_StuffTypeId>(index);
                break;
            }
        }
    }
    group->Init(static_cast<int>(initial));
    // Called directly so that the details are filled in without counting on Init to raise the tab
    // change event; a repeated call with the same kind gives the same result.
    SetSelectTypeId(initial);
}

void SelectDraftWindow::Hide(bool animation) {
    // Cleared before the hide begins, so a select press while the window is closing reaches no
    // one. The other two events keep their subscribers.
    onSelectButtonClicked.Clear();
    DefaultAnimationWindow::Hide(animation);
}

StuffTabButton* SelectDraftWindow::GetTab(E_StuffTypeId stuffTypeId) const {
    const TabGroup* group = tabGroup_.Get();
    return group != nullptr
               ? dynamic_cast<StuffTabButton*>(group->GetTabButton(static_cast<int>(stuffTypeId)))
               : nullptr;
}

// Brings every dependent widget in line with one kind. None stands for no choice and blanks the
// texts instead of looking up names for it.
void SelectDraftWindow::SetSelectTypeId(E_StuffTypeId stuffTypeId) {
    selectTypeId_ = stuffTypeId;
    if (Engine::Text* text = titleText_.Get()) {
        text->SetText(stuffTypeId != E_StuffTypeId::None
                          ? StuffTypeResources::GetNameWithGroupWithSubgroup(stuffTypeId)
                          : std::string());
    }
    if (Engine::Text* text = descriptionText_.Get()) {
        text->SetText(stuffTypeId != E_StuffTypeId::None
                          ? Core::Localization::Instance()->Get("stuff_description_" +
                                                                std::to_string(static_cast<int>(stuffTypeId)))
                          : std::string());
    }
    if (Engine::Toggle* toggle = rememberChoiceToggle_.Get()) {
        // Set without notifying, because moving between tabs must neither play the click nor
        // overwrite the remembered kind. With kind A remembered, the toggle goes off on tab B and
        // back on when A returns. The None test matters since with nothing chosen and nothing
        // remembered the two values would be equal.
        toggle->SetIsOnWithoutNotify(stuffTypeId != E_StuffTypeId::None && stuffTypeId == rememberTypeId_);
    }
    if (Engine::Button* button = selectButton_.Get()) {
        const StuffTabButton* tab = GetTab(stuffTypeId);
        button->SetInteractable(tab != nullptr && tab->IsEnough());
    }
}

void SelectDraftWindow::TabGroup_OnActiveTabChanged(int index) {
    SetSelectTypeId(static_cast<E_StuffTypeId>(index));
}

void SelectDraftWindow::RememberChoiceToggle_OnValueChanged(bool isOn) {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // Turning the toggle on replaces whatever kind was remembered before; turning it off clears
    // the memory to None.
    rememberTypeId_ = isOn ? selectTypeId_ : E_StuffTypeId::None;
    onRememberChoiceChanged.Raise(rememberTypeId_);
}

void SelectDraftWindow::SelectButton_OnClick() {
    // There is no check of the held count here: the button is interactable only while
    // SetSelectTypeId found a tab that has enough.
    if (onSelectButtonClicked.HasListeners()) {
        onSelectButtonClicked.Raise(selectTypeId_);
    }
}

Engine::GameObject* SelectDraftWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("SelectDraftWindow");
    auto* window = root->AddComponent<SelectDraftWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {960.0f, 1100.0f});
    // The tab template is built from a function and kept by the window itself, to be instantiated
    // once per candidate in Show.
    window->stuffTabButtonTemplate_ = std::make_shared<const Engine::Template>(
        "Windows/SelectDraft/StuffTabButton", Ornavel::UI::Look::Dressed(&StuffTabButton::CreateTemplate));
    window->titleText_ = WindowTemplate::CreateLabel(panel, "TitleText", {880.0f, 90.0f}, {0.0f, 480.0f}, 44);
    Engine::ScrollRect* scroll =
        Engine::UiBuilder::CreateScrollView(panel, "ScrollRect", {900.0f, 340.0f}, false);
    scroll->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, 220.0f});
    window->scrollRect_ = scroll;
    Engine::GameObject* content = scroll->Content()->GetGameObject();
    content->GetComponent<Engine::HorizontalLayoutGroup>()->SetSpacing(20.0f);
    // The group sits on the scroll content, so tabs instantiated under it are laid out in a row by
    // the content's layout group. Automatic initialisation is off because the tabs exist only once
    // Show has built them and calls Init itself.
    auto* group = content->AddComponent<TabGroup>();
    group->SetIsAutoInit(false);
    window->tabGroup_ = group;
    window->descriptionText_ =
        WindowTemplate::CreateLabel(panel, "DescriptionText", {880.0f, 240.0f}, {0.0f, -100.0f}, 30);

    Engine::Image* box = Engine::UiBuilder::CreatePanel(panel, "RememberChoiceToggle", {80.0f, 80.0f},
                                                        Engine::Color::White(), {-300.0f, -300.0f});
    auto* toggle = box->GetGameObject()->AddComponent<Engine::Toggle>();
    toggle->SetTargetGraphic(box);
    Engine::Image* check = Engine::UiBuilder::CreatePanel(box->GetGameObject(), "Checkmark", {56.0f, 56.0f},
                                                          Engine::Color::FromBytes(40, 160, 60));
    // The checkmark lets clicks through to the box beneath it, which carries the toggle.
    check->SetRaycastTarget(false);
    toggle->SetGraphic(check);
    toggle->SetIsOnWithoutNotify(false);
    window->rememberChoiceToggle_ = toggle;
    Engine::Text* label =
        WindowTemplate::CreateLabel(panel, "RememberChoiceLabel", {560.0f, 80.0f}, {40.0f, -300.0f}, 30);
    label->GetGameObject()->AddComponent<Core::LocalizedText>()->SetLocalizedKey(
        "window_select_draft_remember");

    window->selectButton_ = WindowTemplate::CreateButton(panel, "SelectButton", "button_select",
                                                         {420.0f, 130.0f}, {0.0f, -450.0f});
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {420.0f, 500.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
