#pragma once
// The large card of the chest opening: the item being revealed. The chest view makes it from its
// template, calls `Set`, starts its animation when the chest's open or jump clip has completed,
// and destroys it at the next reveal or at the summary. It changes no player data.
#include <memory>

#include "data/stuff/ReceivedItem.h"
#include "engine/scene/Behaviour.h"

namespace Ornavel::UI::Window::OpenChest {

class BaseAnimationReceivedItemView : public Engine::Behaviour {
public:
    virtual void Set(const std::shared_ptr<ReceivedItem>& receivedItem);
    virtual void StartAnimation();
    // Jumps to the final state through the card's own EndAnimation.
    virtual void BreakAnimation();
    virtual void EndAnimation();

    bool IsAnimation() const { return isAnimation_; }
    const std::shared_ptr<ReceivedItem>& GetReceivedItem() const { return receivedItem_; }

protected:
    std::shared_ptr<ReceivedItem> receivedItem_;

private:
    bool isAnimation_ = false;
};

}  // namespace Ornavel::UI::Window::OpenChest
