/*
 * Keeps the tabs in an ordered map and routes their clicks to one active index. Init or
 * AddTabButton gives a tab its index and subscribes to its clicks. A click then passes the checks
 * in TabButton_OnClick and reaches SetActiveTab, which updates the indexes, the on looks and
 * lastly the listeners.
 */
#include "ui/pages/TabGroup.h"

#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"

namespace Ornavel::UI {

// Only stores the buttons. Init wires them and runs once, so the map must be filled before it.
void TabGroup::SetTabButtons(const TabButtonMap& tabButtons) {
    for (const auto& [index, button] : tabButtons) {
        tabButtons_.Set(index, button);
    }
}

TabButton* TabGroup::GetTabButton(int index) const {
    const Engine::Ref<TabButton>* button = tabButtons_.Get(index);
    return button != nullptr ? button->Get() : nullptr;
}

std::vector<std::pair<int, Engine::Ref<TabButton>>> TabGroup::TabEntries() const {
    std::vector<std::pair<int, Engine::Ref<TabButton>>> entries;
    entries.reserve(tabButtons_.Count());
    for (const auto& [index, button] : tabButtons_) {
        entries.emplace_back(index, button);
    }
    return entries;
}

void TabGroup::Start() {
    if (isAutoInit_) {
        Init();
    }
}

void TabGroup::Init() {
    Init(defaultTabIndex_);
}

void TabGroup::Init(int defaultActiveTabIndex) {
    if (isInit_) {
        return;
    }
    for (const auto& [index, ref] : TabEntries()) {
        if (TabButton* button = ref.Get()) {
            button->SetIndex(index);
            // A tab added before Init is already subscribed: each tab is heard once.
            button->onClick.Unsubscribe(this, &TabGroup::TabButton_OnClick);
            button->onClick.Subscribe(this, &TabGroup::TabButton_OnClick);
        }
    }
    // SetActiveTab copies the active index into the previous one, so both start at the default:
    // with 2, the previous index ends as 2, not 0.
    activeTabIndex_ = defaultActiveTabIndex;
    prevActiveTabIndex_ = defaultActiveTabIndex;
    // Set before the tabs redraw, so a nested Init call returns at once.
    isInit_ = true;
    SetActiveTab(defaultActiveTabIndex, false);
}

void TabGroup::AddTabButton(int index, TabButton* tabButton) {
    if (tabButton == nullptr) {
        return;
    }
    if (tabButtons_.Contains(index)) {
        Base::Log::Warning("TabGroup", "AddTabButton: the index " + std::to_string(index) + " is taken");
        return;
    }
    // The on look is not touched here, even when the index equals the active one; the next
    // SetActiveTab settles it.
    tabButton->SetIndex(index);
    tabButton->onClick.Subscribe(this, &TabGroup::TabButton_OnClick);
    tabButtons_.Add(index, Engine::Ref<TabButton>(tabButton));
}

bool TabGroup::RemoveTabButton(int index) {
    const Engine::Ref<TabButton>* ref = tabButtons_.Get(index);
    if (ref == nullptr) {
        return false;
    }
    // The handle lies inside the map, so the click subscription is dropped before the entry is
    // removed.
    if (TabButton* button = ref->Get()) {
        button->onClick.Unsubscribe(this, &TabGroup::TabButton_OnClick);
    }
    return tabButtons_.Remove(index);
}

void TabGroup::ClearTabButtons() {
    for (const auto& [index, ref] : TabEntries()) {
        if (TabButton* button = ref.Get()) {
            button->onClick.Unsubscribe(this, &TabGroup::TabButton_OnClick);
        }
    }
    tabButtons_.Clear();
}

void TabGroup::SetActiveTab(int index, bool withNotify) {
    // Going from 1 to 3 leaves 1 as the previous index; setting 3 again makes both 3.
    prevActiveTabIndex_ = activeTabIndex_;
    activeTabIndex_ = index;
    for (const auto& [key, ref] : TabEntries()) {
        if (TabButton* button = ref.Get()) {
            button->SetIsOn(key == index);
        }
    }
    if (withNotify) {
        onActiveTabChanged.Raise(index);
    }
}

void TabGroup::UpdateAllContent() {
    for (const auto& [index, ref] : TabEntries()) {
        if (TabButton* button = ref.Get()) {
            button->UpdateContent();
        }
    }
}

void TabGroup::SetFirstActiveTab(bool withNotify) {
    // First means first in map order, not the lowest index: keys added as 5, 2 activate 5. An
    // empty group changes nothing.
    if (const auto* first = tabButtons_.First()) {
        SetActiveTab(first->first, withNotify);
    }
}

void TabGroup::TabButton_OnClick(int index) {
    if (index == activeTabIndex_) {
        return;
    }
    const TabButton* button = GetTabButton(index);
    if (button == nullptr || !button->IsAvailable()) {
        return;
    }
    Core::AudioManager::Instance()->PlaySound(kTabSound);
    SetActiveTab(index, true);
}

}  // namespace Ornavel::UI
