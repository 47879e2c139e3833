/*
 * Resolves one layout size from the several elements an object may carry. The min, preferred and
 * flexible getters each hand a small reader for their axis to one shared search over the
 * rectangle's layout parts, which settles priority and unset values. Nothing is cached here, so
 * each call asks the elements again and sees what they report at that moment.
 */
#include "engine/ui/layout/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine {

namespace {

// The value of the element with the highest priority that sets the property, the largest among
// equals; a template so the layout phase calls the property without an indirection.
template <class Property>
float LayoutProperty(const RectTransform* rect, const Property& property, float defaultValue) {
    if (rect == nullptr || rect->GetGameObject() == nullptr) {
        return defaultValue;
    }
    float value = defaultValue;
    // Starts below ordinary priorities, so the first set value replaces the default.
    int bestPriority = INT_MIN;
    for (const LayoutPart& part : rect->LayoutParts()) {
        if (part.element == nullptr || !part.Counts()) {
            continue;
        }
        const int priority = part.element->LayoutPriority();
        if (priority < bestPriority) {
            continue;
        }
        const float candidate = property(*part.element);
        // Skipped without raising bestPriority, so an unset value never hides a lower element:
        // priority 1 reporting -1 and priority 0 reporting 80 give 80.
        if (candidate < 0.0f) {
            continue;
        }
        // A higher priority wins even with a smaller value: 80 at priority 0, then 50 at priority
        // 1, gives 50; another 60 at priority 1 then gives 60.
        if (priority > bestPriority) {
            value = candidate;
            bestPriority = priority;
        } else if (candidate > value) {
            value = candidate;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetLayoutProperty(const RectTransform* rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue) {
    return LayoutProperty(rect, property, defaultValue);
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return LayoutProperty(
        rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.MinWidth() : e.MinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float preferred = LayoutProperty(
        rect,
        [axis](const ILayoutElement& e) { return axis == 0 ? e.PreferredWidth() : e.PreferredHeight(); },
        0.0f);
    // The two sizes may come from different elements, so they can disagree: a minimum of 50 with a
    // preferred size of 30 gives 50.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return LayoutProperty(
        rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight(); },
        0.0f);
}

// Needs a non-null rectangle, unlike the size getters. One counting ignorer that says so is enough
// to leave the object out, whatever the others return.
bool LayoutUtility::TakesPartInLayout(const RectTransform* rect) {
    const GameObject* object = rect->GetGameObject();
    if (object == nullptr || !object->IsActiveInHierarchy()) {
        return false;
    }
    for (const LayoutPart& part : rect->LayoutParts()) {
        if (part.ignorer != nullptr && part.Counts() && part.ignorer->IgnoreLayout()) {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
