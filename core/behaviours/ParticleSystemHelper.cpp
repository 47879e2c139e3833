/*
 * Subscribes in Awake to the stop signal of the particle system beside it, and recycles the object
 * when the signal comes. Without a particle system it does nothing.
 */
#include "core/behaviours/ParticleSystemHelper.h"

#include "core/ObjectPool.h"
#include "engine/animation/ParticleSystem.h"

namespace Ornavel::Core {

void ParticleSystemHelper::Awake() {
    if (auto* particles = GetComponent<Engine::ParticleSystem>()) {
        particles->onStopped.Subscribe(this, &ParticleSystemHelper::ParticleSystem_OnStopped);
    }
}

void ParticleSystemHelper::ParticleSystem_OnStopped() {
    ObjectPool::Recycle(GetGameObject());
}

}  // namespace Ornavel::Core
