#pragma once
// The widget's next level: the season number, the pass icon, the points towards the level's
// target and either its rewards behind a shine (with a lock over the premium side while the pass
// is not bought) or, once the target is met, the claim call-out.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class SkeletonAnimation;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleSeason;
class BattleSeasonRewardsLevel;
}  // namespace Ornavel

namespace Ornavel::Menu::Home::BattleSeason {

class RewardView;

class ProgressPanel : public Engine::Behaviour {
public:
    void Init(std::shared_ptr<Ornavel::BattleSeason> battleSeason);
    void UpdateContent(const BattleSeasonRewardsLevel& battleSeasonRewardsLevel);
    void ApplyRewards(const BattleSeasonRewardsLevel& value);
    void SetProgress(int currPoints, int targetPoints);

    Engine::Text* NumberText() const { return numberText_.Get(); }
    Engine::SkeletonAnimation* IconSG() const { return iconSG_.Get(); }
    Engine::Text* BpText() const { return bpText_.Get(); }
    RewardView* PremiumRewardView() const { return premiumRewardView_.Get(); }
    RewardView* NormalRewardView() const { return normalRewardView_.Get(); }
    Engine::GameObject* LockedGO() const { return lockedGO_.Get(); }
    Engine::SkeletonAnimation* ShineRewardSG() const { return shineRewardSG_.Get(); }
    Engine::SkeletonAnimation* RewardButtonSG() const { return rewardButtonSG_.Get(); }

    static ProgressPanel* Create(Engine::GameObject* parent);

private:
    Engine::Ref<Engine::Text> numberText_;
    Engine::Ref<Engine::SkeletonAnimation> iconSG_;
    Engine::Ref<Engine::Text> bpText_;
    Engine::Ref<RewardView> premiumRewardView_;
    Engine::Ref<RewardView> normalRewardView_;
    Engine::Ref<Engine::GameObject> lockedGO_;
    Engine::Ref<Engine::SkeletonAnimation> shineRewardSG_;
    Engine::Ref<Engine::SkeletonAnimation> rewardButtonSG_;
    std::shared_ptr<Ornavel::BattleSeason> battleSeason_;
};

}  // namespace Ornavel::Menu::Home::BattleSeason
