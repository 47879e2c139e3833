#pragma once
// The summary cell that shows the item's standard view (name, icon and count) under itself.
#include <memory>

#include "windows/chest/BaseSmallAnimationReceivedItemView.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::UI::Window::OpenChest {

class SmallAnimationReceivedItemView : public BaseSmallAnimationReceivedItemView {
public:
    static constexpr const char* kTemplatePath = "OpenChest/SmallAnimationReceivedItemView";

    void Set(const std::shared_ptr<ReceivedItem>& receivedItem) override;

    static Engine::GameObject* CreateTemplate();
};

}  // namespace Ornavel::UI::Window::OpenChest
