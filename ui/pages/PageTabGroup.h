#pragma once
// A tab group that shows the page belonging to the active tab: switching hides every other
// shown page first, then shows the new one (unless it is already initialised and shown), then
// moves the tab looks. Since `Init` goes through `SetActiveTab`, the group shows its default
// page and hides the others when it initialises. A switch to a tab that is unavailable, or that
// has no tab button, is refused with a warning and changes nothing.
#include "base/OrderedMap.h"
#include "engine/scene/Ref.h"
#include "ui/pages/Page.h"
#include "ui/pages/TabGroup.h"

namespace Ornavel::UI {

class PageTabGroup : public TabGroup {
public:
    using PageMap = Base::OrderedMap<int, Engine::Ref<Page>>;

    const PageMap& Pages() const { return pages_; }
    // Copies the entries in, keyed like the tab buttons.
    void SetPages(const PageMap& pages);
    Page* GetPage(int index) const;
    Page* ActivePage() const { return GetPage(ActiveTabIndex()); }
    Page* PrevPage() const { return GetPage(PrevActiveTabIndex()); }

    void SetActiveTab(int index, bool withNotify) override;

private:
    PageMap pages_;
};

}  // namespace Ornavel::UI
