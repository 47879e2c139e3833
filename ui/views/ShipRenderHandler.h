#pragma once
// The live ship preview of the collection pages and the player cards: a camera of its own, the
// ship and the location it stands in.
//
// Only what the player card drives is here so far: the handler records the ship, skin, shell
// and location it was asked to show and switches its camera object. Building the battle ship,
// its shots and the location views comes with the collection pages.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::UI {

class ShipRenderHandler : public Engine::Behaviour {
public:
    // The ship of that class in that skin, then `SetLocation(locationTypeId)`.
    void Set(int shipTypeId, int skinTypeId, int locationTypeId);
    // Switches the preview camera's object; nothing without a camera.
    void SetCameraActive(bool value);
    void SetShell(int typeId);
    void SetLocation(int typeId);
    // One demonstration shot, unless the last one was less than the shot interval ago (unscaled).
    void PlayDemoShooting();

    Engine::GameObject* CameraObject() const { return cameraObject_.Get(); }
    void SetCameraObject(Engine::GameObject* camera) { cameraObject_ = camera; }
    void SetShotInterval(float seconds) { shotInterval_ = seconds; }

    int ShipTypeId() const { return shipTypeId_; }
    int SkinTypeId() const { return skinTypeId_; }
    int ShellTypeId() const { return shellTypeId_; }
    int LocationTypeId() const { return locationTypeId_; }
    int DemoShotCount() const { return demoShotCount_; }

private:
    Engine::Ref<Engine::GameObject> cameraObject_;
    float shotInterval_ = 1.0f;
    float lastShotTime_ = -1.0e9f;
    int shipTypeId_ = 0;
    int skinTypeId_ = 0;
    int shellTypeId_ = 0;
    int locationTypeId_ = 0;
    int demoShotCount_ = 0;
};

}  // namespace Ornavel::UI
