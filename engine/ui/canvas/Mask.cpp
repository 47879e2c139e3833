/*
 * Awake gives the object a rectangle; the tap test takes the screen point to the world through the
 * canvas and asks that rectangle.
 */
#include "engine/ui/canvas/Mask.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine {

void Mask::Awake() {
    RectTransform::Ensure(GetGameObject());
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint) const {
    const auto* rect = dynamic_cast<const RectTransform*>(GetTransform());
    const Canvas* canvas = Canvas::Of(GetGameObject());
    if (rect == nullptr || canvas == nullptr) {
        // With nothing to test against, no tap is blocked.
        return true;
    }
    return rect->ContainsWorldPoint(canvas->ScreenToWorld(screenPoint));
}

}  // namespace Engine
