#pragma once
// What the event system knows about one pointer (a finger, or the desktop mouse as pointer 0):
// where it is and was pressed, how far it moved since the last event, what it hit, and which
// objects took its press and its drag. Owned by the event system, one per pointer id; handlers
// get it by reference for the duration of one call and keep handles (Ref), never the record.
// A handler may `Use()` the event to tell those that forward it that it was consumed.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/events/RaycastResult.h"

namespace Engine {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    // Movement since the previous event of this pointer, in screen pixels.
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Ref<GameObject> pointerEnter;
    // The object that took the press (a press or click handler), and the object the press landed on.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    // The object that took the previous press, for counting repeated clicks.
    Ref<GameObject> lastPress;
    std::vector<Ref<GameObject>> hovered;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;

    void Use() { used = true; }
    bool IsUsed() const { return used; }
    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }

    bool used = false;
};

}  // namespace Engine
