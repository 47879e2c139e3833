/*
 * Records each requested type id first and then applies it to whichever scene parts exist. Parts
 * supplied later do not replay earlier requests, so the builder sets them before the first `Set`.
 */
#include "ui/views/ShipRenderHandler.h"

#include "data/DataManager.h"
#include "data/cosmetics/LocationTypeResources.h"
#include "data/cosmetics/ShellTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "game/battle/ShellObject.h"
#include "game/battle/Ship.h"

namespace Ornavel::UI {

void ShipRenderHandler::SetPlayerShip(Game::Battle::Ship* ship) {
    playerShip_ = Engine::Ref<Game::Battle::Ship>(ship);
}

void ShipRenderHandler::Set(int shipTypeId, int skinTypeId, int locationTypeId) {
    SetShip(shipTypeId, skinTypeId);
    SetLocation(locationTypeId);
}

void ShipRenderHandler::SetShip(int typeId, int skinTypeId) {
    shipTypeId_ = typeId;
    skinTypeId_ = skinTypeId;
    Game::Battle::Ship* ship = playerShip_.Get();
    if (ship == nullptr) {
        return;
    }
    // Either the shell or its type may be null; the ship is then initialised with shell id 0. A
    // shell chosen through `SetShell` is not consulted here, so make that call after `SetShip`.
    const std::shared_ptr<Shell>& shell = DataManager::Instance()->CurrShell();
    const int shellTypeId = shell != nullptr && shell->Type() != nullptr ? shell->Type()->Id : 0;
    ship->Init(typeId, skinTypeId, shellTypeId, 100, true);
    ship->GetTransform()->SetLocalPosition(shipPosition_);
}

void ShipRenderHandler::SetLocation(int typeId) {
    locationTypeId_ = typeId;
    if (Engine::GameObject* old = locationGO_.Get()) {
        Engine::GameObject::Destroy(old);
    }
    // Cleared even when no new view follows, so `LocationObject` does not go on referring to the
    // scenery just destroyed.
    locationGO_ = Engine::Ref<Engine::GameObject>();
    if (Engine::Transform* container = locationContainer_.Get()) {
        locationGO_ = Engine::Ref<Engine::GameObject>(LocationTypeResources::GetView(typeId, container));
    }
}

void ShipRenderHandler::SetShell(int typeId) {
    shellTypeId_ = typeId;
    if (Game::Battle::Ship* ship = playerShip_.Get()) {
        ship->SetShellObject(ShellTypeResources::GetShellObject(typeId));
    }
}

void ShipRenderHandler::SetCameraActive(bool value) {
    if (Engine::GameObject* camera = cameraObject_.Get()) {
        camera->SetActive(value);
    }
}

void ShipRenderHandler::PlayDemoShooting() {
    // The engine keeps no separate fixed-step clock; unscaled time is what a paused game keeps.
    const float now = static_cast<float>(Engine::Time::UnscaledTime());
    // After a volley at 10.0 s, a call at 10.5 is dropped and one at 11.0 fires.
    if (now - shootLastTime_ < SHOOT_TIME_OUT) {
        return;
    }
    // Time and counter advance before the ship is checked, so a call without a ship still uses up
    // the interval and counts as a volley.
    shootLastTime_ = now;
    ++demoShotCount_;
    if (Game::Battle::Ship* ship = playerShip_.Get()) {
        ship->ShowShoot(true);
    }
}

void ShipRenderHandler::ShowShipBonus() {
    if (Game::Battle::Ship* ship = playerShip_.Get()) {
        ship->ShowShipBonus();
    }
}

}  // namespace Ornavel::UI
