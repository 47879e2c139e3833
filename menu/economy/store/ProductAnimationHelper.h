#pragma once
// Plays a store cell's entry animation once, then its idle loop.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SkeletonAnimation;
}  // namespace Engine

namespace Ornavel::UI {

class ProductAnimationHelper : public Engine::Behaviour {
public:
    void SetParts(Engine::SkeletonAnimation* skeletonGraphic, std::string showAnimation,
                  std::string idleAnimation);
    Engine::SkeletonAnimation* SkeletonGraphic() const { return skeletonGraphic_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::SkeletonAnimation> skeletonGraphic_;
    std::string showAnimation_;
    std::string idleAnimation_;
};

}  // namespace Ornavel::UI
