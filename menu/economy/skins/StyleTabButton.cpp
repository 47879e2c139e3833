/*
 * Tints the tab's icon by its on state; a missing icon is skipped.
 */
#include "menu/economy/skins/StyleTabButton.h"

#include "engine/ui/canvas/Image.h"

namespace Ornavel::Menu {

void StyleTabButton::ApplyState() {
    if (Engine::Image* icon = icon_.Get()) {
        icon->SetColor(IsOn() ? onIconColor_ : offIconColor_);
    }
}

}  // namespace Ornavel::Menu
