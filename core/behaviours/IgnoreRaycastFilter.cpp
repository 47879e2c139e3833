#include "core/behaviours/IgnoreRaycastFilter.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Ornavel::Core {

bool IgnoreRaycastFilter::IsRaycastLocationValid(Engine::Vector2 screenPoint) const {
    const Engine::RectTransform* target = targetRT_.Get();
    if (!IsActiveAndEnabled() || target == nullptr || !target->GetGameObject()->IsActiveInHierarchy()) {
        return true;
    }
    return !Engine::RectTransformUtility::RectangleContainsScreenPoint(target, screenPoint);
}

}  // namespace Ornavel::Core
