#pragma once
// Overrides the layout sizes of its object (values below 0 are unset and leave the sizes to the
// other elements, such as the label or image on the object), or takes the object out of its
// parent's layout with `ignoreLayout`. Priority 1, above the built-in elements. A behaviour owned
// by its object.
#include "engine/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }

    float MinWidth() const override { return minWidth_; }
    void SetMinWidth(float value) { minWidth_ = value; }
    float PreferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float value) { preferredWidth_ = value; }
    float FlexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float value) { flexibleWidth_ = value; }
    float MinHeight() const override { return minHeight_; }
    void SetMinHeight(float value) { minHeight_ = value; }
    float PreferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float value) { preferredHeight_ = value; }
    float FlexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float value) { flexibleHeight_ = value; }
    int LayoutPriority() const override { return priority_; }
    void SetLayoutPriority(int priority) { priority_ = priority; }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    int priority_ = 1;
};

}  // namespace Engine
