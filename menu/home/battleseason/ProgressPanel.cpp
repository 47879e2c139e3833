/*
 * Shows one rewards level in one of two states, chosen by comparing the season's points with the
 * level's target. Below the target it shows the rewards with their shine, and the lock if the pass
 * is not bought; from the target on it hides these and shows the claim skeleton. Init must have
 * stored a season before UpdateContent has any effect. The icon and the points text are refreshed
 * in both states.
 */
#include "menu/home/battleseason/ProgressPanel.h"

#include "base/Format.h"
#include "data/seasons/BattleSeason.h"
#include "data/seasons/BattleSeasonResources.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/home/battleseason/BattleSeasonView.h"
#include "menu/home/battleseason/RewardView.h"
#include "ui/look/Look.h"

namespace Ornavel::Menu::Home::BattleSeason {

namespace {

constexpr const char* kIconSkeletonPath = "Skeletons/BattleSeasonHomeIcon";
constexpr const char* kShineSkeletonPath = "Skeletons/BattleSeasonHomeShine";
constexpr const char* kRewardButtonSkeletonPath = "Skeletons/BattleSeasonHomeRewardButton";

void SetShown(const Engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->GetGameObject()->SetActive(shown);
    }
}

}  // namespace

// The number depends only on the season's id, so it is written here once and not on each refresh.
void ProgressPanel::Init(std::shared_ptr<Ornavel::BattleSeason> battleSeason) {
    battleSeason_ = std::move(battleSeason);
    if (Engine::Text* text = numberText_.Get(); text != nullptr && battleSeason_) {
        text->SetText(BattleSeasonResources::GetNumber(battleSeason_->Id));
    }
}

void ProgressPanel::UpdateContent(const BattleSeasonRewardsLevel& battleSeasonRewardsLevel) {
    if (!battleSeason_) {
        return;
    }
    const int points = battleSeason_->BattlePoints;
    if (Engine::SkeletonAnimation* icon = iconSG_.Get()) {
        icon->SetSkin(battleSeason_->PremiumAvailable ? "premium" : "no_premium");
        BattleSeasonView::ApplyAnimationPhase(icon);
    }
    Engine::GameObject* locked = lockedGO_.Get();
    // Reaching the target exactly counts as met: with a target of 100, 99 points show the rewards
    // and 100 the claim skeleton. Each branch sets every part that differs between the states,
    // because the panel may come from either one.
    if (points < battleSeasonRewardsLevel.TargetPoints) {
        if (locked != nullptr) {
            locked->SetActive(!battleSeason_->PremiumAvailable);
        }
        SetShown(rewardButtonSG_.Get(), false);
        SetShown(shineRewardSG_.Get(), true);
        BattleSeasonView::ApplyAnimationPhase(shineRewardSG_.Get());
        ApplyRewards(battleSeasonRewardsLevel);
    } else {
        // The lock goes whether or not the pass is bought, as the premium reward it covers is
        // hidden too.
        if (locked != nullptr) {
            locked->SetActive(false);
        }
        SetShown(premiumRewardView_.Get(), false);
        SetShown(normalRewardView_.Get(), false);
        SetShown(shineRewardSG_.Get(), false);
        SetShown(rewardButtonSG_.Get(), true);
        BattleSeasonView::ApplyAnimationPhase(rewardButtonSG_.Get());
    }
    SetProgress(points, battleSeasonRewardsLevel.TargetPoints);
}

// Called only below the target. A level may lack a reward on either side; that side is hidden and
// its view keeps its old item until a reward is set again.
void ProgressPanel::ApplyRewards(const BattleSeasonRewardsLevel& value) {
    // Pairs each view with a pointer to the level's own reward, so no shared pointer is copied.
    // The pointers are valid only while `value` lives, which covers this loop.
    const std::pair<RewardView*, const std::shared_ptr<BattleSeasonReward>*> sides[] = {
        {premiumRewardView_.Get(), &value.PremiumReward}, {normalRewardView_.Get(), &value.NormalReward}};
    for (const auto& [view, reward] : sides) {
        if (view == nullptr) {
            continue;
        }
        view->GetGameObject()->SetActive(*reward != nullptr);
        if (*reward) {
            view->Set(*reward);
        }
    }
}

// The points are not capped at the target, so 130 points towards 100 read "130/100".
void ProgressPanel::SetProgress(int currPoints, int targetPoints) {
    if (Engine::Text* text = bpText_.Get()) {
        text->SetText(Base::Format("{0}/{1}", currPoints, targetPoints));
    }
}

ProgressPanel* ProgressPanel::Create(Engine::GameObject* parent) {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(parent, "ProgressPanel", {620.0f, 280.0f}, {180.0f, 0.0f})
            ->GetGameObject();
    auto* panel = root->AddComponent<ProgressPanel>();
    // The season's number and points lie over the view's art and the reward's shine: each
    // reads on a plate of its own, and the shine is drawn under everything of the panel.
    Engine::Text* number = Engine::UiBuilder::CreateText(root, "Number", "", {220.0f, 52.0f}, 32);
    number->GetRectTransform()->SetAnchoredPosition({-150.0f, 100.0f});
    number->SetRaycastTarget(false);
    UI::Look::AddPlate(number, 2.0f);
    panel->numberText_ = number;
    panel->iconSG_ =
        BattleSeasonView::CreateSkeleton(root, "Icon", {120.0f, 120.0f}, {-240.0f, 0.0f}, kIconSkeletonPath);
    Engine::Text* points = Engine::UiBuilder::CreateText(root, "BattlePoints", "", {220.0f, 52.0f}, 36);
    points->GetRectTransform()->SetAnchoredPosition({-150.0f, -100.0f});
    points->SetRaycastTarget(false);
    UI::Look::AddPlate(points, 2.0f);
    panel->bpText_ = points;
    // Placed at x 140, halfway between the reward views at 60 and 220, so it lies behind both.
    panel->shineRewardSG_ =
        BattleSeasonView::CreateSkeleton(root, "Shine", {360.0f, 220.0f}, {140.0f, 0.0f}, kShineSkeletonPath);
    panel->shineRewardSG_->GetGameObject()->SetAsFirstSibling();
    // The views are 160 wide and their positions 160 apart, so they sit side by side without
    // overlapping.
    panel->premiumRewardView_ = RewardView::Create(root, "PremiumReward", 60.0f);
    panel->normalRewardView_ = RewardView::Create(root, "NormalReward", 220.0f);
    // Made after the reward views and at the premium one's x of 60, so it is drawn on top of that
    // reward.
    Engine::Image* locked =
        Engine::UiBuilder::CreatePanel(root, "Locked", {80.0f, 80.0f}, Engine::Color::White(), {60.0f, 0.0f});
    locked->SetRaycastTarget(false);
    panel->lockedGO_ = locked->GetGameObject();
    panel->rewardButtonSG_ = BattleSeasonView::CreateSkeleton(root, "RewardButton", {300.0f, 120.0f},
                                                              {140.0f, 0.0f}, kRewardButtonSkeletonPath);
    // Starts hidden; UpdateContent shows it once a level's target is met.
    panel->rewardButtonSG_->GetGameObject()->SetActive(false);
    return panel;
}

}  // namespace Ornavel::Menu::Home::BattleSeason
