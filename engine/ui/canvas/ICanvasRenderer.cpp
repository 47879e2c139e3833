/*
 * Folds the four corners of a quad into the smallest upright rectangle that holds them, so a
 * rotated quad is covered as well.
 */
#include "engine/ui/canvas/ICanvasRenderer.h"

#include <algorithm>

namespace Engine {

Rect DrawPrimitive::Bounds() const {
    float minX = quad[0].x;
    float maxX = quad[0].x;
    float minY = quad[0].y;
    float maxY = quad[0].y;
    for (const Vector2& corner : quad) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace Engine
