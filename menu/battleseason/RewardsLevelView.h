#pragma once
// One row of the battle season ladder: the level's number between its premium and its free
// reward cell, each hidden when the level has no reward on that side, and the divider below
// every row but the last. The page sets both statuses; the row relays the cells' claims.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "menu/battleseason/E_RewardStatus.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel {
class BattleSeasonRewardsLevel;
}  // namespace Ornavel

namespace Ornavel::Menu::BattleSeason {

class LevelNumberView;
class RewardView;

class RewardsLevelView : public Engine::Behaviour {
public:
    // The row template's height; the separator places itself by the rows' rectangles.
    static constexpr float kHeight = 320.0f;

    Engine::Event<int> onReceiveButtonClicked;

    void Init(std::shared_ptr<BattleSeasonRewardsLevel> rewardsLevel, bool isLast);
    void UpdateContent(int battlePoints);

    const std::shared_ptr<BattleSeasonRewardsLevel>& RewardsLevel() const { return rewardsLevel_; }
    E_RewardStatus NormalRewardStatus() const { return normalRewardStatus_; }
    void SetNormalRewardStatus(E_RewardStatus value) { normalRewardStatus_ = value; }
    E_RewardStatus PremiumRewardStatus() const { return premiumRewardStatus_; }
    void SetPremiumRewardStatus(E_RewardStatus value) { premiumRewardStatus_ = value; }

    RewardView* PremiumRewardView() const { return premiumRewardView_.Get(); }
    RewardView* NormalRewardView() const { return normalRewardView_.Get(); }
    LevelNumberView* GetLevelNumberView() const { return levelNumberView_.Get(); }
    Engine::GameObject* BrGO() const { return brGO_.Get(); }

    // The template "Menu/RewardsLevelView".
    static Engine::GameObject* CreateTemplate();

protected:
    void Awake() override;

private:
    void RewardView_OnReceiveButtonClicked(int rewardId);

    Engine::Ref<RewardView> premiumRewardView_;
    Engine::Ref<RewardView> normalRewardView_;
    Engine::Ref<LevelNumberView> levelNumberView_;
    Engine::Ref<Engine::GameObject> brGO_;
    std::shared_ptr<BattleSeasonRewardsLevel> rewardsLevel_;
    E_RewardStatus normalRewardStatus_ = E_RewardStatus::None;
    E_RewardStatus premiumRewardStatus_ = E_RewardStatus::None;
};

}  // namespace Ornavel::Menu::BattleSeason
