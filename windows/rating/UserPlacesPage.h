#pragma once
// The world rating page: the top of the rating or the places around the player.
#include "data/seasons/UserPlace.h"
#include "windows/rating/UserPlaceView.h"
#include "windows/rating/UserPlacesPageBase.h"

namespace Ornavel::UI::Window::Rating {

class UserPlacesPage : public UserPlacesPageBase<UserPlace, UserPlaceView> {
public:
    // A page named `name` under `parent`, filling `size` with its scroll view.
    static UserPlacesPage* Create(Engine::GameObject* parent, const std::string& name, Engine::Vector2 size);

protected:
    void SetRow(UserPlaceView& view, const std::shared_ptr<UserPlace>& record, int row, bool own) override;
    std::string OwnAlias() const override;
};

}  // namespace Ornavel::UI::Window::Rating
