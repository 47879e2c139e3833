/*
 * Puts one rating record into a row whose common parts come from the base class, adding the team
 * colour, the background and the points.
 */
#include "windows/events/UserPlaceView.h"

#include <string>

#include "data/events/BattleEvent.h"
#include "data/events/BattleEventResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window::BattleEventRating {

void UserPlaceView::Set(std::shared_ptr<BattleEventUserPlace> userPlace, int row, bool playerUserPlace) {
    userPlace_ = std::move(userPlace);
    // The null record is stored before the return, so GetUserPlace gives null while the labels
    // keep what they showed before.
    if (userPlace_ == nullptr) {
        return;
    }
    const BattleEventUserPlace& place = *userPlace_;
    SetCommon(place.Place, place.Alias, place.Nickname, place.IsOnline);
    // Coloured after SetCommon, so the team's colour has the last word on the nickname.
    if (Engine::Text* text = nicknameText_.Get()) {
        text->SetColor(BattleEventResources::GetTeamColor(place.TeamId));
    }
    // The player's own row wins over the first-row look: own at row 0 still gets selfBgSprite.
    SetBackground(playerUserPlace ? selfBgSprite : row == 0 ? normalFirstBgSprite : normalBgSprite);
    if (Engine::Text* text = pointsText_.Get()) {
        text->SetText(std::to_string(place.Points));
    }
}

Engine::GameObject* UserPlaceView::CreateTemplate() {
    Engine::Button* button = Engine::UiBuilder::CreateButton(nullptr, "UserPlaceView", "", {900.0f, 110.0f});
    auto* view = button->GetGameObject()->AddComponent<UserPlaceView>();
    CreateParts(view, button, "Event");
    view->pointsText_ = WindowTemplate::CreateLabel(button->GetGameObject(), "PointsText", {160.0f, 60.0f},
                                                    {360.0f, 0.0f}, 30);
    return button->GetGameObject();
}

}  // namespace Ornavel::UI::Window::BattleEventRating
