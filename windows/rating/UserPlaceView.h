#pragma once
// One row of the world rating: place and badge, nickname (moved right of the premium marker for
// premium players), online marker, level, the cup of the rank the points reach and the points.
// The background marks the player's own row, else a premium player, else the list's first row.
#include <memory>

#include "engine/math/Vector2.h"
#include "windows/rating/UserPlaceViewBase.h"

namespace Ornavel {
class UserPlace;
}

namespace Ornavel::UI::Window::Rating {

class UserPlaceView : public UserPlaceViewBase {
public:
    // `row` counts from 0 in the list's order.
    void Set(std::shared_ptr<UserPlace> worldUserPlace, int row);

    const std::shared_ptr<UserPlace>& GetUserPlace() const { return userPlace_; }
    Engine::GameObject* PremiumGO() const { return premiumGO_.Get(); }
    Engine::Text* LevelText() const { return levelText_.Get(); }
    Engine::Image* RankCupImage() const { return rankCupImage_.Get(); }
    Engine::Text* RankPointsText() const { return rankPointsText_.Get(); }

    std::shared_ptr<const Engine::Sprite> premiumBgSprite;
    Engine::Vector2 normalNameTextPosition{196.0f, 3.0f};
    Engine::Vector2 premiumNameTextPosition{274.0f, 3.0f};

    // The template "Windows/Rating/UserPlaceView".
    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::GameObject> premiumGO_;
    Engine::Ref<Engine::Text> levelText_;
    Engine::Ref<Engine::Image> rankCupImage_;
    Engine::Ref<Engine::Text> rankPointsText_;
    std::shared_ptr<UserPlace> userPlace_;
};

}  // namespace Ornavel::UI::Window::Rating
