/*
 * Reduces a few stored facts (interactable, pointer down, pointer inside, selected) to one visible
 * state. The event handlers store their flag and call EvaluateAndTransition, which picks the state
 * by priority and calls DoStateTransition when it changed or an instant refresh is wanted. While
 * the behaviour is inactive the flags are still stored but nothing is shown; OnEnable evaluates
 * them afresh.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/canvas/Graphic.h"

namespace Engine {

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) {
        return;
    }
    interactable_ = value;
    if (!value) {
        // The flag is already false here, so a re-evaluation caused by losing the selection gives
        // Disabled.
        if (EventSystem* system = EventSystem::Current();
            system != nullptr && system->CurrentSelectedGameObject() == GetGameObject()) {
            system->SetSelectedGameObject(nullptr);
        }
    }
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    // The state itself is the same, so only the instant flag makes the new colours show.
    EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    EvaluateAndTransition(true);
}

// The order of the tests is the priority. A widget that is held, selected and hovered shows
// Pressed; on release it shows Selected, and Highlighted appears only once it is no longer
// selected.
Selectable::SelectionState Selectable::Evaluate() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pointerDown_) {
        return SelectionState::Pressed;
    }
    if (hasSelection_) {
        return SelectionState::Selected;
    }
    if (pointerInside_) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    const SelectionState state = Evaluate();
    const bool changed = state != state_;
    state_ = state;
    // Repeated events that leave the state alone do not start the fade again.
    if (changed || instant) {
        DoStateTransition(state, instant);
    }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (GetGameObject() == nullptr || !GetGameObject()->IsActiveInHierarchy() ||
        transition_ != Transition::ColorTint) {
        return;
    }
    Graphic* graphic = targetGraphic_.Get();
    if (graphic == nullptr) {
        return;
    }
    Color color = colors_.normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            color = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            color = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            color = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            color = colors_.disabledColor;
            break;
    }
    graphic->CrossFadeColor(color * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true,
                            true);
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::Current()) {
        system->SetSelectedGameObject(GetGameObject());
    }
}

void Selectable::OnCanvasGroupChanged() {
    EvaluateAndTransition(false);
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    if (IsInteractable()) {
        Select();
    }
    // Stored even when not interactable: if the widget becomes interactable while still held, it
    // evaluates to Pressed.
    pointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    pointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    pointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnEnable() {
    // Bypasses the change test, so the tint is applied even when the state equals the stored one.
    state_ = Evaluate();
    DoStateTransition(state_, true);
}

void Selectable::OnDisable() {
    // A release, exit or deselect may not arrive while disabled, and a flag left set would show a
    // stale state on the next enable.
    pointerDown_ = false;
    pointerInside_ = false;
    hasSelection_ = false;
    state_ = SelectionState::Normal;
    DoStateTransition(SelectionState::Normal, true);
}

}  // namespace Engine
