/*
 * Answers the canvas's hit test by checking the point against the target rectangle and negating
 * the result.
 */
#include "core/behaviours/IgnoreRaycastFilter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/RectTransformUtility.h"

namespace Ornavel::Core {

bool IgnoreRaycastFilter::IsRaycastLocationValid(Engine::Vector2 screenPoint) const {
    const Engine::RectTransform* target = targetRT_.Get();
    // With no usable target the hole closes, and the element takes taps over its whole area again.
    if (!IsActiveAndEnabled() || target == nullptr || !target->GetGameObject()->IsActiveInHierarchy()) {
        return true;
    }
    return !Engine::RectTransformUtility::RectangleContainsScreenPoint(target, screenPoint);
}

}  // namespace Ornavel::Core
