#pragma once
// The live ship preview of the collection pages and the player cards: a camera of its own, a
// battle ship view in the player's place and the location scenery it stands in. The preview's
// scene content (camera, ship view, scenery container, ship position) is set by whoever builds
// the preview; every part may be missing, and then the call that needs it does nothing more
// than record what it was asked to show.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Ornavel::Game::Battle {
class Ship;
}  // namespace Ornavel::Game::Battle

namespace Ornavel::UI {

class ShipRenderHandler : public Engine::Behaviour {
public:
    // At most one demonstration volley starts per this many seconds of unscaled time.
    static constexpr float SHOOT_TIME_OUT = 1.0f;

    // `SetShip(shipTypeId, skinTypeId)`, then `SetLocation(locationTypeId)`.
    void Set(int shipTypeId, int skinTypeId, int locationTypeId);
    // The ship view takes the class and skin with the player's current shell, 100 hit points, on
    // the player's side, and stands at the ship position.
    void SetShip(int typeId, int skinTypeId);
    // Replaces the scenery with the location's view; no scenery when the view is missing.
    void SetLocation(int typeId);
    // Later volleys fire that shell.
    void SetShell(int typeId);
    // Switches the preview camera's object; nothing without a camera.
    void SetCameraActive(bool value);
    // One volley (misses allowed), unless the last one started less than SHOOT_TIME_OUT ago: a
    // call inside that second is dropped, not queued.
    void PlayDemoShooting();
    void ShowShipBonus();

    Engine::GameObject* CameraObject() const { return cameraObject_.Get(); }
    void SetCameraObject(Engine::GameObject* camera) { cameraObject_ = camera; }
    Game::Battle::Ship* PlayerShip() const { return playerShip_.Get(); }
    void SetPlayerShip(Game::Battle::Ship* ship);
    Engine::Transform* LocationContainer() const { return locationContainer_.Get(); }
    void SetLocationContainer(Engine::Transform* container) { locationContainer_ = container; }
    Engine::Vector3 ShipPosition() const { return shipPosition_; }
    void SetShipPosition(Engine::Vector3 position) { shipPosition_ = position; }
    // The scenery now shown, or null.
    Engine::GameObject* LocationObject() const { return locationGO_.Get(); }

    int ShipTypeId() const { return shipTypeId_; }
    int SkinTypeId() const { return skinTypeId_; }
    int ShellTypeId() const { return shellTypeId_; }
    int LocationTypeId() const { return locationTypeId_; }
    // The volleys started since the preview was made.
    int DemoShotCount() const { return demoShotCount_; }

private:
    Engine::Ref<Engine::GameObject> cameraObject_;
    Engine::Ref<Game::Battle::Ship> playerShip_;
    Engine::Ref<Engine::Transform> locationContainer_;
    Engine::Vector3 shipPosition_;
    Engine::Ref<Engine::GameObject> locationGO_;
    // Far in the past, so the first call fires whenever it comes.
    float shootLastTime_ = -1.0e9f;
    int shipTypeId_ = 0;
    int skinTypeId_ = 0;
    int shellTypeId_ = 0;
    int locationTypeId_ = 0;
    int demoShotCount_ = 0;
};

}  // namespace Ornavel::UI
