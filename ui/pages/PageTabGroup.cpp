/*
 * Swaps the pages of a tab group before the base group moves the tab looks.
 */
#include "ui/pages/PageTabGroup.h"

#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"

namespace Ornavel::UI {

void PageTabGroup::SetPages(const PageMap& pages) {
    // Merges into the present pages: keys missing from the new map stay.
    for (const auto& [index, page] : pages) {
        pages_.Set(index, page);
    }
}

Page* PageTabGroup::GetPage(int index) const {
    const Engine::Ref<Page>* page = pages_.Get(index);
    return page != nullptr ? page->Get() : nullptr;
}

void PageTabGroup::SetActiveTab(int index, bool withNotify) {
    const TabButton* button = GetTabButton(index);
    if (button == nullptr || !button->IsAvailable()) {
        Base::Log::Warning("PageTabGroup", "Enabled TabButton index: " + std::to_string(index));
        return;
    }
    // Hiding a page runs its override and event listeners, so the loop walks a copy that they
    // cannot change.
    std::vector<std::pair<int, Engine::Ref<Page>>> entries(pages_.begin(), pages_.end());
    for (const auto& [key, ref] : entries) {
        Page* page = ref.Get();
        if (key != index && page != nullptr && page->IsShow()) {
            page->Hide();
        }
    }
    // A page that is active but not yet initialised still needs `Show`, which builds its content.
    if (Page* page = GetPage(index); page != nullptr && !(page->IsInit() && page->IsShow())) {
        page->Show();
    }
    TabGroup::SetActiveTab(index, withNotify);
}

}  // namespace Ornavel::UI
