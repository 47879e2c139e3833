#pragma once
// The base of the layout groups: arranges the active children of its RectTransform that take
// part in layout, in sibling order, inside its rectangle less the padding, and reports the size
// it needs to its own parent as a layout element. Runs only in the layout phase (or a forced
// rebuild): changing children or settings between frames takes effect at the next one (every
// setter that changes a value marks the layout dirty). A behaviour owned by its object; disabled,
// it leaves its children where they are.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/layout/LayoutInterfaces.h"
#include "engine/ui/canvas/RectOffset.h"
#include "engine/ui/text/TextAnchor.h"

namespace Engine {

class RectTransform;

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset Padding() const { return padding_; }
    void SetPadding(RectOffset padding);
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Marks this group's layout dirty after a setting changed (nothing to do while disabled).
    void SetDirty();
    // Sets a setting and marks the layout dirty when the value is new.
    template <class T>
    void SetProperty(T& field, T value) {
        if (!(field == value)) {
            field = value;
            SetDirty();
        }
    }

    RectTransform* Rect() const;
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float TotalMin(int axis) const { return totalMin_[axis]; }
    float TotalPreferred(int axis) const { return totalPreferred_[axis]; }
    float TotalFlexible(int axis) const { return totalFlexible_[axis]; }
    // Where content of that size starts along the axis (from the left, or from the top), padding
    // and child alignment applied.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1: the child alignment along the axis (for the vertical axis measured from the top).
    float GetAlignmentOnAxis(int axis) const;
    // Places a child at `position` from the left (axis 0) or top (axis 1) edge, with `size` or
    // with its current size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float position);

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0.0f, 0.0f};
    float totalPreferred_[2] = {0.0f, 0.0f};
    float totalFlexible_[2] = {0.0f, 0.0f};
};

}  // namespace Engine
