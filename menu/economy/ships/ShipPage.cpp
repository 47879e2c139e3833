/*
 * Shows one ship class at a time and asks the server when another ship is to become current. Two
 * ships must be kept apart: `selectShip_` is the one viewed, while the current ship belongs to the
 * data store and changes here only after the server's answer. The tab strip feeds both, the active
 * tab changing the view and the select tab going on to the request. Choosing a ship and drawing it
 * are separate steps, so whoever calls `SetSelectShip` has to call `UpdateContent` for the change
 * to appear. Store events lead to that same full redraw.
 */
#include "menu/economy/ships/ShipPage.h"

#include "base/Log.h"
#include "core/AudioManager.h"
#include "data/DataManager.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipData.h"
#include "data/ships/ShipTypeResources.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "menu/shell/MenuTemplate.h"
#include "menu/economy/ships/ShipInfoView.h"
#include "menu/economy/ships/ShipTabsView.h"
#include "ui/notices/E_NoticeType.h"
#include "ui/notices/NoticeView.h"
#include "network/NetworkController.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/windowing/WindowManager.h"
#include "ui/look/Look.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace Ornavel::Menu::Ships {

namespace {

void SetShown(Engine::GameObject* object, bool value) {
    if (object != nullptr) {
        object->SetActive(value);
    }
}

// Components are switched through their game object. A `GameObject*` does not land here: on an
// equal match the plain overload above wins over the template.
template <class T>
void SetShown(T* component, bool value) {
    if (component != nullptr) {
        component->GetGameObject()->SetActive(value);
    }
}

}  // namespace

// Only stores the buttons. Their handlers are attached in `Start`, so a button handed over after
// that gets none.
void ShipPage::SetButtons(Engine::Button* pirates, Engine::Button* skins, Engine::Button* upgrade,
                          Engine::Button* create) {
    piratesButton_ = Engine::Ref<Engine::Button>(pirates);
    skinsButton_ = Engine::Ref<Engine::Button>(skins);
    upgradeButton_ = Engine::Ref<Engine::Button>(upgrade);
    createButton_ = Engine::Ref<Engine::Button>(create);
}

void ShipPage::Init() {
    Page::Init();
    const std::shared_ptr<Ship>& current = DataManager::Instance()->CurrShip();
    // Without a current ship the tabs stay uninitialised and `selectShip_` is not set here.
    if (current == nullptr) {
        Base::Log::Warning("ShipPage", "Init: no current ship");
        return;
    }
    // Set before the tabs are initialised, so the page already has a viewed ship by then;
    // `SetSelectShip` below then takes the store's answer and fills the stat view.
    selectShip_ = current;
    if (ShipTabsView* tabs = shipTabsView_.Get()) {
        tabs->Init(current->TypeId());
    }
    SetSelectShip(current->TypeId());
}

// Store events are not heard while the page is disabled, so each show draws afresh to catch up
// with what changed meanwhile.
void ShipPage::Show() {
    Page::Show();
    UpdateContent();
}

void ShipPage::SetSelectShip(int shipTypeId) {
    DataManager* data = DataManager::Instance();
    data->SetSelectShip(shipTypeId);
    // Read back from the store, so that the page, the stat rows and the store agree on the viewed
    // ship.
    selectShip_ = data->SelectShip();
    if (ShipInfoView* view = shipInfoView_.Get()) {
        view->Set(selectShip_, data->LastShip());
    }
}

void ShipPage::SetCurrentShip(int shipTypeId) {
    SetSelectShip(shipTypeId);
    // An unbuilt ship is viewed but never sent. The last test compares pointers, not ids, so it
    // relies on the store handing out the same object for the viewed and the current ship.
    if (selectShip_ != nullptr && selectShip_->IsCreated() &&
        selectShip_ != DataManager::Instance()->CurrShip()) {
        StartRoutine(SendingShipCurrent(selectShip_->Id()));
    }
}

void ShipPage::UpdateContent() {
    if (ShipInfoView* view = shipInfoView_.Get()) {
        view->UpdateContent();
    }
    if (ShipTabsView* tabs = shipTabsView_.Get()) {
        tabs->UpdateContent();
    }
    // The stat rows and tabs are refreshed even without a viewed ship; the rest needs one.
    if (selectShip_ == nullptr) {
        return;
    }
    const int typeId = selectShip_->TypeId();
    Engine::Image* icon = shipIconImage_.Get();
    if (icon != nullptr) {
        // The scale belongs to the ship class, so it applies to the skin picture and to the
        // outline alike. A class without layout data keeps the scale set before.
        if (const std::shared_ptr<const ShipData> layout = ShipTypeResources::GetShipData(typeId)) {
            icon->GetTransform()->SetLocalScale(layout->SkinUiScale());
        }
    }
    // The built and the unbuilt branch each set the same six objects on or off, since the page
    // moves between both states. An object added to one branch needs its counterpart in the other.
    if (selectShip_->IsCreated()) {
        const std::shared_ptr<Skin>& skin = selectShip_->CurrSkin();
        // A built ship without a current skin shows the default skin's picture, name and colour,
        // but an empty rarity text.
        const int skinTypeId = skin != nullptr ? skin->TypeId() : selectShip_->DefaultSkinTypeId();
        if (icon != nullptr) {
            icon->SetSprite(SkinTypeResources::GetSprite(skinTypeId));
            // Comes after the sprite, whose own size it takes over.
            icon->SetNativeSize();
        }
        if (Engine::Text* text = shipNameText_.Get()) {
            text->SetText(ShipTypeResources::GetName(typeId, selectShip_->Level()));
        }
        if (Engine::Text* text = skinNameText_.Get()) {
            text->SetText(SkinTypeResources::GetName(skinTypeId));
        }
        if (Engine::Text* text = skinRarityText_.Get()) {
            text->SetText(skin != nullptr ? SkinTypeResources::GetRarityName(skin->Rarity()) : std::string());
            text->SetColor(SkinTypeResources::GetSkinRarityNameColor(skinTypeId));
        }
        SetShown(shipNameLockGO_.Get(), false);
        SetShown(skinNameText_.Get(), true);
        SetShown(skinRarityText_.Get(), true);
        SetShown(notCreatedGO_.Get(), false);
        SetShown(upgradeButton_.Get(), true);
        SetShown(createButton_.Get(), false);
        if (Engine::Button* button = upgradeButton_.Get()) {
            // At the top level the button stays visible but cannot be pressed.
            button->SetInteractable(selectShip_->Level() < Ship::LEVEL_MAX);
        }
        return;
    }
    if (icon != nullptr) {
        icon->SetSprite(ShipTypeResources::GetOutlineIcon(typeId));
        icon->SetNativeSize();
    }
    if (Engine::Text* text = shipNameText_.Get()) {
        text->SetText(ShipTypeResources::GetName(typeId));
    }
    SetShown(shipNameLockGO_.Get(), true);
    SetShown(skinNameText_.Get(), false);
    SetShown(skinRarityText_.Get(), false);
    SetShown(notCreatedGO_.Get(), true);
    SetShown(upgradeButton_.Get(), false);
    SetShown(createButton_.Get(), true);
    if (Engine::Button* button = createButton_.Get()) {
        const std::shared_ptr<UserInfo>& user = DataManager::Instance()->UserInfo();
        // Reaching the minimum level is enough: for a ship that needs level 5, the button is off
        // at 4 and on at 5. Without user data it stays off. The price plays no part here.
        button->SetInteractable(user != nullptr && user->Level >= selectShip_->MinUserLevel());
    }
}

// These handlers are not removed in `OnDisable`, unlike those of the store. A widget that is
// missing now is skipped for good.
void ShipPage::Start() {
    if (Engine::Button* button = piratesButton_.Get()) {
        button->onClick.Subscribe(this, &ShipPage::PiratesButton_OnClick);
    }
    if (Engine::Button* button = skinsButton_.Get()) {
        button->onClick.Subscribe(this, &ShipPage::SkinsButton_OnClick);
    }
    if (Engine::Button* button = upgradeButton_.Get()) {
        button->onClick.Subscribe(this, &ShipPage::UpgradeButton_OnClick);
    }
    if (Engine::Button* button = createButton_.Get()) {
        button->onClick.Subscribe(this, &ShipPage::CreateButton_OnClick);
    }
    if (ShipTabsView* tabs = shipTabsView_.Get()) {
        tabs->onActiveTabChenged.Subscribe(this, &ShipPage::ShipTabsView_OnActiveTabChenged);
        tabs->onSelectTabChenged.Subscribe(this, &ShipPage::ShipTabsView_OnSelectTabChenged);
    }
}

// The store's events are static and not tied to this page, so every subscription here needs its
// match in `OnDisable`; one left out would keep calling a disabled page.
void ShipPage::OnEnable() {
    DataManager::onStuffChanged.Subscribe(this, &ShipPage::DataManager_OnStuffChanged);
    DataManager::onUserLevelChenged.Subscribe(this, &ShipPage::DataManager_OnUserLevelChenged);
    DataManager::onNewSkinAdded.Subscribe(this, &ShipPage::DataManager_OnNewSkinAdded);
    DataManager::onShipUpgraded.Subscribe(this, &ShipPage::DataManager_OnShipUpgraded);
    DataManager::onShipCreated.Subscribe(this, &ShipPage::DataManager_OnShipCreated);
}

void ShipPage::OnDisable() {
    DataManager::onStuffChanged.Unsubscribe(this, &ShipPage::DataManager_OnStuffChanged);
    DataManager::onUserLevelChenged.Unsubscribe(this, &ShipPage::DataManager_OnUserLevelChenged);
    DataManager::onNewSkinAdded.Unsubscribe(this, &ShipPage::DataManager_OnNewSkinAdded);
    DataManager::onShipUpgraded.Unsubscribe(this, &ShipPage::DataManager_OnShipUpgraded);
    DataManager::onShipCreated.Unsubscribe(this, &ShipPage::DataManager_OnShipCreated);
}

void ShipPage::PiratesButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
}

void ShipPage::SkinsButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onSkinsButtonClicked.Raise();
}

// The press is only reported. The page itself changes when the store raises its upgrade event.
void ShipPage::UpgradeButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onUpgradeButtonClicked.Raise();
}

void ShipPage::CreateButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onCreateButtonClicked.Raise();
}

// Looking at another class sends nothing to the server.
void ShipPage::ShipTabsView_OnActiveTabChenged(int shipTypeId) {
    SetSelectShip(shipTypeId);
    UpdateContent();
}

// The request may still be running when this returns, so the current ship must not be taken as
// changed yet.
void ShipPage::ShipTabsView_OnSelectTabChenged(int shipTypeId) {
    SetCurrentShip(shipTypeId);
}

void ShipPage::DataManager_OnStuffChanged(E_StuffTypeId /*stuffTypeId*/, int /*count*/) {
    UpdateContent();
}

// The user's level feeds the HP and seats rows and decides whether the create button can be
// pressed.
void ShipPage::DataManager_OnUserLevelChenged(int /*oldLevel*/, int /*newLevel*/) {
    UpdateContent();
}

void ShipPage::DataManager_OnNewSkinAdded(std::shared_ptr<Skin> /*skin*/) {
    UpdateContent();
}

// Redraws after a failed upgrade too, as `success` is not looked at.
void ShipPage::DataManager_OnShipUpgraded(std::shared_ptr<Ship> /*ship*/,
                                          const std::vector<std::shared_ptr<Stuff>>& /*price*/,
                                          E_StuffTypeId /*extraId*/, bool /*success*/) {
    UpdateContent();
}

// If the viewed ship now counts as created, the redraw swaps the outline and create button for the
// skin and upgrade button.
void ShipPage::DataManager_OnShipCreated(std::shared_ptr<Ship> /*ship*/,
                                         const std::vector<std::shared_ptr<Stuff>>& /*price*/,
                                         E_StuffTypeId /*extraId*/) {
    UpdateContent();
}

// Runs across the wait for the server: loading window, request, then either the error path or the
// booking. The id is taken by value, so it stays the one sent even if another ship is viewed
// meanwhile.
Engine::Routine ShipPage::SendingShipCurrent(int shipId) {
    using UI::Window::ErrorWindow;
    using UI::Window::LoadingWindow;
    using UI::Window::WindowManager;
    const Engine::Ref<LoadingWindow> loading = WindowManager::Instance()->LoadWindow<LoadingWindow>();
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request = Network::NetworkController::Instance()->SetShipCurrent(shipId);
    co_await request;
    // Tested again because the window may have gone during the wait. It is hidden before the
    // result is examined, so neither outcome leaves it open.
    if (loading) {
        loading->Hide(true);
    }
    DataManager* data = DataManager::Instance();
    if (request->IsError()) {
        const Engine::Ref<ErrorWindow> error = WindowManager::Instance()->LoadWindow<ErrorWindow>();
        if (error) {
            // The handler holds its own copy of the reference and tests it on the click, when the
            // window may no longer exist.
            error->SubscribeCloseButtonClicked([error] {
                if (error) {
                    error->Hide(false);
                }
            });
            error->Show(request->ResponseCode(), request->ResponseMessage(), 0.0f, false);
        }
        // The mark moved to the tapped tab before the answer; it goes back to the ship that is
        // still current. That selection names the current ship, so it sends nothing, but it also
        // views it: the tapped ship stays the one viewed, as its tab is still the active one.
        const std::shared_ptr<Ship>& current = data->CurrShip();
        if (current != nullptr && selectShip_ != nullptr) {
            // Kept as a number before the tab is set, because that selection replaces
            // `selectShip_`.
            const int viewed = selectShip_->TypeId();
            if (ShipTabsView* tabs = shipTabsView_.Get()) {
                tabs->SetSelectTab(current->TypeId());
            }
            SetSelectShip(viewed);
        }
        co_return;
    }
    // The ship the server confirmed, by the id that was sent, whatever is viewed by now.
    data->SetCurrShipWithId(shipId);
    const std::shared_ptr<Ship>& current = data->CurrShip();
    if (current == nullptr) {
        co_return;
    }
    // The store is already updated, so if this selection comes back through `SetCurrentShip` it
    // finds the ship current and sends nothing. Marking the tab before the booking could ask the
    // server a second time.
    if (ShipTabsView* tabs = shipTabsView_.Get()) {
        tabs->SetSelectTab(current->TypeId());
    }
}

Engine::GameObject* ShipPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("ShipPage");
    auto* page = root->AddComponent<ShipPage>();
    page->shipTabsView_ = ShipTabsView::Create(root);
    page->shipIconImage_ = MenuTemplate::CreateImage(root, "ShipIconImage", {600.0f, 400.0f}, {0.0f, 150.0f});
    // The ship's and the skin's names and the skin's rarity (in its rarity's light colour) lie
    // over the page's sky and horizon: they read on a dark band, whichever of them is shown.
    Engine::Image* band = Engine::UiBuilder::CreatePanel(root, "HeaderBand", {720.0f, 160.0f},
                                                         Engine::Color::White(), {0.0f, 410.0f});
    // The band lets touches through. Centred at 410 and 160 high, it spans 330 to 490, which holds
    // all the labels: the ship name reaches up to 485 and the rarity down to 336.
    band->SetRaycastTarget(false);
    UI::Look::SetSliced(band, UI::Look::kPanelDarkSprite);
    page->shipNameText_ =
        MenuTemplate::CreateLabel(root, "ShipNameText", {600.0f, 60.0f}, {0.0f, 455.0f}, 44);
    page->shipNameLockGO_ =
        MenuTemplate::CreateImage(root, "ShipNameLockGO", {50.0f, 60.0f}, {-340.0f, 455.0f})->GetGameObject();
    page->skinNameText_ =
        MenuTemplate::CreateLabel(root, "SkinNameText", {600.0f, 50.0f}, {0.0f, 400.0f}, 34);
    page->skinRarityText_ =
        MenuTemplate::CreateLabel(root, "SkinRarityText", {600.0f, 40.0f}, {0.0f, 356.0f}, 30);
    // Shares its place with the skin name at height 400; `UpdateContent` shows only one of the
    // two.
    Engine::GameObject* notCreated =
        MenuTemplate::CreateLocalizedLabel(root, "NotCreatedGO", {600.0f, 50.0f}, {0.0f, 400.0f}, 34,
                                           "ship_not_created")
            ->GetGameObject();
    page->notCreatedGO_ = notCreated;
    page->shipInfoView_ = ShipInfoView::Create(root);
    Engine::Button* pirates =
        MenuTemplate::CreateButton(root, "PiratesButton", {200.0f, 160.0f}, {-380.0f, -560.0f});
    Engine::Button* skins =
        MenuTemplate::CreateButton(root, "SkinsButton", {200.0f, 160.0f}, {380.0f, -560.0f});
    Engine::Button* upgrade =
        MenuTemplate::CreateButton(root, "UpgradeButton", {420.0f, 160.0f}, {0.0f, -560.0f});
    // Lies exactly over the upgrade button, which works because `UpdateContent` hides one whenever
    // it shows the other.
    Engine::Button* create =
        MenuTemplate::CreateButton(root, "CreateButton", {420.0f, 160.0f}, {0.0f, -560.0f});
    // The notices are created under their buttons, so the upgrade and create marks disappear
    // together with a hidden button.
    UI::NumericNoticeView::Create(skins->GetGameObject(), {E_NoticeType::SelcetShipSkinNew});
    UI::NoticeView::Create(upgrade->GetGameObject(), {E_NoticeType::SelectShipCanUpgrade});
    UI::NoticeView::Create(create->GetGameObject(), {E_NoticeType::SelectShipCanCreate});
    page->SetButtons(pirates, skins, upgrade, create);
    return root;
}

}  // namespace Ornavel::Menu::Ships
