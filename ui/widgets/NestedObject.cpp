/*
 * Decides once, at the start of a drag, whether the outer scroll view gets it too, and keeps that
 * answer for the moves and the end that follow.
 */
#include "ui/widgets/NestedObject.h"

#include <cmath>

#include "base/Log.h"
#include "engine/ui/events/PointerEventData.h"

namespace Ornavel::UI {

void NestedObject::Start() {
    if (parentScrollRect_.Get() == nullptr) {
        Base::Log::Warning("NestedObject", "You must fill the field: parentScrollRect");
    }
}

// Forwarded whatever the direction, because no movement is known yet.
void NestedObject::OnInitializePotentialDrag(Engine::PointerEventData& eventData) {
    if (Engine::ScrollRect* parent = parentScrollRect_.Get()) {
        parent->OnInitializePotentialDrag(eventData);
    }
}

void NestedObject::OnBeginDrag(Engine::PointerEventData& eventData) {
    Engine::ScrollRect* parent = parentScrollRect_.Get();
    if (parent == nullptr) {
        routeToParent_ = false;
        return;
    }
    const float dx = std::fabs(eventData.delta.x);
    const float dy = std::fabs(eventData.delta.y);
    // A first movement of (8, 3) goes to a horizontal outer view; (5, 5) fails both strict
    // comparisons and is not forwarded.
    routeToParent_ = (parent->Horizontal() && dx > dy) || (parent->Vertical() && dx < dy);
    if (routeToParent_) {
        parent->OnBeginDrag(eventData);
    }
}

void NestedObject::OnDrag(Engine::PointerEventData& eventData) {
    if (Engine::ScrollRect* parent = parentScrollRect_.Get(); routeToParent_ && parent != nullptr) {
        parent->OnDrag(eventData);
    }
}

void NestedObject::OnEndDrag(Engine::PointerEventData& eventData) {
    if (Engine::ScrollRect* parent = parentScrollRect_.Get(); routeToParent_ && parent != nullptr) {
        parent->OnEndDrag(eventData);
    }
    // Reset even when the outer view has gone, so no stale route outlives the drag.
    routeToParent_ = false;
}

}  // namespace Ornavel::UI
