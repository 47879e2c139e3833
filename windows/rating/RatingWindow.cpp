/*
 * Supplies the world rating's request, storage and display steps to the flow in RatingWindowBase.
 * Show hands the store's answer on whether an update is needed to Open, which either fetches
 * through SendPlacesRequest and StorePlaces or goes straight to ShowStoredPlaces. Either way the
 * pages are filled from the store, not from the reply.
 */
#include "windows/rating/RatingWindow.h"

#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "network/response/UserPlace.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/rating/SeasonInfoPage.h"
#include "windows/rating/UserPlacesPage.h"

namespace Ornavel::UI::Window {

void RatingWindow::Start() {
    RatingWindowBase::Start();
    // Only the two list pages report a pressed place; the base class then loads that player's
    // profile by alias.
    for (Rating::UserPlacesPage* page : {worldUserPlacesPage_.Get(), myRatingUserPlacesPage_.Get()}) {
        if (page != nullptr) {
            page->onUserPlaceClicked.Subscribe(this, &RatingWindow::RequestProfile);
        }
    }
}

void RatingWindow::Show(bool animation) {
    Open(animation, DataManager::Instance()->NeedUpdateWorldUserPlaces());
}

Network::RequestPtr RatingWindow::SendPlacesRequest() {
    return Network::NetworkController::Instance()->GetWorldUserPlaces();
}

bool RatingWindow::StorePlaces(const Network::Request& request) {
    const auto reply = request.GetResponse<Network::Response::UserPlacesBody>();
    // Returning false makes the base class show the request's error and leave the stored lists as
    // they are.
    if (reply == nullptr) {
        return false;
    }
    DataManager& store = *DataManager::Instance();
    store.SetWorldUserPlaces(DataExtensions::ToUserPlaces(reply->data.places));
    store.SetMyRatingPlaces(DataExtensions::ToUserPlaces(reply->data.beside_places));
    return true;
}

void RatingWindow::ShowStoredPlaces() {
    DataManager& store = *DataManager::Instance();
    if (Rating::UserPlacesPage* page = worldUserPlacesPage_.Get()) {
        page->SetUserPlaces(store.WorldUserPlaces());
    }
    if (Rating::UserPlacesPage* page = myRatingUserPlacesPage_.Get()) {
        page->SetUserPlaces(store.MyRatingPlaces());
    }
    // One time serves both lists, because StorePlaces replaces them from the same reply.
    ShowUpdated(store.LastUpdateWorldUserPlacesDateTime());
}

Engine::GameObject* RatingWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("RatingWindow");
    auto* window = root->AddComponent<RatingWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {1000.0f, 1400.0f});
    // Comes first because it returns the container in which the pages are built. CreateTabs comes
    // last because it needs the finished pages: their references are still unset before that.
    Engine::GameObject* pages = CreateParts(window, panel);
    window->worldUserPlacesPage_ =
        Rating::UserPlacesPage::Create(pages, "WorldUserPlacesPage", {940.0f, 1040.0f});
    window->myRatingUserPlacesPage_ =
        Rating::UserPlacesPage::Create(pages, "MyRatingUserPlacesPage", {940.0f, 1040.0f});
    window->seasonInfoPage_ = Rating::SeasonInfoPage::Create(pages, {940.0f, 1040.0f});
    CreateTabs(window, panel,
               {{"WorldTab", "window_rating_tab_world", window->worldUserPlacesPage_.Get()},
                {"MyRatingTab", "window_rating_tab_my", window->myRatingUserPlacesPage_.Get()},
                {"SeasonTab", "window_rating_tab_season", window->seasonInfoPage_.Get()}});
    return root;
}

}  // namespace Ornavel::UI::Window
