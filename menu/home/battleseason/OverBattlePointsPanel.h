#pragma once
// The widget once nothing is left to earn or claim: the pass icon and the points beyond the
// last level's target.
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
class BattleSeasonInfo;
}  // namespace Ornavel

namespace Ornavel::Menu::Home::BattleSeason {

class OverBattlePointsPanel : public Engine::Behaviour {
public:
    // The icon runs this far behind the widget's other animations.
    static constexpr float kIconPhaseLag = 0.2f;

    void Init(std::shared_ptr<Ornavel::BattleSeason> battleSeason,
              std::shared_ptr<BattleSeasonInfo> battleSeasonInfo);
    void UpdateContent();

    Engine::SkeletonAnimation* IconSG() const { return iconSG_.Get(); }
    Engine::Text* OverBpText() const { return overBpText_.Get(); }

    static OverBattlePointsPanel* Create(Engine::GameObject* parent);

private:
    Engine::Ref<Engine::SkeletonAnimation> iconSG_;
    Engine::Ref<Engine::Text> overBpText_;
    std::shared_ptr<Ornavel::BattleSeason> battleSeason_;
    std::shared_ptr<BattleSeasonInfo> battleSeasonInfo_;
};

}  // namespace Ornavel::Menu::Home::BattleSeason
