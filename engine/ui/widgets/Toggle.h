#pragma once
// A selectable with an on/off state: a click flips it, `onValueChanged` reports the new value,
// and the `graphic` (the checkmark) is shown while on. In a toggle group, turning one on turns the
// others off, and the group may forbid turning the last one off. A behaviour owned by its object.
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Selectable.h"

namespace Engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;

    void Set(bool value, bool notify);
    void ShowState(bool instant);

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace Engine
