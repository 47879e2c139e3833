/*
 * Binds one level to its number badge and two reward cells, and passes data both ways. The status
 * setters only store their value; it reaches the cells with the next UpdateContent, so set the
 * statuses first and update after. Claims come back up from either cell through a single event.
 */
#include "menu/battleseason/RewardsLevelView.h"

#include "data/seasons/BattleSeason.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/battleseason/LevelNumberView.h"
#include "menu/battleseason/RewardView.h"

namespace Ornavel::Menu::BattleSeason {

void RewardsLevelView::Awake() {
    // Both cells share one handler, so the reward id is all that tells a listener which side was
    // claimed.
    for (RewardView* view : {premiumRewardView_.Get(), normalRewardView_.Get()}) {
        if (view != nullptr) {
            view->onReceiveButtonClicked.Subscribe(this,
                                                   &RewardsLevelView::RewardView_OnReceiveButtonClicked);
        }
    }
}

void RewardsLevelView::Init(std::shared_ptr<BattleSeasonRewardsLevel> rewardsLevel, bool isLast) {
    rewardsLevel_ = std::move(rewardsLevel);
    if (!rewardsLevel_) {
        return;
    }
    if (LevelNumberView* number = levelNumberView_.Get()) {
        number->Init(rewardsLevel_);
    }
    // The pairs point at the level's own reward pointers instead of copying them; rewardsLevel_
    // keeps those alive during the loop.
    const std::pair<RewardView*, const std::shared_ptr<BattleSeasonReward>*> sides[] = {
        {premiumRewardView_.Get(), &rewardsLevel_->PremiumReward},
        {normalRewardView_.Get(), &rewardsLevel_->NormalReward}};
    for (const auto& [view, reward] : sides) {
        if (view == nullptr) {
            continue;
        }
        if (*reward) {
            view->Init(*reward);
        } else {
            // A side without a reward is hidden and its Init skipped; UpdateContent tests the same
            // pointer and leaves that side alone as well.
            view->GetGameObject()->SetActive(false);
        }
    }
    if (Engine::GameObject* br = brGO_.Get()) {
        br->SetActive(!isLast);
    }
}

void RewardsLevelView::UpdateContent(int battlePoints) {
    // The badge gets the points before the level is checked, since only the cells depend on
    // rewardsLevel_ here.
    if (LevelNumberView* number = levelNumberView_.Get()) {
        number->UpdateContent(battlePoints);
    }
    if (!rewardsLevel_) {
        return;
    }
    // A status still at None changes nothing, because the cell ignores values it has no case for.
    if (RewardView* view = premiumRewardView_.Get(); view != nullptr && rewardsLevel_->PremiumReward) {
        view->UpdateContent(premiumRewardStatus_);
    }
    if (RewardView* view = normalRewardView_.Get(); view != nullptr && rewardsLevel_->NormalReward) {
        view->UpdateContent(normalRewardStatus_);
    }
}

void RewardsLevelView::RewardView_OnReceiveButtonClicked(int rewardId) {
    onReceiveButtonClicked.Raise(rewardId);
}

Engine::GameObject* RewardsLevelView::CreateTemplate() {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(nullptr, "RewardsLevelView", {1000.0f, kHeight})->GetGameObject();
    auto* row = root->AddComponent<RewardsLevelView>();
    row->premiumRewardView_ = RewardView::Create(root, "PremiumReward", {-300.0f, 0.0f});
    row->levelNumberView_ = LevelNumberView::Create(root, {0.0f, 0.0f});
    row->normalRewardView_ = RewardView::Create(root, "NormalReward", {300.0f, 0.0f});
    // With a row height of 320 the divider's y is -160, which puts it on the row's bottom edge.
    Engine::Image* br = Engine::UiBuilder::CreatePanel(root, "Br", {900.0f, 4.0f}, Engine::Color::White(),
                                                       {0.0f, -kHeight * 0.5f});
    br->SetRaycastTarget(false);
    row->brGO_ = br->GetGameObject();
    return root;
}

}  // namespace Ornavel::Menu::BattleSeason
