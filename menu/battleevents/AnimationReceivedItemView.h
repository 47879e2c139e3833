#pragma once
// The reward item of a ladder step: the template's own static icon while the step is idle, or a
// skeletal figure looping its idle animation (the step in progress) or its jump (ready to claim).
// `Set` writes only the count; the icon belongs to the template of the item.
#include <string>

#include "engine/scene/Ref.h"
#include "menu/battleevents/ReceivedItemView.h"

namespace Engine {
class GameObject;
class SkeletonAnimation;
}  // namespace Engine

namespace Ornavel::Menu::BattleEvents {

class AnimationReceivedItemView : public ReceivedItemView {
public:
    enum class E_Status { WithoutAnimation = 0, Idle = 1, Jump = 2 };

    void Set(const ReceivedItem& receivedItem) override;
    void SetStatus(E_Status value);
    E_Status Status() const { return status_; }

    Engine::SkeletonAnimation* SkeletonGraphic() const { return skeletonGraphic_.Get(); }
    void SetSkeletonGraphic(Engine::SkeletonAnimation* skeleton);
    void SetIdleAnimation(std::string animation) { idleAnimation_ = std::move(animation); }
    void SetJumpAnimation(std::string animation) { jumpAnimation_ = std::move(animation); }

    // A view with a static icon, the built-in reward skeleton ("idle" and "jump") and a count,
    // for the item templates to build on.
    static Engine::GameObject* CreateTemplate(const std::string& name);

private:
    Engine::Ref<Engine::SkeletonAnimation> skeletonGraphic_;
    std::string idleAnimation_ = "idle";
    std::string jumpAnimation_ = "jump";
    E_Status status_ = E_Status::WithoutAnimation;
};

}  // namespace Ornavel::Menu::BattleEvents
