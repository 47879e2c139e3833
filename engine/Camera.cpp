/*
 * Gathers the active and enabled cameras, lowest Depth() first; the stable sort keeps cameras of
 * equal depth in the order FindObjectsOfType returned them.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace Engine {

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras = GameObject::FindObjectsOfType<Camera>();
    std::erase_if(cameras, [](const Camera* camera) { return !camera->IsActiveAndEnabled(); });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

}  // namespace Engine
