/*
 * Draws a frame by walking the cameras and giving each a sorted list of what it sees, world
 * renderers and canvas groups mixed. The canvas groups are gathered once and shared by all
 * cameras; a group tied to a camera is drawn in that camera's turn, and the groups without one are
 * drawn together in a single pass between or after the cameras. Render decides when that pass
 * happens, while DrawCamera culls, sorts and draws.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Screen.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/ICanvasRenderer.h"
#include "engine/ui/canvas/UiRenderer.h"

namespace Engine {

namespace {

struct Item {
    int layer = 0;
    int order = 0;
    float distance = 0.0f;
    const Renderer* renderer = nullptr;
    const Canvas* canvas = nullptr;
};

// Touching edges count as overlap, so bounds of zero width or height inside the view still pass.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.XMin() <= b.XMax() && b.XMin() <= a.XMax() && a.YMin() <= b.YMax() && b.YMin() <= a.YMax();
}

void DrawCamera(const Camera& camera, const std::vector<const Canvas*>& groups, ICanvasRenderer& out,
                float width, float height, std::vector<Item>& items) {
    // A Skybox camera is cleared to its plain background colour too. With other flags the earlier
    // cameras' drawing stays underneath.
    if (camera.ClearFlags() == CameraClearFlags::SolidColor || camera.ClearFlags() == CameraClearFlags::Skybox) {
        out.Clear(camera.BackgroundColor());
    }
    const CameraView view = CameraView::Of(camera, width, height);
    const Rect visible = view.WorldRect();
    // The vector is reused between cameras to keep its storage; without this, the previous
    // camera's items would be drawn again.
    items.clear();
    for (const Renderer* renderer : Renderer::All()) {
        const Component& component = renderer->RendererComponent();
        const GameObject* object = component.GetGameObject();
        if (object == nullptr || !object->IsActiveInHierarchy() || camera.Culls(object->Layer()) ||
            !renderer->DrawsInWorld()) {
            continue;
        }
        Rect bounds;
        if (!renderer->WorldBounds(bounds) || !Overlaps(bounds, visible)) {
            continue;
        }
        // Distance is the difference in z alone: with the view centre at z -10, a renderer at z 5
        // gets 15 and is drawn before one at z 0, which gets 10.
        items.push_back({SortingLayer::Order(renderer->SortingLayerName()), renderer->SortingOrder(),
                         component.GetTransform()->Position().z - view.centre.z, renderer, nullptr});
    }
    for (const Canvas* canvas : groups) {
        if (UiRenderer::CameraOf(*canvas) != &camera) {
            continue;
        }
        // A canvas is selected by its root's layer: the windows made under it keep their own.
        const Canvas* root = canvas->IsRootCanvas() ? canvas : canvas->RootCanvas();
        // A group culled here is not drawn at all, since the overlay pass takes only groups
        // without a camera.
        if (camera.Culls(root->GetGameObject()->Layer())) {
            continue;
        }
        items.push_back({SortingLayer::Order(SortingLayer::kDefault), canvas->EffectiveSortingOrder(),
                         root->PlaneDistance(), nullptr, canvas});
    }
    // Stability is what settles ties: equal items keep the order they were pushed in, renderers by
    // creation and then canvases, so a canvas lands over a renderer with the same layer, order and
    // distance.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        if (a.order != b.order)
            return a.order < b.order;
        return a.distance > b.distance;
    });
    for (const Item& item : items) {
        if (item.renderer != nullptr) {
            item.renderer->Render(view, out);
        } else {
            UiRenderer::RenderGroup(*item.canvas, out);
        }
    }
}

}  // namespace

void SceneRenderer::Render(ICanvasRenderer& renderer, float screenWidth, float screenHeight) {
    const std::vector<const Canvas*> groups = UiRenderer::CanvasGroups();
    const std::vector<Camera*> cameras = Camera::AllCameras();
    std::vector<Item> items;
    bool overlaysDrawn = false;
    const auto drawOverlays = [&] {
        overlaysDrawn = true;
        for (const Canvas* canvas : groups) {
            // A camera canvas without its camera is drawn over the screen, as an overlay is.
            if (UiRenderer::CameraOf(*canvas) == nullptr) {
                UiRenderer::RenderGroup(*canvas, renderer);
            }
        }
    };
    for (const Camera* camera : cameras) {
        // Relies on the cameras coming lowest depth first. With depths -1, 0 and 5 the overlays
        // are drawn just before the last one, and the flag stops a second pass.
        if (!overlaysDrawn && camera->Depth() > 0.0f) {
            drawOverlays();
        }
        DrawCamera(*camera, groups, renderer, screenWidth, screenHeight, items);
    }
    // Reached when there is no camera or none has a depth above 0.
    if (!overlaysDrawn) {
        drawOverlays();
    }
}

void SceneRenderer::Render(ICanvasRenderer& renderer) {
    Render(renderer, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

}  // namespace Engine
