/*
 * Runs a group of tab pages inside a single page, passing show, hide, update and focus calls to
 * the active one. Init must reach the group first, because it also ties the tab pages' back events
 * to this page's own back handling. Later tab changes arrive as events and move the focus.
 */
#include "menu/pages/SinglePageWithPageTabGroup.h"

#include <vector>

namespace Ornavel::Menu {

void SinglePageWithPageTabGroup::OnEnable() {
    if (UI::PageTabGroup* group = pageTabGroup_.Get()) {
        group->onActiveTabChanged.Subscribe(this,
                                            &SinglePageWithPageTabGroup::TabController_OnActiveTabChanged);
    }
}

void SinglePageWithPageTabGroup::OnDisable() {
    if (UI::PageTabGroup* group = pageTabGroup_.Get()) {
        group->onActiveTabChanged.Unsubscribe(this,
                                              &SinglePageWithPageTabGroup::TabController_OnActiveTabChanged);
    }
}

void SinglePageWithPageTabGroup::Init() {
    Page::Init();
    UI::PageTabGroup* group = pageTabGroup_.Get();
    if (group == nullptr) {
        return;
    }
    group->Init();
    std::vector<UI::Page*> pages;
    for (const auto& [index, ref] : group->Pages()) {
        pages.push_back(ref.Get());
    }
    for (UI::Page* page : pages) {
        // The cast gives null both for an empty page and for one without back behaviour, so
        // neither is subscribed. For the rest, a back event runs this page's BackButton_OnClick,
        // which raises its own onBackButtonClicked.
        if (auto* back = dynamic_cast<UI::IPageBackBehavior*>(page)) {
            back->onBackButtonClicked.Subscribe(this, &SinglePageWithPageTabGroup::BackButton_OnClick);
        }
    }
}

void SinglePageWithPageTabGroup::Show() {
    // Taken before Page::Show, which may change the flag; the first show stops after the base
    // call.
    const bool wasInit = IsInit();
    Page::Show();
    UI::PageTabGroup* group = pageTabGroup_.Get();
    if (!wasInit || group == nullptr) {
        return;
    }
    if (group->ActiveTabIndex() == group->DefaultTabIndex()) {
        if (UI::Page* page = group->ActivePage()) {
            page->Show();
        }
    } else {
        // The switch is made without notification, so TabController_OnActiveTabChanged moves no
        // focus; the default page gets its focus from OnFocus.
        group->SetActiveTab(group->DefaultTabIndex(), false);
    }
}

void SinglePageWithPageTabGroup::Hide() {
    Page::Hide();
    if (UI::Page* page = pageTabGroup_ ? pageTabGroup_->ActivePage() : nullptr) {
        page->Hide();
    }
}

void SinglePageWithPageTabGroup::UpdateContent() {
    Page::UpdateContent();
    if (UI::Page* page = pageTabGroup_ ? pageTabGroup_->ActivePage() : nullptr) {
        page->UpdateContent();
    }
}

void SinglePageWithPageTabGroup::OnFocus() {
    Page::OnFocus();
    if (UI::Page* page = pageTabGroup_ ? pageTabGroup_->ActivePage() : nullptr) {
        page->OnFocus();
    }
}

void SinglePageWithPageTabGroup::OnUnFocus() {
    Page::OnUnFocus();
    if (UI::Page* page = pageTabGroup_ ? pageTabGroup_->ActivePage() : nullptr) {
        page->OnUnFocus();
    }
}

// Ignores a report naming the previous tab, so focus moves only on a real change, with the old
// page released first.
void SinglePageWithPageTabGroup::TabController_OnActiveTabChanged(int tabIndex) {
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
