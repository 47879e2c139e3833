/*
 * Supplies what the shared rating page leaves to its record type: how a row takes a record, and
 * which alias is the player's own.
 */
#include "windows/events/UserPlacesPage.h"

#include "engine/ui/canvas/UiBuilder.h"
#include "ui/look/Look.h"

namespace Ornavel::UI::Window::BattleEventRating {

void UserPlacesPage::SetRow(UserPlaceView& view, const std::shared_ptr<BattleEventUserPlace>& record, int row,
                            bool own) {
    view.Set(record, row, own);
}

std::string UserPlacesPage::OwnAlias() const {
    return UserPlaceView::PlayerAlias();
}

UserPlacesPage* UserPlacesPage::Create(Engine::GameObject* parent, const std::string& name,
                                       Engine::Vector2 size) {
    Engine::ScrollRect* scroll = Engine::UiBuilder::CreateScrollView(parent, name, size);
    auto* page = scroll->GetGameObject()->AddComponent<UserPlacesPage>();
    // The scroll rect and the row template are assigned after AddComponent, so a page added
    // without Create gets neither from this class.
    page->scrollRect_ = scroll;
    page->userPlaceViewTemplate_ =
        std::make_shared<const Engine::Template>("Windows/BattleEventRating/UserPlaceView",
                                                 Ornavel::UI::Look::Dressed(&UserPlaceView::CreateTemplate));
    return page;
}

}  // namespace Ornavel::UI::Window::BattleEventRating
