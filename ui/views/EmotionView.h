#pragma once
// One emotion bubble: the root of an emotion's view template. Showing plays its show animation
// once and then loops its idle animation on track 0 of its skeleton; hiding destroys the view.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SkeletonAnimation;
}  // namespace Engine

namespace Ornavel::UI {

class EmotionView : public Engine::Behaviour {
public:
    void Show();
    void Hide();

    Engine::SkeletonAnimation* SkeletonGraphic() const { return skeletonGraphic_.Get(); }
    void SetSkeletonGraphic(Engine::SkeletonAnimation* skeleton);
    const std::string& ShowAnimation() const { return showAnimation_; }
    void SetShowAnimation(std::string animation) { showAnimation_ = std::move(animation); }
    const std::string& IdleAnimation() const { return idleAnimation_; }
    void SetIdleAnimation(std::string animation) { idleAnimation_ = std::move(animation); }

private:
    Engine::Ref<Engine::SkeletonAnimation> skeletonGraphic_;
    std::string showAnimation_;
    std::string idleAnimation_;
};

}  // namespace Ornavel::UI
