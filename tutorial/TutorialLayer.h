#pragma once

namespace Ornavel::Tutorial {

// Builds the tutorial layer into the scene being built (Main): the step machine with its touch
// blocker and the canvas that holds the blocker and the hint views, and the controller wired to
// the machine. The canvas, on a camera of its own, draws and takes touches above every content
// scene's canvases (which keep sort orders below kCanvasSortingOrder) and below the window
// canvas; the blocker is its first child, so the hint views drawn after it stay pressable. The
// hint views are added under kStepsContainerName by the scripts that show them.
void CreateTutorialLayer();

inline constexpr int kCanvasSortingOrder = 90;
inline constexpr float kCameraDepth = 90.0f;
inline constexpr const char* kStepsContainerName = "Steps";

}  // namespace Ornavel::Tutorial
