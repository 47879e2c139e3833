#pragma once
// A team's emblem in the battle event's views: a skeletal figure idling on track 0, which plays
// its receive animation once whenever the team gains points and then idles again.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class SkeletonAnimation;
}  // namespace Engine

namespace Ornavel::Menu::BattleEvents {

class TeamIconView : public Engine::Behaviour {
public:
    void ShowReceiveAnimation();

    Engine::SkeletonAnimation* SkeletonGraphic() const { return skeletonGraphic_.Get(); }
    void SetSkeletonGraphic(Engine::SkeletonAnimation* skeleton);
    const std::string& IdleAnimation() const { return idleAnimation_; }
    void SetIdleAnimation(std::string animation) { idleAnimation_ = std::move(animation); }
    const std::string& ReceiveAnimation() const { return receiveAnimation_; }
    void SetReceiveAnimation(std::string animation) { receiveAnimation_ = std::move(animation); }

    // An emblem with the built-in team skeleton ("idle" and "receive"), for the content bundles'
    // team icon templates to name.
    static Engine::GameObject* CreateTemplate();

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::SkeletonAnimation> skeletonGraphic_;
    std::string idleAnimation_ = "idle";
    std::string receiveAnimation_ = "receive";
};

}  // namespace Ornavel::Menu::BattleEvents
