#pragma once
// The canvas scaler of the game's canvases: on a screen taller than the design it fits the
// width (match 0), otherwise the height (match 1).
#include "engine/ui/canvas/CanvasScaler.h"

namespace Ornavel::Core {

class CustomCanvasScaller : public Engine::CanvasScaler {
protected:
    void OnEnable() override;
};

}  // namespace Ornavel::Core
