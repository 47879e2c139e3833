/*
 * Shows chests and stuffs as one grid of tab buttons and turns a tap into an action window, from
 * which the sell, buy, choice and chest windows open. Init builds the grid; a tap makes a tab
 * active, and hiding the action window sets the group back to no active tab. Buying, selling,
 * using and choosing each run as a routine that sends a request, waits for it and changes
 * DataManager only on success. The routines and DataManager's change events both end in
 * UpdateContent, which refreshes the tabs and then applies the current filter.
 */
#include "menu/economy/inventory/InventoryPage.h"

#include <algorithm>
#include <vector>

#include "base/Log.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/store/ProductResources.h"
#include "data/stuff/Chest.h"
#include "data/stuff/ChestType.h"
#include "data/stuff/ChestTypeResources.h"
#include "data/stuff/ReceivedItem.h"
#include "data/stuff/Stuff.h"
#include "data/stuff/StuffType.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "menu/economy/inventory/InventoryTabButton.h"
#include "menu/shell/MenuTemplate.h"
#include "network/NetworkController.h"
#include "network/RequestParameters.h"
#include "network/response/ReceivedItem.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/pages/TabGroup.h"
#include "ui/windowing/WindowManager.h"
#include "windows/chest/OpenChestWindow.h"
#include "windows/inventory/InventoryActionWindow.h"
#include "windows/inventory/StuffBuyWindow.h"
#include "windows/inventory/StuffSellWindow.h"
#include "windows/offers/StoreTransitWindow.h"
#include "windows/rewards/ReceivedItemChoiceWindow.h"
#include "windows/rewards/RewardWindow.h"

namespace Ornavel::Menu::Inventory {

namespace {

using UI::Window::WindowManager;

// The callback keeps a Ref and tests it when the click comes, so it does not depend on the raw
// pointer still being good.
template <class TWindow>
void HideOnClose(TWindow* window) {
    window->onCloseButtonClicked.Subscribe([self = Engine::Ref<TWindow>(window)] {
        if (self) {
            self->Hide(true);
        }
    });
}

// The cast is unchecked, so the component passed in must sit on a UI object whose transform is a
// RectTransform, as the item tabs do.
Engine::Vector2 SizeOf(const Engine::Component* tab) {
    const auto* rect = static_cast<const Engine::RectTransform*>(tab->GetTransform());
    const Engine::Rect bounds = rect->GetRect();
    return {bounds.width, bounds.height};
}

}  // namespace

// The events belong to the DataManager class, not to one instance, so this page listens only
// between OnEnable and OnDisable. Changes made in the meantime are picked up by the refresh in
// Show.
void InventoryPage::OnEnable() {
    UI::Page::OnEnable();
    DataManager::onChestChanged.Subscribe(this, &InventoryPage::DataManager_OnChestChanged);
    DataManager::onStuffChanged.Subscribe(this, &InventoryPage::DataManager_OnStuffChanged);
}

// Each subscription made in OnEnable is undone here; otherwise the shared events would go on
// calling a page that is disabled or gone.
void InventoryPage::OnDisable() {
    DataManager::onChestChanged.Unsubscribe(this, &InventoryPage::DataManager_OnChestChanged);
    DataManager::onStuffChanged.Unsubscribe(this, &InventoryPage::DataManager_OnStuffChanged);
    UI::Page::OnDisable();
}

void InventoryPage::Init() {
    UI::Page::Init();
    if (UI::TabGroup* filters = filterTabGroup_.Get()) {
        filters->onActiveTabChanged.Subscribe(this, &InventoryPage::FilterTabGroup_OnActiveTabChanged);
    }
    // The item group is added at run time, whereas the filter group comes from the template and
    // may be absent.
    auto* items = GetGameObject()->AddComponent<UI::TabGroup>();
    tabGroup_ = Engine::Ref<UI::TabGroup>(items);
    items->onActiveTabChanged.Subscribe(this, &InventoryPage::TabGroup_OnActiveTabChanged);
    // Initialised before the tabs join, so each tab listens to the group exactly once; no tab is on.
    items->Init(UI::TabGroup::UNACTIVE_INDEX);

    const DataManager& store = *DataManager::Instance();
    Engine::ScrollRect* scroll = scrollRect_.Get();
    Engine::GameObject* content =
        scroll != nullptr && scroll->Content() != nullptr ? scroll->Content()->GetGameObject() : nullptr;
    // One counter runs through both loops, so indices are unique in the group. With 3 chest types
    // and 5 stuff types, chests take 0 to 2 and stuffs 3 to 7. SelectItem tells the two kinds
    // apart by the tab's class, not by its index.
    int index = 0;
    const ChestTypeMap chestTypes = store.ChestTypes().SortedBy(
        [](const auto& a, const auto& b) { return a.second->Sort < b.second->Sort; });
    for (const auto& [id, chestType] : chestTypes) {
        auto* tab = chestTabButtonPrefab_->Instantiate<ChestTabButton>(content);
        // The lookup result is dereferenced at once, so each chest type must have an entry in
        // Chests(). The same holds for stuff types and Stuffs() below.
        tab->Set(*store.Chests().Get(id));
        items->AddTabButton(index++, tab);
    }
    const StuffTypeMap stuffTypes = store.StuffTypes().SortedBy(
        [](const auto& a, const auto& b) { return a.second->Sort < b.second->Sort; });
    for (const auto& [id, stuffType] : stuffTypes) {
        const bool potion = stuffType->Group == E_StuffGroup::Potions;
        // Only the look differs: both prefabs are instantiated as StuffTabButton, so the rest of
        // the page treats potions like other stuffs.
        const auto& prefab = potion ? potionStuffTabButtonPrefab_ : stuffTabButtonPrefab_;
        auto* tab = prefab->Instantiate<StuffTabButton>(content);
        tab->Set(*store.Stuffs().Get(id));
        items->AddTabButton(index++, tab);
    }
}

void InventoryPage::Show() {
    UI::Page::Show();
    UpdateContent();
}

// Does nothing until Init has made the item group, so an early event is harmless to it. The tabs
// are refreshed before the filter runs, so that the filter judges them in their new state.
void InventoryPage::UpdateContent() {
    UI::TabGroup* items = tabGroup_.Get();
    if (items == nullptr) {
        return;
    }
    items->UpdateAllContent();
    const UI::TabGroup* filters = filterTabGroup_.Get();
    // The active filter index is the enum value itself, so index 2 means BoostersPotions. Without
    // a filter group, 0 stands for All.
    ApplyFilter(static_cast<E_FilterType>(filters != nullptr ? filters->ActiveTabIndex() : 0));
}

// Filtering switches a tab's object on or off but leaves the tab in the group, so its index stays
// the same under each filter. Tabs that report CanFilter as false keep whatever state they have.
void InventoryPage::ApplyFilter(E_FilterType filterType) {
    UI::TabGroup* items = tabGroup_.Get();
    if (items == nullptr) {
        return;
    }
    for (const auto& [index, ref] : items->TabButtons()) {
        auto* tab = dynamic_cast<InventoryTabButton*>(ref.Get());
        if (tab != nullptr && tab->CanFilter()) {
            tab->GetGameObject()->SetActive(tab->HasFilter(filterType));
        }
    }
}

// Losing focus counts as having seen everything: all new marks are cleared, also on items that
// were never tapped, and the filter goes back to All for the next visit.
void InventoryPage::OnUnFocus() {
    UI::Page::OnUnFocus();
    DataManager& store = *DataManager::Instance();
    // The ids are gathered first and selected afterwards, so the store's map is not being walked
    // while SelectNewStuff works on the store. The chests below follow the same pattern.
    std::vector<E_StuffTypeId> newStuffs;
    for (const auto& [id, stuff] : store.Stuffs()) {
        if (stuff->IsNew()) {
            newStuffs.push_back(id);
        }
    }
    for (const E_StuffTypeId id : newStuffs) {
        store.SelectNewStuff(id);
    }
    std::vector<int> newChests;
    for (const auto& [id, chest] : store.Chests()) {
        if (chest->IsNew()) {
            newChests.push_back(id);
        }
    }
    for (const int id : newChests) {
        store.SelectNewChest(id);
    }
    if (UI::TabGroup* filters = filterTabGroup_.Get()) {
        filters->SetActiveTab(static_cast<int>(E_FilterType::All), false);
    }
    // This has to follow the filter reset, because UpdateContent reads the active filter index and
    // would otherwise apply the old filter.
    UpdateContent();
}

// Handles a tap on the tab with this index. An index without a tab gives null, both casts fail,
// and the call ends in the warning.
void InventoryPage::SelectItem(int index) {
    if (Engine::ScrollRect* scroll = scrollRect_.Get()) {
        // The list is halted first because the tab's position is read below and handed to the
        // action window; a list still gliding would carry the tab away from that spot.
        scroll->StopMovement();
    }
    UI::TabButton* tab = tabGroup_ ? tabGroup_->GetTabButton(index) : nullptr;
    DataManager& store = *DataManager::Instance();
    if (auto* stuffTab = dynamic_cast<StuffTabButton*>(tab)) {
        const std::shared_ptr<Stuff> stuff = stuffTab->Stuff();
        // A tap clears the new mark before the window opens, and the tab is refreshed right here
        // so that the mark does not linger on it.
        if (stuff->IsNew()) {
            store.SelectNewStuff(stuff->StuffTypeId);
            stuffTab->UpdateContent();
        }
        ShowInventoryActionWindow(stuff, stuffTab->GetTransform()->Position(), SizeOf(stuffTab));
        return;
    }
    if (auto* chestTab = dynamic_cast<ChestTabButton*>(tab)) {
        const std::shared_ptr<Chest> chest = chestTab->Chest();
        if (chest->IsNew()) {
            store.SelectNewChest(chest->Key());
            chestTab->UpdateContent();
        }
        ShowInventoryActionWindow(chest, chestTab->GetTransform()->Position(), SizeOf(chestTab));
        return;
    }
    Base::Log::Warning("InventoryPage", kNeedProcessing);
}

// Opens the action window for a stuff and wires its use, sell and buy buttons. Use needs a Count
// above 0, while buy and sell depend on the type alone: with Count 0 a buyable stuff can still be
// bought. Craft types never offer buy here.
void InventoryPage::ShowInventoryActionWindow(const std::shared_ptr<Stuff>& stuff,
                                              Engine::Vector3 targetPosition, Engine::Vector2 targetSize) {
    using namespace UI::Window;
    auto* window = WindowManager::Instance()->LoadWindow<InventoryActionWindow>();
    if (window == nullptr) {
        return;
    }
    const std::shared_ptr<StuffType> type = *DataManager::Instance()->StuffTypes().Get(stuff->StuffTypeId);
    const E_StuffTypeId id = stuff->StuffTypeId;
    // The callbacks run later, when the page or the popup may no longer exist, so they capture
    // Refs and test them. The type is captured as a shared pointer, which keeps it alive for as
    // long as the callback.
    const Engine::Ref<InventoryPage> page(this);
    const Engine::Ref<InventoryActionWindow> popup(window);
    HideOnClose(window);
    // Use has three ways on: a choice type opens the choice window, a potion is sent or refused,
    // and any other type just closes the popup.
    window->onUseButtonClicked.Subscribe([page, popup, type, id] {
        if (popup) {
            popup->Hide(true);
        }
        if (!page) {
            return;
        }
        WindowManager* windows = WindowManager::Instance();
        // Both conditions must hold. A choice type whose CanChoice is false drops through to the
        // potion test instead of opening the choice window.
        if (const auto* choiceType = dynamic_cast<const ChoiceStuffType*>(type.get());
            choiceType != nullptr && type->CanChoice()) {
            auto* choice = windows->LoadWindow<ReceivedItemChoiceWindow>();
            if (choice == nullptr) {
                return;
            }
            HideOnClose(choice);
            choice->onConfirmButtonClicked.Subscribe(
                [page, id, self = Engine::Ref<ReceivedItemChoiceWindow>(choice)](
                    const ReceivedItemChoiceWindow::Choice& selection) {
                    if (self) {
                        self->Hide(true);
                    }
                    if (page) {
                        // The routine is started on the page, not on the choice window, which has
                        // just been told to hide.
                        page->StartRoutine(page->SendingUseChoice(id, selection));
                    }
                });
            choice->Show(*choiceType, true);
            return;
        }
        const auto* potion = dynamic_cast<const PotionStuffType*>(type.get());
        if (potion == nullptr) {
            return;
        }
        // The check uses local data, so a potion whose type is already running is answered with a
        // message and no request is sent.
        if (!DataManager::Instance()->ContainUsedStuffWithPotionType(potion->PotionType())) {
            page->StartRoutine(page->SendingUseStuff(id));
            return;
        }
        // One potion of each potion type can run at a time.
        auto* message = windows->LoadWindow<MessageWindow>();
        if (message == nullptr) {
            return;
        }
        message->onOkButtonClicked.Subscribe([self = Engine::Ref<MessageWindow>(message)] {
            if (self) {
                self->Hide(true);
            }
        });
        const Core::Localization& texts = *Core::Localization::Instance();
        message->Show(texts.Get("window_message_title"), texts.Get("window_potion_use_impossible"), true);
    });
    window->onSellButtonClicked.Subscribe([page, popup, id] {
        if (popup) {
            popup->Hide(true);
        }
        auto* sell = WindowManager::Instance()->LoadWindow<StuffSellWindow>();
        if (sell == nullptr) {
            return;
        }
        HideOnClose(sell);
        sell->onSellButtonClicked.Subscribe([page, id, self = Engine::Ref<StuffSellWindow>(sell)] {
            if (!self) {
                return;
            }
            // The count is read from the window before it is told to hide, then passed by value,
            // so the routine no longer needs the window.
            const int count = self->Count();
            self->Hide(false);
            if (page) {
                page->StartRoutine(page->SendingSellStuff(id, count));
            }
        });
        sell->Show(id, 0, true);
    });
    window->onBuyButtonClicked.Subscribe([page, popup, id] {
        if (popup) {
            popup->Hide(true);
        }
        auto* buy = WindowManager::Instance()->LoadWindow<StuffBuyWindow>();
        if (buy == nullptr) {
            return;
        }
        HideOnClose(buy);
        // Buying takes the same path as selling: without the window there is no count to read, so
        // nothing is sent.
        buy->onBuyButtonClicked.Subscribe([page, id, self = Engine::Ref<StuffBuyWindow>(buy)] {
            if (!self) {
                return;
            }
            const int count = self->Count();
            self->Hide(false);
            if (page) {
                page->StartRoutine(page->SendingBuyStuff(id, count));
            }
        });
        buy->Show(id, 0, true);
    });
    window->onHided.Subscribe([page](UI::Window::BaseWindow*) {
        // No tab stays on, so the same item can be tapped again; the page ignores the -1.
        if (page && page->tabGroup_) {
            page->tabGroup_->SetActiveTab(UI::TabGroup::UNACTIVE_INDEX, true);
        }
    });
    // Folios are bought in the crafting window, not here.
    window->Show(StuffTypeResources::GetNameWithGroup(id), StuffTypeResources::GetDescription(id),
                 type->CanUse() && stuff->Count > 0, type->CanBuy() && !type->IsCraft(), type->CanSell(),
                 false, targetPosition, targetSize);
}

// Opens the action window for a chest, which has a single action. Whether the keys suffice is
// decided at the click, not when the window is shown, so the answer reflects the stock at that
// moment.
void InventoryPage::ShowInventoryActionWindow(const std::shared_ptr<Chest>& chest,
                                              Engine::Vector3 targetPosition, Engine::Vector2 targetSize) {
    using namespace UI::Window;
    auto* window = WindowManager::Instance()->LoadWindow<InventoryActionWindow>();
    if (window == nullptr) {
        return;
    }
    const Engine::Ref<InventoryPage> page(this);
    const Engine::Ref<InventoryActionWindow> popup(window);
    HideOnClose(window);
    window->onOpenButtonClicked.Subscribe([page, popup, chest] {
        const std::shared_ptr<ChestType>* chestType = DataManager::Instance()->ChestTypes().Get(chest->Key());
        const std::vector<std::shared_ptr<Stuff>> keys =
            chestType != nullptr ? (*chestType)->Keys : std::vector<std::shared_ptr<Stuff>>{};
        // With enough keys the popup goes and the opening window takes over. No key or chest is
        // booked at this point; that waits for the OK in ShowOpenChest.
        if (DataManager::Instance()->EnoughStuffs(keys, 1)) {
            if (popup) {
                popup->Hide(true);
            }
            if (page) {
                page->ShowOpenChest(chest);
            }
            return;
        }
        auto* transit = WindowManager::Instance()->LoadWindow<StoreTransitWindow>();
        if (transit != nullptr) {
            HideOnClose(transit);
            // The menu opens the store at the window's group on OK.
            transit->onOkButtonClicked.Subscribe([self = Engine::Ref<StoreTransitWindow>(transit)] {
                if (self) {
                    self->Hide(true);
                }
            });
            // The first key alone supplies the name in the message and the store group to jump to,
            // even if the chest lists several keys.
            const E_StuffTypeId key = keys.front()->StuffTypeId;
            const Core::Localization& texts = *Core::Localization::Instance();
            transit->Show(texts.Get("window_confirm_title"),
                          texts.Get("window_not_enough_buy", StuffTypeResources::GetName(key)),
                          ProductResources::GetProductGroup(key), true);
        }
        // The popup closes on this path too, whether or not the store window could be loaded.
        if (popup) {
            popup->Hide(true);
        }
    });
    window->onHided.Subscribe([page](UI::Window::BaseWindow*) {
        if (page && page->tabGroup_) {
            page->tabGroup_->SetActiveTab(UI::TabGroup::UNACTIVE_INDEX, true);
        }
    });
    const int id = chest->Key();
    // The four flags stand for use, buy, sell and open, as in the call for stuffs. A chest offers
    // open alone, and with Count 0 not even that.
    window->Show(ChestTypeResources::GetName(id), ChestTypeResources::GetDescription(id), false, false, false,
                 chest->Count > 0, targetPosition, targetSize);
}

// The window is given the chest id and yields the received items; this page books them in
// DataManager when OK is pressed. Until then the local chest data is left as it was by this code.
void InventoryPage::ShowOpenChest(const std::shared_ptr<Chest>& chest) {
    using UI::Window::OpenChestWindow;
    auto* window = WindowManager::Instance()->LoadWindow<OpenChestWindow>();
    if (window == nullptr) {
        return;
    }
    const int id = chest->Key();
    window->onOkButtonClicked.Subscribe(
        [page = Engine::Ref<InventoryPage>(this), self = Engine::Ref<OpenChestWindow>(window), id] {
            if (!self) {
                return;
            }
            // The items are copied out before the window is hidden, so the booking below does not
            // rely on the window.
            const std::optional<OpenChestWindow::Items> items = self->ReceivedItems();
            self->Hide(false);
            // A failed opening has no items and books nothing.
            if (items.has_value()) {
                DataManager::Instance()->OpenChest(id, *items);
            }
            if (page) {
                page->UpdateContent();
            }
        });
    window->Show(id, true);
}

// Waits for a request, takes the loading window away and, on failure, holds the caller until the
// error window is closed. It returns no result, so callers must test IsError themselves. Both
// parameters are taken by value, which keeps them alive in the coroutine across its waits.
Engine::Routine InventoryPage::WaitRequest(Engine::Ref<UI::Window::LoadingWindow> loading,
                                           Network::RequestPtr request) {
    co_await request;
    if (loading) {
        loading->Hide(true);
    }
    if (!request->IsError()) {
        co_return;
    }
    const Engine::Ref<UI::Window::ErrorWindow> error(
        WindowManager::Instance()->LoadWindow<UI::Window::ErrorWindow>());
    if (!error) {
        co_return;
    }
    error->onCloseButtonClicked.Subscribe([error] {
        if (error) {
            error->Hide(true);
        }
    });
    error->Show(request->ResponseCode(), request->ResponseMessage(), 0.0f, false);
    // The wait ends when the error window is inactive or gone, so a window destroyed without a
    // click cannot hang the calling routine.
    Engine::WaitWhile errorShown([error] { return error && error->IsActive(); });
    co_await errorShown;
}

namespace {

// May return an empty Ref when the window cannot be loaded. The request is then sent all the same,
// and WaitRequest skips the hiding.
Engine::Ref<UI::Window::LoadingWindow> ShowLoading() {
    const Engine::Ref<UI::Window::LoadingWindow> loading(
        WindowManager::Instance()->LoadWindow<UI::Window::LoadingWindow>());
    if (loading) {
        loading->Show(true);
    }
    return loading;
}

}  // namespace

// The request comes first and the local change second, so a refused purchase leaves the local data
// untouched. The same count goes to both: buying 3 asks for 3 and then books 3.
Engine::Routine InventoryPage::SendingBuyStuff(E_StuffTypeId stuffTypeId, int count) {
    const Engine::Ref<UI::Window::LoadingWindow> loading = ShowLoading();
    const Network::RequestPtr request = Network::NetworkController::Instance()->BuyStuff(stuffTypeId, count);
    co_await WaitRequest(loading, request);
    if (request->IsError()) {
        co_return;
    }
    DataManager::Instance()->BuyStuff(stuffTypeId, count);
    UpdateContent();
}

Engine::Routine InventoryPage::SendingSellStuff(E_StuffTypeId stuffTypeId, int count) {
    const Engine::Ref<UI::Window::LoadingWindow> loading = ShowLoading();
    const Network::RequestPtr request = Network::NetworkController::Instance()->SellStuff(stuffTypeId, count);
    co_await WaitRequest(loading, request);
    // WaitRequest has already shown the error by now, so the routine only has to stop before the
    // local sale.
    if (request->IsError()) {
        co_return;
    }
    DataManager::Instance()->SellStuff(stuffTypeId, count);
    UpdateContent();
}

Engine::Routine InventoryPage::SendingUseStuff(E_StuffTypeId usedStuffId) {
    const Engine::Ref<UI::Window::LoadingWindow> loading = ShowLoading();
    const Network::RequestPtr request = Network::NetworkController::Instance()->UseStuff(usedStuffId);
    co_await WaitRequest(loading, request);
    if (request->IsError()) {
        co_return;
    }
    // Reached only after a successful request, so a failed use does not take the stuff from the
    // local data.
    DataManager::Instance()->UseStuff(usedStuffId);
    UpdateContent();
}

// The selection is taken by value because the caller passes a reference from an event callback,
// which may end while this routine is still waiting.
Engine::Routine InventoryPage::SendingUseChoice(E_StuffTypeId usedStuffId,
                                                Base::OrderedMap<int, int> selectedStuffData) {
    if (selectedStuffData.Empty()) {
        co_return;
    }
    // Only the first entry is sent: a selection of option 12 with count 3 becomes optionId 12 and
    // count 3. An empty map has no first entry, hence the return above.
    const auto& [optionId, count] = *selectedStuffData.First();
    const Network::RequestParameters::StuffChoiceData data{optionId, count};
    const Engine::Ref<UI::Window::LoadingWindow> loading = ShowLoading();
    const Network::RequestPtr request =
        Network::NetworkController::Instance()->ChoiceStuff(usedStuffId, data);
    co_await WaitRequest(loading, request);
    if (request->IsError()) {
        co_return;
    }
    const auto body = request->GetResponse<Network::Response::ReceivedItemsBody>();
    std::vector<std::shared_ptr<ReceivedItem>> items;
    // If there is no body the list stays empty, and the choice is still booked and the reward
    // window still shown.
    if (body) {
        for (const Network::Response::ReceivedItem& item : body->data.received_items) {
            items.push_back(std::make_shared<ReceivedItem>(static_cast<E_ReceivedItemType>(item.type),
                                                           item.type_id, item.count));
        }
    }
    // The booking comes before the reward window is loaded, so the items are entered even when
    // that window is unavailable.
    DataManager::Instance()->UseChoiceStuff(usedStuffId, data.count, items);
    UpdateContent();
    const Engine::Ref<UI::Window::RewardWindow> reward(
        WindowManager::Instance()->LoadWindow<UI::Window::RewardWindow>());
    if (!reward) {
        co_return;
    }
    HideOnClose(reward.Get());
    const Core::Localization& texts = *Core::Localization::Instance();
    reward->Show(texts.Get("window_reward_choice_title"), texts.Get("window_reward_choice"), items, false);
}

void InventoryPage::FilterTabGroup_OnActiveTabChanged(int index) {
    ApplyFilter(static_cast<E_FilterType>(index));
}

// The reset to no active tab also arrives here. Without this test it would reach SelectItem, stop
// the scrolling and log the warning.
void InventoryPage::TabGroup_OnActiveTabChanged(int index) {
    if (index != UI::TabGroup::UNACTIVE_INDEX) {
        SelectItem(index);
    }
}

// The arguments are ignored, as the whole grid is refreshed whichever chest changed.
void InventoryPage::DataManager_OnChestChanged(int /*chestTypeId*/, int /*count*/) {
    UpdateContent();
}

void InventoryPage::DataManager_OnStuffChanged(E_StuffTypeId /*stuffTypeId*/, int /*count*/) {
    UpdateContent();
}

// Builds the fixed parts: the prefabs, the filter row and an empty scroll view. The item tabs are
// left to Init, which needs the prefabs and the scroll set here.
Engine::GameObject* InventoryPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("InventoryPage");
    auto* page = root->AddComponent<InventoryPage>();
    page->stuffTabButtonPrefab_ = Engine::Resources::Load<Engine::Template>(kStuffTabPath);
    page->potionStuffTabButtonPrefab_ = Engine::Resources::Load<Engine::Template>(kPotionTabPath);
    page->chestTabButtonPrefab_ = Engine::Resources::Load<Engine::Template>(kChestTabPath);

    Engine::GameObject* filterRow =
        Engine::UiBuilder::CreateRect(root, "Filters", {1000.0f, 140.0f}, {0.0f, 700.0f})->GetGameObject();
    auto* filters = filterRow->AddComponent<UI::TabGroup>();
    UI::TabGroup::TabButtonMap filterTabs;
    // The order must match E_FilterType, because the loop index serves as the tab's key and is
    // later cast to the filter. The icons below follow the same order.
    const char* names[] = {"All", "Chests", "BoostersPotions", "Drafts", "Folios"};
    // Each filter shows a picture of what it keeps: the inventory's chest for all of it, then a
    // chest, a boost, the first draft and the first folio.
    const char* icons[] = {"Icons/Tab_Inventory", "ChestIcons/ChestIcon_1", "StuffIcons/StuffIcon_5",
                           "StuffIcons/StuffIcon_9", "StuffIcons/StuffIcon_15"};
    for (int i = 0; i < 5; ++i) {
        // The five tabs sit 200 apart around the middle of the row, at x = -400, -200, 0, 200 and
        // 400.
        FilterTabButton* tab = FilterTabButton::Create(filterRow, names[i], {-400.0f + 200.0f * i, 0.0f});
        if (Engine::Image* icon = tab->IconImage()) {
            icon->SetSprite(Engine::Resources::Load<Engine::Sprite>(icons[i]));
            icon->SetPreserveAspect(true);
        }
        filterTabs.Set(i, Engine::Ref<UI::TabButton>(tab));
    }
    filters->SetTabButtons(filterTabs);
    filters->SetDefaultTabIndex(static_cast<int>(E_FilterType::All));
    page->filterTabGroup_ = Engine::Ref<UI::TabGroup>(filters);

    Engine::ScrollRect* scroll = Engine::UiBuilder::CreateScrollView(root, "Scroll", {1040.0f, 1300.0f});
    static_cast<Engine::RectTransform*>(scroll->GetTransform())->SetAnchoredPosition({0.0f, -40.0f});
    // Init puts the item tabs under this scroll view's content, and SelectItem uses the same
    // reference to stop its movement.
    page->scrollRect_ = Engine::Ref<Engine::ScrollRect>(scroll);
    return root;
}

}  // namespace Ornavel::Menu::Inventory
