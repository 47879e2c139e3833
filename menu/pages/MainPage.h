#pragma once
// The main screen: the inner pages side by side in a paged scroll view, with the bottom menu
// below them. Focus moves between inner pages when the scroll view comes to rest on another
// page; pressing the lit button of a page with tabs steps through its tabs.
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "menu/bars/BottomMenu.h"
#include "menu/pages/PageWithPageTabGroup.h"
#include "ui/pages/Page.h"
#include "ui/pages/PaginalScrollRect.h"

namespace Ornavel::Menu {

class MainPage : public UI::Page {
public:
    // The inner pages in scroll order, their bottom-menu buttons in the same order, and the
    // start page (home).
    static constexpr const char* kPageNames[] = {"StorePageWithTabGroup", "ShipPage", "HomePage",
                                                 "InventoryPage", "QuestsPage"};
    static constexpr const char* kButtonNames[] = {"StoreButton", "ShipsButton", "HomeButton",
                                                   "InventoryButton", "QuestsButton"};
    static constexpr const char* kButtonTextKeys[] = {"menu_store", "menu_ships", "menu_home",
                                                      "menu_inventory", "menu_quests"};
    static constexpr int kHomePageIndex = 2;

    BottomMenu* GetBottomMenu() const { return bottomMenu_.Get(); }
    void SetBottomMenu(BottomMenu* menu) { bottomMenu_ = Engine::Ref<BottomMenu>(menu); }
    UI::PaginalScrollRect* GetPaginalScrollRect() const { return paginalScrollRect_.Get(); }
    void SetPaginalScrollRect(UI::PaginalScrollRect* scroll) {
        paginalScrollRect_ = Engine::Ref<UI::PaginalScrollRect>(scroll);
    }
    const std::vector<Engine::Ref<UI::Page>>& Pages() const { return pages_; }
    void SetPages(std::vector<Engine::Ref<UI::Page>> pages) { pages_ = std::move(pages); }
    UI::Page* CurPage() const { return curPage_.Get(); }

    void Init() override;
    void Show() override;
    void Hide() override;
    void UpdateContent() override;
    void OnFocus() override;
    void OnUnFocus() override;

    // The inner page under the scroll view's current index, or null.
    UI::Page* GetCurrentPage() const;

    // Scrolls to the inner page that is a T, or to the inner tab page holding a T and then to
    // that tab; with neither, a warning and no change.
    template <class T>
    void ShowInnerPage();

    static Engine::GameObject* CreateTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BottomMenu_OnTabButtonClicked(int index);
    void PaginalScrollRect_OnPageStoped(int pageIndex);
    UI::Page* PageAt(int index) const;
    void ScrollToInnerPage(std::size_t index);

    Engine::Ref<BottomMenu> bottomMenu_;
    Engine::Ref<UI::PaginalScrollRect> paginalScrollRect_;
    std::vector<Engine::Ref<UI::Page>> pages_;
    Engine::Ref<UI::Page> curPage_;
};

template <class T>
void MainPage::ShowInnerPage() {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        UI::Page* page = pages_[i].Get();
        if (page == nullptr) {
            continue;
        }
        if (dynamic_cast<T*>(page) != nullptr) {
            ScrollToInnerPage(i);
            return;
        }
        auto* withTabs = dynamic_cast<PageWithPageTabGroup*>(page);
        UI::PageTabGroup* group = withTabs != nullptr ? withTabs->PageTabGroup() : nullptr;
        if (group == nullptr) {
            continue;
        }
        for (const auto& [tabIndex, tabPage] : group->Pages()) {
            if (dynamic_cast<T*>(tabPage.Get()) != nullptr) {
                const int tab = tabIndex;
                ScrollToInnerPage(i);
                withTabs->ShowTabPage(tab);
                return;
            }
        }
    }
    Base::Log::Warning("MainPage", "Page not found: ");
}

}  // namespace Ornavel::Menu
