#pragma once
// Keeps at most one of its toggles on (and, unless `allowSwitchOff`, exactly one once any was
// on). Toggles join with `Toggle::SetGroup`. A behaviour owned by its object; it holds its
// toggles by handle, so a destroyed toggle simply drops out.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off, notifying their listeners, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool notify);
    bool AnyOtherToggleOn(const Toggle* toggle) const;

    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace Engine
