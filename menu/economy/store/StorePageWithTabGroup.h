#pragma once
// The store: an inner page of the main screen whose tabs are store pages. `ScrollTo` is how the
// menu opens it at a product group; the store's top bar's plus buttons use it too.
#include "data/store/E_ProductGroup.h"
#include "engine/scene/Ref.h"
#include "menu/pages/PageWithPageTabGroup.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::Menu::Store {

class TopBar;

class StorePageWithTabGroup : public PageWithPageTabGroup {
public:
    // Shows the first tab that holds the group and centres it there; with no such tab, the
    // first available tab at the hard-currency group.
    void ScrollTo(E_ProductGroup productGroup);

    Store::TopBar* GetTopBar() const { return topBar_.Get(); }
    void SetTopBar(Store::TopBar* topBar);

    static Engine::GameObject* CreateTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TopBar_OnAddGoldButtonClicked();
    void TopBar_OnAddHardCurrencyClicked();

    Engine::Ref<Store::TopBar> topBar_;
};

}  // namespace Ornavel::Menu::Store
