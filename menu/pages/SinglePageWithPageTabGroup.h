#pragma once
// A single page whose content is a group of tab pages. Every visit after the first opens on the
// default tab, and a back press inside a tab page leaves the whole page.
#include "engine/scene/Ref.h"
#include "menu/pages/SinglePage.h"
#include "ui/pages/PageTabGroup.h"

namespace Ornavel::Menu {

class SinglePageWithPageTabGroup : public SinglePage {
public:
    UI::PageTabGroup* GetPageTabGroup() const { return pageTabGroup_.Get(); }
    void SetPageTabGroup(UI::PageTabGroup* group) { pageTabGroup_ = Engine::Ref<UI::PageTabGroup>(group); }

    bool IsShowTopBar() const override { return true; }
    void Init() override;
    void Show() override;
    void Hide() override;
    void UpdateContent() override;
    void OnFocus() override;
    void OnUnFocus() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TabController_OnActiveTabChanged(int tabIndex);

    Engine::Ref<UI::PageTabGroup> pageTabGroup_;
};

}  // namespace Ornavel::Menu
