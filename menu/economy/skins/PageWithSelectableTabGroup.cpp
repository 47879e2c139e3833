/*
 * Shows a scrollable set of selectable tabs and passes their events on to the page's owner.
 * Derived pages fill it through CreateTab, with the item's type id as key, and empty it through
 * ClearTabs; AddTabButton connects a tab to both the page and the group. The group keeps the
 * active tab apart from the selected one, so a preview can be dropped without losing the choice.
 */
#include "menu/economy/skins/PageWithSelectableTabGroup.h"

#include "core/AudioManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "menu/economy/skins/SelectableTabButton.h"
#include "ui/pages/SelectableTabGroup.h"

namespace Ornavel::Menu {

void PageWithSelectableTabGroup::Show() {
    Page::Show();
    UpdateContent();
}

void PageWithSelectableTabGroup::UpdateContent() {
    Page::UpdateContent();
    if (UI::SelectableTabGroup* group = tabGroup_.Get()) {
        group->UpdateAllContent();
    }
}

// Subscribed as a virtual method, so a derived page's override runs first and calls this version
// to play the sound and raise the event.
void PageWithSelectableTabGroup::TabButton_OnClick(int index) {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onTabButtonClicked.Raise(index);
}

void PageWithSelectableTabGroup::AddTabButton(int key, UI::TabButton* tabButton) {
    if (tabButton == nullptr) {
        return;
    }
    // The page hears a tap before the group does, so a cleared new mark is drawn before the tab
    // turns on.
    tabButton->onClick.Subscribe(this, &PageWithSelectableTabGroup::TabButton_OnClick);
    if (auto* selectable = dynamic_cast<Customization::SelectableTabButton*>(tabButton)) {
        selectable->onSelectButtonClicked.Subscribe(
            this, &PageWithSelectableTabGroup::TabButton_OnSelectButtonClicked);
    }
    if (UI::SelectableTabGroup* group = tabGroup_.Get()) {
        group->AddTabButton(key, tabButton);
    }
}

void PageWithSelectableTabGroup::SetSelectTab(int index) {
    if (UI::SelectableTabGroup* group = tabGroup_.Get()) {
        group->SetSelectTab(index);
    }
}

// Drops a tapped but unconfirmed tab by making the selected one active again.
void PageWithSelectableTabGroup::SetActiveTabAsSelectTab() {
    if (UI::SelectableTabGroup* group = tabGroup_.Get()) {
        group->SetActiveTab(group->SelectTabIndex(), false);
    }
}

void PageWithSelectableTabGroup::TabButton_OnSelectButtonClicked(int index) {
    onSelectButtonClicked.Raise(index);
}

void PageWithSelectableTabGroup::ClearTabs() {
    UI::SelectableTabGroup* group = tabGroup_.Get();
    if (group == nullptr) {
        return;
    }
    // The group is emptied only after the loop, since clearing it inside would change the map
    // being walked. It must be emptied, or its count would still include the destroyed tabs.
    for (const auto& [key, ref] : group->TabButtons()) {
        if (UI::TabButton* tab = ref.Get()) {
            Engine::Object::Destroy(tab->GetGameObject());
        }
    }
    group->ClearTabButtons();
}

UI::TabButton* PageWithSelectableTabGroup::CreateTab(int typeId) {
    Engine::ScrollRect* scroll = scrollRect_.Get();
    Engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    // Without the prefab or the scroll content no tab is made and the group stays unchanged, so
    // callers must expect null.
    if (!selectableTabButtonPrefab_ || content == nullptr) {
        return nullptr;
    }
    auto* tab =
        selectableTabButtonPrefab_->Instantiate<Customization::SelectableTabButton>(content->GetGameObject());
    if (tab == nullptr) {
        return nullptr;
    }
    // Placing each tab last keeps the grid in creation order. Init gives the tab its type id
    // before the group gets to know it.
    tab->GetGameObject()->GetTransform()->SetAsLastSibling();
    tab->Init(typeId);
    AddTabButton(typeId, tab);
    return tab;
}

}  // namespace Ornavel::Menu
