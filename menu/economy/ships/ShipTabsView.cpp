/*
 * Builds the strip of ship tabs and relays events between the tabs, their group and the page.
 * `Create` makes the scroll view, the tab template and the "soon" mark; `Init` then adds the group
 * and the tabs. Until `Init` has run there is no group, so the setters do nothing and `GetTab`
 * returns null. A select press travels from the tab to `SetSelectTab`, through the group, and
 * leaves as `onSelectTabChenged`.
 */
#include "menu/economy/ships/ShipTabsView.h"

#include "core/AudioManager.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "menu/economy/ships/ShipTabButton.h"
#include "menu/shell/MenuTemplate.h"
#include "ui/look/Look.h"
#include "ui/pages/SelectableTabGroup.h"

namespace Ornavel::Menu::Ships {

// An existing group means the strip is already built. A repeated call returns at once and ignores
// its index; use `SetActivTab` and `SetSelectTab` to move the marks later.
void ShipTabsView::Init(int index) {
    if (tabGroup_) {
        return;
    }
    auto* group = GetGameObject()->AddComponent<UI::SelectableTabGroup>();
    // The group must not initialise itself, because its tabs are only handed over further down,
    // before the explicit `Init`.
    group->SetIsAutoInit(false);
    tabGroup_ = group;
    group->onActiveTabChanged.Subscribe(this, &ShipTabsView::TabGroup_OnActiveTabChanged);
    group->onSelectTabChenged.Subscribe(this, &ShipTabsView::TabGroup_OnSelectTabChenged);

    Engine::GameObject* content = nullptr;
    if (Engine::ScrollRect* scroll = scrollRect_.Get()) {
        if (Engine::RectTransform* rect = scroll->Content()) {
            content = rect->GetGameObject();
        }
    }
    // The group takes the tabs as one map before it initialises, so each is subscribed once.
    UI::TabGroup::TabButtonMap tabs;
    // Without a template or a content object no tabs are made, yet the group is still initialised,
    // with an empty map.
    if (shipTabButtonPrefab_ != nullptr && content != nullptr) {
        for (const auto& [typeId, ship] : DataManager::Instance()->Ships()) {
            auto* tab = shipTabButtonPrefab_->Instantiate<ShipTabButton>(content);
            if (tab == nullptr) {
                continue;
            }
            // The ship is set before the group gets the tab, since a tab without a ship skips its
            // drawing.
            tab->Init(ship);
            tab->onSelectButtonClicked.Subscribe(this, &ShipTabsView::Tab_OnSelectButtonClicked);
            // The key has to match the ship's own type id: that is what the select button reports
            // and what `SetSelectTab` looks up.
            tabs.Set(typeId, Engine::Ref<UI::TabButton>(tab));
        }
    }
    group->SetTabButtons(tabs);
    if (Engine::GameObject* soon = soonGO_.Get()) {
        // `Create` put this mark into the content before any tab existed, so it has to be moved
        // behind the tabs now.
        soon->GetTransform()->SetAsLastSibling();
    }
    group->Init(index);
    group->SetSelectTab(index);
}

void ShipTabsView::SetActivTab(int index) {
    if (UI::SelectableTabGroup* group = tabGroup_.Get()) {
        group->SetActiveTab(index, true);
    }
}

void ShipTabsView::SetSelectTab(int index) {
    if (UI::SelectableTabGroup* group = tabGroup_.Get()) {
        group->SetSelectTab(index);
    }
}

void ShipTabsView::UpdateContent() {
    if (UI::SelectableTabGroup* group = tabGroup_.Get()) {
        group->UpdateAllContent();
    }
}

// The group holds its tabs as the base type, hence the cast, which also yields null for a null
// tab.
ShipTabButton* ShipTabsView::GetTab(int shipTypeId) const {
    const UI::SelectableTabGroup* group = tabGroup_.Get();
    return group != nullptr ? dynamic_cast<ShipTabButton*>(group->GetTabButton(shipTypeId)) : nullptr;
}

void ShipTabsView::TabGroup_OnActiveTabChanged(int index) {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onActiveTabChenged.Raise(index);
}

void ShipTabsView::TabGroup_OnSelectTabChenged(int index) {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onSelectTabChenged.Raise(index);
}

// Goes through the group instead of raising the view's event directly, so the select mark and the
// page's listeners change through the same path.
void ShipTabsView::Tab_OnSelectButtonClicked(int index) {
    SetSelectTab(index);
}

ShipTabsView* ShipTabsView::Create(Engine::GameObject* page) {
    Engine::ScrollRect* scroll =
        Engine::UiBuilder::CreateScrollView(page, "ShipTabsView", {1080.0f, 320.0f}, false);
    // Under the menu's top bar (140 high), which the main page shows over its inner pages.
    scroll->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, 650.0f});
    auto* view = scroll->GetGameObject()->AddComponent<ShipTabsView>();
    view->scrollRect_ = scroll;
    // The template is given the function that builds a tab, wrapped by `Dressed`; `Init`
    // instantiates it once per ship.
    view->shipTabButtonPrefab_ = std::make_shared<const Engine::Template>(
        "Menu/Ships/ShipTabButton", Ornavel::UI::Look::Dressed(&ShipTabButton::CreateTemplate));
    Engine::GameObject* content = scroll->Content()->GetGameObject();
    Engine::GameObject* soon =
        Engine::UiBuilder::CreateRect(content, "SoonGO", {240.0f, 300.0f})->GetGameObject();
    MenuTemplate::CreateLocalizedLabel(soon, "SoonText", {220.0f, 60.0f}, {}, 30, "ship_soon");
    view->soonGO_ = soon;
    return view;
}

}  // namespace Ornavel::Menu::Ships
