#pragma once
// The shared algorithm of the horizontal and the vertical layout group: children in a row (left
// to right) or a column (top to bottom) with `spacing` between them. With control of the child
// size on an axis, a child gets a size between its minimum and preferred size (all children at
// the same point between them, as far as the room allows) plus its share of the surplus by
// flexible size; force-expand makes every child at least flexible 1. Without control, children
// keep their size and are only placed. Across the main axis each child is aligned by the child
// alignment (stretched to the room when it is flexible and sized). Owned like any behaviour.
#include "engine/ui/layout/LayoutGroup.h"

namespace Engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { SetProperty(spacing_, spacing); }
    bool ChildControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool value) { SetProperty(controlWidth_, value); }
    bool ChildControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool value) { SetProperty(controlHeight_, value); }
    bool ChildForceExpandWidth() const { return expandWidth_; }
    void SetChildForceExpandWidth(bool value) { SetProperty(expandWidth_, value); }
    bool ChildForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpandHeight(bool value) { SetProperty(expandHeight_, value); }
    bool ReverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool value) { SetProperty(reverse_, value); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                    float& preferred, float& flexible) const;

    float spacing_ = 0.0f;
    bool controlWidth_ = true;
    bool controlHeight_ = true;
    bool expandWidth_ = true;
    bool expandHeight_ = true;
    bool reverse_ = false;
};

}  // namespace Engine
