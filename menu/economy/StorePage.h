#pragma once
// One tab of the store: a vertical list of product group views. The store jump centres the view
// kept under a product group.
#include "base/OrderedMap.h"
#include "data/E_ProductGroup.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/Page.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::Menu::Store {

class StorePage : public UI::Page {
public:
    // The group views by the product group under which each can be jumped to, in list order.
    using GroupViewMap = Base::OrderedMap<E_ProductGroup, Engine::Ref<Engine::RectTransform>>;

    const GroupViewMap& GroupViews() const { return groupViews_; }
    void SetGroupViews(GroupViewMap groupViews) { groupViews_ = std::move(groupViews); }
    Engine::ScrollRect* ScrollRect() const { return scrollRect_.Get(); }
    void SetScrollRect(Engine::ScrollRect* scrollRect) {
        scrollRect_ = Engine::Ref<Engine::ScrollRect>(scrollRect);
    }

    bool ContainsProductGroup(E_ProductGroup productGroup) const;
    // Centres the group's view after one frame, once the list is laid out; a group this page does
    // not hold leaves the scroll where it is.
    void ScrollTo(E_ProductGroup productGroup);
    Engine::Routine ScrollToCoroutine(E_ProductGroup productGroup);

    // A tab page named `name` whose list holds one group view per entry of `productGroups`.
    static Engine::GameObject* CreateTemplate(const std::string& name,
                                              std::initializer_list<E_ProductGroup> productGroups);

private:
    GroupViewMap groupViews_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
};

}  // namespace Ornavel::Menu::Store
