#pragma once
// Reads the layout sizes of a rectangle from the layout elements on its object: for each
// property the value of the element with the highest priority that sets it (the largest among
// equals), else the default (0; for flexible sizes 0 as well). The preferred size is never below
// the minimum. Only enabled behaviours on active objects count. Stateless; called in the layout
// phase and by code that needs a size at once.
#include <functional>

#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }

    static float GetLayoutProperty(const RectTransform* rect,
                                   const std::function<float(const ILayoutElement&)>& property,
                                   float defaultValue);
    // Whether the object takes part in its parent's layout (no enabled ignorer says otherwise).
    static bool TakesPartInLayout(const RectTransform* rect);
};

}  // namespace Engine
