#pragma once
// The number of a ladder level on its badge, whose looping animation tells whether the level is
// passed (unlocked), being filled or reached exactly (active), or still ahead (locked).
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {
class GameObject;
class SkeletonAnimation;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleSeasonRewardsLevel;
}  // namespace Ornavel

namespace Ornavel::Menu::BattleSeason {

class LevelNumberView : public Engine::Behaviour {
public:
    void Init(std::shared_ptr<BattleSeasonRewardsLevel> rewardsLevel);
    void UpdateContent(int battlePoints);

    Engine::Text* NumberText() const { return numberText_.Get(); }
    Engine::SkeletonAnimation* SkeletonGraphic() const { return skeletonGraphic_.Get(); }
    const std::string& UnlockedAnimation() const { return unlockedAnimation_; }
    const std::string& ActiveAnimation() const { return activeAnimation_; }
    const std::string& LockedAnimation() const { return lockedAnimation_; }

    static LevelNumberView* Create(Engine::GameObject* parent, Engine::Vector2 position);

private:
    Engine::Ref<Engine::Text> numberText_;
    Engine::Ref<Engine::SkeletonAnimation> skeletonGraphic_;
    std::string unlockedAnimation_;
    std::string activeAnimation_;
    std::string lockedAnimation_;
    std::shared_ptr<BattleSeasonRewardsLevel> rewardsLevel_;
};

}  // namespace Ornavel::Menu::BattleSeason
