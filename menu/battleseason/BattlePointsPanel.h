#pragma once
// The player's battle points towards the current level and that level's number, with a running
// arrow; once every level is reached, the points alone, a still arrow and the max-level text.
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class SkeletonAnimation;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleSeasonRewardsLevel;
}  // namespace Ornavel

namespace Ornavel::Menu::BattleSeason {

class BattlePointsPanel : public Engine::Behaviour {
public:
    // The current level, or null once every level is reached.
    void UpdateContent(int battlePoints,
                       const std::shared_ptr<BattleSeasonRewardsLevel>& battleSeasonRewardsLevel);

    Engine::Text* BattlePointsText() const { return battlePointsText_.Get(); }
    Engine::Text* LevelText() const { return levelText_.Get(); }
    Engine::SkeletonAnimation* ArrowSG() const { return arrowSG_.Get(); }
    const std::string& ActiveArrowAnimation() const { return activeArrowAnimation_; }
    const std::string& StaticArrowAnimation() const { return staticArrowAnimation_; }

    static BattlePointsPanel* Create(Engine::GameObject* parent);

private:
    Engine::Ref<Engine::Text> battlePointsText_;
    Engine::Ref<Engine::Text> levelText_;
    Engine::Ref<Engine::SkeletonAnimation> arrowSG_;
    std::string activeArrowAnimation_;
    std::string staticArrowAnimation_;
};

}  // namespace Ornavel::Menu::BattleSeason
