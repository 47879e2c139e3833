#pragma once
// Fades and gates a whole UI subtree: `alpha` multiplies the drawn alpha of every graphic below,
// `interactable` false makes every selectable below non-interactable, `blocksRaycasts` false
// lets taps pass through the subtree. Nested groups multiply their alphas and AND their flags up
// to a group with `ignoreParentGroups`. Only enabled groups on active objects count. A behaviour
// owned by its object; changing `interactable` re-evaluates the selectables below at once.
#include "engine/scene/Behaviour.h"

namespace Engine {

class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    // The combined values for an object, from the groups on it and its ancestors.
    static float CombinedAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void NotifySelectables();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Engine
