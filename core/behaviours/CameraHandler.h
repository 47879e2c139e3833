#pragma once
// Gives the camera on its object the scene cameras' orthographic size for this screen
// (ScreenInfo) when it wakes, so the 1920-unit design height, plus the margins of a screen
// taller than the design, fills the screen.
#include "engine/scene/Behaviour.h"

namespace Ornavel::Core {

class CameraHandler : public Engine::Behaviour {
protected:
    void Awake() override;
};

}  // namespace Ornavel::Core
