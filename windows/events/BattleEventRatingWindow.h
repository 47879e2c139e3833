#pragma once
// The player rating of one battle event: the top of the rating and the places around the
// player, behind two tabs. The cache belongs to the event held when it was fetched: another
// event's lists are fetched, never shown.
#include "windows/rating/RatingWindowBase.h"

namespace Ornavel::UI::Window {

namespace BattleEventRating {
class UserPlacesPage;
}

class BattleEventRatingWindow : public Rating::RatingWindowBase {
public:
    // Refused with the warning "Use another Show": the window needs its event.
    void Show(bool animation) override;
    void Show(int battleEventId, bool animation);

    int BattleEventId() const { return battleEventId_; }
    BattleEventRating::UserPlacesPage* WorldUserPlacesPage() const { return worldUserPlacesPage_.Get(); }
    BattleEventRating::UserPlacesPage* MyRatingUserPlacesPage() const {
        return myRatingUserPlacesPage_.Get();
    }

    // The template "Windows/BattleEventRatingWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;
    Network::RequestPtr SendPlacesRequest() override;
    bool StorePlaces(const Network::Request& request) override;
    void ShowStoredPlaces() override;
    const char* LastUpdateKey() const override { return "battle_event_rating_window_last_update"; }

private:
    Engine::Ref<BattleEventRating::UserPlacesPage> worldUserPlacesPage_;
    Engine::Ref<BattleEventRating::UserPlacesPage> myRatingUserPlacesPage_;
    int battleEventId_ = 0;
};

}  // namespace Ornavel::UI::Window
