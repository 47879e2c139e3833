/*
 * Lists the chosen ship's skins as pooled cards and runs the apply and sell flows started from
 * them. Show takes the ship from the DataManager, and the page works on that ship until the next
 * Show. A tap reaches TabGroup_OnActiveTabChanged, which opens the action window; its buttons lead
 * to the info window, the confirm window or a request routine. After a successful reply,
 * SelectItem or RemoveItem updates the cards and the texts. Skin ids serve as tab keys throughout,
 * so every index parameter here is a skin id.
 */
#include "menu/economy/skins/SkinsPage.h"

#include <algorithm>
#include <vector>

#include "core/ObjectPool.h"
#include "core/SystemExtensions.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/ships/Ship.h"
#include "data/ships/Skin.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/MenuTemplate.h"
#include "menu/economy/skins/SkinTabButton.h"
#include "network/NetworkController.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/pages/SelectableTabGroup.h"
#include "ui/windowing/WindowManager.h"
#include "windows/skins/SkinActionWindow.h"
#include "windows/skins/SkinConfirmSellWindow.h"
#include "windows/skins/SkinInfoWindow.h"

namespace Ornavel::Menu {

namespace {

using UI::Window::WindowManager;

// The handler holds a Ref and tests it, so a window already gone when the event comes is skipped.
template <class TWindow>
void HideOnClose(TWindow* window) {
    window->onCloseButtonClicked.Subscribe([self = Engine::Ref<TWindow>(window)] {
        if (self) {
            self->Hide(true);
        }
    });
}

// Shown without waiting for it: the routine that failed ends at once.
void ShowError(const Network::Request& request) {
    const Engine::Ref<UI::Window::ErrorWindow> error(
        WindowManager::Instance()->LoadWindow<UI::Window::ErrorWindow>());
    if (!error) {
        return;
    }
    error->onCloseButtonClicked.Subscribe([error] {
        if (error) {
            error->Hide(false);
        }
    });
    error->Show(request.ResponseCode(), request.ResponseMessage(), 0.0f, false);
}

// Get yields a pointer to the stored entry, or null for an unknown id; both that and a null entry
// come back as an empty pointer.
std::shared_ptr<Skin> SkinOf(const Ship& ship, int skinId) {
    const std::shared_ptr<Skin>* skin = ship.Skins().Get(skinId);
    return skin != nullptr ? *skin : nullptr;
}

// Skins are compared by instance id, so a second skin of the same type is not taken for the
// current one. A ship not yet created has no current skin.
bool IsCurrent(const Ship& ship, const Skin& skin) {
    return ship.IsCreated() && ship.CurrSkin() && ship.CurrSkin()->Id() == skin.Id();
}

}  // namespace

// The group is added at run time, not in CreateTemplate. The page subscribes before the group's
// Init, and a notification with UNACTIVE_INDEX would do nothing in the handler.
void SkinsPage::Init() {
    auto* group = GetGameObject()->AddComponent<UI::SelectableTabGroup>();
    tabGroup_ = Engine::Ref<UI::SelectableTabGroup>(group);
    group->onActiveTabChanged.Subscribe(this, &SkinsPage::TabGroup_OnActiveTabChanged);
    group->Init(UI::TabGroup::UNACTIVE_INDEX);
    SinglePage::Init();
}

// The cards go back to the pool before the group is cleared, because the group holds the page's
// only list of them.
void SkinsPage::RecycleCards() {
    UI::SelectableTabGroup* group = tabGroup_.Get();
    if (group == nullptr) {
        return;
    }
    for (const auto& [id, ref] : group->TabButtons()) {
        if (UI::TabButton* card = ref.Get()) {
            Core::ObjectPool::Recycle(card->GetGameObject());
        }
    }
    group->ClearTabButtons();
}

void SkinsPage::Show() {
    SinglePage::Show();
    selectShip_ = DataManager::Instance()->SelectShip();
    // Old cards leave even when no ship is chosen, so the page can't keep showing those of an
    // earlier ship.
    RecycleCards();
    UI::SelectableTabGroup* group = tabGroup_.Get();
    if (group == nullptr || !selectShip_) {
        UpdateContent();
        return;
    }
    std::vector<std::shared_ptr<Skin>> skins = selectShip_->Skins().Values();
    // Higher rarity comes first, then the higher type id. For example (low, 5), (high, 1), (low,
    // 9) becomes (high, 1), (low, 9), (low, 5). Skins equal in both keep the order in which Values
    // gave them.
    std::stable_sort(skins.begin(), skins.end(), [](const auto& a, const auto& b) {
        if (a->Rarity() != b->Rarity()) {
            return a->Rarity() > b->Rarity();
        }
        return a->TypeId() > b->TypeId();
    });
    Engine::ScrollRect* scroll = scrollRect_.Get();
    Engine::Transform* content = scroll != nullptr ? scroll->Content() : nullptr;
    Engine::GameObject* prefab = skinTabButtonPrefab_ ? skinTabButtonPrefab_->GetRoot() : nullptr;
    for (const std::shared_ptr<Skin>& skin : skins) {
        Engine::GameObject* copy = Core::ObjectPool::Spawn(prefab, content);
        auto* card = copy != nullptr ? copy->GetComponent<SkinTabButton>() : nullptr;
        // A copy without the card component is left out of the group, and the remaining skins
        // still get their cards.
        if (card == nullptr) {
            continue;
        }
        // A recycled card may still be on from its last use.
        card->SetIsOn(false);
        card->Init(skin);
        group->AddTabButton(skin->Id(), card);
    }
    // The group is refreshed only after all cards are in it. Then no card is active, and the
    // current skin is marked, or none if the ship is not created or has no current skin.
    group->UpdateAllContent();
    group->SetActiveTab(UI::TabGroup::UNACTIVE_INDEX, true);
    group->SetSelectTab(selectShip_->IsCreated() && selectShip_->CurrSkin() ? selectShip_->CurrSkin()->Id()
                                                                            : UI::TabGroup::UNACTIVE_INDEX);
    if (scroll != nullptr) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
    UpdateContent();
}

void SkinsPage::UpdateContent() {
    SinglePage::UpdateContent();
    const Core::Localization& texts = *Core::Localization::Instance();
    if (Engine::Text* title = titleText_.Get()) {
        // The title names the current skin only for a created ship that has one; having no ship at
        // all gives the same text as a ship not created.
        if (selectShip_ && selectShip_->IsCreated() && selectShip_->CurrSkin()) {
            title->SetText(texts.Get("ship_skin_select", SkinTypeResources::GetNameWithRarityColor(
                                                             selectShip_->CurrSkin()->TypeId())));
        } else {
            title->SetText(texts.Get("ship_skin_not_created"));
        }
    }
    if (Engine::GameObject* none = noSkinsGO_.Get()) {
        none->SetActive(!selectShip_ || selectShip_->Skins().Empty());
    }
}

// The new marks are cleared on leaving, so cards the player never tapped still show theirs while
// the page is open.
void SkinsPage::Hide() {
    SinglePage::Hide();
    if (!selectShip_) {
        return;
    }
    // The new skins are gathered first and reported afterwards, so the loop over the ship's
    // collection is over before the DataManager changes anything.
    std::vector<std::shared_ptr<Skin>> newSkins;
    for (const auto& [id, skin] : selectShip_->Skins()) {
        if (skin->IsNew()) {
            newSkins.push_back(skin);
        }
    }
    for (const std::shared_ptr<Skin>& skin : newSkins) {
        DataManager::Instance()->SelectNewSkin(skin);
    }
}

// The cast turns both a missing tab and a tab of another class into null, so callers need a single
// check.
SkinTabButton* SkinsPage::CardOf(int skinId) const {
    return tabGroup_ ? dynamic_cast<SkinTabButton*>(tabGroup_->GetTabButton(skinId)) : nullptr;
}

// Opens the action window for the tapped card. UNACTIVE_INDEX means that no card is active and
// needs no window.
void SkinsPage::TabGroup_OnActiveTabChanged(int index) {
    if (index == UI::TabGroup::UNACTIVE_INDEX || !selectShip_) {
        return;
    }
    const std::shared_ptr<Skin> skin = SkinOf(*selectShip_, index);
    SkinTabButton* card = CardOf(index);
    if (!skin || card == nullptr) {
        return;
    }
    const bool current = IsCurrent(*selectShip_, *skin);
    if (skin->IsNew()) {
        DataManager::Instance()->SelectNewSkin(skin);
    }
    // Movement is stopped first, so that leftover scrolling does not shift the card after it is
    // measured. The list jumps only when the card is not fully visible, and this happens before
    // the card's position is read for the window below.
    if (Engine::ScrollRect* scroll = scrollRect_.Get()) {
        scroll->StopMovement();
        const auto& rect = *static_cast<const Engine::RectTransform*>(card->GetTransform());
        if (!Core::SystemExtensions::IsFullVisibleVertically(*scroll, rect)) {
            scroll->SetVerticalNormalizedPosition(
                Core::SystemExtensions::GetCenterVerticalNormalizedPosition(*scroll, rect));
        }
    }
    // The new mark was cleared above, so the card rereads the skin to drop its notice.
    card->UpdateContent();
    // With skin 7 current on a created ship, tapping 7 allows neither action, while tapping 9
    // allows apply, and sell if CanSell agrees. On a ship not created apply is off, but a skin may
    // still be sold.
    const bool canApply = selectShip_->IsCreated() && !current;
    const bool canSell = !current && skin->CanSell();
    ShowSkinActionWindow(skin, canApply, canSell, card->GetTransform()->Position());
}

void SkinsPage::ShowSkinActionWindow(const std::shared_ptr<Skin>& skin, bool canApply, bool canSell,
                                     Engine::Vector3 targetPosition) {
    using UI::Window::SkinActionWindow;
    auto* window = WindowManager::Instance()->LoadWindow<SkinActionWindow>();
    if (window == nullptr) {
        return;
    }
    // The handlers run later, so page and window are held as Refs and tested on use, while the
    // captured shared pointer keeps the skin alive for them.
    const Engine::Ref<SkinsPage> page(this);
    const Engine::Ref<SkinActionWindow> self(window);
    window->onApplyButtonClicked.Subscribe([page, self, skin] {
        if (self) {
            self->Hide(true);
        }
        // The ship is read at the moment of the click, not when the window was opened.
        if (page && page->selectShip_) {
            page->StartRoutine(page->SendingSetShipSkin(page->selectShip_->Id(), skin->Id()));
        }
    });
    window->onInfoButtonClicked.Subscribe([page, self, skin, canApply, canSell] {
        if (self) {
            self->Hide(true);
        }
        if (page) {
            page->ShowSkinInfoWindow(skin, canApply, canSell);
        }
    });
    window->onSellButtonClicked.Subscribe([page, self, skin] {
        if (self) {
            self->Hide(true);
        }
        if (page) {
            page->ShowSkinConfirmSellWindow(skin);
        }
    });
    HideOnClose(window);
    // Hiding is the common end of the close, apply, info and sell paths, so the card is switched
    // off in this one place.
    window->onHided.Subscribe([page](UI::Window::BaseWindow*) {
        // No card stays on once its window is gone; the handler ignores the -1.
        if (page && page->tabGroup_) {
            page->tabGroup_->SetActiveTab(UI::TabGroup::UNACTIVE_INDEX, true);
        }
    });
    window->Show(*skin, canApply, canSell, targetPosition);
}

// The two flags are passed on from the action window instead of being worked out again, so both
// windows offer the same actions.
void SkinsPage::ShowSkinInfoWindow(const std::shared_ptr<Skin>& skin, bool canApply, bool canSell) {
    using UI::Window::SkinInfoWindow;
    auto* window = WindowManager::Instance()->LoadWindow<SkinInfoWindow>();
    if (window == nullptr) {
        return;
    }
    const Engine::Ref<SkinsPage> page(this);
    const Engine::Ref<SkinInfoWindow> self(window);
    window->onApplyButtonClicked.Subscribe([page, self, skin] {
        if (self) {
            self->Hide(true);
        }
        if (page && page->selectShip_) {
            page->StartRoutine(page->SendingSetShipSkin(page->selectShip_->Id(), skin->Id()));
        }
    });
    window->onSellButtonClicked.Subscribe([page, self, skin] {
        if (self) {
            self->Hide(true);
        }
        if (page) {
            page->ShowSkinConfirmSellWindow(skin);
        }
    });
    HideOnClose(window);
    window->Show(*skin, canApply, canSell, true);
}

void SkinsPage::ShowSkinConfirmSellWindow(const std::shared_ptr<Skin>& skin) {
    using UI::Window::SkinConfirmSellWindow;
    auto* window = WindowManager::Instance()->LoadWindow<SkinConfirmSellWindow>();
    if (window == nullptr) {
        return;
    }
    HideOnClose(window);
    // Only the id is captured, as the routine looks the skin up again after the reply. Nothing is
    // sent until OK is clicked.
    window->onOkButtonClicked.Subscribe([page = Engine::Ref<SkinsPage>(this),
                                         self = Engine::Ref<SkinConfirmSellWindow>(window), id = skin->Id()] {
        if (self) {
            self->Hide(false);
        }
        if (page) {
            page->StartRoutine(page->SendingSellSkin(id));
        }
    });
    window->Show(*skin, true);
}

// The ids are taken by value, so they live in the coroutine across the wait. The ship's data
// changes only after a reply without error.
Engine::Routine SkinsPage::SendingSetShipSkin(int shipId, int skinId) {
    const Engine::Ref<UI::Window::LoadingWindow> loading(
        WindowManager::Instance()->LoadWindow<UI::Window::LoadingWindow>());
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request = Network::NetworkController::Instance()->SetShipSkin(shipId, skinId);
    co_await request;
    // The loading window may have gone during the wait, so its Ref is tested again. It is hidden
    // before the error check, so a failed request does not leave it over the error window.
    if (loading) {
        loading->Hide(true);
    }
    if (request->IsError()) {
        ShowError(*request);
        co_return;
    }
    SelectItem(skinId);
}

Engine::Routine SkinsPage::SendingSellSkin(int skinId) {
    const Engine::Ref<UI::Window::LoadingWindow> loading(
        WindowManager::Instance()->LoadWindow<UI::Window::LoadingWindow>());
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request = Network::NetworkController::Instance()->SellSkin(skinId);
    co_await request;
    if (loading) {
        loading->Hide(true);
    }
    if (request->IsError()) {
        ShowError(*request);
        co_return;
    }
    // The skin is looked up after the wait, since the ship's collection may have changed
    // meanwhile. If it is no longer there, the booking is skipped but its card is still removed.
    const std::shared_ptr<Skin> skin = selectShip_ ? SkinOf(*selectShip_, skinId) : nullptr;
    if (skin) {
        DataManager::Instance()->SellSkin(skin);
    }
    RemoveItem(skinId);
}

// ApplySkin comes before UpdateContent, because the title is built from the ship's current skin.
// An id the ship does not have changes nothing.
void SkinsPage::SelectItem(int index) {
    const std::shared_ptr<Skin> skin = selectShip_ ? SkinOf(*selectShip_, index) : nullptr;
    if (!skin) {
        return;
    }
    DataManager::Instance()->ApplySkin(skin);
    if (tabGroup_) {
        tabGroup_->SetSelectTab(index);
    }
    UpdateContent();
}

// The card has to be found and recycled while the group still knows it; after RemoveTabButton,
// CardOf could no longer reach it.
void SkinsPage::RemoveItem(int index) {
    if (SkinTabButton* card = CardOf(index)) {
        Core::ObjectPool::Recycle(card->GetGameObject());
    }
    if (tabGroup_) {
        tabGroup_->RemoveTabButton(index);
    }
    // Selling the last skin leaves the ship's collection empty, and this refresh brings up the
    // no-skins object.
    UpdateContent();
}

// Builds the page's fixed parts and loads the card template that Show spawns from. The cards
// themselves are made at each Show.
Engine::GameObject* SkinsPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("SkinsPage");
    auto* page = root->AddComponent<SkinsPage>();
    page->skinTabButtonPrefab_ = Engine::Resources::Load<Engine::Template>(kCardTemplatePath);
    Engine::Text* title = Engine::UiBuilder::CreateText(root, "TitleText", "", {900.0f, 90.0f}, 44);
    title->GetRectTransform()->SetAnchoredPosition({0.0f, 780.0f});
    page->titleText_ = Engine::Ref<Engine::Text>(title);
    Engine::ScrollRect* scroll = Engine::UiBuilder::CreateScrollView(root, "Scroll", {1000.0f, 1400.0f});
    static_cast<Engine::RectTransform*>(scroll->GetTransform())->SetAnchoredPosition({0.0f, -60.0f});
    page->scrollRect_ = Engine::Ref<Engine::ScrollRect>(scroll);
    Engine::Text* none = Engine::UiBuilder::CreateText(root, "NoSkinsGO", "", {800.0f, 120.0f}, 36);
    page->noSkinsGO_ = Engine::Ref<Engine::GameObject>(none->GetGameObject());
    page->SetBackButton(MenuTemplate::CreateBackButton(root));
    return root;
}

}  // namespace Ornavel::Menu
