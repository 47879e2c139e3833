/*
 * Render takes the sorted list from CanvasGroups, drops canvases whose camera is off and passes
 * the others to RenderGroup, which walks the subtree with Visit. Graphics and masks go into one
 * stream of renderer calls, so the order of the walk is the drawing order. The list is rebuilt on
 * each call and no state is kept in between.
 */
#include "engine/ui/canvas/UiRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/ICanvasRenderer.h"
#include "engine/ui/canvas/Mask.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine {

namespace {

// Root canvases don't count, since CanvasGroups lists those itself.
Canvas* OverridingCanvas(const GameObject* object) {
    for (Canvas* canvas : object->GetComponents<Canvas>()) {
        if (canvas->IsActiveAndEnabled() && canvas->OverrideSorting() && !canvas->IsRootCanvas()) {
            return canvas;
        }
    }
    return nullptr;
}

void CollectOverriding(const GameObject* object, std::vector<Canvas*>& out) {
    for (int i = 0; i < object->GetChildCount(); ++i) {
        const GameObject* child = object->GetChild(i);
        if (!child->IsActiveInHierarchy()) {
            continue;
        }
        if (Canvas* canvas = OverridingCanvas(child)) {
            out.push_back(canvas);
        }
        // The search goes on below an overriding canvas too, so one nested inside another still
        // gets its own turn.
        CollectOverriding(child, out);
    }
}

Mask* EnabledMask(const GameObject* object) {
    for (Mask* mask : object->GetComponents<Mask>()) {
        if (mask->IsActiveAndEnabled()) {
            return mask;
        }
    }
    return nullptr;
}

// Without a rectangle or a canvas the quad keeps its default, but the primitive is still sent, so
// that pushes and pops stay paired.
DrawPrimitive MaskPrimitive(const GameObject* object, DrawKind kind) {
    DrawPrimitive primitive;
    primitive.kind = kind;
    primitive.objectName = object->Name();
    const auto* rect = dynamic_cast<const RectTransform*>(object->GetTransform());
    const Canvas* canvas = Canvas::Of(object);
    if (rect != nullptr && canvas != nullptr) {
        const auto corners = rect->WorldCorners();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            primitive.quad[i] = canvas->WorldToScreen(corners[i]);
        }
    }
    return primitive;
}

// `isGroupRoot` is true just for the object a turn starts at; without it an overriding canvas
// would be turned away even in its own turn and never be drawn.
void Visit(const GameObject* object, ICanvasRenderer& renderer, bool isGroupRoot) {
    if (!object->IsActiveInHierarchy()) {
        return;
    }
    // An overriding canvas is drawn in its own turn, not inside its parent's.
    if (!isGroupRoot && OverridingCanvas(object) != nullptr) {
        return;
    }
    // Looked up once and used for both the push and the pop, so the two can't disagree.
    const Mask* mask = EnabledMask(object);
    if (mask != nullptr) {
        renderer.Draw(MaskPrimitive(object, DrawKind::PushMask));
    }
    // A mask that hides its graphic suppresses all graphics on its own object; the children are
    // still visited and clipped.
    if (mask == nullptr || mask->ShowMaskGraphic()) {
        const std::vector<Graphic*> graphics = object->GetComponents<Graphic>();
        if (!graphics.empty()) {
            const float alpha = CanvasGroup::CombinedAlpha(object);
            for (const Graphic* graphic : graphics) {
                if (graphic->IsActiveAndEnabled()) {
                    graphic->Draw(renderer, alpha);
                }
            }
        }
    }
    for (int i = 0; i < object->GetChildCount(); ++i) {
        Visit(object->GetChild(i), renderer, false);
    }
    if (mask != nullptr) {
        renderer.Draw(MaskPrimitive(object, DrawKind::PopMask));
    }
}

}  // namespace

std::vector<const Canvas*> UiRenderer::CanvasGroups() {
    std::vector<Canvas*> groups;
    for (Canvas* root : Canvas::RootCanvases()) {
        groups.push_back(root);
        CollectOverriding(root->GetGameObject(), groups);
    }
    // Stability matters for equal orders: they keep the order of collection, a root before its
    // nested canvases. Orders 0, 5, 0 become the first 0, the second 0, then 5.
    std::stable_sort(groups.begin(), groups.end(), [](const Canvas* a, const Canvas* b) {
        return a->EffectiveSortingOrder() < b->EffectiveSortingOrder();
    });
    return {groups.begin(), groups.end()};
}

// A nested canvas has no say here; render mode and camera come from its root. Render draws the
// canvas whenever the result is null.
const Camera* UiRenderer::CameraOf(const Canvas& canvas) {
    const Canvas* root = canvas.IsRootCanvas() ? &canvas : canvas.RootCanvas();
    return root != nullptr && root->GetRenderMode() != RenderMode::ScreenSpaceOverlay ? root->WorldCamera()
                                                                                      : nullptr;
}

void UiRenderer::RenderGroup(const Canvas& canvas, ICanvasRenderer& renderer) {
    Visit(canvas.GetGameObject(), renderer, true);
}

void UiRenderer::Render(ICanvasRenderer& renderer) {
    for (const Canvas* canvas : CanvasGroups()) {
        // A canvas drawn through a camera shows only while that camera renders: opaque windows
        // switch the scene cameras off to hide what lies under them.
        const Camera* camera = CameraOf(*canvas);
        if (camera != nullptr && !camera->IsActiveAndEnabled()) {
            continue;
        }
        RenderGroup(*canvas, renderer);
    }
}

}  // namespace Engine
