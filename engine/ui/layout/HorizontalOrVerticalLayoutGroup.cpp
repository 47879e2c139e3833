/*
 * Both row and column groups run through this code; isVertical and the axis together decide
 * whether children are stacked along the axis or share it. CalcAlongAxis totals the children's
 * sizes and stores them through SetLayoutInputForAxis. SetChildrenAlongAxis later compares those
 * totals with the real size of the rectangle, so the calculation for an axis has to run before its
 * placement. Both take child sizes from ChildSizes, which keeps measuring and placing consistent.
 */
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/layout/LayoutUtility.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine {

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child, int axis, bool controlSize,
                                                 bool forceExpand, float& min, float& preferred,
                                                 float& flexible) const {
    // A child whose size is not controlled counts with its current size as both minimum and
    // preferred, so it can neither shrink nor grow.
    if (!controlSize) {
        min = axis == 0 ? child->Size().x : child->Size().y;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their slot then takes a share of spare space while the
    // child itself keeps its size.
    if (forceExpand) {
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding =
        static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const bool controlSize = axis == 0 ? controlWidth_ : controlHeight_;
    const bool forceExpand = axis == 0 ? expandWidth_ : expandHeight_;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // False when children are stacked along this axis (a row on axis 0, a column on axis 1), true
    // for the cross axis.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        ChildSizes(children[i], axis, controlSize, forceExpand, min, preferred, flexible);
        // With children of 50 and 70, padding 20 and spacing 10, the cross axis needs 70 + 20 =
        // 90, while the stacking axis needs 20 + 60 + 80 - 10 = 150.
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // Each child added a spacing after itself, so the last one is taken back. An empty group added
    // none and stays at its padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    const float size = axis == 0 ? rect->Size().x : rect->Size().y;
    const bool controlSize = axis == 0 ? controlWidth_ : controlHeight_;
    const bool forceExpand = axis == 0 ? expandWidth_ : expandHeight_;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const std::vector<RectTransform*>& inOrder = RectChildren();
    const std::size_t count = inOrder.size();
    auto childAt = [&](std::size_t i) { return inOrder[reverse_ ? count - 1 - i : i]; };
    if (alongOtherAxis) {
        const float innerSize =
            size - static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
        for (std::size_t i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            float min = 0.0f;
            float preferred = 0.0f;
            float flexible = 0.0f;
            ChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // A child with no flexible size stops at its preferred size; a flexible one fills the
            // inner size. For inner size 100, minimum 20 and preferred 60, that is 60 or 100. A
            // minimum above the inner size wins, and the child overflows.
            const float required =
                std::clamp(innerSize, min, flexible > 0.0f ? std::max(min, size) : preferred);
            const float startOffset = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, required);
            } else {
                const float childSize = axis == 0 ? child->Size().x : child->Size().y;
                // Aligns the unchanged child inside its slot: slot 100, child 40 and alignment 0.5
                // shift it by 30.
                const float offsetInCell = (required - childSize) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }
    float position = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float itemFlexibleMultiplier = 0.0f;
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0.0f) {
        // Nobody can absorb the surplus, so the children move as one block according to the
        // alignment. Padding is subtracted because GetStartOffset is given the content size alone.
        if (TotalFlexible(axis) == 0.0f) {
            position = GetStartOffset(
                axis, TotalPreferred(axis) -
                          static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical()));
        } else if (TotalFlexible(axis) > 0.0f) {
            // Surplus per unit of flexible size: 100 spare pixels over a total of 2 give 50 per
            // unit.
            itemFlexibleMultiplier = surplus / TotalFlexible(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // Between the minimum and preferred totals, children shrink by the same fraction: size 150
    // between 100 and 200 gives 0.5, so a child of 40 to 80 gets 60. Equal totals would divide by
    // zero, hence the test.
    if (TotalMin(axis) != TotalPreferred(axis)) {
        minMaxLerp = Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    }
    for (std::size_t i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        ChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            const float actual = axis == 0 ? child->Size().x : child->Size().y;
            const float offsetInCell = (childSize - actual) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, position + offsetInCell);
        }
        // Advances by the slot, not by the child's actual size, so an uncontrolled child does not
        // pull its successors out of their slots.
        position += childSize + spacing_;
    }
}

}  // namespace Engine
