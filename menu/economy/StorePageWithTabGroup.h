#pragma once
// The store: an inner page of the main screen whose tabs are store pages. `ScrollTo` is how the
// menu opens it at a product group.
#include "data/E_ProductGroup.h"
#include "menu/PageWithPageTabGroup.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::Menu::Store {

class StorePageWithTabGroup : public PageWithPageTabGroup {
public:
    // Shows the first tab that holds the group and centres it there; with no such tab, the
    // first available tab at the hard-currency group.
    void ScrollTo(E_ProductGroup productGroup);

    static Engine::GameObject* CreateTemplate();
};

}  // namespace Ornavel::Menu::Store
