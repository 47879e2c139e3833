#pragma once
// Routes pointer input to the UI. Each frame its Update reads the pointer events of the frame
// from Input (presses, moves and releases, in order); tests and tools may call `PointerDown`,
// `PointerMove` and `PointerUp` with screen points directly instead. Every event goes to the
// topmost raycast target under the point: higher canvas sort order first, then later in the
// canvas's drawing order (later siblings and children on top). Graphics that are inactive,
// disabled or not raycast targets, under a disabled raycaster, under a canvas group that does not
// block raycasts, or outside an enclosing mask take nothing.
//
// A press goes to the nearest press handler (else click handler) on or above the target, and a
// potential drag is announced to the nearest drag handler. Moving past the drag threshold begins
// the drag (which cancels the click when the drag handler is not the pressed object); releasing
// sends the release, then the click when the release lands on the pressed object, then the end
// of the drag. Enter and exit follow the pointer while it is down; a release exits everything,
// as a finger leaves the screen. The selected object follows presses on selectables.
//
// A behaviour owned by its object, usually one per scene; `Current()` is the first enabled one.
// Handlers run inside these calls and may do anything an Update may.
#include <map>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/RaycastResult.h"

namespace Engine {

class EventSystem : public Behaviour {
public:
    static EventSystem* Current();

    float PixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels; }

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);

    void PointerDown(Vector2 screenPoint, int pointerId = 0);
    void PointerMove(Vector2 screenPoint, int pointerId = 0);
    void PointerUp(Vector2 screenPoint, int pointerId = 0);
    // A press and a release at the same point.
    void Click(Vector2 screenPoint, int pointerId = 0);
    // A press at `from`, `steps` moves in equal parts to `to`, and a release there.
    void Drag(Vector2 from, Vector2 to, int steps = 4, int pointerId = 0);

    // Every hit under the point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The pointer's data as of its last event; null for a pointer never seen.
    const PointerEventData* GetPointerData(int pointerId) const;
    // The object the pointer's last event hit, or null.
    GameObject* ObjectUnderPointer(int pointerId) const;
    bool IsPointerOverGameObject(int pointerId = 0) const { return ObjectUnderPointer(pointerId) != nullptr; }
    bool IsPointerDown(int pointerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
    };

    Pointer& PointerFor(int pointerId);
    GameObject* Hit(PointerEventData& data, Vector2 screenPoint);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* pressed);

    std::map<int, Pointer> pointers_;
    Ref<GameObject> selected_;
    float dragThreshold_ = 10.0f;
};

}  // namespace Engine
