/*
 * Stores the index, updates the marks and raises the event last, so listeners find the buttons
 * already redrawn. An index without a tab clears every mark.
 */
#include "ui/pages/SelectableTabGroup.h"

#include "ui/pages/ISelectableTabButton.h"

namespace Ornavel::UI {

void SelectableTabGroup::SetSelectTab(int index) {
    selectTabIndex_ = index;
    for (const auto& [key, ref] : TabEntries()) {
        if (auto* button = dynamic_cast<ISelectableTabButton*>(ref.Get())) {
            button->SetIsSelect(key == index);
        }
    }
    onSelectTabChenged.Raise(selectTabIndex_);
}

}  // namespace Ornavel::UI
