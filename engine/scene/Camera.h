#pragma once
// An orthographic camera looking along +z at the world plane: it shows the world rectangle of
// `orthographicSize` half-height (the width follows the screen's aspect) centred on its object's
// position, drawing the renderers whose object's layer is in its culling mask, after clearing the
// frame as its clear flags say. Cameras draw in depth order, lowest first, so a later camera lies
// on top of an earlier one; the canvases drawn through a camera take their place among its
// renderers. A Behaviour like any other, owned by its object; the frame's drawing only reads it.
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/canvas/Color.h"

namespace Engine {

// What a camera does to the frame before it draws: `Skybox` and `SolidColor` fill it with the
// background colour (there is no sky here), `Depth` and `Nothing` keep what earlier cameras drew.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    // The layer of the canvases that a camera of their own draws (the window and tutorial
    // layers): such a camera selects only it, so it never draws the world a second time.
    static constexpr int kUILayer = 5;

    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // Half the visible height in world units. Values that are not finite and above 0 are
    // refused with a warning.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);

    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    // Bit n set: objects on layer n are drawn.
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    bool Culls(int layer) const { return layer < 0 || layer > 31 || (cullingMask_ & (1u << layer)) == 0; }

    // The enabled cameras on active objects of the loaded and persistent scenes, by depth
    // (equal depths in scene order).
    static std::vector<Camera*> AllCameras();

private:
    float depth_ = 0.0f;
    float orthographicSize_ = 5.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color backgroundColor_ = Color::Black();
    std::uint32_t cullingMask_ = kEverything;
};

}  // namespace Engine
