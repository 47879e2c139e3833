#pragma once
// What one camera sees, as the world drawing needs it: the world point at the frame's centre,
// screen pixels per world unit, the frame's size and the visible world rectangle. A plain value
// made per camera per frame.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Camera;

struct CameraView {
    Vector3 centre;
    float pixelsPerUnit = 1.0f;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;

    // For a camera on a frame of the given size; an orthographic size of 0 or less reads as 1.
    static CameraView Of(const Camera& camera, float screenWidth, float screenHeight);

    // A world point in screen pixels, origin at the lower left.
    Vector2 ToScreen(Vector3 world) const {
        return {(world.x - centre.x) * pixelsPerUnit + screenWidth * 0.5f,
                (world.y - centre.y) * pixelsPerUnit + screenHeight * 0.5f};
    }
    // The world rectangle on screen.
    Rect WorldRect() const {
        const float halfWidth = screenWidth * 0.5f / pixelsPerUnit;
        const float halfHeight = screenHeight * 0.5f / pixelsPerUnit;
        return {centre.x - halfWidth, centre.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
    }
};

}  // namespace Engine
