#pragma once
// A component that narrows where taps hit the graphics of its object and its descendants: a mask
// lets through only taps inside its rectangle, game code can cut holes. Asked by the raycaster
// for every candidate hit; only enabled behaviours on active objects are asked.
#include "engine/math/Vector2.h"

namespace Engine {

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

}  // namespace Engine
