#pragma once
// The base of everything drawn in the world under the scene cameras (sprites, meshes, skeletons
// and particles outside a canvas): where it sorts (a named sorting layer, then its order in that
// layer, then farther from the camera first, then creation order) and how it hands its
// primitives to the frame. A renderer is a part of a component class (it derives from both) and
// registers itself while it exists, so the frame finds every renderer without walking the scene.
// The drawing calls only read: a frame drawn or not gives the same game. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/canvas/ICanvasRenderer.h"

namespace Engine {

class Component;
class Transform;
struct CameraView;

class Renderer {
public:
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    const std::string& SortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The component this renderer is a part of: its object's layer, activity and placement.
    virtual const Component& RendererComponent() const = 0;
    // Whether it draws in the world this frame (enabled, and not drawn by a canvas instead).
    virtual bool DrawsInWorld() const = 0;
    // The world rectangle (x and y) that holds what it draws; false when it draws nothing.
    virtual bool WorldBounds(Rect& bounds) const = 0;
    // Hands its primitives, in screen pixels of the view, to the frame.
    virtual void Render(const CameraView& view, ICanvasRenderer& out) const = 0;

    // Grows with each renderer made: the last tie-break of the draw order.
    std::uint64_t Sequence() const { return sequence_; }

    // Every renderer that exists, in creation order.
    static const std::vector<Renderer*>& All();

    // The four corners (lower left, upper left, upper right, lower right) of a rectangle in the
    // transform's local space, on the view's screen; a mirrored transform mirrors the quad.
    static std::array<Vector2, 4> ScreenQuad(const Transform& transform, Rect local, const CameraView& view);
    // The world rectangle that holds a local rectangle of the transform.
    static Rect WorldBoundsOf(const Transform& transform, Rect local);

protected:
    Renderer();

private:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    std::uint64_t sequence_ = 0;
};

}  // namespace Engine
