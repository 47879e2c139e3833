/*
 * Holds what layout groups share: collecting the children to arrange, storing the group's own
 * totals and turning padding and alignment into child positions. The horizontal input pass fills
 * the child list and the passes after it read that list. Totals are kept per axis, 0 for
 * horizontal and 1 for vertical, and are what the group reports as a layout element. A setter that
 * changes a value only marks the rectangle, so children move when the rebuilder next runs.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine {

void LayoutGroup::Awake() {
    RectTransform::Ensure(GetGameObject());
}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void LayoutGroup::SetDirty() {
    if (IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(Rect());
    }
}

void LayoutGroup::SetPadding(RectOffset padding) {
    if (padding.left != padding_.left || padding.right != padding_.right || padding.top != padding_.top ||
        padding.bottom != padding_.bottom) {
        padding_ = padding;
        SetDirty();
    }
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (alignment != childAlignment_) {
        childAlignment_ = alignment;
        SetDirty();
    }
}

RectTransform* LayoutGroup::Rect() const {
    return RectTransform::Of(GetTransform());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Collected only in this pass, which the rebuilder runs before the other three, so sizing and
    // placing on both axes work on the same children in sibling order.
    rectChildren_.clear();
    const GameObject* object = GetGameObject();
    for (int i = 0; i < object->GetChildCount(); ++i) {
        RectTransform* child = RectTransform::Of(object->GetChild(i));
        if (child != nullptr && LayoutUtility::TakesPartInLayout(child)) {
            rectChildren_.push_back(child);
        }
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFractionFromTop(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const float required = requiredSpaceWithoutPadding + padding;
    const RectTransform* rect = Rect();
    const float available = rect != nullptr ? (axis == 0 ? rect->Size().x : rect->Size().y) : 0.0f;
    // Negative when the content is larger than the rectangle: it then overflows at the far edge
    // with alignment 0, equally at both with 0.5.
    const float surplus = available - required;
    const float start = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    // With a width of 200, content of 100, total padding of 30 and left padding of 10, the surplus
    // is 70, so centred content starts at 10 + 70 * 0.5 = 45.
    return start + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) {
    if (child == nullptr) {
        return;
    }
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position) {
    if (child == nullptr) {
        return;
    }
    // Passing the child's present size back leaves only its position to change.
    SetChildAlongAxis(child, axis, position, axis == 0 ? child->Size().x : child->Size().y);
}

}  // namespace Engine
