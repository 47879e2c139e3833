/*
 * Applies the look before the base hook raises onAfterShowed, so its handlers see the result.
 */
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Ornavel::UI::Window {

void DefaultAnimationWindow::OnEndShowAnimation() {
    look_.Apply();
    BaseWindow::OnEndShowAnimation();
}

}  // namespace Ornavel::UI::Window
