#pragma once
// Lets the event system hit-test the graphics of the canvas on its object: disabled, that canvas
// (and nested canvases without a raycaster of their own) take no taps. A behaviour owned by its
// object; `Raycast` is called by the event system during its update or its direct calls.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/events/RaycastResult.h"

namespace Engine {

class Canvas;

class GraphicRaycaster : public Behaviour {
public:
    // Appends the hits of this raycaster's canvas at a screen point, in no particular order; the
    // event system sorts them.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
};

}  // namespace Engine
