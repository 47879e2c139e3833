#pragma once
// The world rating of the rank season: the top of the rating, the places around the player and
// the season's ranks with their rewards, behind three tabs. The lists are the data store's
// cache, fetched again at most once in 30 seconds.
#include "windows/rating/RatingWindowBase.h"

namespace Ornavel::UI::Window {

namespace Rating {
class SeasonInfoPage;
class UserPlacesPage;
}  // namespace Rating

class RatingWindow : public Rating::RatingWindowBase {
public:
    // The window's only entry: the cache when it is fresh, else a fetch.
    void Show(bool animation) override;

    Rating::UserPlacesPage* WorldUserPlacesPage() const { return worldUserPlacesPage_.Get(); }
    Rating::UserPlacesPage* MyRatingUserPlacesPage() const { return myRatingUserPlacesPage_.Get(); }
    Rating::SeasonInfoPage* SeasonInfoPage() const { return seasonInfoPage_.Get(); }

    // The template "Windows/RatingWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;
    Network::RequestPtr SendPlacesRequest() override;
    bool StorePlaces(const Network::Request& request) override;
    void ShowStoredPlaces() override;
    const char* LastUpdateKey() const override { return "window_rating_last_update"; }

private:
    Engine::Ref<Rating::UserPlacesPage> worldUserPlacesPage_;
    Engine::Ref<Rating::UserPlacesPage> myRatingUserPlacesPage_;
    Engine::Ref<Rating::SeasonInfoPage> seasonInfoPage_;
};

}  // namespace Ornavel::UI::Window
