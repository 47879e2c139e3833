#pragma once
// Screen metrics against the 1080 by 1920 portrait design: how the canvases scale, the scene
// cameras' size and the extra margin of screens taller than the design. The one instance is
// computed from the screen size at first use and never recomputed. Main thread only.
#include "core/scenes/Singleton.h"

namespace Ornavel::Core {

class ScreenInfo : public Singleton<ScreenInfo> {
public:
    static constexpr int MAIN_WIDTH = 1080;
    static constexpr int MAIN_HEIGHT = 1920;
    static constexpr float MAIN_ASPECT = 0.562f;

    // From the engine's screen size.
    ScreenInfo();
    // From a given screen size in pixels.
    ScreenInfo(int width, int height);

    float OrthographicSize() const { return orthographicSize_; }
    bool IsPhone() const { return isPhone_; }
    bool IsSuperWide() const { return isSuperWide_; }
    float Margin() const { return margin_; }
    float ScreenAspect() const { return screenAspect_; }
    float ScreenScale() const { return screenScale_; }

private:
    float orthographicSize_ = 0.0f;
    bool isPhone_ = false;
    bool isSuperWide_ = false;
    float margin_ = 0.0f;
    float screenAspect_ = 0.0f;
    float screenScale_ = 0.0f;
};

}  // namespace Ornavel::Core
