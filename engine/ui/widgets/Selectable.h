#pragma once
// The base of the interactive widgets (button, toggle, input field, and the game's own buttons).
// It tracks the interaction state from the pointer and the selection: disabled (not interactable
// itself or under a canvas group that is not), pressed, selected, highlighted (pointer inside) or
// normal, and on each change calls `DoStateTransition`, which by default fades the target
// graphic's tint to the state's colour from the colour table. A subclass overrides it to recolour
// in its own way. The state is re-evaluated on pointer events, on selection changes, when
// `interactable` or a canvas group above changes, and at once (without fade) when enabled.
// A behaviour owned by its object; its handlers run inside the event system's calls.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/ColorBlock.h"
#include "engine/ui/events/EventHandlers.h"

namespace Engine {

class Graphic;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable itself and under canvas groups that allow interaction.
    bool IsInteractable() const;

    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition transition) { transition_ = transition; }
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentSelectionState() const { return state_; }
    bool IsPressed() const { return pointerDown_ && IsInteractable(); }

    // Makes this the event system's selected object.
    void Select();
    // Called by canvas groups above when their interaction flags change.
    void OnCanvasGroupChanged();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Shows the state; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);

private:
    SelectionState Evaluate() const;

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    SelectionState state_ = SelectionState::Normal;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool hasSelection_ = false;
};

}  // namespace Engine
