/*
 * Shows the player's points in one of two looks, chosen by whether a current level is passed in.
 * UpdateContent sets the points, the level label and the arrow in both cases, so nothing of the
 * previous look remains after a switch. Create builds these widgets and names the two animations
 * that UpdateContent plays.
 */
#include "menu/battleseason/BattlePointsPanel.h"

#include "base/Format.h"
#include "core/localization/Localization.h"
#include "data/seasons/BattleSeason.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/look/Look.h"
#include "engine/ui/canvas/Image.h"

namespace Ornavel::Menu::BattleSeason {

namespace {

constexpr const char* kArrowSkeletonPath = "Skeletons/BattleSeasonArrow";

}  // namespace

void BattlePointsPanel::UpdateContent(
    int battlePoints, const std::shared_ptr<BattleSeasonRewardsLevel>& battleSeasonRewardsLevel) {
    // Each widget is tested on its own, so a missing one does not keep the others from updating.
    Engine::Text* points = battlePointsText_.Get();
    Engine::Text* level = levelText_.Get();
    Engine::SkeletonAnimation* arrow = arrowSG_.Get();
    if (battleSeasonRewardsLevel) {
        if (points != nullptr) {
            // With 120 points and a target of 500 this reads "120/500"; without a level there is
            // no target, and the text below is just "120".
            points->SetText(Base::Format("{0}/{1}", battlePoints, battleSeasonRewardsLevel->TargetPoints));
        }
        if (arrow != nullptr) {
            // Both looks set their animation on track 0, so one replaces the other. The active
            // arrow loops, the static one does not.
            arrow->SetAnimation(0, activeArrowAnimation_, true);
        }
        if (level != nullptr) {
            level->SetText(std::to_string(battleSeasonRewardsLevel->Level));
        }
        return;
    }
    if (points != nullptr) {
        points->SetText(std::to_string(battlePoints));
    }
    if (arrow != nullptr) {
        arrow->SetAnimation(0, staticArrowAnimation_, false);
    }
    if (level != nullptr) {
        level->SetText(Core::Localization::Instance()->Get("battle_season_level_max"));
    }
}

// The labels stay empty and the arrow has no animation set until the first UpdateContent.
BattlePointsPanel* BattlePointsPanel::Create(Engine::GameObject* parent) {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(parent, "BattlePointsPanel", {1000.0f, 140.0f}, {0.0f, -170.0f})
            ->GetGameObject();
    auto* panel = root->AddComponent<BattlePointsPanel>();
    // A dark band under the level and the points, over whatever the page's backdrop shows there.
    auto* band = root->AddComponent<Engine::Image>();
    // The band is on the root itself, beneath the labels made as its children, and takes no
    // raycasts, so it does not block input.
    band->SetRaycastTarget(false);
    UI::Look::SetSliced(band, UI::Look::kPanelDarkSprite);
    Engine::Text* level = Engine::UiBuilder::CreateText(root, "Level", "", {200.0f, 100.0f}, 44);
    level->GetRectTransform()->SetAnchoredPosition({-380.0f, 0.0f});
    level->SetAlignment(Engine::TextAnchor::MiddleCenter);
    panel->levelText_ = level;
    Engine::Text* points = Engine::UiBuilder::CreateText(root, "BattlePoints", "", {400.0f, 100.0f}, 44);
    points->SetAlignment(Engine::TextAnchor::MiddleCenter);
    panel->battlePointsText_ = points;
    Engine::GameObject* arrowObject =
        Engine::UiBuilder::CreateRect(root, "Arrow", {120.0f, 120.0f}, {380.0f, 0.0f})->GetGameObject();
    auto* arrow = arrowObject->AddComponent<Engine::SkeletonAnimation>();
    arrow->SetSkeletonData(Engine::SkeletonData::Load(kArrowSkeletonPath));
    arrow->SetRaycastTarget(false);
    panel->arrowSG_ = arrow;
    // Both names must exist in the skeleton loaded above, because UpdateContent passes them to the
    // arrow as they are.
    panel->activeArrowAnimation_ = "active";
    panel->staticArrowAnimation_ = "static";
    return panel;
}

}  // namespace Ornavel::Menu::BattleSeason
