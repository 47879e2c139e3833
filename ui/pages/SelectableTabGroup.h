#pragma once
// A tab group with a second, independent mark: the selected tab. `SetSelectTab` moves the mark
// over every button (each implements ISelectableTabButton; one that does not is skipped) and
// raises `onSelectTabChenged`; it never touches the active tab.
#include "engine/scene/Event.h"
#include "ui/pages/TabGroup.h"

namespace Ornavel::UI {

class SelectableTabGroup : public TabGroup {
public:
    Engine::Event<int> onSelectTabChenged;

    int SelectTabIndex() const { return selectTabIndex_; }

    virtual void SetSelectTab(int index);

private:
    int selectTabIndex_ = UNACTIVE_INDEX;
};

}  // namespace Ornavel::UI
