/*
 * Moves the origin between the screen's corner and its middle and divides or multiplies by the
 * canvas scale, so the two directions undo each other. Local points and hit tests go from screen
 * to world first and then let the rectangle finish the work, while the centre goes from world to
 * screen.
 */
#include "engine/ui/canvas/RectTransformUtility.h"

#include "engine/loop/Screen.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine {

namespace {

float ScaleOf(const Canvas* canvas) {
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

}  // namespace

// On a 1080 by 1920 screen with scale 2, the pixel (740, 960) gives ((740 - 540) / 2, (960 - 960)
// / 2) = (100, 0).
Vector3 RectTransformUtility::ScreenPointToWorldPoint(const RectTransform* rect, Vector2 screenPoint) {
    const Canvas* canvas = rect != nullptr ? Canvas::Of(rect->GetGameObject()) : nullptr;
    const float scale = ScaleOf(canvas);
    return {(screenPoint.x - static_cast<float>(Screen::Width()) * 0.5f) / scale,
            (screenPoint.y - static_cast<float>(Screen::Height()) * 0.5f) / scale, 0.0f};
}

Vector2 RectTransformUtility::WorldToScreenPoint(const RectTransform* rect, Vector3 worldPoint) {
    const Canvas* canvas = rect != nullptr ? Canvas::Of(rect->GetGameObject()) : nullptr;
    const float scale = ScaleOf(canvas);
    return {worldPoint.x * scale + static_cast<float>(Screen::Width()) * 0.5f,
            worldPoint.y * scale + static_cast<float>(Screen::Height()) * 0.5f};
}

Vector2 RectTransformUtility::ScreenPointToLocalPoint(const RectTransform* rect, Vector2 screenPoint) {
    if (rect == nullptr) {
        return screenPoint;
    }
    rect->SyncPlacement();
    return rect->InverseTransformPoint(ScreenPointToWorldPoint(rect, screenPoint)).XY();
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
    return rect != nullptr && rect->ContainsWorldPoint(ScreenPointToWorldPoint(rect, screenPoint));
}

Vector2 RectTransformUtility::ScreenCenter(const RectTransform* rect) {
    if (rect == nullptr) {
        return Vector2::Zero();
    }
    const auto corners = rect->WorldCorners();
    // Relies on corners 0 and 2 being diagonal opposites; their midpoint is then the centre
    // wherever the pivot lies.
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return WorldToScreenPoint(rect, centre);
}

}  // namespace Engine
