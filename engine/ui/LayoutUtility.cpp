/*
 * Answers size questions about a UI object by polling its components for layout elements.
 * GetLayoutProperty does the choosing: the highest priority with a usable value wins, and equals
 * are settled by the larger value. The minimum, preferred and flexible queries only pick which
 * getter it reads, with axis 0 for width and other values for height. TakesPartInLayout walks the
 * same components to see whether one opts the object out.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Components that are not behaviours have no enabled state, so they count until destroyed.
bool Counts(const Component* component) {
    if (component->IsDestroyed()) {
        return false;
    }
    const auto* behaviour = dynamic_cast<const Behaviour*>(component);
    return behaviour == nullptr || behaviour->IsActiveAndEnabled();
}

}  // namespace

float LayoutUtility::GetLayoutProperty(const RectTransform* rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue) {
    if (rect == nullptr || rect->GetGameObject() == nullptr) {
        return defaultValue;
    }
    float value = defaultValue;
    int bestPriority = INT_MIN;
    const GameObject* object = rect->GetGameObject();
    for (int i = 0; i < object->GetComponentCount(); ++i) {
        const Component* component = object->GetComponentAt(i);
        const auto* element = dynamic_cast<const ILayoutElement*>(component);
        if (element == nullptr || !Counts(component)) {
            continue;
        }
        const int priority = element->LayoutPriority();
        if (priority < bestPriority) {
            continue;
        }
        const float candidate = property(*element);
        // A negative value means no opinion. Skipping it before bestPriority is raised lets a
        // lower-priority element still supply the size.
        if (candidate < 0.0f) {
            continue;
        }
        // Values 50 at priority 1 and 80 at priority 0 give 50 in either order; both at priority 1
        // give 80.
        if (priority > bestPriority) {
            value = candidate;
            bestPriority = priority;
        } else if (candidate > value) {
            value = candidate;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return GetLayoutProperty(
        rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.MinWidth() : e.MinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float preferred = GetLayoutProperty(
        rect,
        [axis](const ILayoutElement& e) { return axis == 0 ? e.PreferredWidth() : e.PreferredHeight(); },
        0.0f);
    // A preferred size is not allowed below the minimum: minimum 100 and preferred 60 give 100.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return GetLayoutProperty(
        rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight(); },
        0.0f);
}

bool LayoutUtility::TakesPartInLayout(const RectTransform* rect) {
    // Unlike the size queries, this needs a non-null rect.
    const GameObject* object = rect->GetGameObject();
    if (object == nullptr || !object->IsActiveInHierarchy()) {
        return false;
    }
    for (int i = 0; i < object->GetComponentCount(); ++i) {
        const Component* component = object->GetComponentAt(i);
        const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(component);
        if (ignorer != nullptr && Counts(component) && ignorer->IgnoreLayout()) {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
