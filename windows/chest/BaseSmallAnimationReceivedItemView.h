#pragma once
// A cell of the chest's closing summary: `Set` plays the cell's "ShowAnimation" from its start,
// whose end event calls OnEndShowAnimation and switches the animator off again.
#include <memory>

#include "data/stuff/ReceivedItem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"

namespace Ornavel::UI::Window::OpenChest {

class BaseSmallAnimationReceivedItemView : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    static constexpr const char* kShowAnimation = "ShowAnimation";

    BaseSmallAnimationReceivedItemView();

    virtual void Set(const std::shared_ptr<ReceivedItem>& receivedItem);
    void OnEndShowAnimation();

    Engine::Animator* GetAnimator() const { return animator_.Get(); }
    void SetAnimator(Engine::Animator* animator) { animator_ = animator; }

private:
    Engine::Ref<Engine::Animator> animator_;
    int showHash_;
};

}  // namespace Ornavel::UI::Window::OpenChest
