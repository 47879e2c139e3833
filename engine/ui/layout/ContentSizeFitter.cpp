/*
 * Mode changes, enabling and disabling request a rebuild and resize nothing themselves. The work
 * happens when the layout pass calls Fit for an axis: it picks that axis's mode, asks
 * LayoutUtility for the matching size and writes it to the object's own rectangle. An
 * Unconstrained axis keeps the size it has.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine {

void ContentSizeFitter::Awake() {
    RectTransform::Ensure(GetGameObject());
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(GetTransform()));
}

void ContentSizeFitter::OnDisable() {
    // Marks directly instead of through SetDirty, whose enabled test could drop the request while
    // the behaviour is being turned off.
    LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(GetTransform()));
}

void ContentSizeFitter::SetDirty() {
    if (IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(GetTransform()));
    }
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode != horizontal_) {
        horizontal_ = mode;
        SetDirty();
    }
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode != vertical_) {
        vertical_ = mode;
        SetDirty();
    }
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontal_ : vertical_;
    RectTransform* rect = RectTransform::Of(GetTransform());
    if (mode == FitMode::Unconstrained || rect == nullptr) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                : LayoutUtility::GetPreferredSize(rect, axis);
    const float current = axis == 0 ? rect->Size().x : rect->Size().y;
    // Writes nothing when the size already matches, so a settled layout does not touch the
    // rectangle again.
    if (size != current) {
        rect->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

}  // namespace Engine
