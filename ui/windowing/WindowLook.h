#pragma once
// The final look of a styled window (the dimmed and the opaque base): the full-screen background
// with its colour and the dialog panel with its resting position. Set in the template; applied
// when the show has ended, so the look is right even when the show ran without animation or its
// animation ended elsewhere. A plain value held by its window.
#include "engine/scene/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Ornavel::UI::Window {

struct WindowLook {
    Engine::Ref<Engine::Image> bgImage;
    Engine::Ref<Engine::RectTransform> panelTransform;
    Engine::Vector3 panelPosition;
    Engine::Color bgColor;

    // The background takes `bgColor` and the panel `panelPosition`, each only when present.
    void Apply() const;
};

}  // namespace Ornavel::UI::Window
