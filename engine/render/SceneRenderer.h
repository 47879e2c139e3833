#pragma once
// Draws the whole frame: every enabled camera in depth order (lowest first) clears the frame as
// its clear flags say, then draws its draw list: the world renderers on the layers of its culling
// mask whose bounds meet its view, and the canvases drawn through it, sorted by sorting layer,
// order in layer, distance (farther first) and creation. Screen-space overlay canvases, which are
// the content scenes' own UI here, are drawn in sort order after the cameras of depth 0 or less
// and before those above 0 (the window and tutorial layers), so a window stays over the page it
// opened on. With no camera at all the canvases are drawn as `UiRenderer` draws them.
//
// Called by the desktop window after each frame, by benchmarks and tests; it only reads.
#include <vector>

namespace Engine {

class ICanvasRenderer;

class SceneRenderer {
public:
    static void Render(ICanvasRenderer& renderer, float screenWidth, float screenHeight);
    // The same on the engine's screen size.
    static void Render(ICanvasRenderer& renderer);
};

}  // namespace Engine
