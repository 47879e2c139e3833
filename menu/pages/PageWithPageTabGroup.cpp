/*
 * Forwards page calls to the active tab page and moves focus when the active tab changes. A tab
 * switch goes through ShowTabPage to the group, which reports back to
 * PageTabGroup_OnActiveTabChanged, and that handler hands the focus over. Without a group the
 * forwarding does nothing.
 */
#include "menu/pages/PageWithPageTabGroup.h"

namespace Ornavel::Menu {

void PageWithPageTabGroup::OnEnable() {
    if (UI::PageTabGroup* group = pageTabGroup_.Get()) {
        group->onActiveTabChanged.Subscribe(this, &PageWithPageTabGroup::PageTabGroup_OnActiveTabChanged);
    }
}

void PageWithPageTabGroup::OnDisable() {
    if (UI::PageTabGroup* group = pageTabGroup_.Get()) {
        group->onActiveTabChanged.Unsubscribe(this, &PageWithPageTabGroup::PageTabGroup_OnActiveTabChanged);
    }
}

void PageWithPageTabGroup::Init() {
    Page::Init();
    if (UI::PageTabGroup* group = pageTabGroup_.Get()) {
        group->Init();
    }
}

void PageWithPageTabGroup::Show() {
    // Read before Page::Show, since that call may change the flag. On the first show only the base
    // call runs here.
    const bool wasInit = IsInit();
    Page::Show();
    if (!wasInit) {
        return;
    }
    if (UI::Page* page = ActiveTabPage()) {
        page->Show();
    }
}

void PageWithPageTabGroup::Hide() {
    Page::Hide();
    if (UI::Page* page = ActiveTabPage()) {
        page->Hide();
    }
}

void PageWithPageTabGroup::UpdateContent() {
    if (UI::Page* page = ActiveTabPage()) {
        page->UpdateContent();
    }
}

void PageWithPageTabGroup::OnFocus() {
    Page::OnFocus();
    if (UI::Page* page = ActiveTabPage()) {
        page->OnFocus();
    }
}

void PageWithPageTabGroup::OnUnFocus() {
    UI::PageTabGroup* group = pageTabGroup_.Get();
    // Without notification: the tab that was active gets no focus calls for this switch.
    if (group != nullptr && isReturnDefaultPage_ && group->ActiveTabIndex() != group->DefaultTabIndex()) {
        group->SetActiveTab(group->DefaultTabIndex(), false);
    }
    Page::OnUnFocus();
    if (UI::Page* page = ActiveTabPage()) {
        page->OnUnFocus();
    }
}

// Passing true asks for the notification that moves focus between the tab pages; OnUnFocus passes
// false to avoid it.
void PageWithPageTabGroup::ShowTabPage(int index) {
    if (UI::PageTabGroup* group = pageTabGroup_.Get()) {
        group->SetActiveTab(index, true);
    }
}

// Tries the keys after the active one and wraps to 0. With 3 tabs, tab 1 active and tab 2
// unavailable, it tries 2, then 0, and shows 0. The last key tried is the active tab itself.
void PageWithPageTabGroup::ShowNextTabPage() {
    UI::PageTabGroup* group = pageTabGroup_.Get();
    if (group == nullptr) {
        return;
    }
    const int count = static_cast<int>(group->Pages().Count());
    if (count == 0) {
        return;
    }
    const int start = group->ActiveTabIndex();
    int key = start;
    // Bounded to one round, so a group with no available tab stops instead of looping.
    for (int step = 0; step < count; ++step) {
        key = key + 1 < count ? key + 1 : 0;
        const UI::TabButton* button = group->GetTabButton(key);
        if (button != nullptr && button->IsAvailable()) {
            ShowTabPage(key);
            return;
        }
    }
}

// A report that names the previous tab is no change and is dropped. Otherwise the old tab page
// loses focus before the new one gains it.
void PageWithPageTabGroup::PageTabGroup_OnActiveTabChanged(int tabIndex) {
    UI::PageTabGroup* group = pageTabGroup_.Get();
    if (group == nullptr || tabIndex == group->PrevActiveTabIndex()) {
        return;
    }
    if (UI::Page* prev = group->PrevPage()) {
        prev->OnUnFocus();
    }
    if (UI::Page* active = group->ActivePage()) {
        active->OnFocus();
    }
}

}  // namespace Ornavel::Menu
