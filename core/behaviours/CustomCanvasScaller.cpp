/*
 * Picks the match value from ScreenInfo on each enable.
 */
#include "core/behaviours/CustomCanvasScaller.h"

#include "core/behaviours/ScreenInfo.h"

namespace Ornavel::Core {

void CustomCanvasScaller::OnEnable() {
    SetMatchWidthOrHeight(ScreenInfo::Instance()->IsSuperWide() ? 0.0f : 1.0f);
    // Called last, so the base class starts with the match already chosen.
    CanvasScaler::OnEnable();
}

}  // namespace Ornavel::Core
