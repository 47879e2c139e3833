#pragma once
// Cuts a hole in the taps of its UI element: while it is active and enabled and `targetRT` is
// present and active, a tap counts as hitting the element only outside `targetRT` (the tutorial
// lets taps through to the highlighted control); otherwise every tap counts.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/ICanvasRaycastFilter.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Ornavel::Core {

class IgnoreRaycastFilter : public Engine::Behaviour, public Engine::ICanvasRaycastFilter {
public:
    Engine::RectTransform* TargetRT() const { return targetRT_.Get(); }
    void SetTargetRT(Engine::RectTransform* target) { targetRT_ = target; }

    bool IsRaycastLocationValid(Engine::Vector2 screenPoint) const override;

private:
    Engine::Ref<Engine::RectTransform> targetRT_;
};

}  // namespace Ornavel::Core
