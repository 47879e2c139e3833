/*
 * Fills two tabs of ranked players for one battle event from the lists held in DataManager. Show
 * records the event id and opens through the base, passing on the store's answer whether that
 * event's lists need an update. The remaining steps are overrides of the base: SendPlacesRequest
 * asks the server, StorePlaces converts the reply and puts it in the store, and ShowStoredPlaces
 * hands the stored lists to the pages.
 */
#include "windows/events/BattleEventRatingWindow.h"

#include "base/Log.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "network/response/BattleEvent.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/events/UserPlacesPage.h"

namespace Ornavel::UI::Window {

void BattleEventRatingWindow::Start() {
    RatingWindowBase::Start();
    for (BattleEventRating::UserPlacesPage* page :
         {worldUserPlacesPage_.Get(), myRatingUserPlacesPage_.Get()}) {
        if (page != nullptr) {
            // Both pages report to the same handler, so a click on a player does the same in
            // either tab.
            page->onUserPlaceClicked.Subscribe(this, &BattleEventRatingWindow::RequestProfile);
        }
    }
}

void BattleEventRatingWindow::Show(bool /*animation*/) {
    Base::Log::Warning("BattleEventRatingWindow", "Use another Show");
}

void BattleEventRatingWindow::Show(int battleEventId, bool animation) {
    // Set before Open, because SendPlacesRequest and StorePlaces take the id from this member and
    // not from an argument.
    battleEventId_ = battleEventId;
    Open(animation, DataManager::Instance()->NeedUpdateBattleEventUserPlaces(battleEventId));
}

Network::RequestPtr BattleEventRatingWindow::SendPlacesRequest() {
    return Network::NetworkController::Instance()->GetBattleEventUserPlaces(battleEventId_);
}

bool BattleEventRatingWindow::StorePlaces(const Network::Request& request) {
    const auto reply = request.GetResponse<Network::Response::BattleEventWorldUserPlacesBody>();
    // Without a readable body the store keeps what it had, and false reports that nothing was
    // stored.
    if (reply == nullptr) {
        return false;
    }
    // The id goes in along with both lists, so the store can tell whose they are when Show next
    // asks about an event.
    DataManager::Instance()->SetBattleEventUserPlaces(
        DataExtensions::ToArrayBattleEventUserPlaces(reply->data.places),
        DataExtensions::ToArrayBattleEventUserPlaces(reply->data.beside_places), battleEventId_);
    return true;
}

// Reads the lists the store holds without comparing their event; Show asks about that through
// NeedUpdateBattleEventUserPlaces.
void BattleEventRatingWindow::ShowStoredPlaces() {
    DataManager& store = *DataManager::Instance();
    if (BattleEventRating::UserPlacesPage* page = worldUserPlacesPage_.Get()) {
        page->SetUserPlaces(store.BattleEventWorldUserPlaces());
    }
    if (BattleEventRating::UserPlacesPage* page = myRatingUserPlacesPage_.Get()) {
        page->SetUserPlaces(store.BattleEventMyRatingUserPlaces());
    }
    ShowUpdated(store.BattleEventLastUpdateUserPlacesDateTime());
}

Engine::GameObject* BattleEventRatingWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("BattleEventRatingWindow");
    auto* window = root->AddComponent<BattleEventRatingWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {1000.0f, 1400.0f});
    Engine::GameObject* pages = CreateParts(window, panel);
    window->worldUserPlacesPage_ =
        BattleEventRating::UserPlacesPage::Create(pages, "WorldUserPlacesPage", {940.0f, 1040.0f});
    window->myRatingUserPlacesPage_ =
        BattleEventRating::UserPlacesPage::Create(pages, "MyRatingUserPlacesPage", {940.0f, 1040.0f});
    // The pages have to be created before this call, since each tab is given the page it belongs
    // to.
    CreateTabs(window, panel,
               {{"WorldTab", "window_rating_tab_world", window->worldUserPlacesPage_.Get()},
                {"MyRatingTab", "window_rating_tab_my", window->myRatingUserPlacesPage_.Get()}});
    return root;
}

}  // namespace Ornavel::UI::Window
