/*
 * Shows a level's number on an animated badge whose animation tells whether the level is locked,
 * active or passed. `Init` supplies the level and must come before `UpdateContent`, which does
 * nothing without one.
 */
#include "menu/battleseason/LevelNumberView.h"

#include "data/seasons/BattleSeason.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace Ornavel::Menu::BattleSeason {

namespace {

constexpr const char* kSkeletonPath = "Skeletons/BattleSeasonLevelNumber";

}  // namespace

// Shares ownership of the level, since `UpdateContent` reads its point limits later. With a null
// level the number text stays unchanged.
void LevelNumberView::Init(std::shared_ptr<BattleSeasonRewardsLevel> rewardsLevel) {
    rewardsLevel_ = std::move(rewardsLevel);
    if (Engine::Text* text = numberText_.Get(); text != nullptr && rewardsLevel_) {
        text->SetText(std::to_string(rewardsLevel_->Level));
    }
}

// For a level with MinPoints 100 and TargetPoints 200, the badge is locked at 99 points, active
// from 100 to 200 and unlocked from 201.
void LevelNumberView::UpdateContent(int battlePoints) {
    Engine::SkeletonAnimation* skeleton = skeletonGraphic_.Get();
    if (skeleton == nullptr || !rewardsLevel_) {
        return;
    }
    // At exactly its target a level is still the active one, though its rewards can be claimed.
    const std::string& animation = battlePoints > rewardsLevel_->TargetPoints ? unlockedAnimation_
                                   : battlePoints < rewardsLevel_->MinPoints  ? lockedAnimation_
                                                                              : activeAnimation_;
    skeleton->SetAnimation(0, animation, true);
}

LevelNumberView* LevelNumberView::Create(Engine::GameObject* parent, Engine::Vector2 position) {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(parent, "LevelNumber", {140.0f, 140.0f}, position)->GetGameObject();
    auto* view = root->AddComponent<LevelNumberView>();
    Engine::GameObject* badge = Engine::UiBuilder::CreateStretched(root, "Badge")->GetGameObject();
    auto* skeleton = badge->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(Engine::SkeletonData::Load(kSkeletonPath));
    // The badge and the number are only decoration and must not catch clicks.
    skeleton->SetRaycastTarget(false);
    view->skeletonGraphic_ = skeleton;
    // These names must match animations in the skeleton loaded above.
    view->unlockedAnimation_ = "unlocked";
    view->activeAnimation_ = "active";
    view->lockedAnimation_ = "locked";
    // Made after the badge, so that it is drawn over it.
    Engine::Text* number = Engine::UiBuilder::CreateText(root, "Number", "", {140.0f, 80.0f}, 48);
    number->SetAlignment(Engine::TextAnchor::MiddleCenter);
    number->SetRaycastTarget(false);
    view->numberText_ = number;
    return view;
}

}  // namespace Ornavel::Menu::BattleSeason
