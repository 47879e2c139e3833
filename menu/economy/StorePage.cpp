/*
 * Scrolls a list so that the view kept for a product group sits in the centre. CreateTemplate
 * makes the scroll view and fills the map from group to view; ScrollTo starts a routine that looks
 * both up one frame later.
 */
#include "menu/economy/StorePage.h"

#include <string>

#include "core/SystemExtensions.h"
#include "engine/GameObject.h"
#include "engine/Waits.h"
#include "engine/ui/UiBuilder.h"
#include "menu/MenuTemplate.h"

namespace Ornavel::Menu::Store {

bool StorePage::ContainsProductGroup(E_ProductGroup productGroup) const {
    return groupViews_.Contains(productGroup);
}

void StorePage::ScrollTo(E_ProductGroup productGroup) {
    StartRoutine(ScrollToCoroutine(productGroup));
}

Engine::Routine StorePage::ScrollToCoroutine(E_ProductGroup productGroup) {
    co_await Engine::NextFrame{};
    const Engine::Ref<Engine::RectTransform>* view = groupViews_.Get(productGroup);
    Engine::ScrollRect* scroll = scrollRect_.Get();
    // Both lookups come after the wait, so they see the map and the scroll as they are then. A
    // null view means the group is not in the map; a null inside it means the reference is empty.
    if (view == nullptr || view->Get() == nullptr || scroll == nullptr) {
        co_return;
    }
    scroll->SetVerticalNormalizedPosition(
        Core::SystemExtensions::GetCenterVerticalNormalizedPosition(*scroll, *view->Get()));
}

Engine::GameObject* StorePage::CreateTemplate(const std::string& name,
                                              std::initializer_list<E_ProductGroup> productGroups) {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot(name);
    auto* page = root->AddComponent<StorePage>();
    Engine::ScrollRect* scroll = Engine::UiBuilder::CreateScrollView(root, "ScrollView", {1080.0f, 1500.0f});
    page->SetScrollRect(scroll);
    GroupViewMap views;
    for (E_ProductGroup group : productGroups) {
        // The name ends in the group's numeric value: a group with value 3 gets GroupView_3.
        const std::string viewName = "GroupView_" + std::to_string(static_cast<int>(group));
        views.Set(group, Engine::Ref<Engine::RectTransform>(Engine::UiBuilder::CreateRect(
                             scroll->Content()->GetGameObject(), viewName, {1000.0f, 600.0f})));
    }
    page->SetGroupViews(std::move(views));
    return root;
}

}  // namespace Ornavel::Menu::Store
