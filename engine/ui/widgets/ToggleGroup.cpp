/*
 * Holds handles to its toggles and turns the others off when one comes on. Toggles register
 * themselves and report through NotifyToggleOn; the group then changes their value directly,
 * without Toggle::Set, so its rule about the last toggle does not get in the way.
 */
#include "engine/ui/widgets/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/widgets/Toggle.h"

namespace Engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Registering twice leaves a single entry.
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end()) {
        toggles_.emplace_back(toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase(toggles_, Ref<Toggle>(toggle));
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // A copy: listeners may move toggles between groups.
    const std::vector<Ref<Toggle>> toggles = toggles_;
    for (const Ref<Toggle>& handle : toggles) {
        Toggle* other = handle.Get();
        // The value is read at each turn of the loop, so a toggle that an earlier listener already
        // switched off is not reported again.
        if (other == nullptr || other == toggle || !other->IsOn()) {
            continue;
        }
        other->isOn_ = false;
        other->ShowState(false);
        if (notify) {
            other->onValueChanged.Raise(false);
        }
    }
}

bool ToggleGroup::AnyOtherToggleOn(const Toggle* toggle) const {
    return std::any_of(toggles_.begin(), toggles_.end(), [toggle](const Ref<Toggle>& handle) {
        return handle.Get() != nullptr && handle.Get() != toggle && handle->IsOn();
    });
}

bool ToggleGroup::AnyTogglesOn() const {
    // Null excludes no toggle, since empty handles are rejected before the comparison.
    return AnyOtherToggleOn(nullptr);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& handle : toggles_) {
        if (handle.Get() != nullptr && handle->IsOn()) {
            on.push_back(handle.Get());
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Copied because a listener may change the membership, which would invalidate iteration over
    // the live list.
    const std::vector<Ref<Toggle>> toggles = toggles_;
    for (const Ref<Toggle>& handle : toggles) {
        Toggle* toggle = handle.Get();
        if (toggle == nullptr || !toggle->IsOn()) {
            continue;
        }
        // Written directly, since Set would refuse to turn off the last toggle in a group that
        // forbids it.
        toggle->isOn_ = false;
        toggle->ShowState(false);
        if (notify) {
            toggle->onValueChanged.Raise(false);
        }
    }
}

}  // namespace Engine
