/*
 * Puts the held colour and resting position onto a window's background and panel, skipping a
 * reference that is null.
 */
#include "ui/windowing/WindowLook.h"

namespace Ornavel::UI::Window {

void WindowLook::Apply() const {
    if (Engine::Image* image = bgImage.Get()) {
        image->SetColor(bgColor);
    }
    if (Engine::RectTransform* panel = panelTransform.Get()) {
        panel->SetLocalPosition(panelPosition);
    }
}

}  // namespace Ornavel::UI::Window
