#include "ui/views/ShipRenderHandler.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Ornavel::UI {

void ShipRenderHandler::Set(int shipTypeId, int skinTypeId, int locationTypeId) {
    shipTypeId_ = shipTypeId;
    skinTypeId_ = skinTypeId;
    SetLocation(locationTypeId);
}

void ShipRenderHandler::SetCameraActive(bool value) {
    if (Engine::GameObject* camera = cameraObject_.Get()) {
        camera->SetActive(value);
    }
}

void ShipRenderHandler::SetShell(int typeId) {
    shellTypeId_ = typeId;
}

void ShipRenderHandler::SetLocation(int typeId) {
    locationTypeId_ = typeId;
}

void ShipRenderHandler::PlayDemoShooting() {
    const float now = static_cast<float>(Engine::Time::UnscaledTime());
    if (now - lastShotTime_ < shotInterval_) {
        return;
    }
    lastShotTime_ = now;
    ++demoShotCount_;
}

}  // namespace Ornavel::UI
