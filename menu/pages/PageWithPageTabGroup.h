#pragma once
// An inner page of the main screen whose content is a group of tab pages. It keeps the tab last
// used across visits unless `isReturnDefaultPage` is set, in which case losing focus puts the
// group back on its default tab.
#include "engine/scene/Ref.h"
#include "ui/pages/Page.h"
#include "ui/pages/PageTabGroup.h"

namespace Ornavel::Menu {

class PageWithPageTabGroup : public UI::Page {
public:
    UI::PageTabGroup* PageTabGroup() const { return pageTabGroup_.Get(); }
    void SetPageTabGroup(UI::PageTabGroup* group) { pageTabGroup_ = Engine::Ref<UI::PageTabGroup>(group); }
    bool IsReturnDefaultPage() const { return isReturnDefaultPage_; }
    void SetIsReturnDefaultPage(bool value) { isReturnDefaultPage_ = value; }

    void Init() override;
    void Show() override;
    void Hide() override;
    void UpdateContent() override;
    void OnFocus() override;
    void OnUnFocus() override;

    virtual void ShowTabPage(int index);
    // Steps to the next tab whose button is available, wrapping after the last one.
    virtual void ShowNextTabPage();

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void PageTabGroup_OnActiveTabChanged(int tabIndex);

private:
    UI::Page* ActiveTabPage() const { return pageTabGroup_ ? pageTabGroup_->ActivePage() : nullptr; }

    Engine::Ref<UI::PageTabGroup> pageTabGroup_;
    bool isReturnDefaultPage_ = false;
};

}  // namespace Ornavel::Menu
