/*
 * Starts a routine on each enable that waits and then recycles the object.
 */
#include "core/behaviours/AutoDestroyer.h"

#include "core/ObjectPool.h"
#include "engine/loop/Waits.h"

namespace Ornavel::Core {

void AutoDestroyer::OnEnable() {
    StartRoutine(RecycleAfterDelay());
}

Engine::Routine AutoDestroyer::RecycleAfterDelay() {
    // The delay is read as the wait begins, so set it before enabling.
    co_await Engine::WaitSeconds(delay_);
    ObjectPool::Recycle(GetGameObject());
}

}  // namespace Ornavel::Core
