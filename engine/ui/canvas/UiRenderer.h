#pragma once
// Walks the canvases and hands every visible graphic to a renderer: canvases bottom to top by
// sort order (nested canvases that override sorting take their own place), inside a canvas in
// hierarchy order, parents before children and later siblings later, so later draws lie on top.
// Inactive objects and disabled graphics are skipped, and so is a canvas whose camera does not
// render (switched off or inactive); masks bracket their subtrees. Called by
// the desktop window after each frame and by tests; it changes nothing.
#include <vector>

namespace Engine {

class Camera;
class Canvas;
class ICanvasRenderer;

class UiRenderer {
public:
    // Every canvas in its turn (what a frame without cameras shows).
    static void Render(ICanvasRenderer& renderer);

    // The canvases that draw in a turn of their own (root canvases and nested ones that override
    // sorting), bottom first, whether their camera renders or not.
    static std::vector<const Canvas*> CanvasGroups();
    // One of them: its subtree without the nested canvases that take their own turn.
    static void RenderGroup(const Canvas& canvas, ICanvasRenderer& renderer);
    // The camera a canvas draws through (its root's, for a camera or world canvas), or null for
    // one drawn over the screen.
    static const Camera* CameraOf(const Canvas& canvas);
};

}  // namespace Engine
