/*
 * Restarts the show clip whenever a cell is filled and disables the animator when the clip's end
 * event arrives, so finished cells stop animating.
 */
#include "windows/chest/BaseSmallAnimationReceivedItemView.h"

#include "engine/animation/Animator.h"

namespace Ornavel::UI::Window::OpenChest {

BaseSmallAnimationReceivedItemView::BaseSmallAnimationReceivedItemView()
    : showHash_(Engine::Animator::StringToHash(kShowAnimation)) {
    RegisterAnimationEvent("OnEndShowAnimation", [this] { OnEndShowAnimation(); });
}

// Ignores the item, which derived cells display. Enabling comes first because the previous run
// left the animator off.
void BaseSmallAnimationReceivedItemView::Set(const std::shared_ptr<ReceivedItem>& /*receivedItem*/) {
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(true);
        animator->Play(showHash_, -1, 0.0f);
        animator->Update(0.0f);
    }
}

void BaseSmallAnimationReceivedItemView::OnEndShowAnimation() {
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
}

}  // namespace Ornavel::UI::Window::OpenChest
