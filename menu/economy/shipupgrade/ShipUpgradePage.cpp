/*
 * Runs the page on which the selected ship is built or upgraded and missing stuff is obtained.
 * Show takes the ship from DataManager and hands it to the three views, and UpdateContent redraws
 * them and the buttons. A press on build or upgrade goes through CreateOrUpgradeShip, which checks
 * the choice, the price and the level, then asks for confirmation before a routine sends the
 * request. The routines book an accepted result in DataManager before they redraw, because the
 * views read their counts from there. Window callbacks hold references and test them first, as the
 * page or window may be gone by then.
 */
#include "menu/economy/shipupgrade/ShipUpgradePage.h"

#include <functional>
#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "data/store/ProductResources.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipTypeResources.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/scene/GameObject.h"
#include "menu/shell/MenuTemplate.h"
#include "menu/economy/shipupgrade/ExtraStuffSelectView.h"
#include "menu/economy/shipupgrade/ShipInfoView.h"
#include "menu/economy/shipupgrade/ShipPriceView.h"
#include "network/E_ExceptionType.h"
#include "network/NetworkController.h"
#include "network/response/CreateShipBody.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/inventory/CraftFolioWindow.h"
#include "windows/offers/StoreTransitWindow.h"
#include "windows/inventory/StuffBuyWindow.h"
#include "windows/inventory/UpgradeShipWindow.h"

namespace Ornavel::Menu::ShipUpgrade {

namespace {

using UI::Window::MessageWindow;
using UI::Window::WindowManager;

// Gives the first kind in the map's own order, or None for an empty map.
E_StuffTypeId FirstKey(const StuffMap& map) {
    const auto* first = map.First();
    return first != nullptr ? first->first : E_StuffTypeId::None;
}

// A missing record and an empty one both count as zero owned.
int OwnedCount(E_StuffTypeId stuffTypeId) {
    const auto* owned = DataManager::Instance()->Stuffs().Get(stuffTypeId);
    return owned != nullptr && *owned != nullptr ? (*owned)->Count : 0;
}

std::string Text(const char* key) {
    return Core::Localization::Instance()->Get(key);
}

template <class... Args>
std::string Text(const char* key, const Args&... args) {
    return Core::Localization::Instance()->Get(key, args...);
}

// A message with OK, and with a close button only when `onClose` is given. `onOk` runs after the
// window was hidden without animation; without it OK hides the window animated.
void ShowMessage(const std::string& title, const std::string& message, std::function<void()> onOk,
                 bool withClose) {
    const Engine::Ref<MessageWindow> window = WindowManager::Instance()->LoadWindow<MessageWindow>();
    // If the window cannot be loaded, no message appears and onOk never runs.
    if (!window) {
        return;
    }
    window->onOkButtonClicked.Subscribe([window, onOk = std::move(onOk)] {
        if (!window) {
            return;
        }
        if (onOk) {
            // The message is hidden at once so that it is out of the way before onOk opens the
            // next window or starts a request.
            window->Hide(false);
            onOk();
        } else {
            window->Hide(true);
        }
    });
    if (withClose) {
        window->onCloseButtonClicked.Subscribe([window] {
            if (window) {
                window->Hide(true);
            }
        });
    }
    window->Show(title, message, true);
}

void ShowError(int code, const std::string& message) {
    const Engine::Ref<UI::Window::ErrorWindow> error =
        WindowManager::Instance()->LoadWindow<UI::Window::ErrorWindow>();
    if (!error) {
        return;
    }
    error->SubscribeCloseButtonClicked([error] {
        if (error) {
            error->Hide(false);
        }
    });
    error->Show(code, message, 0.0f, false);
}

void ShowError(const Network::Request& request) {
    ShowError(request.ResponseCode(), request.ResponseMessage());
}

}  // namespace

// Hooks the views and buttons to the page's handlers. References that are empty at this moment are
// skipped, and nothing here hooks them later.
void ShipUpgradePage::Awake() {
    if (ExtraStuffSelectView* view = extraStuffSelectView_.Get()) {
        view->onAddButtonClick.Subscribe(this, &ShipUpgradePage::ExtraStuffSelectView_OnAddButtonClick);
        view->onStuffSelected.Subscribe(this, &ShipUpgradePage::ExtraStuffSelectView_OnStuffSelected);
    }
    if (ShipPriceView* view = shipPriceView_.Get()) {
        view->onAddButtonClicked.Subscribe(this, &ShipUpgradePage::ShipPriceView_OnAddButtonClicked);
    }
    if (Engine::Button* button = backButton_.Get()) {
        button->onClick.Subscribe(this, &ShipUpgradePage::BackButton_OnClick);
    }
    if (Engine::Button* button = upgradeButton_.Get()) {
        button->onClick.Subscribe(this, &ShipUpgradePage::UpgradeButton_OnClick);
    }
    if (Engine::Button* button = createButton_.Get()) {
        button->onClick.Subscribe(this, &ShipUpgradePage::CreateButton_OnClick);
    }
}

void ShipUpgradePage::Show() {
    Page::Show();
    DataManager* data = DataManager::Instance();
    // The selected ship is read once per Show. A selection changed elsewhere while the page is
    // open is not picked up until the page is shown again.
    selectShip_ = data->SelectShip();
    if (ShipInfoView* view = shipInfoView_.Get()) {
        // The views must get the ship before UpdateContent below, since that call makes them draw
        // whatever ship they hold.
        view->Set(selectShip_, data->LastShip());
    }
    if (ExtraStuffSelectView* view = extraStuffSelectView_.Get()) {
        view->Set(selectShip_);
        // The first extra of the ship is chosen in advance, so the page opens with a choice made;
        // a ship without extras gets None.
        view->SetExtraStuffTypeId(selectShip_ != nullptr ? FirstKey(selectShip_->PriceExtra())
                                                         : E_StuffTypeId::None);
    }
    if (ShipPriceView* view = shipPriceView_.Get()) {
        view->Set(selectShip_);
    }
    UpdateContent();
}

// Redraws the page from the ship taken in Show and the player's present counts. Code here that
// changes those counts calls it afterwards, because the shortage list that CreateOrUpgradeShip
// checks is rebuilt only through this call.
void ShipUpgradePage::UpdateContent() {
    if (selectShip_ == nullptr) {
        return;
    }
    // A ship at the top level has no next step, so the page leaves. Returning here also keeps the
    // info view from asking for the stats of level LEVEL_MAX + 1.
    if (selectShip_->Level() >= Ship::LEVEL_MAX) {
        Back();
        return;
    }
    if (ShipInfoView* view = shipInfoView_.Get()) {
        view->UpdateContent();
    }
    ExtraStuffSelectView* extras = extraStuffSelectView_.Get();
    if (extras != nullptr) {
        extras->UpdateContent();
    }
    if (ShipPriceView* view = shipPriceView_.Get()) {
        view->UpdateContent();
    }
    if (Engine::Button* button = upgradeButton_.Get()) {
        // The extras must be redrawn before this question is put to them. Resources are not looked
        // at: with too little of them the button stays active, and the press leads to the buying
        // windows.
        button->SetInteractable(extras != nullptr && extras->IsEnoughSelectedStuff());
    }
    if (Engine::Button* button = createButton_.Get()) {
        // The create button is for an unbuilt ship with an extra chosen. It has the same place and
        // size as the upgrade button, and both run CreateOrUpgradeShip.
        button->GetGameObject()->SetActive(extras != nullptr &&
                                           extras->ExtraStuffTypeId() != E_StuffTypeId::None &&
                                           !selectShip_->IsCreated());
    }
}

// Leaves by raising the back button's own click, so leaving from code plays the same sound and
// raises the same event as a press. Without a back button nothing happens.
void ShipUpgradePage::Back() {
    if (Engine::Button* button = backButton_.Get()) {
        button->onClick.Raise();
    }
}

void ShipUpgradePage::BackButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // The page does not close itself here; whoever listens to this event decides where to go.
    onBackButtonClicked.Raise();
}

void ShipUpgradePage::UpgradeButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    CreateOrUpgradeShip();
}

void ShipUpgradePage::CreateButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    CreateOrUpgradeShip();
}

// A new choice needs no full redraw, since the selector already reports whether enough of that
// extra is owned.
void ShipUpgradePage::ExtraStuffSelectView_OnStuffSelected(bool isEnough) {
    if (Engine::Button* button = upgradeButton_.Get()) {
        button->SetInteractable(isEnough);
    }
}

void ShipUpgradePage::ExtraStuffSelectView_OnAddButtonClick(E_StuffTypeId stuffTypeId) {
    ShowSelectDraftWindow(stuffTypeId);
}

// Gold is not sold in the stuff window, so its line leads to the store, while the other kinds open
// the buying window.
void ShipUpgradePage::ShipPriceView_OnAddButtonClicked(E_StuffTypeId stuffTypeId) {
    if (stuffTypeId == E_StuffTypeId::Gold) {
        ShowGoldBuy();
    } else {
        ShowStuffBuy(stuffTypeId);
    }
}

// Checks one obstacle after another and stops at the first with a single window: no extra chosen,
// a resource short, the top level reached. Past these it asks for confirmation, and the request is
// sent only from that window's OK.
void ShipUpgradePage::CreateOrUpgradeShip() {
    ExtraStuffSelectView* extras = extraStuffSelectView_.Get();
    ShipPriceView* price = shipPriceView_.Get();
    if (selectShip_ == nullptr || extras == nullptr || price == nullptr) {
        return;
    }
    // The windows outlive this call, so their callbacks keep this reference and not a bare pointer
    // to the page.
    const Engine::Ref<ShipUpgradePage> self(this);
    const std::string className = ShipTypeResources::GetName(selectShip_->TypeId());
    const E_StuffTypeId extraId = extras->ExtraStuffTypeId();
    if (extraId == E_StuffTypeId::None) {
        // A class without extras has no group to name.
        const E_StuffTypeId first = FirstKey(selectShip_->PriceExtra());
        const std::string group =
            first != E_StuffTypeId::None ? StuffTypeResources::GetGroupName(first) : std::string();
        ShowMessage(Text("window_message_title"), Text("window_need_select", group), nullptr, false);
        return;
    }
    if (!price->NotEnoughStuffs().empty()) {
        // Shortages are handled one at a time in price order. If Wood and then Iron are short,
        // this press offers Wood; once it is bought and the page redrawn, the next press offers
        // Iron.
        const E_StuffTypeId stuff = price->NotEnoughStuffs().front();
        if (stuff == E_StuffTypeId::Gold) {
            ShowGoldBuy();
            return;
        }
        ShowMessage(
            Text("window_message_title"), Text("window_not_enough_buy", StuffTypeResources::GetName(stuff)),
            [self, stuff] {
                if (self) {
                    self->ShowStuffBuy(stuff);
                }
            },
            true);
        return;
    }
    // UpdateContent already leaves the page at the top level; this check covers a ship that got
    // there without a redraw.
    if (selectShip_->IsCreated() && selectShip_->Level() >= Ship::LEVEL_MAX) {
        ShowMessage(Text("window_message_title"), Text("window_ship_level_max_message", className), nullptr,
                    false);
        return;
    }
    if (selectShip_->IsCreated()) {
        // The id and the extra are copied into the callback, so the request matches the question
        // the player answered even if the page's ship or choice changes meanwhile.
        const int shipId = selectShip_->Id();
        ShowMessage(
            Text("window_confirm_title"), Text("window_confirm_upgrade_ship", className),
            [self, shipId, extraId] {
                if (self) {
                    self->StartRoutine(self->SendingUpgradeShip(shipId, extraId));
                }
            },
            true);
        return;
    }
    // An unbuilt ship is requested by its type, whereas the upgrade above names the built ship by
    // its id.
    const int shipTypeId = selectShip_->TypeId();
    ShowMessage(
        Text("window_confirm_title"), Text("window_confirm_create_ship", className),
        [self, shipTypeId] {
            if (self) {
                self->StartRoutine(self->SendingCreateShip(shipTypeId));
            }
        },
        true);
}

// Opens the buying window for one kind of the current price. The price is chosen by the same rule
// as in ShipPriceView, so the amount offered agrees with the line on the page.
void ShipUpgradePage::ShowStuffBuy(E_StuffTypeId stuffTypeId) {
    if (selectShip_ == nullptr) {
        return;
    }
    const StuffMap& prices =
        selectShip_->IsCreated() ? selectShip_->PriceUpgrade() : selectShip_->PriceCreate();
    const auto* line = prices.Get(stuffTypeId);
    const int needed = line != nullptr && *line != nullptr ? (*line)->Count : 0;
    const Engine::Ref<UI::Window::StuffBuyWindow> window =
        WindowManager::Instance()->LoadWindow<UI::Window::StuffBuyWindow>();
    if (!window) {
        return;
    }
    const Engine::Ref<ShipUpgradePage> self(this);
    window->SubscribeCloseButtonClicked([window] {
        if (window) {
            window->Hide(true);
        }
    });
    window->onBuyButtonClicked.Subscribe([self, window, stuffTypeId] {
        if (!window) {
            return;
        }
        // The count is read before the window is hidden, and the window goes without animation so
        // that the loading window can take its place.
        const int count = window->Count();
        window->Hide(false);
        if (self) {
            self->StartRoutine(self->SendingBuyStuff(stuffTypeId, count));
        }
    });
    // Offers just the missing amount: with 300 needed and 120 owned the window starts from 180.
    window->Show(stuffTypeId, needed - OwnedCount(stuffTypeId), true);
}

// Nothing is bought here; the window only points the player to the store, on the product group
// that holds gold.
void ShipUpgradePage::ShowGoldBuy() {
    const Engine::Ref<UI::Window::StoreTransitWindow> window =
        WindowManager::Instance()->LoadWindow<UI::Window::StoreTransitWindow>();
    if (!window) {
        return;
    }
    const auto hide = [window] {
        if (window) {
            window->Hide(true);
        }
    };
    window->SubscribeCloseButtonClicked(hide);
    // The menu's own hook on every store transit window opens the store on OK.
    window->onOkButtonClicked.Subscribe(hide);
    window->Show(Text("window_message_title"),
                 Text("window_not_enough_goto_store", StuffTypeResources::GetName(E_StuffTypeId::Gold)),
                 ProductResources::GetProductGroup(E_StuffTypeId::Gold), true);
}

// Opens the folio crafting window for the ship's type, with the pressed extra selected.
void ShipUpgradePage::ShowSelectDraftWindow(E_StuffTypeId selectedStuffTypeId) {
    if (selectShip_ != nullptr) {
        ShowCraftFolioWindow(selectShip_->TypeId(), selectedStuffTypeId);
    }
}

void ShipUpgradePage::ShowCraftFolioWindow(int shipTypeId, E_StuffTypeId selectedStuffTypeId) {
    const Engine::Ref<UI::Window::CraftFolioWindow> window =
        WindowManager::Instance()->LoadWindow<UI::Window::CraftFolioWindow>();
    if (!window) {
        return;
    }
    const Engine::Ref<ShipUpgradePage> self(this);
    window->SubscribeCloseButtonClicked([self, window] {
        if (window) {
            window->Hide(true);
        }
        if (self) {
            // Crafting may have changed the owned counts, so the page redraws on close. This does
            // not depend on the window still being there.
            self->UpdateContent();
        }
    });
    window->Show(shipTypeId, selectedStuffTypeId, true);
}

// The arguments are taken by value because the routine goes on after its caller has returned;
// references to the caller's locals would dangle after the wait.
Engine::Routine ShipUpgradePage::SendingBuyStuff(E_StuffTypeId stuffTypeId, int count) {
    const Engine::Ref<UI::Window::LoadingWindow> loading =
        WindowManager::Instance()->LoadWindow<UI::Window::LoadingWindow>();
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request = Network::NetworkController::Instance()->BuyStuff(stuffTypeId, count);
    co_await request;
    // Hidden before the result is examined, so the loading window is gone on both the error path
    // and the success path.
    if (loading) {
        loading->Hide(true);
    }
    if (request->IsError()) {
        ShowError(*request);
        co_return;
    }
    // The purchase is booked locally only once the request has come back without an error. It must
    // precede the redraw, or the lines would still show the old counts.
    DataManager::Instance()->BuyStuff(stuffTypeId, count);
    UpdateContent();
}

// Asks the server to build a ship of this type, checks the reply, books the ship with its skin and
// then shows the result window.
Engine::Routine ShipUpgradePage::SendingCreateShip(int shipTypeId) {
    const Engine::Ref<UI::Window::LoadingWindow> loading =
        WindowManager::Instance()->LoadWindow<UI::Window::LoadingWindow>();
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request = Network::NetworkController::Instance()->CreateShip(shipTypeId);
    co_await request;
    if (loading) {
        loading->Hide(true);
    }
    if (request->IsError()) {
        ShowError(*request);
        co_return;
    }
    const auto reply = request->GetResponse<Network::Response::CreateShipBody>();
    DataManager* data = DataManager::Instance();
    // Only a reply that names a ship of the class asked for, one the player holds, is booked; any
    // other is a failed reply, so the player is never shown a ship that was not built.
    const std::shared_ptr<Ship>* built = data->Ships().Get(shipTypeId);
    if (reply == nullptr || reply->data.ship.id <= 0 || reply->data.ship.type_id != shipTypeId ||
        built == nullptr || *built == nullptr) {
        Base::Log::Warning("ShipUpgradePage", "ship/create answered without the ship built");
        ShowError(static_cast<int>(Network::E_ExceptionType::DATA_INCORRECT), "unreadable reply");
        co_return;
    }
    const std::shared_ptr<ShipInfo> shipInfo = DataExtensions::ToShipInfo(reply->data.ship);
    const auto* skinType = data->SkinTypes().Get(reply->data.skin.type_id);
    // A skin type missing from the player's data gives a null skin, and the ship is booked all the
    // same.
    const std::shared_ptr<Skin> skin = skinType != nullptr && *skinType != nullptr
                                           ? DataExtensions::ToSkin(reply->data.skin, *skinType)
                                           : nullptr;
    data->CreateShip(shipInfo, skin);
    UpdateContent();
    // The result window needs a ship to show, so without one the routine ends after booking.
    if (selectShip_ == nullptr) {
        co_return;
    }
    const Engine::Ref<UI::Window::UpgradeShipWindow> window =
        WindowManager::Instance()->LoadWindow<UI::Window::UpgradeShipWindow>();
    if (window) {
        window->SubscribeCloseButtonClicked([window] {
            if (window) {
                window->Hide(true);
            }
        });
        // The level after the step comes first and the level before it second: a new ship goes
        // from 0 to 1.
        window->Show(*selectShip_, 1, 0, true);
    }
}

// Asks the server to upgrade the ship with the chosen extra, books the levels it answers with and
// then shows the result window.
Engine::Routine ShipUpgradePage::SendingUpgradeShip(int shipId, E_StuffTypeId extraId) {
    const Engine::Ref<UI::Window::LoadingWindow> loading =
        WindowManager::Instance()->LoadWindow<UI::Window::LoadingWindow>();
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request = Network::NetworkController::Instance()->UpgradeShip(shipId, extraId);
    co_await request;
    if (loading) {
        loading->Hide(true);
    }
    if (request->IsError()) {
        ShowError(*request);
        co_return;
    }
    const auto reply = request->GetResponse<Network::Response::UpgradeShipBody>();
    if (reply == nullptr || selectShip_ == nullptr) {
        co_return;
    }
    // The ship may leave the page below (the top level presses the back button), so the result
    // window is shown for the ship held here, not read from the page afterwards.
    const std::shared_ptr<Ship> ship = selectShip_;
    // Both levels come from the reply and are not counted up from the local ship, so the page
    // follows the server. The calls below take the later level first: a step from 4 to 5 is passed
    // as 5, 4.
    const int after = reply->data.after_ship_level;
    const int before = reply->data.before_ship_level;
    DataManager::Instance()->UpgradeShip(ship->TypeId(), extraId, after, before);
    // The extras are redrawn separately because UpdateContent returns before reaching them when
    // the ship has just got to the top level.
    if (ExtraStuffSelectView* view = extraStuffSelectView_.Get()) {
        view->UpdateContent();
    }
    UpdateContent();
    const Engine::Ref<UI::Window::UpgradeShipWindow> window =
        WindowManager::Instance()->LoadWindow<UI::Window::UpgradeShipWindow>();
    if (window) {
        window->SubscribeCloseButtonClicked([window] {
            if (window) {
                window->Hide(true);
            }
        });
        window->Show(*ship, after, before, true);
    }
}

// Builds the page root with its three views and buttons and fills the references that Awake hooks.
// The upgrade and create buttons are given the same rectangle, so UpdateContent has to control
// when the create button is shown.
Engine::GameObject* ShipUpgradePage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("ShipUpgradePage");
    auto* page = root->AddComponent<ShipUpgradePage>();
    page->shipInfoView_ = ShipInfoView::Create(root);
    page->extraStuffSelectView_ = ExtraStuffSelectView::Create(root);
    page->shipPriceView_ = ShipPriceView::Create(root);
    page->SetBackButton(MenuTemplate::CreateBackButton(root));
    page->upgradeButton_ =
        MenuTemplate::CreateButton(root, "UpgradeButton", {420.0f, 150.0f}, {0.0f, -780.0f});
    MenuTemplate::CreateLocalizedLabel(page->upgradeButton_->GetGameObject(), "Caption", {420.0f, 150.0f}, {},
                                       40, "ship_upgrade");
    page->createButton_ = MenuTemplate::CreateButton(root, "CreateButton", {420.0f, 150.0f}, {0.0f, -780.0f});
    MenuTemplate::CreateLocalizedLabel(page->createButton_->GetGameObject(), "Caption", {420.0f, 150.0f}, {},
                                       40, "ship_create");
    return root;
}

}  // namespace Ornavel::Menu::ShipUpgrade
