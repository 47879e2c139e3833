/*
 * Resizes its object along one axis at a time to the minimum or preferred size that LayoutUtility
 * reports.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void ContentSizeFitter::Awake() {
    RectTransform::Ensure(GetGameObject());
}

// Axis 0 is horizontal and any other value vertical. Without a RectTransform the cast gives null
// and nothing is resized.
void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontal_ : vertical_;
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    if (mode == FitMode::Unconstrained || rect == nullptr) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                : LayoutUtility::GetPreferredSize(rect, axis);
    const float current = axis == 0 ? rect->Size().x : rect->Size().y;
    // An already fitting size is not written again.
    if (size != current) {
        rect->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

}  // namespace Engine
