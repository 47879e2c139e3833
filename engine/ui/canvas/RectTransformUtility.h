#pragma once
// Conversions between screen pixels and UI rectangles, through the canvas the rectangle is on
// (see Canvas for the mapping). A rectangle on no canvas uses the plain design mapping of a
// scale factor 1. Stateless; any phase.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class RectTransform;

class RectTransformUtility {
public:
    // The screen point in the rectangle's local space (origin at its pivot).
    static Vector2 ScreenPointToLocalPoint(const RectTransform* rect, Vector2 screenPoint);
    static Vector3 ScreenPointToWorldPoint(const RectTransform* rect, Vector2 screenPoint);
    static Vector2 WorldToScreenPoint(const RectTransform* rect, Vector3 worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
    // The screen position of the rectangle's centre: where a test taps it.
    static Vector2 ScreenCenter(const RectTransform* rect);
};

}  // namespace Engine
