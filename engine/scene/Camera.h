#pragma once
// A camera: which objects are drawn, in depth order. Here it carries only what the game sets
// (enabled, depth, orthographic size); a renderer reads the enabled cameras in depth order. A
// Behaviour like any other, owned by its object.
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Engine {

class Camera : public Behaviour {
public:
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // Half the visible height in world units. Values that are not finite and above 0 are
    // refused with a warning.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);

    // The enabled cameras on active objects of the loaded and persistent scenes, by depth
    // (equal depths in scene order).
    static std::vector<Camera*> AllCameras();

private:
    float depth_ = 0.0f;
    float orthographicSize_ = 5.0f;
};

}  // namespace Engine
