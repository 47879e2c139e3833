/*
 * Sets the camera's size once, in Awake, and does not follow later changes of the metrics. An
 * object without a camera gets a warning in the log and is otherwise left alone.
 */
#include "core/behaviours/CameraHandler.h"

#include "base/Log.h"
#include "core/behaviours/ScreenInfo.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"

namespace Ornavel::Core {

void CameraHandler::Awake() {
    Engine::Camera* camera = GetGameObject()->GetComponent<Engine::Camera>();
    if (camera == nullptr) {
        Base::Log::Warning("CameraHandler", "no camera on " + GetGameObject()->Name());
        return;
    }
    camera->SetOrthographicSize(ScreenInfo::Instance()->OrthographicSize());
}

}  // namespace Ornavel::Core
