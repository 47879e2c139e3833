#pragma once
// A selectable that raises `onClick` when clicked by a pointer or by `Click()` from code and
// tests, in both cases only while it is active and interactable. A behaviour owned by its object;
// listeners run inside the click and may destroy the button.
#include "engine/scene/Event.h"
#include "engine/ui/widgets/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // Presses the button from code: the same rule and the same event as a tap.
    void Click();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Engine
