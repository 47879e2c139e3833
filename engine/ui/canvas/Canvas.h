#pragma once
// The root of a UI tree: the area that graphics are drawn on and hit-tested in. A behaviour on a
// RectTransform object, owned by it. A screen-space canvas with no canvas above it (a root canvas)
// sizes its own rectangle to the screen divided by its scale factor (set by a CanvasScaler on the
// same object, else 1) and sits at the world origin: its world space has the origin at the screen
// centre and one unit per design pixel, so on the 1080 by 1920 design screen a unit is a pixel.
// World-space canvases keep the rectangle they were given and share the same mapping, which is
// how screen points reach them.
//
// Root canvases are drawn and hit-tested in sort order (later enabled first among equals); inside a
// canvas, later siblings draw on top. A nested canvas with `overrideSorting` draws with its own
// sort order; without it, it is part of its parent's order.
//
// The frame's layout phase runs `ForceUpdateCanvases` once: scalers, root rectangles, then the
// layout and derived local positions of every subtree marked dirty since (LayoutRebuilder), so a
// routine that waits one frame sees final positions and a still canvas costs next to nothing. The
// pass is registered while at least one canvas is enabled.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    Camera* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }

    // Screen pixels per canvas unit; the root canvas's value for a nested one. A value of 0 or
    // less is refused.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    RectTransform* GetRectTransform() const;
    // The order this canvas draws in: its own for roots and overriding canvases, else its parent's.
    int EffectiveSortingOrder() const;
    // Grows each time a canvas is enabled; orders root canvases of equal sort order.
    long long EnableSequence() const;

    // Between screen pixels (origin at the lower left) and this canvas's world space.
    Vector3 ScreenToWorld(Vector2 screenPoint) const;
    Vector2 WorldToScreen(Vector3 worldPoint) const;

    // Runs the canvas update at once: what the layout phase does every frame (dirty layout only).
    static void ForceUpdateCanvases();
    // Enabled root canvases on active objects, bottom first (the order they are drawn in).
    static std::vector<Canvas*> RootCanvases();
    // The nearest enabled canvas on the object or its ancestors.
    static Canvas* Of(const GameObject* object);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FitToScreen();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    long long enableSequence_ = 0;
};

}  // namespace Engine
