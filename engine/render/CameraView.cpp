/*
 * Builds the world-to-screen mapping for one camera from its position and orthographic size.
 */
#include "engine/render/CameraView.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"

namespace Engine {

CameraView CameraView::Of(const Camera& camera, float screenWidth, float screenHeight) {
    CameraView view;
    const Transform* transform = camera.GetTransform();
    view.centre = transform != nullptr ? transform->Position() : Vector3();
    const float size = camera.OrthographicSize() > 0.0f ? camera.OrthographicSize() : 1.0f;
    // The size is half the visible height: 1920 pixels at size 5 gives 960 / 5 = 192 pixels per
    // unit.
    view.pixelsPerUnit = screenHeight * 0.5f / size;
    view.screenWidth = screenWidth;
    view.screenHeight = screenHeight;
    return view;
}

}  // namespace Engine
