/*
 * Stores the mark before calling ApplyState, so the redraw reads it.
 */
#include "ui/pages/SelectableTabButton.h"

namespace Ornavel::UI {

void SelectableTabButton::SetIsSelect(bool value) {
    isSelect_ = value;
    ApplyState();
}

}  // namespace Ornavel::UI
