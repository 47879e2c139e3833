#pragma once
// The inventory page of the main screen: everything the player holds, as a grid of tabs, chests
// first and then stuff, each by its catalogue's `Sort`. A filter row narrows the grid; a tap opens
// the action popup with what the item allows (use, buy, sell, open). Every action goes to the
// game server first and is booked in `DataManager` once confirmed; the data store's stuff and
// chest events redraw the grid. Leaving the page clears every new mark and resets the filter.
//
// The grid is built once, at the first show, from the catalogues known then; it relies on an
// owned entry in `DataManager::Stuffs` and `DataManager::Chests` for every catalogue kind.
#include <memory>
#include <string>

#include "base/OrderedMap.h"
#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "menu/economy/inventory/E_FilterType.h"
#include "ui/pages/Page.h"

namespace Engine {
class GameObject;
class ScrollRect;
class Template;
}  // namespace Engine

namespace Ornavel {
class Chest;
struct Stuff;
namespace Network {
class Request;
using RequestPtr = std::shared_ptr<Request>;
}  // namespace Network
namespace UI {
class TabGroup;
namespace Window {
class LoadingWindow;
}  // namespace Window
}  // namespace UI
}  // namespace Ornavel

namespace Ornavel::Menu::Inventory {

class InventoryPage : public UI::Page {
public:
    static constexpr const char* kStuffTabPath = "Menu/StuffTabButton";
    static constexpr const char* kPotionTabPath = "Menu/PotionStuffTabButton";
    static constexpr const char* kChestTabPath = "Menu/ChestTabButton";
    static constexpr const char* kNeedProcessing = "Need processing";

    void Init() override;
    void Show() override;
    void UpdateContent() override;
    void OnUnFocus() override;

    void ApplyFilter(E_FilterType filterType);
    void SelectItem(int index);
    void ShowInventoryActionWindow(const std::shared_ptr<Stuff>& stuff, Engine::Vector3 targetPosition,
                                   Engine::Vector2 targetSize);
    void ShowInventoryActionWindow(const std::shared_ptr<Chest>& chest, Engine::Vector3 targetPosition,
                                   Engine::Vector2 targetSize);
    void ShowOpenChest(const std::shared_ptr<Chest>& chest);

    Engine::Routine SendingBuyStuff(E_StuffTypeId stuffTypeId, int count);
    Engine::Routine SendingSellStuff(E_StuffTypeId stuffTypeId, int count);
    Engine::Routine SendingUseStuff(E_StuffTypeId usedStuffId);
    Engine::Routine SendingUseChoice(E_StuffTypeId usedStuffId, Base::OrderedMap<int, int> selectedStuffData);

    UI::TabGroup* FilterTabGroup() const { return filterTabGroup_.Get(); }
    UI::TabGroup* ItemTabGroup() const { return tabGroup_.Get(); }
    Engine::ScrollRect* GetScrollRect() const { return scrollRect_.Get(); }

    static Engine::GameObject* CreateTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FilterTabGroup_OnActiveTabChanged(int index);
    void TabGroup_OnActiveTabChanged(int index);
    void DataManager_OnChestChanged(int chestTypeId, int count);
    void DataManager_OnStuffChanged(E_StuffTypeId stuffTypeId, int count);
    // Waits for the request under the loading window, then hides it; a refusal shows the error
    // window and the wait ends once that is closed.
    Engine::Routine WaitRequest(Engine::Ref<UI::Window::LoadingWindow> loading, Network::RequestPtr request);

    std::shared_ptr<const Engine::Template> stuffTabButtonPrefab_;
    std::shared_ptr<const Engine::Template> potionStuffTabButtonPrefab_;
    std::shared_ptr<const Engine::Template> chestTabButtonPrefab_;
    Engine::Ref<UI::TabGroup> filterTabGroup_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    Engine::Ref<UI::TabGroup> tabGroup_;
};

}  // namespace Ornavel::Menu::Inventory
