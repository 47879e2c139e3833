/*
 * Applies the look before the base hook raises onAfterShowed, so its handlers see the result.
 */
#include "ui/windowing/OpaqueAnimationWindow.h"

namespace Ornavel::UI::Window {

void OpaqueAnimationWindow::OnEndShowAnimation() {
    look_.Apply();
    BaseWindow::OnEndShowAnimation();
}

}  // namespace Ornavel::UI::Window
