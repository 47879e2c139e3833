#pragma once
// Returns its object to the object pool `delay` seconds (scaled game time) after each time it is
// enabled; a copy recycled or deactivated earlier drops the pending return with its routine.
#include "engine/scene/Behaviour.h"
#include "engine/loop/Routine.h"

namespace Ornavel::Core {

class AutoDestroyer : public Engine::Behaviour {
public:
    float Delay() const { return delay_; }
    void SetDelay(float seconds) { delay_ = seconds; }

protected:
    void OnEnable() override;

private:
    Engine::Routine RecycleAfterDelay();

    float delay_ = 0.0f;
};

}  // namespace Ornavel::Core
