/*
 * Checks the view size and gathers the active cameras in drawing order, sorting them afresh on
 * each call.
 */
#include "engine/scene/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"

#include "engine/scene/GameObject.h"

namespace Engine {

void Camera::SetOrthographicSize(float size) {
    // NaN compares false with everything, so `size <= 0.0f` alone would let it through; isfinite
    // stops it and infinity.
    if (!std::isfinite(size) || size <= 0.0f) {
        Base::Log::Warning("Camera", "SetOrthographicSize: refused " + std::to_string(size));
        return;
    }
    orthographicSize_ = size;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras = GameObject::FindObjectsOfType<Camera>();
    std::erase_if(cameras, [](const Camera* camera) { return !camera->IsActiveAndEnabled(); });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

}  // namespace Engine
