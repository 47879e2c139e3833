/*
 * Keeps the item and a running flag that Set clears, StartAnimation raises and EndAnimation
 * lowers; derived cards call these versions first and add their visuals.
 */
#include "windows/chest/BaseAnimationReceivedItemView.h"

namespace Ornavel::UI::Window::OpenChest {

void BaseAnimationReceivedItemView::Set(const std::shared_ptr<ReceivedItem>& receivedItem) {
    receivedItem_ = receivedItem;
    isAnimation_ = false;
}

void BaseAnimationReceivedItemView::StartAnimation() {
    isAnimation_ = true;
}

void BaseAnimationReceivedItemView::BreakAnimation() {
    EndAnimation();
}

void BaseAnimationReceivedItemView::EndAnimation() {
    isAnimation_ = false;
}

}  // namespace Ornavel::UI::Window::OpenChest
