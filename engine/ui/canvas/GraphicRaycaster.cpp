/*
 * Finds the graphics under a screen point that belong to one raycaster. Raycast walks the whole
 * tree of the root canvas, and Walk numbers the graphics in draw order and tests each one. OwnerOf
 * assigns a graphic to a single raycaster, so raycasters sharing a root do not report it twice.
 * Hits are appended in walk order, unsorted, with the sort order, canvas sequence and depth by
 * which they can be ranked.
 */
#include "engine/ui/canvas/GraphicRaycaster.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/ICanvasRaycastFilter.h"

namespace Engine {

namespace {

// The raycaster that answers for an object: the one on its nearest canvas that has one, so a
// nested canvas without a raycaster of its own is hit-tested with its parent's.
const GraphicRaycaster* OwnerOf(const GameObject* object) {
    for (const GameObject* current = object; current != nullptr; current = current->GetParent()) {
        const Canvas* canvas = current->GetComponent<Canvas>();
        if (canvas == nullptr || !canvas->IsActiveAndEnabled()) {
            continue;
        }
        // The raycaster's own enabled state is not tested. A disabled one on a nested canvas still
        // owns the graphics there, so the parent's raycaster does not report them.
        if (const auto* raycaster = current->GetComponent<GraphicRaycaster>()) {
            return raycaster;
        }
    }
    return nullptr;
}

// Climbs to the top of the tree, and a single refusal on the way rejects the hit.
bool PassesFilters(const GameObject* object, Vector2 screenPoint) {
    bool groupsCount = true;
    for (const GameObject* current = object; current != nullptr; current = current->GetParent()) {
        for (int i = 0; i < current->GetComponentCount(); ++i) {
            const Component* component = current->GetComponentAt(i);
            const auto* behaviour = dynamic_cast<const Behaviour*>(component);
            if (component->IsDestroyed() || (behaviour != nullptr && !behaviour->IsActiveAndEnabled())) {
                continue;
            }
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component);
                group != nullptr && groupsCount) {
                if (!group->BlocksRaycasts()) {
                    return false;
                }
                if (group->IgnoreParentGroups()) {
                    // Only groups further along the walk are ignored from here; raycast filters on
                    // ancestors still apply.
                    groupsCount = false;
                }
            }
            if (const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(component)) {
                if (!filter->IsRaycastLocationValid(screenPoint)) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Walks parents before children and children in order, with one depth counter for the whole tree.
struct Walk {
    const GraphicRaycaster* self;
    Vector2 screenPoint;
    std::vector<RaycastResult>& results;
    int depth = 0;

    void Visit(const GameObject* object) {
        // Leaving here skips the whole subtree, which takes no depth numbers.
        if (!object->IsActiveInHierarchy()) {
            return;
        }
        for (const Graphic* graphic : object->GetComponents<Graphic>()) {
            if (!graphic->IsActiveAndEnabled()) {
                continue;
            }
            // Taken before the hit tests, so graphics that are missed use up a number too and
            // depths do not depend on the point or raycaster. A parent gets 0, its first child 1
            // and the next child 2, so later siblings rank higher.
            const int myDepth = depth++;
            if (!graphic->RaycastTarget() || OwnerOf(object) != self ||
                !graphic->IsRaycastLocationValid(screenPoint) || !PassesFilters(object, screenPoint)) {
                continue;
            }
            // Not null: OwnerOf returned this raycaster, which requires an enabled canvas on the
            // object or above it.
            const Canvas* canvas = graphic->GetCanvas();
            RaycastResult hit;
            hit.gameObject = const_cast<GameObject*>(object);
            hit.screenPosition = screenPoint;
            hit.worldPosition = canvas->ScreenToWorld(screenPoint);
            hit.sortingOrder = canvas->EffectiveSortingOrder();
            hit.depth = myDepth;
            // An overriding nested canvas is ranked by when it was enabled itself; other canvases
            // use their root's sequence.
            const Canvas* sequenceSource =
                canvas->OverrideSorting() && !canvas->IsRootCanvas() ? canvas : canvas->RootCanvas();
            hit.canvasSequence = sequenceSource->EnableSequence();
            results.push_back(hit);
        }
        for (int i = 0; i < object->GetChildCount(); ++i) {
            Visit(object->GetChild(i));
        }
    }
};

}  // namespace

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    // Without an enabled canvas on the same object the raycaster reports nothing and leaves
    // results as they were.
    const Canvas* canvas = GetComponent<Canvas>();
    if (!IsActiveAndEnabled() || canvas == nullptr || !canvas->IsActiveAndEnabled()) {
        return;
    }
    // Depths count over the whole root canvas, so hits of nested canvases order with the rest.
    Walk walk{this, screenPoint, results};
    // RootCanvas gives the canvas itself when none is above, so it is not null. Starting at the
    // root also visits graphics of other raycasters, which the ownership test drops.
    walk.Visit(canvas->RootCanvas()->GetGameObject());
}

}  // namespace Engine
