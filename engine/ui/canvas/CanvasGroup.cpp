/*
 * Combines the alpha and the interaction and raycast flags of the groups on an object and its
 * ancestors. The three static queries climb the tree afresh on each call through ForEachGroup, so
 * nothing is cached and new alpha or raycast values need no notification. Interactability is
 * different: selectables are told to re-evaluate when a group's flag, parent rule or enabled state
 * changes.
 */
#include "engine/ui/canvas/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Selectable.h"

namespace Engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
}

void CanvasGroup::SetInteractable(bool value) {
    if (interactable_ == value) {
        return;
    }
    interactable_ = value;
    NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups_ == value) {
        return;
    }
    // This can change interactability below without touching interactable_, because it decides
    // whether groups further up count.
    ignoreParentGroups_ = value;
    NotifySelectables();
}

void CanvasGroup::OnEnable() {
    NotifySelectables();
}
void CanvasGroup::OnDisable() {
    NotifySelectables();
}

void CanvasGroup::NotifySelectables() {
    GameObject* object = GetGameObject();
    // With the object inactive, selectables are not notified; OnEnable notifies them when the
    // group becomes active again.
    if (object == nullptr || !object->IsActiveInHierarchy()) {
        return;
    }
    for (Selectable* selectable : object->GetComponentsInChildren<Selectable>()) {
        selectable->OnCanvasGroupChanged();
    }
}

namespace {

// Walks the enabled groups from the object up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject* object, F&& visit) {
    for (const GameObject* current = object; current != nullptr; current = current->GetParent()) {
        bool stop = false;
        for (const CanvasGroup* group : current->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) {
                continue;
            }
            visit(*group);
            // The stop takes effect after the whole object is visited, so other groups on the same
            // object still count whatever their order.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}

}  // namespace

float CanvasGroup::CombinedAlpha(const GameObject* object) {
    float alpha = 1.0f;
    // Two nested groups at 0.5 give 0.25; with no groups the result stays 1.
    ForEachGroup(object, [&alpha](const CanvasGroup& group) { alpha *= group.Alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& group) { allowed = allowed && group.Interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object,
                 [&allowed](const CanvasGroup& group) { allowed = allowed && group.BlocksRaycasts(); });
    return allowed;
}

}  // namespace Engine
