/*
 * Drives the menu's page stack and the queue of windows shown on entry. turnPages_ holds the path
 * of pages: ShowNextPage adds to it, ShowBackPage shortens it, and both run SwitchPageCoroutine,
 * whose handle in switchPageCoroutine_ makes further switches wait their turn. ShowMenu puts the
 * main page at the bottom, waits for the scene preloader to hide, runs the entry windows one after
 * another with the raycaster off and then gives the page its focus. SetParts has to come first,
 * since the pages, the top bar and the raycaster come from it. Buttons on pages, bar and windows
 * are wired to lead back into these page methods.
 */
#include "menu/shell/MenuInterface.h"

#include <memory>

#include "base/Log.h"
#include "core/behaviours/InputHandler.h"
#include "data/settings/SettingsInfo.h"
#include "core/localization/Localization.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "ui/scenes/SceneController.h"
#include "data/events/BattleEvent.h"
#include "data/seasons/BattleSeason.h"
#include "data/DataManager.h"
#include "data/stuff/E_StuffTypeId.h"
#include "data/store/HardCurrencyDiscount.h"
#include "data/store/PiggyBank.h"
#include "data/store/Product.h"
#include "data/seasons/Season.h"
#include "data/stuff/UsedStuff.h"
#include "engine/loop/Application.h"
#include "engine/loop/KeyCode.h"
#include "engine/loop/Waits.h"
#include "engine/ui/canvas/GraphicRaycaster.h"
#include "menu/pages/MainPage.h"
#include "menu/shell/MatchRewardsShower.h"
#include "menu/bars/TopBar.h"
#include "menu/battleevents/BattleEventCreationMatchPage.h"
#include "menu/battleevents/BattleEventHandler.h"
#include "menu/battleevents/BattleEventPage.h"
#include "menu/battleseason/BattleSeasonPage.h"
#include "menu/economy/skins/CustomizationPage.h"
#include "menu/economy/inventory/InventoryPage.h"
#include "menu/economy/store/PiggyBankHandler.h"
#include "menu/economy/ships/ShipPage.h"
#include "menu/economy/shipupgrade/ShipUpgradePage.h"
#include "menu/economy/skins/SkinsPage.h"
#include "menu/economy/store/StorePageWithTabGroup.h"
#include "menu/home/HomePage.h"
#include "menu/searchopponent/SearchOpponentPage.h"
#include "services/RateAppHandler.h"
#include "ui/pages/IPageBackBehavior.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/dialogs/PagePreloaderWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/rewards/RewardWindow.h"
#include "windows/offers/StoreTransitWindow.h"

namespace Ornavel::Menu {

namespace {
constexpr const char* kTag = "MenuInterface";

// The cast looks for the back-button interface at run time, so pages of unrelated types can share
// one list. A null page, or one without the interface, is passed over. Both directions use the
// same object and handler, which is what lets the removal match the earlier subscription.
template <class T>
void SubscribeBack(T* page, MenuInterface* menu, void (MenuInterface::*handler)(), bool subscribe) {
    auto* back = dynamic_cast<UI::IPageBackBehavior*>(page);
    if (back == nullptr) {
        return;
    }
    if (subscribe) {
        back->onBackButtonClicked.Subscribe(menu, handler);
    } else {
        back->onBackButtonClicked.Unsubscribe(menu, handler);
    }
}

// Lets one line in Wire serve both directions, so a connection cannot be added there without its
// removal.
template <class E, class M>
void Toggle(E& event, MenuInterface* menu, M handler, bool subscribe) {
    if (subscribe) {
        event.Subscribe(menu, handler);
    } else {
        event.Unsubscribe(menu, handler);
    }
}

}  // namespace

// Can be called while the menu is enabled. The old parts must be unwired before their references
// are overwritten, because Wire reaches their events only through those references; the new parts
// are wired at the end. While disabled, both steps are skipped and OnEnable does the wiring.
void MenuInterface::SetParts(const Parts& parts) {
    const bool wired = IsActiveAndEnabled();
    if (wired) {
        Wire(false);
    }
    topBar_ = Engine::Ref<TopBar>(parts.topBar);
    graphicRaycaster_ = Engine::Ref<Engine::GraphicRaycaster>(parts.graphicRaycaster);
    mainPage_ = Engine::Ref<UI::Page>(parts.mainPage);
    homePage_ = Engine::Ref<Home::HomePage>(parts.homePage);
    shipPage_ = Engine::Ref<Ships::ShipPage>(parts.shipPage);
    inventoryPage_ = Engine::Ref<Inventory::InventoryPage>(parts.inventoryPage);
    shipUpgradePage_ = Engine::Ref<ShipUpgrade::ShipUpgradePage>(parts.shipUpgradePage);
    skinsPage_ = Engine::Ref<SkinsPage>(parts.skinsPage);
    searchOpponentPage_ = Engine::Ref<SearchOpponent::SearchOpponentPage>(parts.searchOpponentPage);
    battleEventCreationMatchPage_ =
        Engine::Ref<BattleEvents::BattleEventCreationMatchPage>(parts.battleEventCreationMatchPage);
    battleSeasonPage_ = Engine::Ref<BattleSeason::BattleSeasonPage>(parts.battleSeasonPage);
    customizationPage_ = Engine::Ref<CustomizationPage>(parts.customizationPage);
    storePageWithTabGroup_ = Engine::Ref<Store::StorePageWithTabGroup>(parts.storePageWithTabGroup);
    battleEventPage_ = Engine::Ref<BattleEvents::BattleEventPage>(parts.battleEventPage);
    battleEventHandler_ = Engine::Ref<BattleEvents::BattleEventHandler>(parts.battleEventHandler);
    matchRewardsShower_ = Engine::Ref<MatchRewardsShower>(parts.matchRewardsShower);
    piggyBankHandler_ = Engine::Ref<PiggyBankHandler>(parts.piggyBankHandler);
    rateAppHandler_ = Engine::Ref<Services::RateAppHandler>(parts.rateAppHandler);
    // Rebuilt from the given parts alone, so a page added through AddStackPage has to be added
    // again after this call.
    stackPages_.clear();
    // The pages whose back button leads to the previous page. The main page is not among them,
    // since it is the bottom of the stack. Parts that were not given are left out.
    for (UI::Page* page : std::initializer_list<UI::Page*>{
             parts.shipUpgradePage, parts.skinsPage, parts.searchOpponentPage, parts.customizationPage,
             parts.battleSeasonPage, parts.battleEventPage, parts.battleEventCreationMatchPage}) {
        if (page != nullptr) {
            stackPages_.emplace_back(page);
        }
    }
    if (wired) {
        Wire(true);
    }
}

void MenuInterface::AddStackPage(UI::Page* page) {
    stackPages_.emplace_back(page);
    // While enabled, Wire has already run and would not reach the new page, so it is subscribed
    // here. While disabled, recording it is enough: OnEnable subscribes the whole list.
    if (IsActiveAndEnabled()) {
        SubscribeBack(page, this, &MenuInterface::ShowBackPage, true);
    }
}

void MenuInterface::OnEnable() {
    Wire(true);
}

void MenuInterface::OnDisable() {
    Wire(false);
}

// The one list of event connections, used for both connecting and disconnecting. A missing part
// skips its block. Parts must not change between the two calls, which is why SetParts disconnects
// before it replaces them.
void MenuInterface::Wire(bool subscribe) {
    Toggle(UI::Window::WindowManager::onWindowLoaded, this, &MenuInterface::WindowManager_OnWindowLoaded,
           subscribe);
    if (TopBar* bar = topBar_.Get()) {
        Toggle(bar->onAddGoldButtonClicked, this, &MenuInterface::TopBar_OnAddGoldButtonClicked, subscribe);
        Toggle(bar->onAddHardCurrencyButtonClicked, this,
               &MenuInterface::TopBar_OnAddHardCurrencyButtonClicked, subscribe);
    }
    if (Home::HomePage* home = homePage_.Get()) {
        Toggle(home->onAttackButtonClicked, this, &MenuInterface::ShowSearchOpponentPage, subscribe);
        Toggle(home->onCustomizationButtonClicked, this, &MenuInterface::ShowCustomizationPage, subscribe);
        Toggle(home->onBattleSeasonViewClicked, this, &MenuInterface::ShowBattleSeasonPage, subscribe);
        Toggle(home->onBattleEventButtonClicked, this, &MenuInterface::HomePage_OnBattleEventButtonClicked,
               subscribe);
        Toggle(home->onHardCurrencySaleButtonClicked, this,
               &MenuInterface::HomePage_OnHardCurrencySaleButtonClicked, subscribe);
    }
    if (Ships::ShipPage* ships = shipPage_.Get()) {
        Toggle(ships->onSkinsButtonClicked, this, &MenuInterface::ShowSkinsPage, subscribe);
        // One page serves building and upgrading.
        Toggle(ships->onUpgradeButtonClicked, this, &MenuInterface::ShowShipUpgradePage, subscribe);
        Toggle(ships->onCreateButtonClicked, this, &MenuInterface::ShowShipUpgradePage, subscribe);
    }
    if (BattleEvents::BattleEventPage* event = battleEventPage_.Get()) {
        Toggle(event->onAttackButtonClicked, this, &MenuInterface::ShowBattleEventCreationMatchPage,
               subscribe);
    }
    for (const Engine::Ref<UI::Page>& ref : stackPages_) {
        SubscribeBack(ref.Get(), this, &MenuInterface::ShowBackPage, subscribe);
    }
}

void MenuInterface::SetRaycasterEnabled(bool enabled) {
    if (Engine::GraphicRaycaster* raycaster = graphicRaycaster_.Get()) {
        raycaster->SetEnabled(enabled);
    }
}

void MenuInterface::ShowMenu(bool showAllWindow) {
    const Engine::RoutineHandle handle = StartRoutine(ShowMenuCoroutine(showAllWindow));
    if (!handle.IsDone()) {
        showMenuCoroutine_ = handle;
    }
}

Engine::Routine MenuInterface::ShowMenuCoroutine(bool showAllWindow) {
    // Touches reach only the entry windows until the menu is handed over.
    SetRaycasterEnabled(false);
    // With no current page yet, this switch finishes at once and without the page preloader, so
    // the main page already stands behind the scene preloader when that hides.
    ShowNextPage(mainPage_.Get());
    DataManager& data = *DataManager::Instance();
    // Before the preloader hides, so the views the hand-over animates already show where it starts.
    if (showAllWindow && data.MatchRewards().has_value()) {
        if (MatchRewardsShower* shower = matchRewardsShower_.Get()) {
            shower->BeforeShow(*data.MatchRewards());
        }
    }
    Core::SceneController::Instance()->Finish();
    co_await WaitScenePreloaderHided();
    if (showAllWindow) {
        Engine::Routine windows = ShowEntryWindows();
        co_await std::move(windows);
        // Cleared only after the whole queue, so a queue stopped midway does not use up the first
        // start. Opening the menu without entry windows leaves it alone too: the first queue after
        // the tutorial still counts as the first.
        isFirstStart = false;
    }
    SetRaycasterEnabled(true);
    // The very first switch shows its page without focusing it. The focus is given here, once the
    // entry windows are over and touches work again.
    if (UI::Page* page = mainPage_.Get()) {
        page->OnFocus();
    }
}

// Every condition is read when its row is reached: a window earlier in the queue (a purchase, a
// collected reward) can change what a later row sees.
Engine::Routine MenuInterface::ShowEntryWindows() {
    DataManager& data = *DataManager::Instance();
    // Copied once, so that all rows of this queue go by the same answer.
    const bool firstStart = isFirstStart;
    // Shared with the windows' buttons, which can outlive the queue when it is stopped.
    struct Flags {
        bool needShowStorePage = false;
        bool needShowBattleEventPage = false;
    };
    const auto flags = std::make_shared<Flags>();
    Engine::Routine step;

    // The pattern of most rows: show, wait until the window is over, and only then mark it in
    // DataManager. If the queue is stopped while the window is open, the reward is still held and
    // can be shown again.
    if (data.NeedShowDailyWinReward()) {
        step = ShowDailyWinReward(data.DailyWinReward());
        co_await std::move(step);
        data.CollectDailyWinReward();
    }
    if (data.MatchRewards().has_value()) {
        if (MatchRewardsShower* shower = matchRewardsShower_.Get()) {
            step = shower->Show(*data.MatchRewards());
            co_await std::move(step);
        }
        // Outside the test for the shower, so the rewards are collected even when nothing is there
        // to present them.
        data.CollectMatchRewards();
    }
    if (data.SeasonReward()) {
        step = ShowCollectSeasonReward(data.SeasonReward());
        co_await std::move(step);
        data.CollectSeasonReward();
    }
    if (data.BattleSeasonFinish()) {
        step = ShowBattleSeasonFinish(data.BattleSeasonFinish());
        co_await std::move(step);
        data.ShowedBattleSeasonFinish();
    }
    if (data.NeedShowBattleSeasonLastChanceWindow()) {
        step = ShowBattleSeasonLastChanceWindow(data.BattleSeasonLastChance());
        co_await std::move(step);
    }
    // MenuController uses the same ShowCollectGifts after the offerwall, with the same order of
    // showing first and collecting after.
    if (data.Gifts().has_value()) {
        step = ShowCollectGifts(*data.Gifts());
        co_await std::move(step);
        data.CollectGifts();
    }
    if (data.NeedShowBattleEventFinishWindow()) {
        step = ShowBattleEventFinish(data.BattleEventFinish());
        co_await std::move(step);
        data.ShowedBattleEventFinishWindow();
    }
    // These offers belong to the first queue only; later queues go straight on to the full piggy
    // bank.
    if (firstStart) {
        if (data.NeedShowBattleSeasonInfoWindow()) {
            // The two season windows share one place in the queue, and the sale version takes it
            // while the pass sale is available.
            step = data.IsBattleSeasonPassSaleAvailable() ? ShowBattleSeasonSaleInfoWindow()
                                                          : ShowBattleSeasonInfoWindow();
            co_await std::move(step);
        }
        if (data.NeedShowNewbieBonusWindow()) {
            // Get answers with a pointer to the stored entry, null when there is none. The window
            // then receives an empty shared_ptr instead of a dereferenced null.
            const std::shared_ptr<UsedStuff>* potion = data.UsedStuffs().Get(E_StuffTypeId::PotionNewbie);
            step = ShowNewbieBonusWindow(potion != nullptr ? *potion : nullptr);
            co_await std::move(step);
        }
        if (data.NeedShowDoubleProductWindow()) {
            const auto [starterPack, vipStarterPack] = data.GetStarterPackProducts();
            step = ShowDoubleProductWindow(starterPack, vipStarterPack);
            co_await std::move(step);
        }
        if (data.NeedShowPiggyBankLastChance()) {
            step = ShowPiggyBankLastChanceWindow();
            co_await std::move(step);
        }
    }
    if (data.NeedShowPiggyBankFull()) {
        step = ShowPiggyBankFullWindow();
        co_await std::move(step);
        // A purchase in the window can have taken the bank away.
        if (const auto& bank = data.PiggyBank()) {
            bank->ShowedPiggyBankFull();
        }
    }
    // One special product window at most per queue. When both conditions hold, the last chance is
    // shown and the ordinary offer is neither shown nor marked.
    if (data.NeedShowLastChanceSpecialProductWindow()) {
        step = ShowLastChanceSpecialProductWindow(data.LastChanceSpecialProduct());
        co_await std::move(step);
        data.ShowedLastChanceSpecialProductWindow();
    } else if (data.NeedShowSpecialProductWindow()) {
        step = ShowSpecialProductWindow(data.SpecialProduct());
        co_await std::move(step);
        data.ShowedSpecialProductWindow();
    }
    // The settings are tested too, because the list of gifts for the window is read from them.
    if (data.NeedShowAuthorizationWindow() && data.SettingsInfo()) {
        step = ShowAuthorizationWindow(data.SettingsInfo()->AuthorizationSettings.GiftReceivedItems);
        co_await std::move(step);
        data.ShowedAuthorizationWindow();
    }
    if (data.NeedShowNicknameWindow()) {
        step = ShowNicknameWindow();
        co_await std::move(step);
        data.ShowedNicknameWindow();
    }
    Services::RateAppHandler* rateApp = rateAppHandler_.Get();
    if (rateApp != nullptr && rateApp->NeedShowRateAppWindow()) {
        step = ShowRateAppWindow();
        co_await std::move(step);
    }
    // Fetched again, since the handler can have gone away while the rating window was open. The
    // reward condition is asked only now, so it takes in what happened in that window.
    rateApp = rateAppHandler_.Get();
    if (rateApp != nullptr && rateApp->NeedShowRateAppWindowReward()) {
        // The handler holds what the server granted for rating, and applies it once.
        step = ShowRateAppReward(rateApp->ServerRewards());
        co_await std::move(step);
        // Looked up once more after the wait, for the same reason.
        if (Services::RateAppHandler* handler = rateAppHandler_.Get()) {
            handler->CollectServerRewards();
        }
    }
    // The remaining rows also belong to the first start, but come last because their buttons can
    // lead away to another page.
    if (!firstStart) {
        co_return;
    }
    if (data.NeedShowHolidayEventReward()) {
        step = ShowHolidayEventReward(data.HolidayEventReward());
        co_await std::move(step);
        data.CollectHolidayEventReward();
    }
    // The button only raises a flag. Opening the store straight away would change the page while
    // the queue still has windows to show, so the jump waits until after the last row.
    const Action setStoreFlag = [flags] { flags->needShowStorePage = true; };
    if (data.NeedShowHolidayEventWindow()) {
        step = ShowHolidayEventWindow(data.HolidayEvent(), setStoreFlag);
        co_await std::move(step);
    } else if (data.NeedShowHardCurrencySaleWindow()) {
        step = ShowHardCurrencySaleWindow(data.HardCurrencyDiscount(), setStoreFlag);
        co_await std::move(step);
    }
    // A player who has chosen the store is not asked about the battle event as well. For example,
    // OK in the holiday window sets needShowStorePage, this row is passed over without being
    // marked as shown, and the store opens below.
    if (!flags->needShowStorePage && data.NeedShowBattleEventRegistrationWindow()) {
        const Action setEventFlag = [flags] { flags->needShowBattleEventPage = true; };
        step = ShowBattleEventRegistrationWindow(setEventFlag);
        co_await std::move(step);
        data.ShowedBattleEventRegistrationWindow();
    }
    // At most one jump is made, and the store goes first.
    if (flags->needShowStorePage) {
        ShowStorePage(E_ProductGroup::HardCurrency);
    } else if (flags->needShowBattleEventPage) {
        ShowBattleEventPage();
    }
}

Engine::Routine MenuInterface::WaitScenePreloaderHided() {
    // The guard unsubscribes also when the routine is stopped with the scene.
    struct Subscription {
        // Shared with the handler, which therefore writes to memory that it keeps alive itself,
        // not to a field of this struct.
        std::shared_ptr<bool> hided = std::make_shared<bool>(false);
        Engine::EventToken token;
        Subscription() {
            // The token is kept because a lambda, unlike an object with a method, leaves nothing
            // else to name it by when unsubscribing.
            token = Core::SceneController::onPreloaderHided.Subscribe([flag = hided] { *flag = true; });
        }
        ~Subscription() { Core::SceneController::onPreloaderHided.Unsubscribe(token); }
        // The destructor of a copy would end the subscription while the original was still waiting
        // on it.
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
    };
    Subscription subscription;
    // A plain frame loop: a predicate with a shared capture inside the awaited expression would
    // be destroyed twice by GCC 12's coroutine lowering.
    while (!*subscription.hided) {
        co_await Engine::NextFrame{};
    }
}

void MenuInterface::HomePage_OnBattleEventButtonClicked() {
    const std::shared_ptr<BattleEvent>& event = DataManager::Instance()->BattleEvent();
    // Members go straight to the event page. Everyone else, also when no event is held, goes
    // through the registration, and the page opens only from its callback.
    if (event && event->IsMember) {
        ShowBattleEventPage();
        return;
    }
    BattleEvents::BattleEventHandler* handler = battleEventHandler_.Get();
    if (handler == nullptr) {
        Base::Log::Warning(kTag, "No battle event handler to register with");
        return;
    }
    // The callback may come after the menu is gone, so it holds a Ref to test instead of a bare
    // this.
    const Engine::Ref<MenuInterface> self(this);
    handler->RegisterProcess([self] {
        if (MenuInterface* menu = self.Get()) {
            menu->ShowBattleEventPage();
        }
    });
}

// Opens a page on top of the current one. A call during a running switch is refused with a warning
// and not remembered, so the caller has to ask again.
void MenuInterface::ShowNextPage(UI::Page* page) {
    if (switchPageCoroutine_) {
        Base::Log::Warning(kTag, "you can not switch the page until the previous one is over");
        return;
    }
    // With the stack [main], opening the skins page gives [main, skins]; ShowBackPage later finds
    // its target one below the top.
    turnPages_.emplace_back(page);
    const Engine::RoutineHandle handle = StartRoutine(SwitchPageCoroutine(Engine::Ref<UI::Page>(page)));
    // The first switch of the scene ends inside StartRoutine and has cleared nothing yet to keep.
    if (!handle.IsDone()) {
        switchPageCoroutine_ = handle;
    }
}

void MenuInterface::ShowBackPage() {
    if (switchPageCoroutine_) {
        Base::Log::Warning(kTag, "You can not switch the page until the previous one is over");
        return;
    }
    // The top entry is the page on screen, so going back takes a second one below it.
    if (turnPages_.size() < 2) {
        Base::Log::Warning(kTag, "No page to go back to");
        return;
    }
    // For [main, event, creation] the size is 3, so index 1 gives the event page, and removing the
    // top leaves [main, event]. The Ref is a copy and does not depend on the stack being shortened
    // afterwards.
    const Engine::Ref<UI::Page> back = turnPages_[turnPages_.size() - 2];
    const Engine::RoutineHandle handle = StartRoutine(SwitchPageCoroutine(back));
    if (!handle.IsDone()) {
        switchPageCoroutine_ = handle;
    }
    turnPages_.pop_back();
}

// Each page decides whether the bar is seen; with no page it is hidden.
void MenuInterface::ApplyTopBar(const UI::Page* page) {
    TopBar* bar = topBar_.Get();
    if (bar == nullptr) {
        return;
    }
    if (page != nullptr && page->IsShowTopBar()) {
        bar->Show();
    } else {
        bar->Hide();
    }
}

// Swaps currPage_ for nextPage in one of two ways. With no current page, the new one is shown at
// once, without preloader or focus. Otherwise the preloader covers the screen, the pages change
// beneath it, it hides again, and only then does the new page get its focus. The reference is
// taken by value, so it survives the waits.
Engine::Routine MenuInterface::SwitchPageCoroutine(Engine::Ref<UI::Page> nextPage) {
    if (!currPage_) {
        currPage_ = nextPage;
        if (UI::Page* page = nextPage.Get()) {
            page->Show();
        }
        ApplyTopBar(nextPage.Get());
        // This path never suspends, so the routine is over before StartRoutine returns to the
        // caller. The callers therefore test IsDone before they store the handle: a finished one
        // stored after this reset would block later switches.
        switchPageCoroutine_.reset();
        co_return;
    }
    Engine::Ref<UI::Window::PagePreloaderWindow> preloader(
        UI::Window::WindowManager::Instance()->LoadWindow<UI::Window::PagePreloaderWindow>());
    if (preloader) {
        preloader->Show(true);
        // Holds the change of pages back until the preloader has finished appearing. The wait also
        // ends if the window is destroyed meanwhile.
        co_await Engine::WaitWhile([preloader] { return preloader && preloader->IsAnimation(); });
    }
    if (UI::Page* page = currPage_.Get()) {
        page->OnUnFocus();
        page->Hide();
    }
    // Until this point currPage_ is still the old page, so code that asks during the first
    // animation gets the page that is on screen.
    currPage_ = nextPage;
    if (UI::Page* page = currPage_.Get()) {
        page->Show();
    }
    ApplyTopBar(currPage_.Get());
    if (preloader) {
        preloader->Hide(true);
        co_await Engine::WaitWhile([preloader] { return preloader && preloader->IsAnimation(); });
    }
    // Read again from the member, because the page may have been destroyed during the hiding
    // animation.
    if (UI::Page* page = currPage_.Get()) {
        page->OnFocus();
    }
    // Comes last, after the focus: a page that asked for another page from within OnFocus would
    // still be refused. ShowStorePageCoroutine waits for this reset as well.
    switchPageCoroutine_.reset();
}

void MenuInterface::ShowSearchOpponentPage() {
    // Unlike the other methods that open a page, this one checks the data first, and stale data
    // leads to the scene Start instead of an opponent search.
    if (DataManager::Instance()->NeedUpdateData()) {
        Core::SceneController::Instance()->LoadScene(Core::E_SceneBuildIndex::Start, true, false);
        return;
    }
    ShowNextPage(searchOpponentPage_.Get());
}

void MenuInterface::ShowCustomizationPage() {
    ShowNextPage(customizationPage_.Get());
}

void MenuInterface::ShowBattleSeasonPage() {
    ShowNextPage(battleSeasonPage_.Get());
}

void MenuInterface::ShowBattleEventPage() {
    ShowNextPage(battleEventPage_.Get());
}

void MenuInterface::ShowBattleEventCreationMatchPage() {
    ShowNextPage(battleEventCreationMatchPage_.Get());
}

void MenuInterface::ShowSkinsPage() {
    ShowNextPage(skinsPage_.Get());
}

void MenuInterface::ShowShipUpgradePage() {
    ShowNextPage(shipUpgradePage_.Get());
}

// Returns without waiting. When the player is deeper in the stack, the store appears only after
// the walk back, some frames later.
void MenuInterface::ShowStorePage(E_ProductGroup productGroup) {
    StartRoutine(ShowStorePageCoroutine(productGroup));
}

// The store is an inner page of the main page, so the routine first goes back one page at a time
// until the main page is current. From [main, event, creation] it goes back twice, then shows the
// store and scrolls to the group.
Engine::Routine MenuInterface::ShowStorePageCoroutine(E_ProductGroup productGroup) {
    while (true) {
        // currPage_ is tested on its own, because with neither a current nor a main page the two
        // null pointers would compare equal.
        if (currPage_ && currPage_.Get() == mainPage_.Get()) {
            if (auto* main = dynamic_cast<Menu::MainPage*>(mainPage_.Get())) {
                main->ShowInnerPage<Store::StorePageWithTabGroup>();
            }
            if (Store::StorePageWithTabGroup* store = storePageWithTabGroup_.Get()) {
                store->ScrollTo(productGroup);
            }
            co_return;
        }
        // Before the menu is shown, or with nothing to walk back to, the jump cannot reach the
        // main page; waiting for it would last forever.
        if (!currPage_ || (turnPages_.size() < 2 && !switchPageCoroutine_)) {
            Base::Log::Warning(kTag, "The store can not be opened: the main page is not on the stack");
            co_return;
        }
        // If another switch is running, this call is refused with a warning; the wait below then
        // lets that switch finish, and the next turn of the loop tries again.
        ShowBackPage();
        co_await Engine::WaitWhile([this] { return switchPageCoroutine_.has_value(); });
        // Gives up at least one frame per turn, so the loop cannot spin inside a single frame when
        // there was no switch to wait for.
        co_await Engine::NextFrame{};
    }
}

// Connects windows as they are loaded, so whoever opens one need not know about the menu's pages.
// Types other than these two are ignored.
void MenuInterface::WindowManager_OnWindowLoaded(UI::Window::BaseWindow* baseWindow) {
    const Engine::Ref<MenuInterface> self(this);
    if (auto* reward = dynamic_cast<UI::Window::RewardWindow*>(baseWindow)) {
        const Engine::Ref<UI::Window::RewardWindow> window(reward);
        reward->onCustomizationButtonClicked.Subscribe([self, window](E_ReceivedItemType) {
            // Hidden before the page changes, so the reward window does not stay over the
            // customization page.
            if (window) {
                window->Hide(true);
            }
            if (self) {
                self->ShowCustomizationPage();
            }
        });
    } else if (auto* transit = dynamic_cast<UI::Window::StoreTransitWindow*>(baseWindow)) {
        const Engine::Ref<UI::Window::StoreTransitWindow> window(transit);
        transit->onOkButtonClicked.Subscribe([self, window] {
            // The product group is read when the button is pressed, so one set after loading still
            // counts. Both references are needed: the window names the group, the menu opens the
            // store.
            if (self && window) {
                self->ShowStorePage(window->ProductGroup());
            }
        });
    }
}

void MenuInterface::TopBar_OnAddGoldButtonClicked() {
    StartRoutine(ShowStorePageCoroutine(E_ProductGroup::Golds));
}

void MenuInterface::TopBar_OnAddHardCurrencyButtonClicked() {
    StartRoutine(ShowStorePageCoroutine(E_ProductGroup::HardCurrency));
}

void MenuInterface::Update() {
    if (!Core::InputHandler::GetKeyUp(Engine::KeyCode::Escape)) {
        return;
    }
    // The entry queue owns the screen until it is over: between its windows (a hand-over runs
    // without one) the key would open the quit prompt under the queue's next window.
    if (IsShowingMenu()) {
        return;
    }
    // With a window open the window manager answers the key.
    UI::Window::WindowManager* windows = UI::Window::WindowManager::Existing();
    if (windows != nullptr && windows->TurnCount() != 0) {
        return;
    }
    // A page with its own back behaviour answers the key itself. The quit prompt is left for pages
    // without one, and before the first page is shown the key does nothing.
    if (auto* back = dynamic_cast<UI::IPageBackBehavior*>(currPage_.Get())) {
        back->Back();
        return;
    }
    if (currPage_) {
        OpenQuitConfirmation();
    }
}

// OK quits the application and so needs no hiding, while the close button only hides the window.
// Both handlers are attached before Show, so the buttons work from the moment the window appears.
void MenuInterface::OpenQuitConfirmation() {
    Engine::Ref<UI::Window::MessageWindow> window(
        UI::Window::WindowManager::Instance()->LoadWindow<UI::Window::MessageWindow>());
    if (!window) {
        return;
    }
    window->onOkButtonClicked.Subscribe([] { Engine::Application::Quit(); });
    window->onCloseButtonClicked.Subscribe([window] {
        if (window) {
            window->Hide(true);
        }
    });
    const Core::Localization* texts = Core::Localization::Instance();
    window->Show(texts->Get("window_confirm_title"), texts->Get("window_confirm_quit"), true);
}

}  // namespace Ornavel::Menu
