#pragma once
// The page shell of the menu scene: the stack of pages opened over the main page, one switch at
// a time behind the page preloader, the device back key, the store jump from any depth, and the
// hooks on reward and store-transit windows. The stack's first entry is the main page; its last
// is the page on screen or being switched to.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/store/E_ProductGroup.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"
#include "ui/pages/Page.h"

namespace Engine {
class GraphicRaycaster;
}  // namespace Engine

namespace Ornavel {
class BattleEventFinish;
class BattleSeasonFinish;
class BattleSeasonLastChance;
class Gift;
class HardCurrencyDiscount;
class HolidayEvent;
class Product;
class ReceivedItem;
class SeasonReward;
struct UsedStuff;
namespace Services {
class RateAppHandler;
}
}  // namespace Ornavel

namespace Ornavel::UI::Window {
class BaseWindow;
}  // namespace Ornavel::UI::Window

namespace Ornavel::Menu {

class TopBar;
class MatchRewardsShower;
class PiggyBankHandler;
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
        MatchRewardsShower* matchRewardsShower = nullptr;
        PiggyBankHandler* piggyBankHandler = nullptr;
        Services::RateAppHandler* rateAppHandler = nullptr;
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

    MatchRewardsShower* GetMatchRewardsShower() const { return matchRewardsShower_.Get(); }
    PiggyBankHandler* GetPiggyBankHandler() const { return piggyBankHandler_.Get(); }
    Services::RateAppHandler* GetRateAppHandler() const { return rateAppHandler_.Get(); }

    // Puts the main page on screen, releases the scene preloader, shows every entry window that is
    // due (with showAllWindow), one after another, and then gives touch and focus back to the menu.
    void ShowMenu(bool showAllWindow);
    // True while the entry windows are being shown.
    bool IsShowingMenu() const { return showMenuCoroutine_.has_value() && !showMenuCoroutine_->IsDone(); }

    using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;
    using Action = std::function<void()>;

    // The windows the menu opens on its own. Each ends once its window (or windows) has closed;
    // the rewards and results are applied by the caller afterwards.
    Engine::Routine ShowDailyWinReward(ReceivedItems receivedItems);
    Engine::Routine ShowCollectSeasonReward(std::shared_ptr<SeasonReward> seasonReward);
    Engine::Routine ShowRateAppReward(ReceivedItems receivedItems);
    Engine::Routine ShowHolidayEventReward(ReceivedItems receivedItems);
    // One reward window per gift with items, in order.
    Engine::Routine ShowCollectGifts(std::vector<std::shared_ptr<Gift>> gifts);
    Engine::Routine ShowBattleSeasonFinish(std::shared_ptr<BattleSeasonFinish> battleSeasonFinish);
    Engine::Routine ShowBattleEventFinish(std::shared_ptr<BattleEventFinish> battleEventFinish);
    // The offers: a completed purchase is booked and closes the window; a failed one leaves it.
    Engine::Routine ShowBattleSeasonLastChanceWindow(std::shared_ptr<BattleSeasonLastChance> battleSeasonLastChance);
    Engine::Routine ShowBattleSeasonInfoWindow();
    Engine::Routine ShowBattleSeasonSaleInfoWindow();
    Engine::Routine ShowSpecialProductWindow(std::shared_ptr<Product> product);
    Engine::Routine ShowLastChanceSpecialProductWindow(std::shared_ptr<Product> product);
    Engine::Routine ShowDoubleProductWindow(std::shared_ptr<Product> starterPack,
                                            std::shared_ptr<Product> vipStarterPack);
    // The store button closes the window, then calls needShowStorePage (when given).
    Engine::Routine ShowHardCurrencySaleWindow(HardCurrencyDiscount hardCurrencyDiscount, Action needShowStorePage);
    Engine::Routine ShowHolidayEventWindow(std::shared_ptr<HolidayEvent> holidayEvent, Action needShowStorePage);
    Engine::Routine ShowNewbieBonusWindow(std::shared_ptr<UsedStuff> usedStuff);
    Engine::Routine ShowNicknameWindow();
    // A successful account link stops every routine of the shell, this one and its caller included,
    // since the scene Start is reloaded.
    Engine::Routine ShowAuthorizationWindow(ReceivedItems giftReceivedItems);
    // Counts a showing even when only the platform's own prompt is asked for.
    Engine::Routine ShowRateAppWindow();
    Engine::Routine ShowPiggyBankLastChanceWindow();
    Engine::Routine ShowPiggyBankFullWindow();
    Engine::Routine ShowBattleEventRegistrationWindow(Action needShowBattleEventPage);
    // A themed discount opens the holiday window, any other the sale window; either's store
    // button leads to the hard-currency group.
    void HomePage_OnHardCurrencySaleButtonClicked();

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
    Engine::Routine ShowEntryWindows();
    Engine::Routine ShowRewardWindow(std::string messageKey, ReceivedItems receivedItems);
    Engine::Routine ShowProductOffer(std::shared_ptr<Product> product, bool lastChance);
    Engine::Routine ShowSaleWindow(bool holiday, HardCurrencyDiscount hardCurrencyDiscount,
                                   std::shared_ptr<HolidayEvent> holidayEvent, Action needShowStorePage);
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
    Engine::Ref<MatchRewardsShower> matchRewardsShower_;
    Engine::Ref<PiggyBankHandler> piggyBankHandler_;
    Engine::Ref<Services::RateAppHandler> rateAppHandler_;

    Engine::Ref<UI::Page> currPage_;
    std::vector<Engine::Ref<UI::Page>> stackPages_;
    std::vector<Engine::Ref<UI::Page>> turnPages_;
    std::optional<Engine::RoutineHandle> switchPageCoroutine_;
    std::optional<Engine::RoutineHandle> showMenuCoroutine_;
};

}  // namespace Ornavel::Menu
