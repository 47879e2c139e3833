/*
 * Sends pointer and code clicks through one check before the event is raised.
 */
#include "engine/ui/widgets/Button.h"

namespace Engine {

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    onClick.Raise();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Click();
}

}  // namespace Engine
