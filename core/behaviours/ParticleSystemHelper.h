#pragma once
// Returns its object to the object pool when the particle effect on the same object reports
// that it has stopped.
#include "engine/scene/Behaviour.h"

namespace Ornavel::Core {

class ParticleSystemHelper : public Engine::Behaviour {
protected:
    void Awake() override;

private:
    void ParticleSystem_OnStopped();
};

}  // namespace Ornavel::Core
