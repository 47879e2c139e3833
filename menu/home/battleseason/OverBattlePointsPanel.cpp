/*
 * Shows the pass icon and the points earned beyond the last level's target. Init only stores the
 * season and its definition; BattleSeasonView calls UpdateContent each time it picks this panel,
 * and the values are read from the season again then.
 */
#include "menu/home/battleseason/OverBattlePointsPanel.h"

#include <cstdint>
#include <string>

#include "data/seasons/BattleSeason.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/home/battleseason/BattleSeasonView.h"

namespace Ornavel::Menu::Home::BattleSeason {

namespace {

constexpr const char* kIconSkeletonPath = "Skeletons/BattleSeasonHomeIcon";

}  // namespace

void OverBattlePointsPanel::Init(std::shared_ptr<Ornavel::BattleSeason> battleSeason,
                                 std::shared_ptr<BattleSeasonInfo> battleSeasonInfo) {
    battleSeason_ = std::move(battleSeason);
    battleSeasonInfo_ = std::move(battleSeasonInfo);
}

// Does nothing until both objects are set, since the skin and points come from the season and the
// last target from its definition.
void OverBattlePointsPanel::UpdateContent() {
    if (!battleSeason_ || !battleSeasonInfo_) {
        return;
    }
    if (Engine::SkeletonAnimation* icon = iconSG_.Get()) {
        icon->SetSkin(battleSeason_->PremiumAvailable ? "premium" : "no_premium");
        // The track is set 0.2 seconds behind the background's: with the background at 20, the
        // icon stands at 19.8.
        BattleSeasonView::ApplyAnimationPhase(icon, kIconPhaseLag);
    }
    // With 1250 points and a last target of 1000 the text reads 250.
    if (Engine::Text* text = overBpText_.Get()) {
        // In 64 bits, so points near the integer limits cannot wrap.
        text->SetText(std::to_string(static_cast<std::int64_t>(battleSeason_->BattlePoints) -
                                     battleSeasonInfo_->LastTargetPoints));
    }
}

OverBattlePointsPanel* OverBattlePointsPanel::Create(Engine::GameObject* parent) {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(parent, "OverBattlePointsPanel", {620.0f, 280.0f}, {180.0f, 0.0f})
            ->GetGameObject();
    auto* panel = root->AddComponent<OverBattlePointsPanel>();
    // CreateSkeleton starts the looping clip on track 0, which the phase call in UpdateContent
    // relies on.
    panel->iconSG_ =
        BattleSeasonView::CreateSkeleton(root, "Icon", {120.0f, 120.0f}, {-200.0f, 0.0f}, kIconSkeletonPath);
    Engine::Text* over = Engine::UiBuilder::CreateText(root, "OverBattlePoints", "", {300.0f, 80.0f}, 44);
    over->GetRectTransform()->SetAnchoredPosition({60.0f, 0.0f});
    // Keeps the text from taking clicks meant for the widget's button underneath.
    over->SetRaycastTarget(false);
    panel->overBpText_ = over;
    return panel;
}

}  // namespace Ornavel::Menu::Home::BattleSeason
