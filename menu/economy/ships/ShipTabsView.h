#pragma once
// The strip of the ships page: one tab per ship class of the catalogue, built or not, in
// catalogue order, with the "soon" mark after the last one. The viewed ship is the group's
// active tab, the current ship its selected tab; both are keyed by the ship type id. The strip
// is built once, by `Init`, from the ships known then.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class ScrollRect;
class Template;
}  // namespace Engine

namespace Ornavel::UI {
class SelectableTabGroup;
}  // namespace Ornavel::UI

namespace Ornavel::Menu::Ships {

class ShipTabButton;

class ShipTabsView : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    Engine::Event<int> onActiveTabChenged;
    Engine::Event<int> onSelectTabChenged;

    // Builds the tabs and makes `index` both the active tab (without notice) and the selected one.
    void Init(int index);
    void SetActivTab(int index);
    // Moves the select mark and reports it with onSelectTabChenged.
    void SetSelectTab(int index);
    // Every tab redraws.
    void UpdateContent();

    UI::SelectableTabGroup* TabGroup() const { return tabGroup_.Get(); }
    ShipTabButton* GetTab(int shipTypeId) const;
    Engine::ScrollRect* GetScrollRect() const { return scrollRect_.Get(); }
    Engine::GameObject* SoonGO() const { return soonGO_.Get(); }

    // "ShipTabsView" under `page`: a horizontal scroll view whose content ends with "SoonGO".
    static ShipTabsView* Create(Engine::GameObject* page);

private:
    void TabGroup_OnActiveTabChanged(int index);
    void TabGroup_OnSelectTabChenged(int index);
    void Tab_OnSelectButtonClicked(int index);

    std::shared_ptr<const Engine::Template> shipTabButtonPrefab_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    Engine::Ref<Engine::GameObject> soonGO_;
    Engine::Ref<UI::SelectableTabGroup> tabGroup_;
};

}  // namespace Ornavel::Menu::Ships
