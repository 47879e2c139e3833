/*
 * Passes the enable and disable callbacks on to the target. Setting a target applies nothing by
 * itself; the next callback does.
 */
#include "core/behaviours/ActiveDependence.h"

#include "engine/scene/GameObject.h"

namespace Ornavel::Core {

void ActiveDependence::OnEnable() {
    if (Engine::GameObject* target = target_.Get()) {
        target->SetActive(true);
    }
}

void ActiveDependence::OnDisable() {
    if (Engine::GameObject* target = target_.Get()) {
        target->SetActive(false);
    }
}

}  // namespace Ornavel::Core
