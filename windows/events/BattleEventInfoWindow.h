#pragma once
// The team-win reward of a battle event type: the first item of its last team-win step.
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Ornavel {
class BattleEventType;
}

namespace Ornavel::UI::Window {

class BattleEventInfoWindow : public DefaultAnimationWindow {
public:
    // Refused with the warning "Use another Show": the window needs the event type.
    void Show(bool animation) override;
    void Show(const BattleEventType& battleEventType, bool animation);

    Engine::RectTransform* RewardContainer() const { return rewardContainer_.Get(); }

    // The template "Windows/BattleEventInfoWindow".
    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::RectTransform> rewardContainer_;
};

}  // namespace Ornavel::UI::Window
