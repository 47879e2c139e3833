#pragma once
// Layout helpers on UI rectangles: an immediate layout of a subtree for code that needs sizes
// in the same frame (tooltips and pop-up panels after filling their texts), the screen's safe
// area as anchors, and margins as offsets. Main thread only.
#include "engine/math/Rect.h"

namespace Engine {
class RectTransform;
}

namespace Ornavel::Core {

class RectTransformExtensions {
public:
    // Children first (in child order), then the layout input of each layout group on the
    // rectangle (vertical, then horizontal), then each content-size fitter on it (vertical, then
    // horizontal). Nothing for a null or destroyed rectangle.
    static void UpdateLayout(Engine::RectTransform* rect);
    // Every canvas updated first, then UpdateLayout.
    static void ForceUpdateLayout(Engine::RectTransform* rect);

    // Anchors from a screen area in pixels: minimum position / screen size, maximum (position +
    // size) / screen size.
    static void ApplySafeArea(Engine::RectTransform* rect, Engine::Rect area);

    // Left = x, right = x + width, top = y + height, bottom = y.
    static void SetMargin(Engine::RectTransform* rect, Engine::Rect margin);
    static void SetMargin(Engine::RectTransform* rect, float left, float right, float top, float bottom);
    static void SetLeft(Engine::RectTransform* rect, float left);
    static void SetRight(Engine::RectTransform* rect, float right);
    static void SetTop(Engine::RectTransform* rect, float top);
    static void SetBottom(Engine::RectTransform* rect, float bottom);
};

}  // namespace Ornavel::Core
