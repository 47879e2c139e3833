#pragma once
// Overrides the layout sizes of its object (values below 0 are unset and leave the sizes to the
// other elements, such as the label or image on the object), or takes the object out of its
// parent's layout with `ignoreLayout`. Priority 1, above the built-in elements. A behaviour owned
// by its object; a new value, enabling and disabling mark the layout dirty.
#include "engine/scene/Behaviour.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine {

class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) { SetProperty(ignoreLayout_, value); }

    float MinWidth() const override { return minWidth_; }
    void SetMinWidth(float value) { SetProperty(minWidth_, value); }
    float PreferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float value) { SetProperty(preferredWidth_, value); }
    float FlexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float value) { SetProperty(flexibleWidth_, value); }
    float MinHeight() const override { return minHeight_; }
    void SetMinHeight(float value) { SetProperty(minHeight_, value); }
    float PreferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float value) { SetProperty(preferredHeight_, value); }
    float FlexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float value) { SetProperty(flexibleHeight_, value); }
    int LayoutPriority() const override { return priority_; }
    void SetLayoutPriority(int priority) { SetProperty(priority_, priority); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T>
    void SetProperty(T& field, T value) {
        if (field != value) {
            field = value;
            SetDirty();
        }
    }
    void SetDirty();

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
