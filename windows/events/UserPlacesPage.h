#pragma once
// A battle event's rating page: the top of the rating or the places around the player.
#include "data/events/BattleEvent.h"
#include "windows/events/UserPlaceView.h"
#include "windows/rating/UserPlacesPageBase.h"

namespace Ornavel::UI::Window::BattleEventRating {

class UserPlacesPage : public Rating::UserPlacesPageBase<BattleEventUserPlace, UserPlaceView> {
public:
    static UserPlacesPage* Create(Engine::GameObject* parent, const std::string& name, Engine::Vector2 size);

protected:
    void SetRow(UserPlaceView& view, const std::shared_ptr<BattleEventUserPlace>& record, int row,
                bool own) override;
    std::string OwnAlias() const override;
};

}  // namespace Ornavel::UI::Window::BattleEventRating
