#pragma once
// The page shell of the menu scene: the stack of pages opened over the main page, one switch at
// a time behind the page preloader, the device back key, the store jump from any depth, and the
// hooks on reward and store-transit windows. The stack's first entry is the main page; its last
// is the page on screen or being switched to.
#include <optional>
#include <vector>

#include "data/E_ProductGroup.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"
#include "ui/Page.h"

namespace Engine {
class GraphicRaycaster;
}  // namespace Engine

namespace Ornavel::UI::Window {
class BaseWindow;
}  // namespace Ornavel::UI::Window

namespace Ornavel::Menu {

class TopBar;
class CustomizationPage;
class SkinsPage;
namespace Home {
class HomePage;
}
namespace Ships {
class ShipPage;
}
namespace Inventory {
class InventoryPage;
}
namespace ShipUpgrade {
class ShipUpgradePage;
}
namespace SearchOpponent {
class SearchOpponentPage;
}
namespace BattleEvents {
class BattleEventCreationMatchPage;
class BattleEventHandler;
class BattleEventPage;
}  // namespace BattleEvents
namespace BattleSeason {
class BattleSeasonPage;
}
namespace Store {
class StorePageWithTabGroup;
}

class MenuInterface : public Engine::Behaviour {
public:
    static inline bool isFirstStart = true;

    // The scene's objects the shell works with; any may be missing, and what is missing is
    // skipped. Set before the object is activated, or again later (the wiring follows).
    struct Parts {
        TopBar* topBar = nullptr;
        Engine::GraphicRaycaster* graphicRaycaster = nullptr;
        UI::Page* mainPage = nullptr;
        Home::HomePage* homePage = nullptr;
        Ships::ShipPage* shipPage = nullptr;
        Inventory::InventoryPage* inventoryPage = nullptr;
        ShipUpgrade::ShipUpgradePage* shipUpgradePage = nullptr;
        SkinsPage* skinsPage = nullptr;
        SearchOpponent::SearchOpponentPage* searchOpponentPage = nullptr;
        BattleEvents::BattleEventCreationMatchPage* battleEventCreationMatchPage = nullptr;
        BattleSeason::BattleSeasonPage* battleSeasonPage = nullptr;
        CustomizationPage* customizationPage = nullptr;
        Store::StorePageWithTabGroup* storePageWithTabGroup = nullptr;
        BattleEvents::BattleEventPage* battleEventPage = nullptr;
        BattleEvents::BattleEventHandler* battleEventHandler = nullptr;
    };
    void SetParts(const Parts& parts);

    UI::Page* MainPage() const { return mainPage_.Get(); }
    void SetMainPage(UI::Page* page) { mainPage_ = Engine::Ref<UI::Page>(page); }
    TopBar* GetTopBar() const { return topBar_.Get(); }

    UI::Page* CurrPage() const { return currPage_.Get(); }
    const std::vector<Engine::Ref<UI::Page>>& TurnPages() const { return turnPages_; }
    bool IsSwitching() const { return switchPageCoroutine_.has_value(); }

    // A page opened over the main page; its back button (if it has the back behaviour) leads
    // back down the stack.
    void AddStackPage(UI::Page* page);

    // Puts the main page on screen, releases the scene preloader, and gives touch and focus back
    // to the menu once it has hidden.
    void ShowMenu(bool showAllWindow);

    // Refused with a warning while a switch runs; the stack is unchanged then.
    void ShowNextPage(UI::Page* page);
    void ShowBackPage();

    // A stale data model sends the player back through the scene Start instead.
    void ShowSearchOpponentPage();
    void ShowCustomizationPage();
    void ShowBattleSeasonPage();
    void ShowBattleEventPage();
    void ShowBattleEventCreationMatchPage();
    // Members go to the event page at once; others after a successful registration.
    void HomePage_OnBattleEventButtonClicked();
    void ShowSkinsPage();
    void ShowShipUpgradePage();
    // Walks the stack back to the main page one switch at a time, then opens the store there at
    // the group.
    void ShowStorePage(E_ProductGroup productGroup);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Routine ShowMenuCoroutine(bool showAllWindow);
    Engine::Routine WaitScenePreloaderHided();
    Engine::Routine SwitchPageCoroutine(Engine::Ref<UI::Page> nextPage);
    Engine::Routine ShowStorePageCoroutine(E_ProductGroup productGroup);
    void ApplyTopBar(const UI::Page* page);
    void OpenQuitConfirmation();
    void Wire(bool subscribe);
    void SetRaycasterEnabled(bool enabled);

    void WindowManager_OnWindowLoaded(UI::Window::BaseWindow* baseWindow);
    void TopBar_OnAddGoldButtonClicked();
    void TopBar_OnAddHardCurrencyButtonClicked();

    Engine::Ref<TopBar> topBar_;
    Engine::Ref<Engine::GraphicRaycaster> graphicRaycaster_;
    Engine::Ref<UI::Page> mainPage_;
    Engine::Ref<Home::HomePage> homePage_;
    Engine::Ref<Ships::ShipPage> shipPage_;
    Engine::Ref<Inventory::InventoryPage> inventoryPage_;
    Engine::Ref<ShipUpgrade::ShipUpgradePage> shipUpgradePage_;
    Engine::Ref<SkinsPage> skinsPage_;
    Engine::Ref<SearchOpponent::SearchOpponentPage> searchOpponentPage_;
    Engine::Ref<BattleEvents::BattleEventCreationMatchPage> battleEventCreationMatchPage_;
    Engine::Ref<BattleSeason::BattleSeasonPage> battleSeasonPage_;
    Engine::Ref<CustomizationPage> customizationPage_;
    Engine::Ref<Store::StorePageWithTabGroup> storePageWithTabGroup_;
    Engine::Ref<BattleEvents::BattleEventPage> battleEventPage_;

    Engine::Ref<BattleEvents::BattleEventHandler> battleEventHandler_;

    Engine::Ref<UI::Page> currPage_;
    std::vector<Engine::Ref<UI::Page>> stackPages_;
    std::vector<Engine::Ref<UI::Page>> turnPages_;
    std::optional<Engine::RoutineHandle> switchPageCoroutine_;
};

}  // namespace Ornavel::Menu
