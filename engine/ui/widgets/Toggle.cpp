/*
 * Keeps an on/off value in step with its graphic, its group and its listeners. Clicks and the
 * public setters go through Set, which applies the group's rule, updates the value, has the group
 * turn the others off, fades the graphic and raises the event last. ToggleGroup writes isOn_
 * directly when it turns a toggle off.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace Engine {

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowState(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) {
        old->UnregisterToggle(this);
    }
    group_ = group;
    if (group != nullptr) {
        group->RegisterToggle(this);
        // A toggle that joins while on wins: the members already on are turned off, and their
        // listeners are told.
        if (isOn_) {
            group->NotifyToggleOn(this, true);
        }
    }
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) {
        return;
    }
    ToggleGroup* group = group_.Get();
    if (!value && group != nullptr && group->IsActiveAndEnabled() && !group->AllowSwitchOff() &&
        !group->AnyOtherToggleOn(this)) {
        // The group always keeps one on: the last one stays.
        return;
    }
    // Set before the group is notified, so listeners of the toggles being turned off already see
    // this one on.
    isOn_ = value;
    if (value && group != nullptr && group->IsActiveAndEnabled()) {
        group->NotifyToggleOn(this, notify);
    }
    ShowState(false);
    if (notify) {
        onValueChanged.Raise(isOn_);
    }
}

void Toggle::ShowState(bool instant) {
    if (Graphic* graphic = graphic_.Get()) {
        graphic->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
    }
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowState(true);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) {
        group->UnregisterToggle(this);
    }
}

}  // namespace Engine
