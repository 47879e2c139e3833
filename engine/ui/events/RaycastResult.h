#pragma once
// One graphic under a screen point, as the raycaster found it: the object hit and the keys that
// order hits topmost first (the canvas sort order, then the draw order inside it). A plain value
// for the current event only.
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition;
    Vector3 worldPosition;
    int sortingOrder = 0;
    // Place in the canvas's draw order; higher draws later, on top.
    int depth = 0;
    // Tells apart root canvases of equal sort order: the later enabled draws on top.
    long long canvasSequence = 0;

    bool IsValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace Engine
