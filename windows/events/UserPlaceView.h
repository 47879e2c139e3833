#pragma once
// One row of a battle event's rating: place and badge, the nickname in its team's colour, the
// online marker and the points. The background marks the player's own row, else the list's
// first row.
#include <memory>

#include "windows/rating/UserPlaceViewBase.h"

namespace Ornavel {
class BattleEventUserPlace;
}

namespace Ornavel::UI::Window::BattleEventRating {

class UserPlaceView : public Rating::UserPlaceViewBase {
public:
    void Set(std::shared_ptr<BattleEventUserPlace> userPlace, int row, bool playerUserPlace);

    const std::shared_ptr<BattleEventUserPlace>& GetUserPlace() const { return userPlace_; }
    Engine::Text* PointsText() const { return pointsText_.Get(); }

    // The template "Windows/BattleEventRating/UserPlaceView".
    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::Text> pointsText_;
    std::shared_ptr<BattleEventUserPlace> userPlace_;
};

}  // namespace Ornavel::UI::Window::BattleEventRating
