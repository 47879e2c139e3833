#pragma once
// What one flight of reward icons shows: the reward (it picks the icon), where the icons appear
// and under which object, the counter told of each arrival, where they fly to and the whole gain
// the icons share.
#include <memory>

#include "data/stuff/ReceivedItem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "menu/flyingitems/IFlyingItemTargetView.h"

namespace Ornavel::Menu::FlyingItemsSystem {

class FlyAnimationData {
public:
    FlyAnimationData(std::shared_ptr<Ornavel::ReceivedItem> receivedItem, Engine::Transform* parent,
                     IFlyingItemTargetView* target, Engine::Transform* targetTransform, int changeValue)
        : ReceivedItem(std::move(receivedItem)),
          Parent(parent),
          Target(target),
          TargetTransform(targetTransform),
          ChangeValue(changeValue),
          targetComponent_(dynamic_cast<Engine::Component*>(target)) {}

    std::shared_ptr<Ornavel::ReceivedItem> ReceivedItem;
    Engine::Ref<Engine::Transform> Parent;
    IFlyingItemTargetView* Target;
    Engine::Ref<Engine::Transform> TargetTransform;
    int ChangeValue;

    // The target, or null once the view it is part of was destroyed (the icons may outlive the
    // page they fly to when the scene is left mid-flight).
    IFlyingItemTargetView* LiveTarget() const {
        if (Target == nullptr) {
            return nullptr;
        }
        const bool isComponent = targetComponent_.Id() != Engine::ObjectId{};
        return !isComponent || targetComponent_ ? Target : nullptr;
    }

private:
    Engine::Ref<Engine::Component> targetComponent_;
};

}  // namespace Ornavel::Menu::FlyingItemsSystem
