#pragma once
// Keeps another object's active state in step with this behaviour: the target is activated when
// this becomes enabled and deactivated when it is disabled (nothing without a target).
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Ornavel::Core {

class ActiveDependence : public Engine::Behaviour {
public:
    Engine::GameObject* Target() const { return target_.Get(); }
    void SetTarget(Engine::GameObject* target) { target_ = target; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::GameObject> target_;
};

}  // namespace Ornavel::Core
