/*
 * Turns pointer input into calls on the handler interfaces. Update feeds the frame's events to
 * PointerDown, PointerMove and PointerUp, and Click and Drag call the same three directly, so both
 * routes behave alike. A record per pointer id in `pointers_` carries the press, drag and hover
 * state from one call to the next. Hit finds the topmost object under the point, and ExecuteEvents
 * finds the handlers on it or its ancestors. Handlers can change objects and selection, so targets
 * are read again after calls into them.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/loop/Input.h"
#include "engine/loop/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/canvas/GraphicRaycaster.h"

namespace Engine {

namespace {

// Kept in the order of enabling. Current returns the first, so when that one is disabled the next
// takes over.
std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

}  // namespace

EventSystem* EventSystem::Current() {
    auto& systems = EnabledSystems();
    return systems.empty() ? nullptr : systems.front();
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(EnabledSystems(), this);
    // Presses in flight end here: no handler waits for a release that will never come.
    for (auto& [id, pointer] : pointers_) {
        // With `down` false, a later release of this pointer returns at once in PointerUp.
        pointer.down = false;
        pointer.data.pointerPress.Reset();
        pointer.data.pointerDrag.Reset();
        pointer.data.dragging = false;
    }
}

void EventSystem::Update() {
    // A copy: handlers may inject more input, which belongs to the next frame anyway.
    const std::vector<PointerEvent> events = Input::PointerEvents();
    for (const PointerEvent& event : events) {
        // Checked before each event, because a handler of the previous one may have disabled or
        // destroyed this system; the remaining events are then dropped.
        if (IsDestroyed() || !IsActiveAndEnabled()) {
            return;
        }
        switch (event.kind) {
            case PointerEventKind::Down:
                PointerDown(event.position, event.pointerId);
                break;
            case PointerEventKind::Move:
                PointerMove(event.position, event.pointerId);
                break;
            case PointerEventKind::Up:
                PointerUp(event.position, event.pointerId);
                break;
        }
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> results;
    for (const Canvas* canvas : Canvas::RootCanvases()) {
        for (const GraphicRaycaster* raycaster : canvas->GetComponentsInChildren<GraphicRaycaster>()) {
            raycaster->Raycast(screenPoint, results);
        }
    }
    // Topmost first: sorting order decides, then the canvas sequence, then the depth inside the
    // canvas. A hit with order 1 and depth 2 beats one with order 0 and depth 9.
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder > b.sortingOrder;
        }
        if (a.canvasSequence != b.canvasSequence) {
            return a.canvasSequence > b.canvasSequence;
        }
        return a.depth > b.depth;
    });
    return results;
}

// Creates the record on first use. It stays after the release, which lets PointerDown compare a
// new press with the last one.
EventSystem::Pointer& EventSystem::PointerFor(int pointerId) {
    Pointer& pointer = pointers_[pointerId];
    pointer.data.pointerId = pointerId;
    return pointer;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    const auto found = pointers_.find(pointerId);
    return found != pointers_.end() ? &found->second.data : nullptr;
}

GameObject* EventSystem::ObjectUnderPointer(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data != nullptr ? data->pointerCurrentRaycast.gameObject.Get() : nullptr;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    const auto found = pointers_.find(pointerId);
    return found != pointers_.end() && found->second.down;
}

GameObject* EventSystem::Hit(PointerEventData& data, Vector2 screenPoint) {
    const std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    return data.pointerCurrentRaycast.gameObject.Get();
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* oldEnter = data.pointerEnter.Get();
    // If both are null but `hovered` still has entries, the entered object is gone while its
    // former ancestors still wait for their exit, so the work goes on.
    if (oldEnter == newEnter && (newEnter != nullptr || data.hovered.empty())) {
        return;
    }
    if (newEnter == nullptr) {
        // Iterates over a copy, since an exit handler may lead to changes in the list.
        const std::vector<Ref<GameObject>> hovered = data.hovered;
        for (const Ref<GameObject>& object : hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(object.Get(), data,
                                                        &IPointerExitHandler::OnPointerExit);
        }
        data.hovered.clear();
        data.pointerEnter.Reset();
        return;
    }
    // The nearest object that both the old and the new target sit in stays entered.
    GameObject* commonRoot = nullptr;
    // Moving from Panel/A/Label to Panel/B finds Panel: Label and A are exited, B is entered and
    // Panel hears nothing. With no shared ancestor both chains run up to their roots.
    for (GameObject* a = oldEnter; a != nullptr && commonRoot == nullptr; a = a->GetParent()) {
        for (GameObject* b = newEnter; b != nullptr; b = b->GetParent()) {
            if (a == b) {
                commonRoot = a;
                break;
            }
        }
    }
    for (GameObject* object = oldEnter; object != nullptr && object != commonRoot;
         object = object->GetParent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(object, data, &IPointerExitHandler::OnPointerExit);
        std::erase(data.hovered, Ref<GameObject>(object));
    }
    data.pointerEnter = newEnter;
    for (GameObject* object = newEnter; object != nullptr && object != commonRoot;
         object = object->GetParent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(object, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(object);
    }
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* previous = selected_.Get();
    if (previous == object) {
        return;
    }
    // Stored before the callbacks, so they already see the new selection and selecting the same
    // object again from inside one returns early.
    selected_ = object;
    if (previous != nullptr) {
        ExecuteEvents::Execute<IDeselectHandler>(previous,
                                                 [](IDeselectHandler& handler) { handler.OnDeselect(); });
    }
    // The deselect handler may have selected something else; that nested call has then done its
    // own notifying.
    if (object != nullptr && selected_.Get() == object) {
        ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& handler) { handler.OnSelect(); });
    }
}

// Clears the selection but doesn't set a new one. A press inside the selected object keeps it, and
// a press on empty space finds no handler and so clears it.
void EventSystem::DeselectIfSelectionChanged(GameObject* pressed) {
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(pressed);
    if (selectable != selected_.Get()) {
        SetSelectedGameObject(nullptr);
    }
}

void EventSystem::PointerDown(Vector2 screenPoint, int pointerId) {
    Pointer& pointer = PointerFor(pointerId);
    // A second press without a release first finishes the old one at its last position, so its
    // target still gets its pointer-up.
    if (pointer.down) {
        PointerUp(pointer.data.position, pointerId);
    }
    PointerEventData& data = PointerFor(pointerId).data;
    data.position = screenPoint;
    data.delta = Vector2::Zero();
    data.pressPosition = screenPoint;
    GameObject* over = Hit(data, screenPoint);
    HandleEnterExit(data, over);
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over);

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not presses still has to become the pressed object, or
    // PointerUp would find nothing to click.
    if (pressed == nullptr) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    }
    const double now = Time::UnscaledTime();
    // Measured from press to press on the same object. Presses at 10.0, 10.2 and 10.6 count 1, 2
    // and 1, as the last gap of 0.4 is too long.
    data.clickCount = pressed != nullptr && pressed == data.lastPress.Get() && now - data.clickTime < 0.3
                          ? data.clickCount + 1
                          : 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    // Told at the press, before any movement, so the handler can still clear `useDragThreshold`
    // and have the drag begin with the first move.
    if (GameObject* drag = data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    // Set last: a handler that asks IsPointerDown during the press still gets false.
    PointerFor(pointerId).down = true;
}

void EventSystem::PointerMove(Vector2 screenPoint, int pointerId) {
    Pointer& pointer = PointerFor(pointerId);
    PointerEventData& data = pointer.data;
    data.delta = screenPoint - data.position;
    data.position = screenPoint;
    GameObject* over = Hit(data, screenPoint);
    // Without a press, a move updates the position, delta and raycast but sends no enter or exit.
    if (!pointer.down) {
        return;
    }
    HandleEnterExit(data, over);
    GameObject* drag = data.pointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    if (!data.dragging) {
        // Distance is taken from the press, not from the last move, so a slow drag adds up.
        // Squares avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100 and
        // starts the drag.
        const Vector2 moved = data.pressPosition - screenPoint;
        if (!data.useDragThreshold ||
            moved.x * moved.x + moved.y * moved.y >= dragThreshold_ * dragThreshold_) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    // Read again because the begin handler may have removed or replaced the target.
    drag = data.pointerDrag.Get();
    if (!data.dragging || drag == nullptr) {
        return;
    }
    // The drag belongs to another object than the press, such as a scroll view around a button.
    // The pressed one gets its pointer-up now and loses the click, so scrolling doesn't trigger
    // buttons. If both are the same object, the click stays possible.
    if (data.pointerPress.Get() != drag) {
        if (GameObject* pressed = data.pointerPress.Get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
        }
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute<IDragHandler>(drag, data, &IDragHandler::OnDrag);
}

void EventSystem::PointerUp(Vector2 screenPoint, int pointerId) {
    Pointer& pointer = PointerFor(pointerId);
    if (!pointer.down) {
        return;
    }
    // A release at a new place counts as a move first, so a drag receives the final position
    // before it ends.
    if (screenPoint != pointer.data.position) {
        PointerMove(screenPoint, pointerId);
    }
    PointerEventData& data = PointerFor(pointerId).data;
    data.delta = Vector2::Zero();
    GameObject* over = Hit(data, screenPoint);
    if (GameObject* pressed = data.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
    }
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    GameObject* pressed = data.pointerPress.Get();
    // Press and release may hit different children as long as both lead to the same click handler:
    // pressing a button's label and releasing on its image still clicks.
    if (pressed != nullptr && pressed == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, data, &IPointerClickHandler::OnPointerClick);
    }
    if (GameObject* drag = data.pointerDrag.Get(); drag != nullptr && data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
    }
    data.eligibleForClick = false;
    // Must precede the reset below. After a drag took the press away this stores null, so the next
    // press counts as 1.
    data.lastPress = data.pointerPress;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
    data.dragging = false;
    // Releasing ends the hover as well; `down` stays true until these exit handlers have run.
    HandleEnterExit(data, nullptr);
    PointerFor(pointerId).down = false;
}

void EventSystem::Click(Vector2 screenPoint, int pointerId) {
    PointerDown(screenPoint, pointerId);
    PointerUp(screenPoint, pointerId);
}

void EventSystem::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
    PointerDown(from, pointerId);
    // Zero or negative steps become one. Four steps from x = 0 to 100 move to 25, 50, 75 and 100;
    // should rounding miss `to`, PointerUp adds the last move.
    const int count = steps > 0 ? steps : 1;
    for (int i = 1; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        PointerMove(from + (to - from) * t, pointerId);
    }
    PointerUp(to, pointerId);
}

}  // namespace Engine
