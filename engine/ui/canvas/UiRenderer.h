#pragma once
// Walks the canvases and hands every visible graphic to a renderer: canvases bottom to top by
// sort order (nested canvases that override sorting take their own place), inside a canvas in
// hierarchy order, parents before children and later siblings later, so later draws lie on top.
// Inactive objects and disabled graphics are skipped, and so is a canvas whose camera does not
// render (switched off or inactive); masks bracket their subtrees. Called by
// the desktop window after each frame and by tests; it changes nothing.
namespace Engine {

class ICanvasRenderer;

class UiRenderer {
public:
    static void Render(ICanvasRenderer& renderer);
};

}  // namespace Engine
