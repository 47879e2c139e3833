#pragma once
// Sizes its own rectangle to the layout size of its content (the preferred or minimum size its
// layout elements report: a label's text, a layout group's children) along each axis it is asked
// to. A self controller: it runs before the layout group on the same object, in the layout phase.
// A behaviour owned by its object; a new mode, enabling and disabling mark the layout dirty.
#include "engine/scene/Behaviour.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine {

class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
    void SetDirty();

    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace Engine
