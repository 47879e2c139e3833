/*
 * Fills one world rating row from a record and builds the template such rows are instantiated
 * from. CreateTemplate lets the base class make the shared parts, then adds the premium mark,
 * level, cup and points. Set passes the common figures to the base class and handles the rest
 * itself, choosing among sprites that the template step created.
 */
#include "windows/rating/UserPlaceView.h"

#include <string>

#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/seasons/RankResources.h"
#include "data/seasons/Season.h"
#include "data/seasons/UserPlace.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "engine/ui/text/TextAnchor.h"

namespace Ornavel::UI::Window::Rating {

void UserPlaceView::Set(std::shared_ptr<UserPlace> worldUserPlace, int row) {
    userPlace_ = std::move(worldUserPlace);
    // A null record is still stored, so GetUserPlace returns null, but the row's texts and images
    // keep their last content.
    if (userPlace_ == nullptr) {
        return;
    }
    const UserPlace& place = *userPlace_;
    SetCommon(place.Place, place.Alias, place.Nickname, place.IsOnline);
    if (Engine::Text* text = levelText_.Get()) {
        text->SetText(Core::Localization::Instance()->Get("player_level_number_short", place.Level));
    }
    const std::string own = PlayerAlias();
    // The first match wins, so the player's own row keeps its own background even when he is
    // premium. The empty check stops a record with an empty alias from counting as his when no
    // user is loaded.
    if (!own.empty() && place.Alias == own) {
        SetBackground(selfBgSprite);
    } else if (place.PremiumAvailable) {
        SetBackground(premiumBgSprite);
    } else if (row == 0) {
        SetBackground(normalFirstBgSprite);
    } else {
        SetBackground(normalBgSprite);
    }
    // The mark and the nickname's offset depend on the premium flag alone, so the player's own row
    // shows them too. Both are set in either case, which lets a row be filled again with a
    // different record.
    if (Engine::GameObject* premium = premiumGO_.Get()) {
        premium->SetActive(place.PremiumAvailable);
    }
    if (Engine::Text* text = nicknameText_.Get()) {
        text->GetRectTransform()->SetAnchoredPosition(place.PremiumAvailable ? premiumNameTextPosition
                                                                             : normalNameTextPosition);
    }
    if (Engine::Image* cup = rankCupImage_.Get()) {
        const std::shared_ptr<Rank> rank = DataManager::Instance()->GetRank(place.RankPoints);
        // When no rank is found for the points, the cup keeps the sprite it had.
        if (rank != nullptr) {
            cup->SetSprite(RankResources::GetCup2Icon(rank->Number));
            // The cup takes the size of its sprite here, replacing the 70 x 70 given in the
            // template.
            cup->SetNativeSize();
        }
    }
    if (Engine::Text* text = rankPointsText_.Get()) {
        text->SetText(std::to_string(place.RankPoints));
    }
}

Engine::GameObject* UserPlaceView::CreateTemplate() {
    Engine::Button* button = Engine::UiBuilder::CreateButton(nullptr, "UserPlaceView", "", {900.0f, 110.0f});
    auto* view = button->GetGameObject()->AddComponent<UserPlaceView>();
    CreateParts(view, button, "World");
    Engine::GameObject* root = button->GetGameObject();
    // The nickname's two places are measured from the row's left edge, where its text starts: it
    // runs right from after the online dot (or the premium mark) and ends clear of the level.
    if (Engine::Text* nickname = view->nicknameText_.Get()) {
        Engine::RectTransform* rect = nickname->GetRectTransform();
        rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rect->SetPivot({0.0f, 0.5f});
        // The width is 270 instead of the shared 320 so that the shifted name still fits: from 274
        // it ends at 544, and the level's box starts at 550 (centre 600, width 100).
        rect->SetSizeDelta({270.0f, 60.0f});
        rect->SetAnchoredPosition(view->normalNameTextPosition);
        nickname->SetAlignment(Engine::TextAnchor::MiddleLeft);
    }
    // Centred 260 left of the middle of a 900 wide row, the mark spans 160 to 220 from the left
    // edge, so a premium name starting at 274 clears it.
    Engine::Image* premium = Engine::UiBuilder::CreatePanel(
        root, "PremiumGO", {60.0f, 60.0f}, Engine::Color::FromBytes(255, 200, 60), {-260.0f, 0.0f});
    premium->SetRaycastTarget(false);
    view->premiumGO_ = premium->GetGameObject();
    view->levelText_ = WindowTemplate::CreateLabel(root, "LevelText", {100.0f, 60.0f}, {150.0f, 0.0f}, 30);
    Engine::Image* cup = Engine::UiBuilder::CreatePanel(root, "RankCupImage", {70.0f, 70.0f},
                                                        Engine::Color::White(), {260.0f, 0.0f});
    cup->SetRaycastTarget(false);
    view->rankCupImage_ = cup;
    view->rankPointsText_ =
        WindowTemplate::CreateLabel(root, "RankPointsText", {140.0f, 60.0f}, {370.0f, 0.0f}, 30);
    // The other backgrounds come from CreateParts; this one is made here because only the world
    // row has a premium variant.
    view->premiumBgSprite =
        std::make_shared<const Engine::Sprite>("WorldPremiumBg", "Windows/Rating/WorldPremiumBg", 900, 110);
    return root;
}

}  // namespace Ornavel::UI::Window::Rating
