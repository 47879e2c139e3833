#pragma once
// Clips the drawing of its object's subtree to its rectangle and lets taps reach that subtree
// only inside it (the viewport of a scroll view). With `showMaskGraphic` off, the graphic on the
// mask's own object only shapes the clip and is not drawn. A behaviour owned by its object;
// disabled, it clips nothing.
#include "engine/scene/Behaviour.h"
#include "engine/ui/canvas/ICanvasRaycastFilter.h"

namespace Engine {

class RectTransform;

class Mask : public Behaviour, public ICanvasRaycastFilter {
public:
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

    bool IsRaycastLocationValid(Vector2 screenPoint) const override;

protected:
    void Awake() override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace Engine
