#pragma once
// A tab page whose tabs are items: tapping a tab previews the item, its select button makes it
// the current one. The tab group keeps the previewed (active) tab and the current (selected)
// one; tabs are keyed by the item's type id, and both events carry it.
#include <memory>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/pages/Page.h"
#include "ui/pages/SelectableTabGroup.h"

namespace Engine {
class Template;
}  // namespace Engine

namespace Ornavel::UI {
class TabButton;
}  // namespace Ornavel::UI

namespace Ornavel::Menu {

class PageWithSelectableTabGroup : public UI::Page {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    Engine::Event<int> onTabButtonClicked;
    Engine::Event<int> onSelectButtonClicked;

    const std::shared_ptr<const Engine::Template>& SelectableTabButtonPrefab() const {
        return selectableTabButtonPrefab_;
    }
    void SetSelectableTabButtonPrefab(std::shared_ptr<const Engine::Template> prefab) {
        selectableTabButtonPrefab_ = std::move(prefab);
    }
    Engine::ScrollRect* GetScrollRect() const { return scrollRect_.Get(); }
    void SetScrollRect(Engine::ScrollRect* scrollRect) { scrollRect_ = scrollRect; }
    UI::SelectableTabGroup* GetTabGroup() const { return tabGroup_.Get(); }
    void SetTabGroup(UI::SelectableTabGroup* tabGroup) { tabGroup_ = tabGroup; }

    void Show() override;
    void UpdateContent() override;
    virtual void TabButton_OnClick(int index);

    void AddTabButton(int key, UI::TabButton* tabButton);
    void SetSelectTab(int index);
    // The selected tab (the current item) becomes the active one, without notification.
    void SetActiveTabAsSelectTab();
    void TabButton_OnSelectButtonClicked(int index);

protected:
    // Destroys every tab and empties the tab group, for a rebuild.
    void ClearTabs();
    // A new tab from the template, last in the grid's content, initialised with the type id.
    UI::TabButton* CreateTab(int typeId);

private:
    std::shared_ptr<const Engine::Template> selectableTabButtonPrefab_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    Engine::Ref<UI::SelectableTabGroup> tabGroup_;
};

}  // namespace Ornavel::Menu
